// Standard I/O streams for tests: files opened by path, the process's standard streams, and
// redirection of standard output or error into a file.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "convert.hpp"
#include "text.hpp"
#include "zarn_test_NativeSupport.h"

using zarn::from_handle;
using zarn::to_handle;

extern "C" {

JNIEXPORT jlong JNICALL Java_zarn_test_NativeSupport_fopen(JNIEnv* env, jclass, jstring path, jstring mode) {
  bool ok = true;
  zarn::Text p(env, path, ok), m(env, mode, ok);
  if (!ok || p.get() == nullptr || m.get() == nullptr) return 0;
  return to_handle(std::fopen(p.get(), m.get()));
}
JNIEXPORT jint JNICALL Java_zarn_test_NativeSupport_fflush(JNIEnv*, jclass, jlong f) {
  return std::fflush(from_handle<FILE*>(f));
}
JNIEXPORT jint JNICALL Java_zarn_test_NativeSupport_fclose(JNIEnv*, jclass, jlong f) {
  return std::fclose(from_handle<FILE*>(f));
}
JNIEXPORT jlong JNICALL Java_zarn_test_NativeSupport_stdoutStream(JNIEnv*, jclass) { return to_handle(stdout); }
JNIEXPORT jlong JNICALL Java_zarn_test_NativeSupport_stderrStream(JNIEnv*, jclass) { return to_handle(stderr); }

JNIEXPORT jint JNICALL Java_zarn_test_NativeSupport_redirect(JNIEnv* env, jclass, jint fd, jstring path) {
  bool ok = true;
  zarn::Text p(env, path, ok);
  if (!ok || p.get() == nullptr) return -1;
  std::fflush(fd == 1 ? stdout : stderr);
  const int saved = dup(fd);
  const int target = open(p.get(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (saved < 0 || target < 0) return -1;
  dup2(target, fd);
  close(target);
  return saved;
}
JNIEXPORT void JNICALL Java_zarn_test_NativeSupport_restore(JNIEnv*, jclass, jint fd, jint saved) {
  std::fflush(fd == 1 ? stdout : stderr);
  dup2(saved, fd);
  close(saved);
}

}  // extern "C"
