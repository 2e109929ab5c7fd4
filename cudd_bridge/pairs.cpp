// The bddPair record of variable pairs: accessors, building a pair from two index arrays and
// swapping the variables of a BDD through it.
#include <cstdio>
#include <cstdlib>

#include "arrays.hpp"
#include "exceptions.hpp"
#include "forward.hpp"
#include "handles.hpp"
#include "package.hpp"
#include "records.hpp"
#include "relational.hpp"
#include "zarn_internal_cudd_CuddJNI.h"

using zarn::cudd::bddPair;

namespace zarn::cudd {

bddPair newPair(int n) noexcept {
  // At least one entry each, so that every pair has two distinct arrays.
  const std::size_t entries = n > 0 ? static_cast<std::size_t>(n) : 1;
  bddPair pair{n, nullptr, nullptr};
  pair.from = static_cast<DdNode**>(std::calloc(entries, sizeof(DdNode*)));
  pair.to = static_cast<DdNode**>(std::calloc(entries, sizeof(DdNode*)));
  if (pair.from == nullptr || pair.to == nullptr) {
    std::free(pair.from);
    std::free(pair.to);
    pair.from = pair.to = nullptr;
  }
  return pair;
}

void setPairs(DdManager* manager, bddPair pair, const int* fromIndices, const int* toIndices) noexcept {
  for (int i = 0; i < pair.size; ++i) {
    pair.from[i] = Cudd_bddIthVar(manager, fromIndices[i]);
    pair.to[i] = Cudd_bddIthVar(manager, toIndices[i]);
  }
}

DdNode* swapVariables(DdManager* manager, DdNode* f, bddPair pair) noexcept {
  return Cudd_bddSwapVariables(manager, f, pair.from, pair.to, pair.size);
}

}  // namespace zarn::cudd

namespace {

constexpr const char* kNullPair = "Attempt to dereference null bddPair";

void raise(JNIEnv* env, int code, const char* format, long long a, long long b = 0) noexcept {
  char message[160];
  std::snprintf(message, sizeof message, format, a, b);
  SWIG_JavaThrowException(env, code, message);
}

// A pair of positive size needs both node arrays.
bool null_arrays(JNIEnv* env, const bddPair& pair, const char* native) noexcept {
  if (pair.size <= 0 || (pair.from != nullptr && pair.to != nullptr)) return false;
  zarn::cudd::raise_null(env, native, pair.from == nullptr ? "the pair's from array is null" : "the pair's to array is null");
  return true;
}

}  // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_new_1bddPair(JNIEnv*, jclass) {
  return zarn::new_record<bddPair>();
}

JNIEXPORT void JNICALL Java_zarn_internal_cudd_CuddJNI_delete_1bddPair(JNIEnv*, jclass, jlong pair) {
  zarn::delete_record<bddPair>(pair);
}

JNIEXPORT void JNICALL Java_zarn_internal_cudd_CuddJNI_set_1bddPair_1size(JNIEnv*, jclass, jlong pair, jint size) {
  zarn::set_field(pair, &bddPair::size, size);
}

JNIEXPORT jint JNICALL Java_zarn_internal_cudd_CuddJNI_get_1bddPair_1size(JNIEnv* env, jclass, jlong pair) {
  if (zarn::cudd::null_record(env, pair, "get_bddPair_size")) return 0;
  return zarn::get_field(pair, &bddPair::size);
}

JNIEXPORT void JNICALL Java_zarn_internal_cudd_CuddJNI_set_1bddPair_1from(JNIEnv*, jclass, jlong pair, jlong from) {
  zarn::set_field(pair, &bddPair::from, from);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_get_1bddPair_1from(JNIEnv* env, jclass, jlong pair) {
  if (zarn::cudd::null_record(env, pair, "get_bddPair_from")) return 0;
  return zarn::get_field(pair, &bddPair::from);
}

JNIEXPORT void JNICALL Java_zarn_internal_cudd_CuddJNI_set_1bddPair_1to(JNIEnv*, jclass, jlong pair, jlong to) {
  zarn::set_field(pair, &bddPair::to, to);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_get_1bddPair_1to(JNIEnv* env, jclass, jlong pair) {
  if (zarn::cudd::null_record(env, pair, "get_bddPair_to")) return 0;
  return zarn::get_field(pair, &bddPair::to);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_newPair(JNIEnv* env, jclass, jint n) {
  if (n < 0) {
    raise(env, SWIG_JavaIllegalArgumentException, "newPair: negative pair count %lld", n);
    return 0;
  }
  const bddPair pair = zarn::cudd::newPair(n);
  const jlong copy = pair.from != nullptr ? zarn::heap_copy(pair) : 0;
  if (copy == 0) {
    std::free(pair.from);
    std::free(pair.to);
    SWIG_JavaThrowException(env, SWIG_JavaOutOfMemoryError, "newPair: out of memory");
  }
  return copy;
}

JNIEXPORT void JNICALL Java_zarn_internal_cudd_CuddJNI_setPairs(JNIEnv* env, jclass, jlong m, jlong p,
                                                               jintArray fromIndices, jintArray toIndices) {
  const bddPair* record = zarn::from_handle<bddPair*>(p);
  if (record == nullptr) {
    SWIG_JavaThrowException(env, SWIG_JavaNullPointerException, kNullPair);
    return;
  }
  if (zarn::cudd::null_manager(env, m, "setPairs")) return;
  const bddPair pair = *record;
  bool ok = true;
  zarn::IntArray from(env, fromIndices, ok);
  zarn::IntArray to(env, toIndices, ok);
  if (!ok) return;
  // Nothing is written unless every pair has both its indices.
  if (pair.size > from.size() || pair.size > to.size()) {
    const bool fromShort = pair.size > from.size();
    raise(env, SWIG_JavaIndexOutOfBoundsException,
          fromShort ? "setPairs: pair size %lld exceeds the %lld entries of fromIndices"
                    : "setPairs: pair size %lld exceeds the %lld entries of toIndices",
          pair.size, fromShort ? from.size() : to.size());
    return;
  }
  if (null_arrays(env, pair, "setPairs")) return;
  zarn::cudd::setPairs(zarn::from_handle<DdManager*>(m), pair, from.data(), to.data());
  from.copy_back();
  to.copy_back();
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_swapVariables(JNIEnv* env, jclass, jlong m, jlong f, jlong p) {
  const bddPair* record = zarn::from_handle<bddPair*>(p);
  if (record == nullptr) {
    SWIG_JavaThrowException(env, SWIG_JavaNullPointerException, kNullPair);
    return 0;
  }
  if (zarn::cudd::null_manager(env, m, "swapVariables") || zarn::cudd::null_node(env, f, "swapVariables")) return 0;
  const bddPair pair = *record;
  if (null_arrays(env, pair, "swapVariables")) return 0;
  for (int i = 0; i < pair.size; ++i) {
    if (zarn::cudd::is_null_node(pair.from[i]) || zarn::cudd::is_null_node(pair.to[i])) {
      raise(env, SWIG_JavaNullPointerException, "swapVariables: pair entry %lld is null; fill the pair with setPairs", i);
      return 0;
    }
  }
  return zarn::to_handle(zarn::cudd::swapVariables(zarn::from_handle<DdManager*>(m), zarn::from_handle<DdNode*>(f), pair));
}

}  // extern "C"
