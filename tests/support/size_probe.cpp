// A reordering size probe, int(void), for tests: returns a fixed size and counts its calls.
#include "convert.hpp"
#include "zarn_test_NativeSupport.h"

namespace {

int probe_calls = 0;

int size_probe() {
  ++probe_calls;
  return 1000;
}

}  // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_zarn_test_NativeSupport_sizeProbe(JNIEnv*, jclass) {
  return zarn::to_handle(reinterpret_cast<void*>(&size_probe));
}
JNIEXPORT jint JNICALL Java_zarn_test_NativeSupport_sizeProbeCalls(JNIEnv*, jclass) { return probe_calls; }

}  // extern "C"
