// Native callbacks that tests hand to the packages by address. Each counts its calls and
// records its int arguments, so a test can tell that and how the package called it.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "convert.hpp"
#include "text.hpp"
#include "zarn_test_NativeSupport.h"

namespace {

struct Record {
  int calls = 0;
  std::vector<int> ints;
};
std::map<std::string, Record>& records() {
  static std::map<std::string, Record> r;
  return r;
}
void note(const char* name, std::initializer_list<int> ints) {
  Record& r = records()[name];
  ++r.calls;
  r.ints.insert(r.ints.end(), ints);
}

void on_int(int a) { note("int", {a}); }
void on_int_int(int a, int b) { note("int_int", {a, b}); }
void on_int_ptr(int a, void*) { note("int_ptr", {a}); }
void file_printer(FILE* f, int var) {
  note("file_printer", {var});
  std::fputs("x", f);
}
void allsat(char* profile, int size) {
  Record& r = records()["allsat"];
  ++r.calls;
  for (int i = 0; i < size; ++i) r.ints.push_back(static_cast<signed char>(profile[i]));
}
int cudd_hook(void*, const char*, void*) {
  note("cudd_hook", {});
  return 1;
}

const std::map<std::string, void*>& addresses() {
  static const std::map<std::string, void*> a = {
      {"int", reinterpret_cast<void*>(&on_int)},
      {"int_int", reinterpret_cast<void*>(&on_int_int)},
      {"int_ptr", reinterpret_cast<void*>(&on_int_ptr)},
      {"file_printer", reinterpret_cast<void*>(&file_printer)},
      {"allsat", reinterpret_cast<void*>(&allsat)},
      {"cudd_hook", reinterpret_cast<void*>(&cudd_hook)},
  };
  return a;
}

std::string name_of(JNIEnv* env, jstring s) {
  bool ok = true;
  zarn::Text t(env, s, ok);
  return ok && t.get() != nullptr ? std::string(t.get()) : std::string();
}

}  // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_zarn_test_NativeSupport_callback(JNIEnv* env, jclass, jstring name) {
  auto it = addresses().find(name_of(env, name));
  return it == addresses().end() ? 0 : zarn::to_handle(it->second);
}
JNIEXPORT jint JNICALL Java_zarn_test_NativeSupport_calls(JNIEnv* env, jclass, jstring name) {
  return records()[name_of(env, name)].calls;
}
JNIEXPORT jintArray JNICALL Java_zarn_test_NativeSupport_recorded(JNIEnv* env, jclass, jstring name) {
  const std::vector<int>& v = records()[name_of(env, name)].ints;
  jintArray out = env->NewIntArray(static_cast<jsize>(v.size()));
  if (out != nullptr) env->SetIntArrayRegion(out, 0, static_cast<jsize>(v.size()), v.data());
  return out;
}
JNIEXPORT void JNICALL Java_zarn_test_NativeSupport_resetCallbacks(JNIEnv*, jclass) { records().clear(); }

}  // extern "C"
