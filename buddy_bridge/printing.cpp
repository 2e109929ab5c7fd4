// Printing: the node table, single BDDs, their satisfying assignments and dot graphs, to standard
// output, to a stream, or (dot) to a named file. The variable order listing is in reordering.cpp.
#include "buddy.hpp"
#include "error_relay.hpp"
#include "refusals.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

using zarn::buddy::refuse_null_stream;

extern "C" {

JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1printall(JNIEnv* env, jclass) { zarn::buddy::relay(env, bdd_printall); }
JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1printtable(JNIEnv* env, jclass, jint r) { zarn::buddy::relay(env, bdd_printtable, r); }
JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1printset(JNIEnv* env, jclass, jint r) { zarn::buddy::relay(env, bdd_printset, r); }
JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1printdot(JNIEnv* env, jclass, jint r) { zarn::buddy::relay(env, bdd_printdot, r); }

JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1fprintall(JNIEnv* env, jclass, jlong ofile) {
  if (!refuse_null_stream(env, ofile)) zarn::buddy::relay(env, bdd_fprintall, ofile);
}
JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1fprinttable(JNIEnv* env, jclass, jlong ofile, jint r) {
  if (!refuse_null_stream(env, ofile)) zarn::buddy::relay(env, bdd_fprinttable, ofile, r);
}
JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1fprintset(JNIEnv* env, jclass, jlong ofile, jint r) {
  if (!refuse_null_stream(env, ofile)) zarn::buddy::relay(env, bdd_fprintset, ofile, r);
}
JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1fprintdot(JNIEnv* env, jclass, jlong ofile, jint r) {
  if (!refuse_null_stream(env, ofile)) zarn::buddy::relay(env, bdd_fprintdot, ofile, r);
}

// The package opens and closes the file itself; the name is passed unchanged.
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1fnprintdot(JNIEnv* env, jclass, jstring fname, jint r) {
  return zarn::buddy::refuse_null_name(env, fname) ? 0 : zarn::buddy::relay(env, bdd_fnprintdot, fname, r);
}

}  // extern "C"
