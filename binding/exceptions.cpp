#include "exceptions.hpp"

namespace {

struct ExceptionEntry {
  int code;
  const char* java_class;
};

// Walked from the first entry up to the first match or the end marker 0.
constexpr ExceptionEntry kExceptions[] = {
    {1, "java/lang/OutOfMemoryError"},
    {2, "java/io/IOException"},
    {3, "java/lang/RuntimeException"},
    {4, "java/lang/IndexOutOfBoundsException"},
    {5, "java/lang/ArithmeticException"},
    {6, "java/lang/IllegalArgumentException"},
    {7, "java/lang/NullPointerException"},
    {8, "java/lang/UnknownError"},
    {0, "java/lang/UnknownError"},
};

}  // namespace

void SWIG_JavaThrowException(JNIEnv* env, int code, const char* msg) {
  const ExceptionEntry* entry = kExceptions;
  while (entry->code != code && entry->code != 0) ++entry;
  env->ExceptionClear();
  jclass cls = env->FindClass(entry->java_class);
  if (cls != nullptr) env->ThrowNew(cls, msg);
}
