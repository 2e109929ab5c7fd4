// Saving BDDs in the package's file format and loading them back, through a stream or a named
// file. Loading stores the BDD's id in a native int cell that the caller supplies.
#include "buddy.hpp"
#include "error_relay.hpp"
#include "refusals.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

using zarn::buddy::refuse_null_name;
using zarn::buddy::refuse_null_stream;

extern "C" {

JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1save(JNIEnv* env, jclass, jlong ofile, jint r) {
  return refuse_null_stream(env, ofile) ? 0 : zarn::buddy::relay(env, bdd_save, ofile, r);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1load(JNIEnv* env, jclass, jlong ifile, jlong root) {
  return refuse_null_stream(env, ifile) ? 0 : zarn::buddy::relay(env, bdd_load, ifile, root);
}

// The package opens and closes the file itself; the name is passed unchanged.
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1fnsave(JNIEnv* env, jclass, jstring fname, jint r) {
  return refuse_null_name(env, fname) ? 0 : zarn::buddy::relay(env, bdd_fnsave, fname, r);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1fnload(JNIEnv* env, jclass, jstring fname, jlong root) {
  return refuse_null_name(env, fname) ? 0 : zarn::buddy::relay(env, bdd_fnload, fname, root);
}

}  // extern "C"
