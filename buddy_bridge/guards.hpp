// Inputs on which the package would crash, refused with a Java exception before it is called,
// and the raising of exceptions that the exception-code table does not name.
#pragma once

#include <jni.h>

#include <initializer_list>
#include <vector>

namespace zarn::buddy {

// Clears any pending exception and raises java_class with message; if the class cannot be
// found, the lookup's own failure stays pending.
void raise(JNIEnv* env, const char* java_class, const char* message) noexcept;

// A record or stream handle of 0 that the package would dereference: raises
// NullPointerException with "Attempt to dereference null <what>" and returns true.
bool refuse_null_handle(JNIEnv* env, jlong handle, const char* what) noexcept;

// A handle argument of 0 that the package would dereference (a pair, a native array, an
// out-cell, a callback): raises NullPointerException with "<native>: null <argument>" and
// returns true.
bool refuse_null(JNIEnv* env, jlong handle, const char* native, const char* argument) noexcept;

// A negative count that goes with an array: raises IndexOutOfBoundsException with
// "<native>: negative <argument> <count>" and returns true.
bool refuse_negative(JNIEnv* env, jint count, const char* native, const char* argument) noexcept;

// The kernel is stopped and the native's package function would crash on its freed tables:
// raises IllegalStateException naming the native and returns true.
bool refuse_stopped_kernel(JNIEnv* env, const char* native) noexcept;

// The node table is full and may not grow (bdd_setmaxnodenum, bdd_setmaxincrease): reordering
// would divide by zero in the package. Reports the package's node-limit error and raises it through the pending error
// check; returns true when the native must return without calling the package.
bool refuse_full_table(JNIEnv* env) noexcept;

// Whether the node table, growing as the limit (bdd_setmaxnodenum) and the increase setting
// (bdd_setmaxincrease) let it, can reach the given number of nodes. The kernel must be running.
bool table_can_hold(long long nodes) noexcept;

// Each new variable takes two nodes (its BDD and its negation). When the node table cannot grow
// to hold them (its limit, or an increase setting too small to reach a larger prime size), the
// package fails half-way, with the nodes of some new variables made but not counted, and later
// reordering and quantification crash. Reports the package's node-limit error instead (without
// the pending error check) and returns true when the native must not call the package.
// nodes_each is the nodes the native makes per new variable (2 for the variables alone).
bool refuse_variables_beyond_limit(long long added, int nodes_each = 2) noexcept;

// BuDDy 2.4's operations take the slot of the reference stack for an intermediate result before
// the recursive call that computes it, and a garbage collection inside that call marks from the
// slot not yet written. The package allocates the stack afresh, uninitialised, whenever the
// number of variables grows, so such a slot can hold any value, and marking from an id far
// outside the node table crashes (in bdd_mark). Filling the stack with false, which marking
// skips, after each growth leaves the slots holding only ids that were in the table, which
// marking handles. Call it after every native that may add variables; it does nothing on a
// stopped kernel.
void clear_reference_stack() noexcept;

// Empties the reference stack. Between natives no operation is in progress, but bdd_satone
// leaves its intermediate results stacked, and declaring variables reallocates the stack without
// resetting its top before it makes the variables' nodes: a collection then marks from the old
// top, beyond the new stack. Call it before every native that may add variables.
void empty_reference_stack() noexcept;

// The package's declaration of variables, like its operations, takes a slot of the reference
// stack before it makes each variable's nodes, and a collection there marks from a slot of the
// stack it has just allocated, uninitialised (see clear_reference_stack). The bridge makes sure
// that no collection happens there: before variables are declared it frees dead nodes and, where
// the free nodes still fall short, grows the node table by making and dropping nodes of its own
// (with the reference stack cleared), declaring the variables in steps that fit the free nodes
// while too few variables exist to make enough nodes from. Package errors on the way are not
// reported (the table's limits were checked before); the declaration itself reports its own.
// Leaves the reference stack cleared.
void prepare_variables(int target) noexcept;

// The same for a call that adds variables and makes nodes of its own, nodes in all: the table
// is grown, no variable declared.
void prepare_nodes(long long nodes) noexcept;

// A reference on each operand of a package call that names a node, for the length of the call.
// The package does not protect its operands from the garbage collections inside an operation: an
// operand that the host holds no reference on (the fresh result of an earlier call, say) is freed
// by a collection half-way, and the operation then walks freed and reused nodes (reading outside
// the node table, or building nodes from garbage). Ids that name no node (constants, unknown or
// freed ids, a stopped kernel) are left to the package, which reports them; the check raises no
// error of its own.
class HeldOperands {
 public:
  HeldOperands(std::initializer_list<int> ids) noexcept;
  HeldOperands(const int* ids, int count) noexcept;
  ~HeldOperands();
  HeldOperands(const HeldOperands&) = delete;
  HeldOperands& operator=(const HeldOperands&) = delete;

 private:
  void hold(const int* ids, int count) noexcept;
  // The connectives hold up to four operands: those stay off the heap.
  int few_[4] = {};
  std::vector<int> many_;
  int* held_ = few_;
  int count_ = 0;
};

// Reports code to the package's installed error hook, as the package reports its own errors
// (through the relay, the pending message; with the default hook, the end of the process).
void report_package_error(int code) noexcept;

// Whether r is a constant or the id of a live node. For any other id the package itself reports
// its illegal-BDD error through the installed hook. The kernel must be running.
bool known_bdd(int r) noexcept;

// For natives that read the node table without checking their ids (printing, saving, counting
// over a set): on a stopped kernel raises IllegalStateException; for an id that names no live
// node the package reports its illegal-BDD error and the pending error check raises it. Returns
// true when the native must return without calling the package.
bool refuse_unknown_bdds(JNIEnv* env, const char* native, std::initializer_list<int> ids) noexcept;

}  // namespace zarn::buddy
