#include "handles.hpp"

#include <cstdio>

#include "exceptions.hpp"

namespace zarn::cudd {

void raise_null(JNIEnv* env, const char* native, const char* what) noexcept {
  char message[160];
  std::snprintf(message, sizeof message, "%s: %s", native, what);
  SWIG_JavaThrowException(env, SWIG_JavaNullPointerException, message);
}

}  // namespace zarn::cudd
