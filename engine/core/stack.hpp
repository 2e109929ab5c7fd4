// Stack room of the recursive operations. A recursion takes a frame or two
// per level it descends, so diagrams over tens of thousands of levels can
// exhaust a thread's stack (a Java thread has 1 MB by default). The outermost
// public call sets dd->stackFloor a margin above the lowest address of its
// thread's stack (0 when unknown: no check); a computed-table miss, which
// precedes every descent of the recursive steps (recursions with memos of
// their own check where they miss), compares its frame with it and, below
// it, sets dd->stackShort and throws StackExhausted. The outermost call then
// fails with CUDD_MEMORY_OUT (even where a nested public call took the
// exception for a plain failure), its state given back as for any allocation
// failure, and the manager stays usable. A host that needs deeper diagrams
// calls from a thread with a larger stack.
#pragma once

#include "manager.hpp"

#include <cstddef>
#include <new>

namespace zarn {

// Room kept below the floor: the deepest non-recursive callee of a step
// (collections, table growth, printing) and the guard zones of a Java thread;
// a quarter of a smaller stack, but not less than kStackMarginMin.
constexpr size_t kStackMargin = size_t(256) << 10;
constexpr size_t kStackMarginMin = size_t(32) << 10;

struct StackExhausted : std::bad_alloc {
    const char* what() const noexcept override { return "stack exhausted"; }
};

[[noreturn]] void stackExhausted(DdManager* dd);  // sets dd->stackShort, throws StackExhausted

ZARN_INLINE void checkStack(DdManager* dd) {
    char here;
    if (reinterpret_cast<uptr>(&here) < dd->stackFloor) [[unlikely]] stackExhausted(dd);
}

// The floor for the outermost public call on the calling thread (0 when its
// stack bounds are unknown), looked up once per thread. Thread-local, not
// kept on the manager: a new thread may get the control block address and
// part of the stack range of one that ended, with other bounds.
struct ThreadStack {
    uptr floor = 0;
    bool known = false;
};
[[gnu::tls_model("initial-exec")]] inline thread_local ThreadStack tStack;
uptr learnStack();  // looks the bounds up and keeps the floor in tStack
ZARN_INLINE uptr stackFloorFor() { return tStack.known ? tStack.floor : learnStack(); }

}  // namespace zarn
