// Negation and equality of node handles: pure arithmetic on handles, no package call.
#include "forward.hpp"
#include "package.hpp"
#include "relational.hpp"
#include "zarn_internal_cudd_CuddJNI.h"

#include <cstdint>

namespace zarn::cudd {

DdNode* Cudd_bddNot(DdNode* node) noexcept {
  return reinterpret_cast<DdNode*>(reinterpret_cast<std::uintptr_t>(node) ^ std::uintptr_t{1});
}

int equals(DdNode* a, DdNode* b) noexcept { return a == b ? 1 : 0; }

}  // namespace zarn::cudd

extern "C" {

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1bddNot(JNIEnv*, jclass, jlong node) {
  return zarn::forward(zarn::cudd::Cudd_bddNot, node);
}

JNIEXPORT jint JNICALL Java_zarn_internal_cudd_CuddJNI_equals(JNIEnv*, jclass, jlong f, jlong g) {
  return zarn::forward(zarn::cudd::equals, f, g);
}

}  // extern "C"
