#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

// A map that forgets its least recently used entries past a number of entries or a total cost.
template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
  public:
    explicit LruCache(std::size_t maxEntries, std::size_t maxCost = std::numeric_limits<std::size_t>::max())
        : maxEntries_(maxEntries), maxCost_(maxCost) {}

    // Null when absent; a hit becomes the most recent entry.
    Value* Find(const Key& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) {
            return nullptr;
        }
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }

    // Replaces an entry of the same key. The new entry itself is never evicted here.
    Value& Insert(const Key& key, Value value, std::size_t cost = 1) {
        if (const auto it = index_.find(key); it != index_.end()) {
            cost_ -= it->second->cost;
            order_.erase(it->second);
            index_.erase(it);
        }
        order_.push_front(Node{key, std::move(value), cost});
        index_.emplace(key, order_.begin());
        cost_ += cost;
        while (order_.size() > 1 && (order_.size() > maxEntries_ || cost_ > maxCost_)) {
            cost_ -= order_.back().cost;
            index_.erase(order_.back().key);
            order_.pop_back();
        }
        return order_.front().value;
    }

    void Clear() {
        index_.clear();
        order_.clear();
        cost_ = 0;
    }
    [[nodiscard]] std::size_t size() const { return order_.size(); }
    [[nodiscard]] std::size_t totalCost() const { return cost_; }

  private:
    struct Node {
        Key key;
        Value value;
        std::size_t cost;
    };
    std::size_t maxEntries_;
    std::size_t maxCost_;
    std::size_t cost_ = 0;
    std::list<Node> order_;  // most recent first
    std::unordered_map<Key, typename std::list<Node>::iterator, Hash> index_;
};

}  // namespace engine
