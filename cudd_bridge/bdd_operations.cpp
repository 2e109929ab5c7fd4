// BDD connectives, quantification and counting.
#include "forward.hpp"
#include "handles.hpp"
#include "package.hpp"
#include "zarn_internal_cudd_CuddJNI.h"

using zarn::cudd::null_manager;
using zarn::cudd::null_node;

namespace {

// Manager, then each node operand in turn.
template <class... N>
bool refused(JNIEnv* env, const char* native, jlong m, N... nodes) noexcept {
  return null_manager(env, m, native) || (null_node(env, nodes, native) || ...);
}

}  // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1bddAnd(JNIEnv* env, jclass, jlong m, jlong f, jlong g) {
  if (refused(env, "Cudd_bddAnd", m, f, g)) return 0;
  return zarn::forward(Cudd_bddAnd, m, f, g);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1bddOr(JNIEnv* env, jclass, jlong m, jlong f, jlong g) {
  if (refused(env, "Cudd_bddOr", m, f, g)) return 0;
  return zarn::forward(Cudd_bddOr, m, f, g);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1bddXor(JNIEnv* env, jclass, jlong m, jlong f, jlong g) {
  if (refused(env, "Cudd_bddXor", m, f, g)) return 0;
  return zarn::forward(Cudd_bddXor, m, f, g);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1bddXnor(JNIEnv* env, jclass, jlong m, jlong f, jlong g) {
  if (refused(env, "Cudd_bddXnor", m, f, g)) return 0;
  return zarn::forward(Cudd_bddXnor, m, f, g);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1bddIte(JNIEnv* env, jclass, jlong m, jlong f, jlong g,
                                                                    jlong h) {
  if (refused(env, "Cudd_bddIte", m, f, g, h)) return 0;
  return zarn::forward(Cudd_bddIte, m, f, g, h);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1bddExistAbstract(JNIEnv* env, jclass, jlong m, jlong f,
                                                                              jlong cube) {
  if (refused(env, "Cudd_bddExistAbstract", m, f, cube)) return 0;
  return zarn::forward(Cudd_bddExistAbstract, m, f, cube);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1bddAndAbstract(JNIEnv* env, jclass, jlong m, jlong f,
                                                                            jlong g, jlong cube) {
  if (refused(env, "Cudd_bddAndAbstract", m, f, g, cube)) return 0;
  return zarn::forward(Cudd_bddAndAbstract, m, f, g, cube);
}

JNIEXPORT jdouble JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1CountMinterm(JNIEnv* env, jclass, jlong m, jlong node,
                                                                            jint nvars) {
  if (refused(env, "Cudd_CountMinterm", m, node)) return 0.0;
  return zarn::forward(Cudd_CountMinterm, m, node, nvars);
}

JNIEXPORT jint JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1DagSize(JNIEnv* env, jclass, jlong node) {
  if (null_node(env, node, "Cudd_DagSize")) return 0;
  return zarn::forward(Cudd_DagSize, node);
}

}  // extern "C"
