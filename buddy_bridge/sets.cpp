// Variable sets and cubes: the support of a BDD, sets made from variable indices and read back,
// and the cube that encodes a value over given variables.
#include "arrays.hpp"
#include "buddy.hpp"
#include "error_relay.hpp"
#include "refusals.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

extern "C" {

JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1support(JNIEnv* env, jclass, jint r) { return zarn::buddy::relay(env, bdd_support, r); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1makeset_1_1SWIG_11(JNIEnv* env, jclass, jlong varset, jint varnum) { return zarn::buddy::relay(env, bdd_makeset, varset, varnum); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1scanset(JNIEnv* env, jclass, jint r, jlong varset, jlong varnum) { return zarn::buddy::relay(env, bdd_scanset, r, varset, varnum); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1buildcube(JNIEnv* env, jclass, jint value, jint width, jlong var) { return zarn::buddy::relay(env, bdd_buildcube, value, width, var); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1ibuildcube(JNIEnv* env, jclass, jint value, jint width, jlong var) { return zarn::buddy::relay(env, bdd_ibuildcube, value, width, var); }

// The set of the first varnum indices of a Java array, copied back before the pending error check.
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1makeset_1_1SWIG_10(JNIEnv* env, jclass, jintArray varset, jint varnum) {
  BDD result;
  {
    bool ok = true;
    zarn::IntArray vars(env, varset, ok);
    if (!ok) return 0;
    if (zarn::buddy::refuse_count_beyond(env, "varnum", varnum, vars.size())) return 0;
    result = bdd_makeset(vars.data(), varnum);
    vars.copy_back();
  }
  return zarn::buddy::pending_error_check(env) ? 0 : result;
}

}  // extern "C"
