// Java int arrays copied into a zero-filled native block for one call and back afterwards.
#pragma once

#include <jni.h>

// Copies input into a fresh calloc'd native copy. Returns 1 when *carr holds the elements (and
// *jarr the Java elements, to be given back by SWIG_JavaArrayArgoutInt), 0 with an exception
// pending and nothing held.
int SWIG_JavaArrayInInt(JNIEnv* env, jint** jarr, int** carr, jintArray input);
// Writes the native copy into the Java elements and gives them back (mode 0). The native copy
// stays allocated; the caller frees it.
void SWIG_JavaArrayArgoutInt(JNIEnv* env, jint* jarr, int* carr, jintArray input);

namespace zarn {

// One Java int array argument for the length of a call. Construct the holders of a native in
// parameter order with one shared ok flag: once a copy-in fails, later holders take nothing.
// copy_back() writes the native copy back; a holder destroyed without it gives the Java
// elements back unchanged. The native copy is always freed.
class IntArray {
 public:
  IntArray(JNIEnv* env, jintArray array, bool& ok) noexcept;
  IntArray(const IntArray&) = delete;
  IntArray& operator=(const IntArray&) = delete;
  ~IntArray();

  int* data() const noexcept { return copy_; }
  jsize size() const noexcept { return size_; }
  void copy_back() noexcept;

 private:
  JNIEnv* env_;
  jintArray array_;
  jint* elements_ = nullptr;
  int* copy_ = nullptr;
  jsize size_ = 0;
  bool held_ = false;
};

}  // namespace zarn
