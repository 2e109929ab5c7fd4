// The package's hooks, and its default garbage-collection and error reports. Hook handles are
// addresses of native functions of the hook's type, passed through unchanged.
#include "buddy.hpp"
#include "error_relay.hpp"
#include "guards.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

using zarn::buddy::relay;

extern "C" {

JNIEXPORT jlong JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1error_1hook(JNIEnv* env, jclass, jlong handler) {
  return relay(env, bdd_error_hook, handler);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1gbc_1hook(JNIEnv* env, jclass, jlong handler) {
  return relay(env, bdd_gbc_hook, handler);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1resize_1hook(JNIEnv* env, jclass, jlong handler) {
  return relay(env, bdd_resize_hook, handler);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1reorder_1hook(JNIEnv* env, jclass, jlong handler) {
  return relay(env, bdd_reorder_hook, handler);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1file_1hook(JNIEnv* env, jclass, jlong handler) {
  return relay(env, bdd_file_hook, handler);
}

JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1default_1gbchandler(JNIEnv* env, jclass, jint pre,
                                                                                 jlong stat) {
  if (zarn::buddy::refuse_null_handle(env, stat, "bddGbcStat")) return;
  relay(env, bdd_default_gbchandler, pre, stat);
}

// Ends the process with status 1 after its report; it does not return.
JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1default_1errhandler(JNIEnv* env, jclass, jint code) {
  relay(env, bdd_default_errhandler, code);
}

}  // extern "C"
