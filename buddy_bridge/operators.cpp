// The connectives, bdd_apply with an operator code, if-then-else, restriction, the generalised
// cofactors and composition. Each native holds its operands for the call (HeldOperands).
#include "buddy.hpp"
#include "error_relay.hpp"
#include "guards.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

extern "C" {

JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1not(JNIEnv* env, jclass, jint r) {
  const zarn::buddy::HeldOperands held{r};
  return zarn::buddy::relay(env, bdd_not, r);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1and(JNIEnv* env, jclass, jint l, jint r) {
  const zarn::buddy::HeldOperands held{l, r};
  return zarn::buddy::relay(env, bdd_and, l, r);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1or(JNIEnv* env, jclass, jint l, jint r) {
  const zarn::buddy::HeldOperands held{l, r};
  return zarn::buddy::relay(env, bdd_or, l, r);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1xor(JNIEnv* env, jclass, jint l, jint r) {
  const zarn::buddy::HeldOperands held{l, r};
  return zarn::buddy::relay(env, bdd_xor, l, r);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1imp(JNIEnv* env, jclass, jint l, jint r) {
  const zarn::buddy::HeldOperands held{l, r};
  return zarn::buddy::relay(env, bdd_imp, l, r);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1biimp(JNIEnv* env, jclass, jint l, jint r) {
  const zarn::buddy::HeldOperands held{l, r};
  return zarn::buddy::relay(env, bdd_biimp, l, r);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1apply(JNIEnv* env, jclass, jint l, jint r, jint op) {
  const zarn::buddy::HeldOperands held{l, r};
  return zarn::buddy::relay(env, bdd_apply, l, r, op);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1ite(JNIEnv* env, jclass, jint f, jint g, jint h) {
  const zarn::buddy::HeldOperands held{f, g, h};
  return zarn::buddy::relay(env, bdd_ite, f, g, h);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1restrict(JNIEnv* env, jclass, jint f, jint d) {
  const zarn::buddy::HeldOperands held{f, d};
  return zarn::buddy::relay(env, bdd_restrict, f, d);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1constrain(JNIEnv* env, jclass, jint f, jint d) {
  const zarn::buddy::HeldOperands held{f, d};
  return zarn::buddy::relay(env, bdd_constrain, f, d);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1simplify(JNIEnv* env, jclass, jint f, jint d) {
  const zarn::buddy::HeldOperands held{f, d};
  return zarn::buddy::relay(env, bdd_simplify, f, d);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1compose(JNIEnv* env, jclass, jint f, jint g, jint var) {
  const zarn::buddy::HeldOperands held{f, g};
  return zarn::buddy::relay(env, bdd_compose, f, g, var);
}

}  // extern "C"
