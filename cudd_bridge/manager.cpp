// Manager lifecycle.
#include "forward.hpp"
#include "handles.hpp"
#include "package.hpp"
#include "zarn_internal_cudd_CuddJNI.h"

using zarn::cudd::null_manager;

extern "C" {

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1Init(JNIEnv*, jclass, jlong numVars, jlong numVarsZ,
                                                                  jlong numSlots, jlong cacheSize, jlong maxMemory) {
  return zarn::forward(zarn::cudd::Init, numVars, numVarsZ, numSlots, cacheSize, maxMemory);
}

JNIEXPORT void JNICALL Java_zarn_internal_cudd_CuddJNI_Cudd_1Quit(JNIEnv* env, jclass, jlong m) {
  if (null_manager(env, m, "Cudd_Quit")) return;
  zarn::forward(Cudd_Quit, m);
}

}  // extern "C"
