// Counts over BDDs: nodes, satisfying assignments (over all variables or a set, plain or as
// base-2 logarithm), paths, and the per-variable node profile.
#include "buddy.hpp"
#include "error_relay.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

extern "C" {

JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1nodecount(JNIEnv* env, jclass, jint r) { return zarn::buddy::relay(env, bdd_nodecount, r); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1anodecount(JNIEnv* env, jclass, jlong r, jint num) { return zarn::buddy::relay(env, bdd_anodecount, r, num); }
JNIEXPORT jdouble JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1satcount(JNIEnv* env, jclass, jint r) { return zarn::buddy::relay(env, bdd_satcount, r); }
JNIEXPORT jdouble JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1satcountln(JNIEnv* env, jclass, jint r) { return zarn::buddy::relay(env, bdd_satcountln, r); }
JNIEXPORT jdouble JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1pathcount(JNIEnv* env, jclass, jint r) { return zarn::buddy::relay(env, bdd_pathcount, r); }
JNIEXPORT jdouble JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1satcountset(JNIEnv* env, jclass, jint r, jint varset) { return zarn::buddy::relay(env, bdd_satcountset, r, varset); }
JNIEXPORT jdouble JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1satcountlnset(JNIEnv* env, jclass, jint r, jint varset) { return zarn::buddy::relay(env, bdd_satcountlnset, r, varset); }
JNIEXPORT jlong JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1varprofile(JNIEnv* env, jclass, jint r) { return zarn::buddy::relay(env, bdd_varprofile, r); }

}  // extern "C"
