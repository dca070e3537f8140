/*
 * Entries live in a linked list that sets their order, while a hash table maps each key to its
 * list node. Lookups go through the table and iteration through the list. An entry enters the list
 * before the table and leaves the table before the list, because the table may hold a view of text
 * that the entry owns.
 */
#pragma once

#include <cstddef>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace Engine {

/// A hash map that iterates in the order of insertion. References and iterators to an entry stay good until that
/// entry is erased.
template <class K, class V>
class OrderedMap {
    // A text key is indexed by a view of the entry's own key, which never moves.
    using IndexKey = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, K>;

public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    // A repeated key keeps its first value: {{1, 5}, {1, 7}} holds just 5.
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) {
            emplace(key, value);
        }
    }
    // The index holds iterators into its own list, so a memberwise copy would point into the other
    // map. Adding the entries anew builds a fresh index in the same order.
    OrderedMap(const OrderedMap& other) {
        for (const auto& [key, value] : other) {
            emplace(key, value);
        }
    }
    // Moving a list hands over its nodes without moving the entries, so the moved index still
    // points at the right ones.
    OrderedMap(OrderedMap&&) noexcept = default;
    // The copy is complete before anything here is replaced, so self-assignment works and a copy
    // that throws leaves this map as it was.
    OrderedMap& operator=(const OrderedMap& other) { return *this = OrderedMap(other); }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    iterator find(const IndexKey& key) {
        auto found = index_.find(key);
        return found == index_.end() ? end() : found->second;
    }
    const_iterator find(const IndexKey& key) const { return const_cast<OrderedMap*>(this)->find(key); }
    bool contains(const IndexKey& key) const { return index_.contains(key); }

    V& at(const IndexKey& key) {
        auto found = find(key);
        if (found == end()) throw std::out_of_range("the key is not in the map");
        return found->second;
    }
    const V& at(const IndexKey& key) const { return const_cast<OrderedMap*>(this)->at(key); }
    // A missing key is appended with `V()`, so a number starts at 0. Even a plain read can
    // therefore grow the map.
    V& operator[](const IndexKey& key) { return emplace(key).first->second; }

    /// Appends an entry unless the key is there already; the flag tells whether it did.
    template <class... Arguments>
    std::pair<iterator, bool> emplace(const IndexKey& key, Arguments&&... arguments) {
        // When the key is present, the arguments are not forwarded and the old value stays.
        if (auto found = find(key); found != end()) return {found, false};
        auto added = entries_.emplace(end(), K(key), V(std::forward<Arguments>(arguments)...));
        // Indexes the stored key, not the caller's: a view of the caller's text could outlive that
        // text.
        index_.emplace(added->first, added);
        return {added, true};
    }

    iterator erase(const_iterator position) {
        // Must come first, since the table reads the key inside the entry that the next line
        // destroys.
        index_.erase(position->first);
        return entries_.erase(position);
    }
    std::size_t erase(const IndexKey& key) {
        auto found = find(key);
        if (found == end()) return 0;
        erase(const_iterator(found));
        return 1;
    }
    void clear() {
        index_.clear();
        entries_.clear();
    }

    // Order counts: the same entries inserted in another order compare unequal.
    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    std::list<value_type> entries_;
    std::unordered_map<IndexKey, iterator> index_;
};

}  // namespace Engine
