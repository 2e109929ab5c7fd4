#include "handles.hpp"

#include <string>

#include "exceptions.hpp"

namespace zarn::cudd {

void raise_null(JNIEnv* env, const char* native, const char* what) noexcept {
  try {
    const std::string message = std::string(native) + ": " + what;
    SWIG_JavaThrowException(env, SWIG_JavaNullPointerException, message.c_str());
  } catch (...) {
    SWIG_JavaThrowException(env, SWIG_JavaNullPointerException, what);
  }
}

}  // namespace zarn::cudd
