// Arguments the package would dereference or overrun without a word: natives refuse them with a
// Java exception before the package is called.
#pragma once

#include <jni.h>

namespace zarn::buddy {

// A stream handle of 0: raises NullPointerException (as refuse_null_handle) and returns true.
bool refuse_null_stream(JNIEnv* env, jlong stream) noexcept;

// A null file name: raises NullPointerException and returns true.
bool refuse_null_name(JNIEnv* env, jstring name) noexcept;

// A count beyond the length of the Java array it goes with: raises IndexOutOfBoundsException
// naming both and returns true.
bool refuse_count_beyond(JNIEnv* env, const char* what, jint count, jsize length) noexcept;

}  // namespace zarn::buddy
