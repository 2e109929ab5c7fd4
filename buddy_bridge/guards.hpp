// Inputs on which the package would crash, refused with a Java exception before it is called,
// and the raising of exceptions that the exception-code table does not name.
#pragma once

#include <jni.h>

namespace zarn::buddy {

// Clears any pending exception and raises java_class with message; if the class cannot be
// found, the lookup's own failure stays pending.
void raise(JNIEnv* env, const char* java_class, const char* message) noexcept;

// A record or stream handle of 0 that the package would dereference: raises
// NullPointerException with "Attempt to dereference null <what>" and returns true.
bool refuse_null_handle(JNIEnv* env, jlong handle, const char* what) noexcept;

// The kernel is stopped and the native's package function would crash on its freed tables:
// raises IllegalStateException naming the native and returns true.
bool refuse_stopped_kernel(JNIEnv* env, const char* native) noexcept;

}  // namespace zarn::buddy
