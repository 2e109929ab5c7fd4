// BDD and ADD variables.
#include "forward.hpp"
#include "handles.hpp"
#include "package.hpp"
#include "zarn_internal_cudd_CuddJNI.h"

using zarn::cudd::null_manager;

extern "C" {

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1bddNewVar(JNIEnv* env, jclass, jlong m) {
  if (null_manager(env, m, "Cudd_bddNewVar")) return 0;
  return zarn::forward(Cudd_bddNewVar, m);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1addNewVar(JNIEnv* env, jclass, jlong m) {
  if (null_manager(env, m, "Cudd_addNewVar")) return 0;
  return zarn::forward(Cudd_addNewVar, m);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1bddNewVarAtLevel(JNIEnv* env, jclass, jlong m, jint level) {
  if (null_manager(env, m, "Cudd_bddNewVarAtLevel")) return 0;
  return zarn::forward(Cudd_bddNewVarAtLevel, m, level);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1addNewVarAtLevel(JNIEnv* env, jclass, jlong m, jint level) {
  if (null_manager(env, m, "Cudd_addNewVarAtLevel")) return 0;
  return zarn::forward(Cudd_addNewVarAtLevel, m, level);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1bddIthVar(JNIEnv* env, jclass, jlong m, jint i) {
  if (null_manager(env, m, "Cudd_bddIthVar")) return 0;
  return zarn::forward(Cudd_bddIthVar, m, i);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1addIthVar(JNIEnv* env, jclass, jlong m, jint i) {
  if (null_manager(env, m, "Cudd_addIthVar")) return 0;
  return zarn::forward(Cudd_addIthVar, m, i);
}

}  // extern "C"
