// Variable sets and cubes: the support of a BDD, sets made from variable indices and read back,
// and the cube that encodes a value over given variables.
#include <unordered_set>
#include <vector>

#include "arrays.hpp"
#include "buddy.hpp"
#include "error_relay.hpp"
#include "guards.hpp"
#include "refusals.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

using zarn::buddy::refuse_negative;
using zarn::buddy::refuse_null;

namespace {

// The variable set of the variables on r's nodes. BuDDy 2.4's bdd_support keeps its work array
// from one kernel to the next: after bdd_done it writes through a null pointer unless the new
// kernel has more variables than any before. The nodes are walked here instead. A constant
// depends on no variable: its support is the empty set, true (the package gives false).
BDD support(BDD r) {
  if (r == bdd_false() || r == bdd_true()) return bdd_true();
  std::vector<int> used;
  std::vector<char> marked(static_cast<size_t>(bdd_varnum()), 0);
  std::unordered_set<BDD> seen;
  std::vector<BDD> pending{r};
  while (!pending.empty()) {
    const BDD node = pending.back();
    pending.pop_back();
    if (node == bdd_false() || node == bdd_true() || !seen.insert(node).second) continue;
    const int var = bdd_var(node);
    if (var < 0 || static_cast<size_t>(var) >= marked.size()) return bdd_false();  // reported by bdd_var
    if (!marked[static_cast<size_t>(var)]) {
      marked[static_cast<size_t>(var)] = 1;
      used.push_back(var);
    }
    pending.push_back(bdd_low(node));
    pending.push_back(bdd_high(node));
  }
  return bdd_makeset(used.data(), static_cast<int>(used.size()));
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1support(JNIEnv* env, jclass, jint r) { return zarn::buddy::relay(env, support, r); }

// Native arrays and out-cells of 0 are refused, and so are negative counts.
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1makeset_1_1SWIG_11(JNIEnv* env, jclass, jlong varset, jint varnum) {
  if (refuse_null(env, varset, "bdd_makeset__SWIG_1", "varset") || refuse_negative(env, varnum, "bdd_makeset__SWIG_1", "varnum")) return 0;
  return zarn::buddy::relay(env, bdd_makeset, varset, varnum);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1scanset(JNIEnv* env, jclass, jint r, jlong varset, jlong varnum) {
  if (refuse_null(env, varset, "bdd_scanset", "varset") || refuse_null(env, varnum, "bdd_scanset", "varnum")) return 0;
  return zarn::buddy::relay(env, bdd_scanset, r, varset, varnum);
}
// bdd_buildcube's variables are BDDs, held for the call like the operands of an operation.
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1buildcube(JNIEnv* env, jclass, jint value, jint width, jlong var) {
  if (refuse_null(env, var, "bdd_buildcube", "var") || refuse_negative(env, width, "bdd_buildcube", "width")) return 0;
  const zarn::buddy::HeldOperands held(zarn::from_handle<const int*>(var), width);
  return zarn::buddy::relay(env, bdd_buildcube, value, width, var);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1ibuildcube(JNIEnv* env, jclass, jint value, jint width, jlong var) {
  if (refuse_null(env, var, "bdd_ibuildcube", "var") || refuse_negative(env, width, "bdd_ibuildcube", "width")) return 0;
  return zarn::buddy::relay(env, bdd_ibuildcube, value, width, var);
}

// The set of the first varnum indices of a Java array, copied back before the pending error check.
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1makeset_1_1SWIG_10(JNIEnv* env, jclass, jintArray varset, jint varnum) {
  BDD result;
  {
    bool ok = true;
    zarn::IntArray vars(env, varset, ok);
    if (!ok) return 0;
    if (zarn::buddy::refuse_count_beyond(env, "varnum", varnum, vars.size()) ||
        refuse_negative(env, varnum, "bdd_makeset__SWIG_0", "varnum"))
      return 0;
    result = bdd_makeset(vars.data(), varnum);
    vars.copy_back();
  }
  return zarn::buddy::pending_error_check(env) ? 0 : result;
}

}  // extern "C"
