#include "arrays.hpp"

#include <cstdlib>

#include "exceptions.hpp"

#ifdef ZARN_COUNT_NATIVE_COPIES
// Test builds count the native copies alive, to show that every path frees what it took.
extern "C" void zarn_native_copies_changed(int delta);
#define ZARN_COPIES_CHANGED(d) zarn_native_copies_changed(d)
#else
#define ZARN_COPIES_CHANGED(d) ((void)0)
#endif

int SWIG_JavaArrayInInt(JNIEnv* env, jint** jarr, int** carr, jintArray input) {
  if (input == nullptr) {
    SWIG_JavaThrowException(env, SWIG_JavaNullPointerException, "null array");
    return 0;
  }
  const jsize size = env->GetArrayLength(input);
  *jarr = env->GetIntArrayElements(input, nullptr);
  if (*jarr == nullptr) return 0;
  *carr = static_cast<int*>(std::calloc(static_cast<size_t>(size), sizeof(int)));
  if (*carr == nullptr && size > 0) {
    SWIG_JavaThrowException(env, SWIG_JavaOutOfMemoryError, "array memory allocation failed");
    env->ReleaseIntArrayElements(input, *jarr, JNI_ABORT);
    *jarr = nullptr;
    return 0;
  }
  ZARN_COPIES_CHANGED(+1);
  for (jsize i = 0; i < size; ++i) (*carr)[i] = static_cast<int>((*jarr)[i]);
  return 1;
}

void SWIG_JavaArrayArgoutInt(JNIEnv* env, jint* jarr, int* carr, jintArray input) {
  const jsize size = env->GetArrayLength(input);
  for (jsize i = 0; i < size; ++i) jarr[i] = static_cast<jint>(carr[i]);
  env->ReleaseIntArrayElements(input, jarr, 0);
}

namespace zarn {

IntArray::IntArray(JNIEnv* env, jintArray array, bool& ok) noexcept : env_(env), array_(array) {
  if (!ok) return;
  if (SWIG_JavaArrayInInt(env_, &elements_, &copy_, array_) == 0) {
    ok = false;
    return;
  }
  held_ = true;
  size_ = env_->GetArrayLength(array_);
}

void IntArray::copy_back() noexcept {
  if (elements_ == nullptr) return;
  SWIG_JavaArrayArgoutInt(env_, elements_, copy_, array_);
  elements_ = nullptr;
}

IntArray::~IntArray() {
  if (!held_) return;
  if (elements_ != nullptr) env_->ReleaseIntArrayElements(array_, elements_, JNI_ABORT);
  std::free(copy_);
  ZARN_COPIES_CHANGED(-1);
}

}  // namespace zarn
