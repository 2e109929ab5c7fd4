// Raising Java exceptions from natives by a small code.
#pragma once

#include <jni.h>

enum SWIG_JavaExceptionCodes {
  SWIG_JavaOutOfMemoryError = 1,
  SWIG_JavaIOException,
  SWIG_JavaRuntimeException,
  SWIG_JavaIndexOutOfBoundsException,
  SWIG_JavaArithmeticException,
  SWIG_JavaIllegalArgumentException,
  SWIG_JavaNullPointerException,
  SWIG_JavaDirectorPureVirtual,
  SWIG_JavaUnknownError
};

// Clears any pending exception and raises the class of code with msg. Codes outside 1 to 8
// raise java/lang/UnknownError. If the class cannot be found, the VM's lookup failure stays pending.
void SWIG_JavaThrowException(JNIEnv* env, int code, const char* msg);
