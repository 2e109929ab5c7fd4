// Text across the JNI boundary: arguments through an RAII holder, results through NewStringUTF.
#pragma once

#include <jni.h>

namespace zarn {

// The modified UTF-8 characters of a jstring for the length of one call. A null jstring gives a
// null pointer; when the VM hands out no characters it has raised OutOfMemoryError and ok() is
// false, so the native must return without calling the package.
class Text {
 public:
  Text(JNIEnv* env, jstring s) noexcept : env_(env), s_(s) {
    if (s_ != nullptr) {
      chars_ = env_->GetStringUTFChars(s_, nullptr);
      ok_ = chars_ != nullptr;
    }
  }
  // Takes nothing once an earlier argument of the same call has failed (ok already false);
  // clears ok when the VM hands out no characters.
  Text(JNIEnv* env, jstring s, bool& ok) noexcept : env_(env), s_(ok ? s : nullptr) {
    if (s_ != nullptr) {
      chars_ = env_->GetStringUTFChars(s_, nullptr);
      ok_ = ok = chars_ != nullptr;
    }
  }
  Text(Text&& other) noexcept : env_(other.env_), s_(other.s_), chars_(other.chars_), ok_(other.ok_) {
    other.chars_ = nullptr;
  }
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  Text& operator=(Text&&) = delete;
  ~Text() {
    if (chars_ != nullptr) env_->ReleaseStringUTFChars(s_, chars_);
  }
  bool ok() const noexcept { return ok_; }
  const char* get() const noexcept { return chars_; }
  // For package functions declared with a non-const char* that only read it.
  char* mutable_get() const noexcept { return const_cast<char*>(chars_); }

 private:
  JNIEnv* env_;
  jstring s_;
  const char* chars_ = nullptr;
  bool ok_ = true;
};

// A package text as a new Java string; a null text gives a null jstring.
inline jstring text_result(JNIEnv* env, const char* s) noexcept {
  return s == nullptr ? nullptr : env->NewStringUTF(s);
}

}  // namespace zarn
