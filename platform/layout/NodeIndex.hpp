#pragma once
// NodeIndex: the nodes of a tree being built from a layout, found by their path
// from its root ("." for the root itself, "a/b/c" below it) in a time that does
// not grow with the number of siblings. Node::get_node looks at a node's
// children one by one, so a layout of thousands of siblings, each section
// looked up by its path, took a time that grew with their square.
//
// Each node's children are indexed by name the first time a path goes through
// it, and kept up to date by added(); a node whose child count changed in
// another way is indexed again. Nodes are neither renamed nor removed while a
// layout is built. As with get_node, the first child of a name is the one found.

#include <cstddef>
#include <string>
#include <unordered_map>

#include "platform/scene/Node.hpp"

namespace platform {

class NodeIndex {
public:
    explicit NodeIndex(Node& root) : root_(root) {}

    /// The node at `path` from the root, or nullptr.
    Node* find(const std::string& path);
    /// Tells the index that `child` was just added to `parent`.
    void added(Node& parent, Node& child);

private:
    struct Children {
        std::size_t count = 0;  // the parent's child count when indexed
        std::unordered_map<std::string, Node*> by_name;
    };
    Node* child(Node& parent, const std::string& name);
    Children& indexed(Node& parent);

    Node& root_;
    std::unordered_map<const Node*, Children> children_;
};

}  // namespace platform
