// Existential, universal and unique quantification over a variable set, and the fused
// apply-and-quantify forms (bdd_appex with and is the relational product).
#include "buddy.hpp"
#include "error_relay.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

extern "C" {

JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1exist(JNIEnv* env, jclass, jint r, jint var) { return zarn::buddy::relay(env, bdd_exist, r, var); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1forall(JNIEnv* env, jclass, jint r, jint var) { return zarn::buddy::relay(env, bdd_forall, r, var); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1unique(JNIEnv* env, jclass, jint r, jint var) { return zarn::buddy::relay(env, bdd_unique, r, var); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1appex(JNIEnv* env, jclass, jint l, jint r, jint op, jint var) { return zarn::buddy::relay(env, bdd_appex, l, r, op, var); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1appall(JNIEnv* env, jclass, jint l, jint r, jint op, jint var) { return zarn::buddy::relay(env, bdd_appall, l, r, op, var); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1appuni(JNIEnv* env, jclass, jint l, jint r, jint op, jint var) { return zarn::buddy::relay(env, bdd_appuni, l, r, op, var); }

}  // extern "C"
