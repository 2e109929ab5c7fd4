#include "guards.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <iterator>

#include "buddy.hpp"
#include "error_relay.hpp"
#include "exceptions.hpp"

// The package's reference stack, sized by the package to two entries per variable and four more,
// and its top.
extern "C" int* bddrefstack;
extern "C" int* bddrefstacktop;

namespace zarn::buddy {

void raise(JNIEnv* env, const char* java_class, const char* message) noexcept {
  env->ExceptionClear();
  jclass cls = env->FindClass(java_class);
  if (cls != nullptr) env->ThrowNew(cls, message);
}

bool refuse_null_handle(JNIEnv* env, jlong handle, const char* what) noexcept {
  if (handle != 0) return false;
  char message[96];
  std::snprintf(message, sizeof message, "Attempt to dereference null %s", what);
  SWIG_JavaThrowException(env, SWIG_JavaNullPointerException, message);
  return true;
}

bool refuse_null(JNIEnv* env, jlong handle, const char* native, const char* argument) noexcept {
  if (handle != 0) return false;
  char message[128];
  std::snprintf(message, sizeof message, "%s: null %s", native, argument);
  SWIG_JavaThrowException(env, SWIG_JavaNullPointerException, message);
  return true;
}

bool refuse_negative(JNIEnv* env, jint count, const char* native, const char* argument) noexcept {
  if (count >= 0) return false;
  char message[128];
  std::snprintf(message, sizeof message, "%s: negative %s %d", native, argument, static_cast<int>(count));
  SWIG_JavaThrowException(env, SWIG_JavaIndexOutOfBoundsException, message);
  return true;
}

bool refuse_stopped_kernel(JNIEnv* env, const char* native) noexcept {
  if (bdd_isrunning()) return false;
  char message[96];
  std::snprintf(message, sizeof message, "%s: the BDD kernel is not running (call bdd_init first)", native);
  raise(env, "java/lang/IllegalStateException", message);
  return true;
}

void clear_reference_stack() noexcept {
  if (!bdd_isrunning() || bddrefstack == nullptr || bdd_varnum() == 0) return;
  std::fill_n(bddrefstack, 2 * static_cast<std::size_t>(bdd_varnum()) + 4, bdd_false());
}

void empty_reference_stack() noexcept {
  if (bdd_isrunning() && bddrefstack != nullptr) bddrefstacktop = bddrefstack;
}

namespace {

bool probe_failed = false;
void probe_report(int) { probe_failed = true; }

long long free_nodes() noexcept {
  bddStat stat;
  bdd_stats(&stat);
  return stat.freenodes;
}

// Automatic reordering is off while the bridge makes room: the package's own declaration of
// variables never reorders, and with many variables a reordering takes minutes.
class NoAutomaticReordering {
 public:
  NoAutomaticReordering() noexcept : method_(bdd_getreorder_method()), times_(bdd_getreorder_times()) {
    bdd_autoreorder(BDD_REORDER_NONE);
  }
  ~NoAutomaticReordering() { bdd_autoreorder_times(method_, times_); }
  NoAutomaticReordering(const NoAutomaticReordering&) = delete;
  NoAutomaticReordering& operator=(const NoAutomaticReordering&) = delete;

 private:
  int method_;
  int times_;
};

// Makes referenced cubes over the declared variables (each built from the bottom level up, one
// new node a step) until the node table has grown, then drops them and collects. False when the
// table did not grow: too few variables for enough distinct cubes, or a limit reached.
bool grow_table() noexcept {
  const int vars = bdd_varnum();
  const int before = bdd_getallocnum();
  if (vars < 1) return false;
  const NoAutomaticReordering no_reordering;
  std::vector<BDD> cubes;
  const long long count = vars >= 40 ? 1LL << 40 : 1LL << vars;
  bool grew = false;
  try {
    for (long long k = 0; k < count && !grew && !probe_failed; ++k) {
      BDD cube = bdd_true();
      for (int level = vars - 1; level >= 0 && !probe_failed; --level) {
        const int var = bdd_level2var(level);
        const BDD next = bdd_and((k >> (level % 40)) & 1 ? bdd_ithvar(var) : bdd_nithvar(var), cube);
        if (probe_failed) break;
        bdd_addref(next);
        if (cube >= 2) bdd_delref(cube);
        cube = next;
      }
      if (cube >= 2) cubes.push_back(cube);
      grew = bdd_getallocnum() > before;
    }
  } catch (...) {
    // no memory for the list: drop what is held
  }
  for (const BDD cube : cubes) bdd_delref(cube);
  empty_reference_stack();
  clear_reference_stack();
  bdd_gbc();
  return grew && !probe_failed;
}

}  // namespace

void prepare_variables(int target) noexcept {
  if (!bdd_isrunning()) return;
  const bddinthandler hook = bdd_error_hook(probe_report);
  probe_failed = false;
  while (!probe_failed) {
    empty_reference_stack();
    clear_reference_stack();
    const long long remaining = static_cast<long long>(target) - bdd_varnum();
    const long long need = 2 * remaining + 1;
    if (remaining <= 0 || free_nodes() >= need) break;
    bdd_gbc();
    if (free_nodes() >= need || grow_table()) continue;
    const long long step = (free_nodes() - 1) / 2;  // fewer than remaining, or the room was there
    if (probe_failed || step <= 0) break;  // left to the package
    bdd_setvarnum(bdd_varnum() + static_cast<int>(step));
  }
  empty_reference_stack();
  clear_reference_stack();
  bdd_error_hook(hook);
}

void prepare_nodes(long long nodes) noexcept {
  if (!bdd_isrunning()) return;
  const bddinthandler hook = bdd_error_hook(probe_report);
  probe_failed = false;
  empty_reference_stack();
  clear_reference_stack();
  if (free_nodes() < nodes) bdd_gbc();
  while (!probe_failed && free_nodes() < nodes && grow_table()) {
  }
  empty_reference_stack();
  clear_reference_stack();
  bdd_error_hook(hook);
}

HeldOperands::HeldOperands(std::initializer_list<int> ids) noexcept { hold(ids.begin(), static_cast<int>(ids.size())); }

HeldOperands::HeldOperands(const int* ids, int count) noexcept { hold(ids, count); }

void HeldOperands::hold(const int* ids, int count) noexcept {
  if (!bdd_isrunning() || count <= 0) return;
  if (count > static_cast<int>(std::size(few_))) {
    try {
      many_.resize(static_cast<std::size_t>(count));
    } catch (...) {
      return;  // no memory for the list: the call goes ahead unprotected
    }
    held_ = many_.data();
  }
  // bdd_addref refuses ids outside the table and freed nodes through the error hook: a quiet
  // hook stands in while the operands are referenced.
  const bddinthandler hook = bdd_error_hook(probe_report);
  for (int i = 0; i < count; ++i) {
    if (ids[i] < 2) continue;
    probe_failed = false;
    bdd_addref(ids[i]);
    if (!probe_failed) held_[count_++] = ids[i];
  }
  bdd_error_hook(hook);
}

HeldOperands::~HeldOperands() {
  if (count_ == 0 || !bdd_isrunning()) return;
  const bddinthandler hook = bdd_error_hook(probe_report);
  for (int i = 0; i < count_; ++i) bdd_delref(held_[i]);
  bdd_error_hook(hook);
}

namespace {
void no_report(int) {}
}  // namespace

void report_package_error(int code) noexcept {
  // The package offers no getter for its hook: swap a placeholder in and the hook back.
  const bddinthandler hook = bdd_error_hook(no_report);
  bdd_error_hook(hook);
  if (hook != nullptr) hook(code);
}

namespace {

bool prime(long long n) noexcept {
  if (n < 2) return false;
  for (long long d = 2; d * d <= n; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

}  // namespace

bool table_can_hold(long long nodes) noexcept {
  bddStat stat;
  bdd_stats(&stat);
  const int increase = bdd_setmaxincrease(0);  // read back by setting it again
  bdd_setmaxincrease(increase);
  // The package grows a table to the largest prime not above the smallest of twice the table, the
  // table plus the increase setting, and the limit; it stops when that is no larger.
  long long size = stat.nodenum;
  while (size < nodes) {
    long long target = 2 * size;
    if (increase >= 0 && size + increase < target) target = size + increase;
    if (stat.maxnodenum > 0 && stat.maxnodenum < target) target = stat.maxnodenum;
    while (target > size && !prime(target)) --target;
    if (target <= size) return false;
    size = target;
  }
  return true;
}

bool refuse_variables_beyond_limit(long long added, int nodes_each) noexcept {
  if (added <= 0) return false;
  bddStat stat;
  bdd_stats(&stat);
  const long long used = static_cast<long long>(stat.nodenum) - stat.freenodes;
  if (table_can_hold(used + nodes_each * added)) return false;
  report_package_error(BDD_NODENUM);
  return true;
}

bool refuse_full_table(JNIEnv* env) noexcept {
  bddStat stat;
  bdd_stats(&stat);
  if (stat.freenodes > 0 || table_can_hold(static_cast<long long>(stat.nodenum) + 1)) return false;
  report_package_error(BDD_NODENUM);
  pending_error_check(env);
  return true;
}

bool known_bdd(int r) noexcept {
  // bdd_var checks the id against the node table and reports the package's error for an id
  // outside it or of a freed node; it rejects the constants too, which name no node.
  return r == bdd_false() || r == bdd_true() || bdd_var(r) >= 0;
}

bool refuse_unknown_bdds(JNIEnv* env, const char* native, std::initializer_list<int> ids) noexcept {
  if (refuse_stopped_kernel(env, native)) return true;
  for (const int r : ids) {
    if (!known_bdd(r)) {
      pending_error_check(env);
      return true;
    }
  }
  return false;
}

}  // namespace zarn::buddy
