// Every cube of a BDD written into one flat Java int array: one row of bdd_varnum entries per
// path to true, in the order of the package's bdd_allsat; 0 or 1 for a variable the path
// fixes, -1 for one it leaves free.
#include <cstdint>
#include <cstdio>

#include "arrays.hpp"
#include "buddy.hpp"
#include "error_relay.hpp"
#include "exceptions.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

namespace zarn::buddy {
namespace {

// The write cursor into the native copy of the cube array, meaningful during one allCubes call
// only (bdd_allsat's callback takes no user data). Rows that would pass the end of the copy
// are counted, not written.
int* allsatCubes = nullptr;
int* allsatEnd = nullptr;
std::uint64_t allsatNeeded = 0;
bool allsatOverflow = false;

void allsatHandler(char* profile, int size) {
  if (size <= 0) return;
  allsatNeeded += static_cast<std::uint64_t>(size);
  if (allsatOverflow || allsatEnd - allsatCubes < size) {
    allsatOverflow = true;
    return;
  }
  for (int i = 0; i < size; ++i) *allsatCubes++ = static_cast<signed char>(profile[i]);
}

}  // namespace

// Writes the rows of r into cubes, which holds capacity entries. Returns the number of entries
// all rows need; more than capacity means that the rows from the first one that did not fit
// on were not written.
std::uint64_t allCubes(BDD r, int* cubes, jsize capacity) {
  allsatCubes = cubes;
  allsatEnd = cubes + capacity;
  allsatNeeded = 0;
  allsatOverflow = false;
  bdd_allsat(r, allsatHandler);
  allsatEnd = allsatCubes = nullptr;
  return allsatNeeded;
}

}  // namespace zarn::buddy

extern "C" {

JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_allCubes(JNIEnv* env, jclass, jint r, jintArray cubes) {
  bool ok = true;
  std::uint64_t needed = 0;
  jsize length = 0;
  {
    zarn::IntArray array(env, cubes, ok);
    if (!ok) return;
    length = array.size();
    needed = zarn::buddy::allCubes(r, array.data(), length);
    array.copy_back();
  }
  if (zarn::buddy::pending_error_check(env)) return;
  if (needed > static_cast<std::uint64_t>(length)) {
    char message[128];
    std::snprintf(message, sizeof message, "allCubes: the cubes need %llu entries, the array has %d",
                  static_cast<unsigned long long>(needed), static_cast<int>(length));
    SWIG_JavaThrowException(env, SWIG_JavaIndexOutOfBoundsException, message);
  }
}

}  // extern "C"
