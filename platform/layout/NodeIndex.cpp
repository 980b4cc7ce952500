/*
 * Resolves a path one name at a time from the root, each step a hash lookup in a per-parent table
 * that is filled on first use and rebuilt when its stored child count is off.
 */
#include "platform/layout/NodeIndex.hpp"

namespace platform {

NodeIndex::Children& NodeIndex::indexed(Node& parent) {
    auto [it, fresh] = children_.try_emplace(&parent);
    Children& c = it->second;
    if (fresh || c.count != parent.child_count()) {
        c.by_name.clear();
        // emplace() leaves an existing key alone, so the earliest of several same-named children
        // stays the one found.
        for (const auto& n : parent.children()) c.by_name.emplace(n->name(), n.get());
        c.count = parent.child_count();
    }
    return c;
}

Node* NodeIndex::child(Node& parent, const std::string& name) {
    const Children& c = indexed(parent);
    auto it = c.by_name.find(name);
    return it == c.by_name.end() ? nullptr : it->second;
}

void NodeIndex::added(Node& parent, Node& child) {
    auto it = children_.find(&parent);
    // Unless the table is exactly one child behind, adding this child would hide others that it
    // lacks.
    if (it == children_.end() || it->second.count + 1 != parent.child_count()) return;  // indexed when next asked
    it->second.by_name.emplace(child.name(), &child);
    ++it->second.count;
}

Node* NodeIndex::find(const std::string& path) {
    Node* cur = &root_;
    if (path == ".") return cur;
    std::size_t start = 0;
    while (cur) {
        const std::size_t slash = path.find('/', start);
        cur = child(*cur, path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return cur;
}

}  // namespace platform
