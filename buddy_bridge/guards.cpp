#include "guards.hpp"

#include <cstdio>

#include "buddy.hpp"
#include "exceptions.hpp"

namespace zarn::buddy {

void raise(JNIEnv* env, const char* java_class, const char* message) noexcept {
  env->ExceptionClear();
  jclass cls = env->FindClass(java_class);
  if (cls != nullptr) env->ThrowNew(cls, message);
}

bool refuse_null_handle(JNIEnv* env, jlong handle, const char* what) noexcept {
  if (handle != 0) return false;
  char message[96];
  std::snprintf(message, sizeof message, "Attempt to dereference null %s", what);
  SWIG_JavaThrowException(env, SWIG_JavaNullPointerException, message);
  return true;
}

bool refuse_stopped_kernel(JNIEnv* env, const char* native) noexcept {
  if (bdd_isrunning()) return false;
  char message[96];
  std::snprintf(message, sizeof message, "%s: the BDD kernel is not running (call bdd_init first)", native);
  raise(env, "java/lang/IllegalStateException", message);
  return true;
}

}  // namespace zarn::buddy
