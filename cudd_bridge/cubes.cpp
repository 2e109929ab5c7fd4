// Every cube of a BDD, one row of values per cube, into a Java int array.
#include <cstdio>
#include <cstring>

#include "arrays.hpp"
#include "exceptions.hpp"
#include "handles.hpp"
#include "package.hpp"
#include "relational.hpp"
#include "zarn_internal_cudd_CuddJNI.h"

namespace zarn::cudd {

bool allCubes(DdManager* manager, int nvars, DdNode* f, int* out, std::size_t capacity) noexcept {
  if (nvars <= 0) return true;  // every row is empty
  const std::size_t width = static_cast<std::size_t>(nvars);
  int* cube = nullptr;
  double value = 0.0;
  DdGen* gen = Cudd_FirstCube(manager, f, &cube, &value);
  if (gen == nullptr) return true;
  bool fits = true;
  std::size_t written = 0;
  for (int more = !Cudd_IsGenEmpty(gen); more; more = Cudd_NextCube(gen, &cube, &value)) {
    if (capacity - written < width) {
      fits = false;
      break;
    }
    std::memcpy(out + written, cube, width * sizeof(int));
    written += width;
  }
  Cudd_GenFree(gen);
  return fits;
}

}  // namespace zarn::cudd

extern "C" {

JNIEXPORT void JNICALL Java_zarn_internal_cudd_CuddJNI_allCubes(JNIEnv* env, jclass, jlong m, jint nvars, jlong f,
                                                               jintArray out) {
  if (zarn::cudd::null_manager(env, m, "allCubes")) return;
  DdManager* manager = zarn::from_handle<DdManager*>(m);
  const int size = Cudd_ReadSize(manager);
  if (nvars < 0 || nvars > size) {
    char message[128];
    std::snprintf(message, sizeof message, "allCubes: nvars %d outside 0 to %d, the manager's variables", nvars, size);
    SWIG_JavaThrowException(env, SWIG_JavaIndexOutOfBoundsException, message);
    return;
  }
  if (zarn::cudd::null_node(env, f, "allCubes")) return;
  bool ok = true;
  zarn::IntArray rows(env, out, ok);
  if (!ok) return;
  const bool fits = zarn::cudd::allCubes(manager, nvars, zarn::from_handle<DdNode*>(f), rows.data(),
                                         static_cast<std::size_t>(rows.size()));
  rows.copy_back();
  if (!fits) {
    char message[128];
    std::snprintf(message, sizeof message, "allCubes: %d entries of out hold too few rows of %d for the cubes",
                  static_cast<int>(rows.size()), nvars);
    SWIG_JavaThrowException(env, SWIG_JavaIndexOutOfBoundsException, message);
  }
}

}  // extern "C"
