// Finite domains: numbered blocks of BDD variables that encode integers 0 to size-1.
#include <cstdio>

#include "blocks.hpp"
#include "buddy.hpp"
#include "error_relay.hpp"
#include "guards.hpp"
#include "refusals.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

namespace {

// A block of the BDD variables of domains first to last. BuDDy 2.4's fdd_intaddvarblock adds the
// block but also reports the error "User called break", so the call would fail although it
// worked; this adds the same block through bdd_addvarblock. A domain that does not exist is
// reported by fdd_ithset ("Unknown variable").
int intaddvarblock(int first, int last, int fixed) {
  BDD set = bdd_addref(bdd_true());
  for (int domain = first; domain <= last; ++domain) {
    const BDD vars = bdd_addref(fdd_ithset(domain));
    if (vars == bdd_false()) {
      bdd_delref(set);
      return BDD_VAR;
    }
    const BDD next = bdd_addref(bdd_and(set, vars));
    bdd_delref(vars);
    bdd_delref(set);
    set = next;
  }
  if (zarn::buddy::levels_apart(set)) {  // the package would accept it and break on reordering
    bdd_delref(set);
    zarn::buddy::report_package_error(BDD_VARBLK);
    return BDD_VARBLK;
  }
  const int block = bdd_addvarblock(set, fixed);
  bdd_delref(set);
  return block;
}

// New domains take new BDD variables, which reallocates the package's reference stack, and the
// package makes their nodes and the domains' BDDs right after: the native makes room for them
// first (prepare_nodes), and the new stack is cleared after the call.
int extdomain(int* sizes, int num) {
  zarn::buddy::empty_reference_stack();
  const int result = fdd_extdomain(sizes, num);
  zarn::buddy::clear_reference_stack();
  return result;
}

// BuDDy 2.4's fdd_fprintset writes the ':' between a domain and its values to standard output
// instead of its stream, corrupting both. With the C library's standard output an assignable
// stream (glibc), it is pointed at the stream for the length of the call.
void fprintset(FILE* ofile, BDD r) {
#ifdef __GLIBC__
  FILE* const saved = stdout;
  stdout = ofile;
  fdd_fprintset(ofile, r);
  stdout = saved;
#else
  fdd_fprintset(ofile, r);
#endif
}

}  // namespace

using zarn::buddy::refuse_negative;
using zarn::buddy::refuse_null;

extern "C" {

// Defining domains.
// A size of 0 or less, or of 2^30 or more, is the package's range error, but the package reports
// it with the domain table half extended (or, for the largest sizes, overruns its tables first),
// and fdd_clearall then frees memory it never allocated: the error is reported here instead,
// before the package is called.
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1extdomain(JNIEnv* env, jclass, jlong dom, jint num) {
  if (refuse_null(env, dom, "fdd_extdomain", "dom") || refuse_negative(env, num, "fdd_extdomain", "num")) return 0;
  const int* const sizes = zarn::from_handle<int*>(dom);
  long long bits = 0;  // the new BDD variables: each domain takes the bits of its largest value
  for (jint i = 0; i < num; ++i) {
    if (sizes[i] <= 0 || sizes[i] >= (1 << 30)) {
      zarn::buddy::report_package_error(BDD_RANGE);
      return zarn::buddy::checked<jint>(env, BDD_RANGE);
    }
    int width = 1;
    while (width < 30 && (1 << width) < sizes[i]) ++width;
    bits += width;
  }
  // Besides the variables, each domain's variable set and its BDD of legal values: at most five
  // nodes per bit in all.
  if (bdd_isrunning() && zarn::buddy::refuse_variables_beyond_limit(bits, 5)) return zarn::buddy::checked<jint>(env, BDD_NODENUM);
  zarn::buddy::prepare_nodes(5 * bits + 1);
  return zarn::buddy::relay(env, extdomain, dom, num);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1overlapdomain(JNIEnv* env, jclass, jint first, jint second) { return zarn::buddy::relay(env, fdd_overlapdomain, first, second); }
JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1clearall(JNIEnv* env, jclass) { zarn::buddy::relay(env, fdd_clearall); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1domainnum(JNIEnv* env, jclass) { return zarn::buddy::relay(env, fdd_domainnum); }

// A domain's size, bit width and BDD variables.
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1domainsize(JNIEnv* env, jclass, jint var) { return zarn::buddy::relay(env, fdd_domainsize, var); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1varnum(JNIEnv* env, jclass, jint var) { return zarn::buddy::relay(env, fdd_varnum, var); }
JNIEXPORT jlong JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1vars(JNIEnv* env, jclass, jint var) { return zarn::buddy::relay(env, fdd_vars, var); }

// BDDs over domains: one value, the variable set, all legal values, equality of two domains.
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1ithvar(JNIEnv* env, jclass, jint var, jint val) { return zarn::buddy::relay(env, fdd_ithvar, var, val); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1ithset(JNIEnv* env, jclass, jint var) { return zarn::buddy::relay(env, fdd_ithset, var); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1domain(JNIEnv* env, jclass, jint var) { return zarn::buddy::relay(env, fdd_domain, var); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1equals(JNIEnv* env, jclass, jint left, jint right) { return zarn::buddy::relay(env, fdd_equals, left, right); }

// Values and domain sets read back out of BDDs, and sets made from domain numbers.
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1scanvar(JNIEnv* env, jclass, jint r, jint var) { return zarn::buddy::relay(env, fdd_scanvar, r, var); }
// fdd_scanallvar reads the node table without checking the id; the others dereference their
// native arrays and out-cells.
JNIEXPORT jlong JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1scanallvar(JNIEnv* env, jclass, jint r) {
  if (zarn::buddy::refuse_unknown_bdds(env, "fdd_scanallvar", {r})) return 0;
  return zarn::buddy::relay(env, fdd_scanallvar, r);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1scanset(JNIEnv* env, jclass, jint r, jlong varset, jlong varnum) {
  if (refuse_null(env, varset, "fdd_scanset", "varset") || refuse_null(env, varnum, "fdd_scanset", "varnum")) return 0;
  return zarn::buddy::relay(env, fdd_scanset, r, varset, varnum);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1makeset(JNIEnv* env, jclass, jlong varset, jint varnum) {
  if (refuse_null(env, varset, "fdd_makeset", "varset") || refuse_negative(env, varnum, "fdd_makeset", "varnum")) return 0;
  return zarn::buddy::relay(env, fdd_makeset, varset, varnum);
}

// Reordering blocks and variable pairs per domain.
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1intaddvarblock(JNIEnv* env, jclass, jint first, jint last, jint fixed) { return zarn::buddy::relay(env, intaddvarblock, first, last, fixed); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1setpair(JNIEnv* env, jclass, jlong pair, jint p1, jint p2) {
  if (refuse_null(env, pair, "fdd_setpair", "pair")) return 0;
  return zarn::buddy::relay(env, fdd_setpair, pair, p1, p2);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1setpairs(JNIEnv* env, jclass, jlong pair, jlong p1, jlong p2, jint size) {
  if (refuse_null(env, pair, "fdd_setpairs", "pair") || refuse_null(env, p1, "fdd_setpairs", "p1") ||
      refuse_null(env, p2, "fdd_setpairs", "p2") || refuse_negative(env, size, "fdd_setpairs", "size"))
    return 0;
  return zarn::buddy::relay(env, fdd_setpairs, pair, p1, p2, size);
}

// Satisfying assignments printed as domain values, with the printer of domain names.
// Like the package's other printing, the id is checked first and the stream flushed after.
JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1printset(JNIEnv* env, jclass, jint r) {
  if (zarn::buddy::refuse_unknown_bdds(env, "fdd_printset", {r})) return;
  zarn::buddy::relay(env, fdd_printset, r);
  std::fflush(stdout);
}
JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1fprintset(JNIEnv* env, jclass, jlong ofile, jint r) {
  if (zarn::buddy::refuse_null_stream(env, ofile) || zarn::buddy::refuse_unknown_bdds(env, "fdd_fprintset", {r})) return;
  zarn::buddy::relay(env, fprintset, ofile, r);
  std::fflush(zarn::from_handle<FILE*>(ofile));
}
JNIEXPORT jlong JNICALL Java_zarn_internal_buddy_BuddyJNI_fdd_1file_1hook(JNIEnv* env, jclass, jlong handler) { return zarn::buddy::relay(env, fdd_file_hook, handler); }

}  // extern "C"
