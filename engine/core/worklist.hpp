// Work list for walks over diagrams (reference cascades, marking): a stack in
// a small local buffer, moving to the heap only for very deep diagrams.
#pragma once

#include "node.hpp"

#include <cstring>
#include <new>

namespace zarn {

struct WorkList {
    static constexpr size_t kLocal = 256;
    DdNode** base = local;
    DdNode** top = local;
    DdNode** end = local + kLocal;
    DdNode* local[kLocal];

    WorkList() = default;
    WorkList(const WorkList&) = delete;
    WorkList& operator=(const WorkList&) = delete;
    ~WorkList() {
        if (base != local) delete[] base;
    }
    void put(DdNode* x) {
        if (top == end) [[unlikely]] grow();
        *top++ = x;
    }
    DdNode* take() { return top != base ? *--top : nullptr; }
    bool empty() const { return top == base; }
    DdNode* pop() { return *--top; }  // not empty

  private:
    // Doubles the room (throws std::bad_alloc when memory refuses).
    [[gnu::noinline]] void grow() {
        size_t n = (size_t)(top - base), cap = (size_t)(end - base) * 2;
        DdNode** b = new DdNode*[cap];
        std::memcpy(b, base, n * sizeof(DdNode*));
        if (base != local) delete[] base;
        base = b;
        top = b + n;
        end = b + cap;
    }
};

}  // namespace zarn
