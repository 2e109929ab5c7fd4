// Satisfying assignments: one as a cube, or each handed to a native callback.
#include <cstddef>
#include <vector>

#include "buddy.hpp"
#include "error_relay.hpp"
#include "guards.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

namespace {

// One satisfying assignment over all variables: the path of bdd_satone, every variable it leaves
// free set to false. BuDDy 2.4's bdd_fullsatone leaves unset entries on its reference stack, and
// a garbage collection during the call (a nearly full node table) marks from them and crashes.
// Every intermediate holds a reference.
BDD fullsatone(BDD r) {
  const BDD cube = bdd_satone(r);
  if (cube <= bdd_false()) return cube;  // false, or the package's error code for an unknown r
  BDD result = bdd_addref(cube);
  std::vector<char> fixed(static_cast<std::size_t>(bdd_varnum()), 0);
  for (BDD node = result; node >= 2; node = bdd_low(node) == bdd_false() ? bdd_high(node) : bdd_low(node)) {
    fixed[static_cast<std::size_t>(bdd_var(node))] = 1;
  }
  for (int level = bdd_varnum() - 1; level >= 0; --level) {  // bottom up: one new node a step
    const int var = bdd_level2var(level);
    if (fixed[static_cast<std::size_t>(var)]) continue;
    const BDD next = bdd_addref(bdd_and(result, bdd_nithvar(var)));
    bdd_delref(result);
    result = next;
  }
  bdd_delref(result);
  return result;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1satone(JNIEnv* env, jclass, jint r) {
  const zarn::buddy::HeldOperands held{r};
  return zarn::buddy::relay(env, bdd_satone, r);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1fullsatone(JNIEnv* env, jclass, jint r) {
  const zarn::buddy::HeldOperands held{r};
  return zarn::buddy::relay(env, fullsatone, r);
}
// bdd_satoneset reads the node table without checking its ids; bdd_allsat calls its handler.
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1satoneset(JNIEnv* env, jclass, jint r, jint var, jint pol) {
  if (zarn::buddy::refuse_unknown_bdds(env, "bdd_satoneset", {r, var, pol})) return 0;
  const zarn::buddy::HeldOperands held{r, var, pol};
  return zarn::buddy::relay(env, bdd_satoneset, r, var, pol);
}
JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1allsat(JNIEnv* env, jclass, jint r, jlong handler) {
  if (!zarn::buddy::refuse_null(env, handler, "bdd_allsat", "handler")) zarn::buddy::relay(env, bdd_allsat, r, handler);
}

}  // extern "C"
