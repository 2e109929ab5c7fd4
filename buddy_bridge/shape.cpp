// The shape of a BDD: the number of its distinct nodes on each level of the variable order.
// Also bdd_varlevel, which the package declares but does not define.
#include <cstdio>
#include <new>
#include <vector>

#include "arrays.hpp"
#include "buddy.hpp"
#include "error_relay.hpp"
#include "exceptions.hpp"
#include "guards.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

namespace zarn::buddy {
namespace {

// While the walk asks the package about nodes, errors are only noted: an id that names no
// live node makes bdd_var fail, and the walk then counts nothing and raises nothing.
bool probeFailed = false;
void probeHandler(int) { probeFailed = true; }

class QuietErrors {
 public:
  QuietErrors() : previous_(bdd_error_hook(probeHandler)) { probeFailed = false; }
  ~QuietErrors() { bdd_error_hook(previous_); }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  bddinthandler previous_;
};

// Visits every node reachable from r once, adding 1 to counts[level] for each. The visited set
// (one bit per node of the table) and the stack belong to the bridge, so the walk leaves no
// mark in the package and its depth is not bounded by the native stack.
void bdd_markshape(BDD r, int* counts, std::vector<bool>& visited, std::vector<BDD>& pending) {
  pending.push_back(r);
  while (!pending.empty()) {
    BDD node = pending.back();
    pending.pop_back();
    while (node >= 2 && static_cast<std::size_t>(node) < visited.size() &&
           !visited[static_cast<std::size_t>(node)]) {
      visited[static_cast<std::size_t>(node)] = true;
      const int level = bdd_var2level(bdd_var(node));
      const BDD low = bdd_low(node);
      const BDD high = bdd_high(node);
      if (probeFailed) return;
      ++counts[level];
      pending.push_back(low);
      node = high;
    }
  }
}

}  // namespace

// Adds the shape of r to counts, which has at least bdd_varnum entries. Returns false when the
// bridge's own memory ran out.
bool getShape(BDD r, int* counts) {
  if (r < 2) return true;
  QuietErrors quiet;
  bdd_var(r);
  if (probeFailed) return true;  // not a live node
  try {
    std::vector<bool> visited(static_cast<std::size_t>(bdd_getallocnum()), false);
    std::vector<BDD> pending;
    bdd_markshape(r, counts, visited, pending);
    return true;
  } catch (const std::bad_alloc&) {
    return false;  // counts may hold part of the shape
  }
}

}  // namespace zarn::buddy

extern "C" {

JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_getShape(JNIEnv* env, jclass, jint r, jintArray counts) {
  bool ok = true;
  bool walked = true;
  jsize length = 0;
  const int levels = bdd_varnum();
  {
    zarn::IntArray array(env, counts, ok);
    if (!ok) return;
    length = array.size();
    if (length >= levels) walked = zarn::buddy::getShape(r, array.data());
    array.copy_back();
  }
  if (zarn::buddy::pending_error_check(env)) return;
  if (length < levels) {
    char message[128];
    std::snprintf(message, sizeof message, "getShape: the array has %d entries, bdd_varnum is %d",
                  static_cast<int>(length), levels);
    SWIG_JavaThrowException(env, SWIG_JavaIndexOutOfBoundsException, message);
  } else if (!walked) {
    SWIG_JavaThrowException(env, SWIG_JavaOutOfMemoryError, "getShape: no memory for the visited set");
  }
}

// The package has no such function: report it the way a missing function is reported, then
// fail with an exception rather than end the process.
JNIEXPORT jint JNICALL Java_zarn_internal_buddy_BuddyJNI_bdd_1varlevel(JNIEnv* env, jclass, jint) {
  static const char kMissing[] = "missing function bdd_varlevel called\n";
  std::fwrite(kMissing, 1, sizeof kMissing - 1, stderr);
  std::fflush(stderr);
  if (zarn::buddy::pending_error_check(env)) return 0;
  zarn::buddy::raise(env, "java/lang/UnsupportedOperationException", "missing function bdd_varlevel called");
  return 0;
}

}  // extern "C"
