// Variable blocks: groups of variables that reordering moves together, and the printer of block
// names in the order listings.
#include "blocks.hpp"

#include "buddy.hpp"
#include "error_relay.hpp"
#include "guards.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

namespace zarn::buddy {

bool levels_apart(BDD set) noexcept {
  if (!bdd_isrunning() || set < 2 || !known_bdd(set)) return false;  // the package reports these
  // The package makes the block of every variable from the set's first to its last.
  int first = bdd_var(set);
  int last = first;
  for (BDD node = set; node >= 2; node = bdd_high(node)) {
    const int var = bdd_var(node);
    if (var < 0) return false;
    first = var < first ? var : first;
    last = var > last ? var : last;
  }
  return levels_apart(first, last);
}

bool levels_apart(int first, int last) noexcept {
  if (!bdd_isrunning() || first < 0 || first > last || last >= bdd_varnum()) return false;  // the package reports these
  int low = bdd_var2level(first);
  int high = low;
  bool moved = low != first;
  for (int var = first + 1; var <= last; ++var) {
    const int level = bdd_var2level(var);
    if (level < low) low = level;
    if (level > high) high = level;
    moved |= level != var;
  }
  return moved && high - low != last - first;
}

}  // namespace zarn::buddy

using zarn::buddy::levels_apart;

extern "C" {

JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1clrvarblocks(JNIEnv* env, jclass) { zarn::buddy::relay(env, bdd_clrvarblocks); }
JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1varblockall(JNIEnv* env, jclass) { zarn::buddy::relay(env, bdd_varblockall); }

// A block of variables that the order has moved off consecutive levels is accepted by the package
// but breaks the next reordering; it is the package's block error instead. (Blocks of variables
// spread out in their own order, as interleaved finite domains are, reorder well.)
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1addvarblock(JNIEnv* env, jclass, jint b, jint fixed) {
  if (levels_apart(b)) {
    zarn::buddy::report_package_error(BDD_VARBLK);
    return zarn::buddy::checked<jint>(env, BDD_VARBLK);
  }
  return zarn::buddy::relay(env, bdd_addvarblock, b, fixed);
}
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1intaddvarblock(JNIEnv* env, jclass, jint first, jint last, jint fixed) {
  if (levels_apart(first, last)) {
    zarn::buddy::report_package_error(BDD_VARBLK);
    return zarn::buddy::checked<jint>(env, BDD_VARBLK);
  }
  return zarn::buddy::relay(env, bdd_intaddvarblock, first, last, fixed);
}
JNIEXPORT jlong JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1blockfile_1hook(JNIEnv* env, jclass, jlong handler) { return zarn::buddy::relay(env, bdd_blockfile_hook, handler); }

}  // extern "C"
