// Variable pairs: made, filled (variable to variable, or variable to BDD), emptied and released,
// and the replacement and vector composition that read them.
#include "arrays.hpp"
#include "buddy.hpp"
#include "error_relay.hpp"
#include "guards.hpp"
#include "refusals.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

using zarn::buddy::refuse_negative;
using zarn::buddy::refuse_null;

extern "C" {

// A pair made on a stopped kernel is sized for no kernel, and the next one overruns it.
JNIEXPORT jlong JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1newpair(JNIEnv* env, jclass) {
  if (zarn::buddy::refuse_stopped_kernel(env, "bdd_newpair")) return 0;
  return zarn::buddy::relay(env, bdd_newpair);
}
// The pair, and the native arrays of the array forms, are dereferenced by the package: 0 is
// refused, and so is a negative count.
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1setpair(JNIEnv* env, jclass, jlong pair, jint oldvar, jint newvar) {
  if (refuse_null(env, pair, "bdd_setpair", "pair")) return 0;
  return zarn::buddy::relay(env, bdd_setpair, pair, oldvar, newvar);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1setbddpair(JNIEnv* env, jclass, jlong pair, jint oldvar, jint newvar) {
  if (refuse_null(env, pair, "bdd_setbddpair", "pair")) return 0;
  return zarn::buddy::relay(env, bdd_setbddpair, pair, oldvar, newvar);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1setpairs_1_1SWIG_11(JNIEnv* env, jclass, jlong pair, jlong oldvar, jlong newvar, jint size) {
  constexpr const char* native = "bdd_setpairs__SWIG_1";
  if (refuse_null(env, pair, native, "pair") || refuse_null(env, oldvar, native, "oldvar") ||
      refuse_null(env, newvar, native, "newvar") || refuse_negative(env, size, native, "size"))
    return 0;
  return zarn::buddy::relay(env, bdd_setpairs, pair, oldvar, newvar, size);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1setbddpairs(JNIEnv* env, jclass, jlong pair, jlong oldvar, jlong newvar, jint size) {
  constexpr const char* native = "bdd_setbddpairs";
  if (refuse_null(env, pair, native, "pair") || refuse_null(env, oldvar, native, "oldvar") ||
      refuse_null(env, newvar, native, "newvar") || refuse_negative(env, size, native, "size"))
    return 0;
  return zarn::buddy::relay(env, bdd_setbddpairs, pair, oldvar, newvar, size);
}
JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1resetpair(JNIEnv* env, jclass, jlong pair) {
  if (!refuse_null(env, pair, "bdd_resetpair", "pair")) zarn::buddy::relay(env, bdd_resetpair, pair);
}
JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1freepair(JNIEnv* env, jclass, jlong pair) { zarn::buddy::relay(env, bdd_freepair, pair); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1replace(JNIEnv* env, jclass, jint r, jlong pair) {
  if (refuse_null(env, pair, "bdd_replace", "pair")) return 0;
  const zarn::buddy::HeldOperands held{r};
  return zarn::buddy::relay(env, bdd_replace, r, pair);
}
// With no variables declared, the package's composition through a pair reset by bdd_resetpair
// recurses without end on a constant. Only the constants exist then, and each composes to itself.
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1veccompose(JNIEnv* env, jclass, jint r, jlong pair) {
  if (refuse_null(env, pair, "bdd_veccompose", "pair")) return 0;
  if (bdd_isrunning() && bdd_varnum() == 0) {
    const bool known = zarn::buddy::known_bdd(r);  // reports the package's error for any other id
    return zarn::buddy::checked<jint>(env, known ? r : 0);
  }
  const zarn::buddy::HeldOperands held{r};
  return zarn::buddy::relay(env, bdd_veccompose, r, pair);
}

// The first size entries of two Java arrays of variable indices. Both arrays are copied back
// (unchanged: the package only reads them) before the pending error check.
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1setpairs_1_1SWIG_10(JNIEnv* env, jclass, jlong pair,
                                                                                   jintArray oldvar, jintArray newvar, jint size) {
  if (refuse_null(env, pair, "bdd_setpairs__SWIG_0", "pair")) return 0;
  int result;
  {
    bool ok = true;
    zarn::IntArray from(env, oldvar, ok), to(env, newvar, ok);
    if (!ok) return 0;
    if (zarn::buddy::refuse_count_beyond(env, "size", size, from.size() < to.size() ? from.size() : to.size()) ||
        refuse_negative(env, size, "bdd_setpairs__SWIG_0", "size"))
      return 0;
    result = bdd_setpairs(zarn::from_handle<bddPair*>(pair), from.data(), to.data(), size);
    from.copy_back();
    to.copy_back();
  }
  return zarn::buddy::pending_error_check(env) ? 0 : result;
}

}  // extern "C"
