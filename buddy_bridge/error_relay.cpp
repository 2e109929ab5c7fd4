#include "error_relay.hpp"

#include "buddy.hpp"

const char* bdd_errno = nullptr;

void errorhandler(int code) {
  bdd_errno = bdd_errstring(code);
  bdd_clear_error();
}

void setuperrorhandler() {
  bdd_error_hook(errorhandler);
  bdd_gbc_hook(nullptr);
}

namespace zarn::buddy {

bool pending_error_check(JNIEnv* env) noexcept {
  const char* message = bdd_errno;
  if (message == nullptr) return false;
  jclass cls = env->FindClass("java/lang/RuntimeException");
  if (cls != nullptr) env->ThrowNew(cls, message);
  return true;
}

}  // namespace zarn::buddy
