// Existential, universal and unique quantification over a variable set, and the fused
// apply-and-quantify forms (bdd_appex with and is the relational product). Each native holds its
// operands for the call (HeldOperands).
#include "buddy.hpp"
#include "error_relay.hpp"
#include "guards.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

namespace {

// Unique quantification: for each variable v of the set, r := r[v=0] xor r[v=1]. BuDDy 2.4's
// bdd_unique skips a variable wherever r has no node on its level, where the two cofactors are
// equal and the answer is false (bdd_unique(x1, {x0}) gives x1), and its bdd_appuni computes
// universal quantification. Both are built here from restriction and exclusive or instead.
// Every intermediate holds a reference: a collection inside an operation frees the rest.
BDD unique(BDD r, BDD var) {
  BDD result = bdd_addref(r);
  for (BDD set = var; set > 1; set = bdd_high(set)) {
    const int v = bdd_var(set);
    const BDD low = bdd_addref(bdd_restrict(result, bdd_nithvar(v)));
    const BDD high = bdd_addref(bdd_restrict(result, bdd_ithvar(v)));
    const BDD next = bdd_addref(bdd_xor(low, high));
    bdd_delref(low);
    bdd_delref(high);
    bdd_delref(result);
    result = next;
  }
  bdd_delref(result);
  return result;
}

BDD appuni(BDD l, BDD r, int op, BDD var) {
  const BDD applied = bdd_addref(bdd_apply(l, r, op));
  const BDD result = unique(applied, var);
  bdd_delref(applied);
  return result;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1exist(JNIEnv* env, jclass, jint r, jint var) {
  const zarn::buddy::HeldOperands held{r, var};
  return zarn::buddy::relay(env, bdd_exist, r, var);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1forall(JNIEnv* env, jclass, jint r, jint var) {
  const zarn::buddy::HeldOperands held{r, var};
  return zarn::buddy::relay(env, bdd_forall, r, var);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1unique(JNIEnv* env, jclass, jint r, jint var) {
  const zarn::buddy::HeldOperands held{r, var};
  return zarn::buddy::relay(env, unique, r, var);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1appex(JNIEnv* env, jclass, jint l, jint r, jint op, jint var) {
  const zarn::buddy::HeldOperands held{l, r, var};
  return zarn::buddy::relay(env, bdd_appex, l, r, op, var);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1appall(JNIEnv* env, jclass, jint l, jint r, jint op, jint var) {
  const zarn::buddy::HeldOperands held{l, r, var};
  return zarn::buddy::relay(env, bdd_appall, l, r, op, var);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1appuni(JNIEnv* env, jclass, jint l, jint r, jint op, jint var) {
  const zarn::buddy::HeldOperands held{l, r, var};
  return zarn::buddy::relay(env, appuni, l, r, op, var);
}

}  // extern "C"
