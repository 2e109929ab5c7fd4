// The constant nodes of a manager.
#include "forward.hpp"
#include "handles.hpp"
#include "package.hpp"
#include "zarn_internal_cudd_CuddJNI.h"

using zarn::cudd::null_manager;
using zarn::cudd::null_node;

extern "C" {

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1ReadOne(JNIEnv* env, jclass, jlong m) {
  if (null_manager(env, m, "Cudd_ReadOne")) return 0;
  return zarn::forward(Cudd_ReadOne, m);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1ReadLogicZero(JNIEnv* env, jclass, jlong m) {
  if (null_manager(env, m, "Cudd_ReadLogicZero")) return 0;
  return zarn::forward(Cudd_ReadLogicZero, m);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1ReadZero(JNIEnv* env, jclass, jlong m) {
  if (null_manager(env, m, "Cudd_ReadZero")) return 0;
  return zarn::forward(Cudd_ReadZero, m);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1ReadPlusInfinity(JNIEnv* env, jclass, jlong m) {
  if (null_manager(env, m, "Cudd_ReadPlusInfinity")) return 0;
  return zarn::forward(Cudd_ReadPlusInfinity, m);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1ReadMinusInfinity(JNIEnv* env, jclass, jlong m) {
  if (null_manager(env, m, "Cudd_ReadMinusInfinity")) return 0;
  return zarn::forward(Cudd_ReadMinusInfinity, m);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1ReadBackground(JNIEnv* env, jclass, jlong m) {
  if (null_manager(env, m, "Cudd_ReadBackground")) return 0;
  return zarn::forward(Cudd_ReadBackground, m);
}

// A null background would be dereferenced by the next ADD operation that meets it.
JNIEXPORT void JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1SetBackground(JNIEnv* env, jclass, jlong m, jlong bck) {
  if (null_manager(env, m, "Cudd_SetBackground") || null_node(env, bck, "Cudd_SetBackground", "null background node"))
    return;
  zarn::forward(Cudd_SetBackground, m, bck);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1ReadZddOne(JNIEnv* env, jclass, jlong m, jint i) {
  if (null_manager(env, m, "Cudd_ReadZddOne")) return 0;
  return zarn::forward(Cudd_ReadZddOne, m, i);
}

}  // extern "C"
