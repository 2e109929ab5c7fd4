// Variable blocks: groups of variables that reordering moves together, and the printer of block
// names in the order listings.
#include "buddy.hpp"
#include "error_relay.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

extern "C" {

JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1clrvarblocks(JNIEnv* env, jclass) { zarn::buddy::relay(env, bdd_clrvarblocks); }
JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1varblockall(JNIEnv* env, jclass) { zarn::buddy::relay(env, bdd_varblockall); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1addvarblock(JNIEnv* env, jclass, jint b, jint fixed) { return zarn::buddy::relay(env, bdd_addvarblock, b, fixed); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1intaddvarblock(JNIEnv* env, jclass, jint first, jint last, jint fixed) { return zarn::buddy::relay(env, bdd_intaddvarblock, first, last, fixed); }
JNIEXPORT jlong JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1blockfile_1hook(JNIEnv* env, jclass, jlong handler) { return zarn::buddy::relay(env, bdd_blockfile_hook, handler); }

}  // extern "C"
