#pragma once
// KeyIndex: where each key of an insertion-ordered list of (key, value) pairs
// stands, so that finding a key costs O(log N) and building a list of N keys
// O(N log N), whatever the keys are. A list of a few entries is searched in
// place and keeps no index; a longer one builds it on the first look-up.
//
//   std::vector<std::pair<std::string, int>> list;
//   KeyIndex<std::pair<std::string, int>> index;
//   list.emplace_back("a", 1); index.added(list);
//   index.find(list, "a");     // 0
//   list.erase(list.begin()); index.reset();

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace platform {

template <class Entry>
class KeyIndex {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    /// The position of key in entries, or npos.
    std::size_t find(const std::vector<Entry>& entries, const std::string& key) const {
        if (entries.size() <= SMALL) {
            for (std::size_t i = 0; i < entries.size(); ++i)
                if (entries[i].first == key) return i;
            return npos;
        }
        if (positions_.size() != entries.size()) {
            positions_.clear();
            for (std::size_t i = 0; i < entries.size(); ++i) positions_.emplace(entries[i].first, i);
        }
        const auto it = positions_.find(key);
        return it == positions_.end() ? npos : it->second;
    }
    /// Call after a new key was appended to entries.
    void added(const std::vector<Entry>& entries) {
        if (!positions_.empty()) positions_.emplace(entries.back().first, entries.size() - 1);
    }
    /// Call after entries were erased or cleared; the index is rebuilt when next needed.
    void reset() { positions_.clear(); }

private:
    static constexpr std::size_t SMALL = 8;
    mutable std::map<std::string, std::size_t> positions_;
};

}  // namespace platform
