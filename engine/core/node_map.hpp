// Open-addressing set/map of regular node addresses, local to one call, for
// walks that visit each node once (counts, supports, dumps).
#pragma once

#include "node.hpp"

#include <memory>
#include <vector>

namespace zarn {

template <class V>
struct NodeMap {
    std::vector<DdNode*> keys;
    std::vector<V> vals;
    size_t used = 0;
    NodeMap() : keys(256, nullptr), vals(256) {}
    size_t slot(DdNode* k) const {
        size_t mask = keys.size() - 1;
        size_t i = ptrHash(k) & mask;
        while (keys[i] && keys[i] != k) i = (i + 1) & mask;
        return i;
    }
    V* find(DdNode* k) {
        size_t i = slot(k);
        return keys[i] ? &vals[i] : nullptr;
    }
    void put(DdNode* k, V v) {
        if ((used + 1) * 4 > keys.size() * 3) {
            std::vector<DdNode*> ok(keys.size() * 2, nullptr);
            std::vector<V> ov(keys.size() * 2);
            ok.swap(keys);
            ov.swap(vals);
            used = 0;
            for (size_t i = 0; i < ok.size(); ++i)
                if (ok[i]) put(ok[i], ov[i]);
        }
        size_t i = slot(k);
        if (!keys[i]) ++used;
        keys[i] = k;
        vals[i] = v;
    }
};

// Values of the nodes one walk visits, kept in visit order, for walks over the
// nodes of one pool that make no nodes (counts over large results). While the
// map lives, the `next` link of each node it holds (the node's unique-table
// chain) holds instead the node's place in the map, tagged in bit 0; the
// links are put back when the map goes, however the walk ends. So nothing may
// follow or change the chains meanwhile, and no two maps may hold one node at
// once. It costs the value and 8 bytes a node, in blocks that are never copied:
// a hash map costs three to four times that at its peak, when it grows.
template <class V>
class VisitMap {
public:
    // base: the address of node number 0 of the pool the walk's nodes are in.
    explicit VisitMap(char* base) : base_(base) {}
    VisitMap(const VisitMap&) = delete;
    VisitMap& operator=(const VisitMap&) = delete;
    ~VisitMap() {
        for (size_t i = 0; i < size_; ++i) {
            const Entry& e = at(i);
            node(e.node)->next = node(e.next);
        }
    }
    static bool holds(const DdNode* n) { return reinterpret_cast<uptr>(n->next) & 1; }
    V* find(DdNode* n) { return holds(n) ? &at(reinterpret_cast<uptr>(n->next) >> 1).val : nullptr; }
    // n must not be held yet.
    void put(DdNode* n, const V& v) {
        if (size_ == blocks_.size() * kBlock) blocks_.push_back(std::make_unique_for_overwrite<Entry[]>(kBlock));
        Entry& e = at(size_);
        e.node = number(n);
        e.next = number(n->next);
        e.val = v;
        n->next = reinterpret_cast<DdNode*>((uptr(size_) << 1) | 1);
        ++size_;
    }
    size_t size() const { return size_; }

private:
    static constexpr size_t kBlock = 1024;
    struct Entry {
        uint32_t node, next;  // numbers within the pool (0: none)
        V val;
    };
    Entry& at(size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
    uint32_t number(const DdNode* n) const {
        return n ? (uint32_t)((size_t)(reinterpret_cast<const char*>(n) - base_) / sizeof(DdNode)) : 0;
    }
    DdNode* node(uint32_t c) const { return c ? reinterpret_cast<DdNode*>(base_ + (size_t)c * sizeof(DdNode)) : nullptr; }

    char* base_;
    std::vector<std::unique_ptr<Entry[]>> blocks_;
    size_t size_ = 0;
};

}  // namespace zarn
