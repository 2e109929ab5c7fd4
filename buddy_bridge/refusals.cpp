#include "refusals.hpp"

#include <cstdio>

#include "exceptions.hpp"
#include "guards.hpp"

namespace zarn::buddy {

bool refuse_null_stream(JNIEnv* env, jlong stream) noexcept { return refuse_null_handle(env, stream, "stream"); }

bool refuse_null_name(JNIEnv* env, jstring name) noexcept {
  if (name != nullptr) return false;
  SWIG_JavaThrowException(env, SWIG_JavaNullPointerException, "null file name");
  return true;
}

bool refuse_count_beyond(JNIEnv* env, const char* what, jint count, jsize length) noexcept {
  if (count <= length) return false;
  char message[96];
  std::snprintf(message, sizeof message, "%s %d exceeds the array length %d", what, static_cast<int>(count),
                static_cast<int>(length));
  SWIG_JavaThrowException(env, SWIG_JavaIndexOutOfBoundsException, message);
  return true;
}

}  // namespace zarn::buddy
