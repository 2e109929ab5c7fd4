// Satisfying assignments: one as a cube, or each handed to a native callback.
#include "buddy.hpp"
#include "error_relay.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

extern "C" {

JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1satone(JNIEnv* env, jclass, jint r) { return zarn::buddy::relay(env, bdd_satone, r); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1fullsatone(JNIEnv* env, jclass, jint r) { return zarn::buddy::relay(env, bdd_fullsatone, r); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1satoneset(JNIEnv* env, jclass, jint r, jint var, jint pol) { return zarn::buddy::relay(env, bdd_satoneset, r, var, pol); }
JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1allsat(JNIEnv* env, jclass, jint r, jlong handler) { zarn::buddy::relay(env, bdd_allsat, r, handler); }

}  // extern "C"
