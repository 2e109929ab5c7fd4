// The package's constants: operator codes, the two constant BDDs, reordering methods and block
// flags, and error codes. Each getter performs the pending error check.
#include "buddy.hpp"
#include "error_relay.hpp"
#include "records.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

namespace {
template <class T>
jint value(JNIEnv* env, T v) noexcept {
  return zarn::buddy::checked<jint>(env, zarn::constant(v));
}
}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1bddop_1and(JNIEnv* env, jclass) { return value(env, bddop_and); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1bddop_1xor(JNIEnv* env, jclass) { return value(env, bddop_xor); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1bddop_1or(JNIEnv* env, jclass) { return value(env, bddop_or); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1bddop_1nand(JNIEnv* env, jclass) { return value(env, bddop_nand); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1bddop_1nor(JNIEnv* env, jclass) { return value(env, bddop_nor); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1bddop_1imp(JNIEnv* env, jclass) { return value(env, bddop_imp); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1bddop_1biimp(JNIEnv* env, jclass) { return value(env, bddop_biimp); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1bddop_1diff(JNIEnv* env, jclass) { return value(env, bddop_diff); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1bddop_1less(JNIEnv* env, jclass) { return value(env, bddop_less); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1bddop_1invimp(JNIEnv* env, jclass) { return value(env, bddop_invimp); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1bddop_1not(JNIEnv* env, jclass) { return value(env, bddop_not); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1bddop_1simplify(JNIEnv* env, jclass) { return value(env, bddop_simplify); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1bddfalse(JNIEnv* env, jclass) { return value(env, bddfalse); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1bddtrue(JNIEnv* env, jclass) { return value(env, bddtrue); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1REORDER_1NONE(JNIEnv* env, jclass) { return value(env, BDD_REORDER_NONE); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1REORDER_1WIN2(JNIEnv* env, jclass) { return value(env, BDD_REORDER_WIN2); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1REORDER_1WIN2ITE(JNIEnv* env, jclass) { return value(env, BDD_REORDER_WIN2ITE); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1REORDER_1SIFT(JNIEnv* env, jclass) { return value(env, BDD_REORDER_SIFT); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1REORDER_1SIFTITE(JNIEnv* env, jclass) { return value(env, BDD_REORDER_SIFTITE); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1REORDER_1WIN3(JNIEnv* env, jclass) { return value(env, BDD_REORDER_WIN3); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1REORDER_1WIN3ITE(JNIEnv* env, jclass) { return value(env, BDD_REORDER_WIN3ITE); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1REORDER_1RANDOM(JNIEnv* env, jclass) { return value(env, BDD_REORDER_RANDOM); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1REORDER_1FREE(JNIEnv* env, jclass) { return value(env, BDD_REORDER_FREE); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1REORDER_1FIXED(JNIEnv* env, jclass) { return value(env, BDD_REORDER_FIXED); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1MEMORY(JNIEnv* env, jclass) { return value(env, BDD_MEMORY); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1VAR(JNIEnv* env, jclass) { return value(env, BDD_VAR); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1RANGE(JNIEnv* env, jclass) { return value(env, BDD_RANGE); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1DEREF(JNIEnv* env, jclass) { return value(env, BDD_DEREF); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1RUNNING(JNIEnv* env, jclass) { return value(env, BDD_RUNNING); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1FILE(JNIEnv* env, jclass) { return value(env, BDD_FILE); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1FORMAT(JNIEnv* env, jclass) { return value(env, BDD_FORMAT); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1ORDER(JNIEnv* env, jclass) { return value(env, BDD_ORDER); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1BREAK(JNIEnv* env, jclass) { return value(env, BDD_BREAK); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1VARNUM(JNIEnv* env, jclass) { return value(env, BDD_VARNUM); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1NODES(JNIEnv* env, jclass) { return value(env, BDD_NODES); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1OP(JNIEnv* env, jclass) { return value(env, BDD_OP); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1VARSET(JNIEnv* env, jclass) { return value(env, BDD_VARSET); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1VARBLK(JNIEnv* env, jclass) { return value(env, BDD_VARBLK); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1DECVNUM(JNIEnv* env, jclass) { return value(env, BDD_DECVNUM); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1REPLACE(JNIEnv* env, jclass) { return value(env, BDD_REPLACE); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1NODENUM(JNIEnv* env, jclass) { return value(env, BDD_NODENUM); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1ILLBDD(JNIEnv* env, jclass) { return value(env, BDD_ILLBDD); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1SIZE(JNIEnv* env, jclass) { return value(env, BDD_SIZE); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BVEC_1SIZE(JNIEnv* env, jclass) { return value(env, BVEC_SIZE); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BVEC_1SHIFT(JNIEnv* env, jclass) { return value(env, BVEC_SHIFT); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BVEC_1DIVZERO(JNIEnv* env, jclass) { return value(env, BVEC_DIVZERO); }
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1BDD_1ERRNUM(JNIEnv* env, jclass) { return value(env, BDD_ERRNUM); }

}  // extern "C"
