// The natives of the error relay: installing it, the package's error texts and the pending
// message itself.
#include <cstdlib>
#include <cstring>

#include "buddy.hpp"
#include "error_relay.hpp"
#include "exceptions.hpp"
#include "text.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

using zarn::buddy::pending_error_check;

extern "C" {

JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_setuperrorhandler(JNIEnv* env, jclass) {
  setuperrorhandler();
  pending_error_check(env);
}

JNIEXPORT jstring JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1errstring(JNIEnv* env, jclass, jint code) {
  return zarn::buddy::relay(env, bdd_errstring, code);
}

// Never hands out the text: a pending message reaches the host as the exception.
JNIEXPORT jstring JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1bdd_1errno(JNIEnv* env, jclass) {
  return zarn::buddy::checked<jstring>(env, nullptr);
}

JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_set_1bdd_1errno(JNIEnv* env, jclass, jstring value) {
  if (value == nullptr) {
    bdd_errno = nullptr;
  } else {
    zarn::Text text(env, value);
    if (!text.ok()) return;  // the VM's OutOfMemoryError stands; the message is unchanged
    const std::size_t size = std::strlen(text.get()) + 1;
    // Owned by the bridge from here on and never freed: an earlier copy may still be pending
    // in a message the host has not yet read.
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy == nullptr) {
      SWIG_JavaThrowException(env, SWIG_JavaOutOfMemoryError, "set_bdd_errno: no memory for the message");
      return;
    }
    std::memcpy(copy, text.get(), size);
    bdd_errno = copy;
  }  // the characters are released here, before the check
  pending_error_check(env);
}

}  // extern "C"
