#pragma once
// LayoutLoader: layout files below a data root -> node trees. Each file is read
// and parsed once (a PackedLayout, cached by path, failures too); every
// instance() builds a fresh, independent tree from it, not yet in a scene tree.
//
//   LayoutLoader layouts(data_root);
//   std::unique_ptr<Node> screen = layouts.instance("src/scenes/menu.layout");
//
// Building, section by section in file order: a new node is created by its
// `type` (ClassRegistry::create) or by instancing its `instance` layout in
// place, named after its section (the root after the file's base name unless
// `name` is given), added as the last child of the node at its parent path,
// tagged with its `groups`, then given its properties in file order
// (ClassRegistry::set_property; array and dictionary values are deep copies,
// so no instance shares them with the cache or another instance). A section
// whose path already names a node (one that an instance brought) overrides
// that node: it may give properties and groups, not `type` or `instance`.
//
// Failures: a file that cannot be read or parsed, an unknown or abstract
// class, a missing parent, a new node without `type` or `instance`, `type` or
// `instance` on an override, an `instance` whose root is not of the given
// `type`, and an instance cycle each log ONE error naming the file and the
// section (or line and column for syntax) and make instance() return nullptr:
// a layout is built whole or not at all. An unknown property logs one warning
// naming file, section and key; the build goes on.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/layout/ClassRegistry.hpp"
#include "platform/layout/PackedLayout.hpp"
#include "platform/scene/Node.hpp"

namespace platform {

class LayoutLoader {
public:
    /// Layout paths are relative to data_root; classes come from `registry`.
    explicit LayoutLoader(std::string data_root, const ClassRegistry& registry = ClassRegistry::instance());

    /// The parsed layout at path, read and parsed on the first call only; nullptr (one logged
    /// error, on every call) when it cannot be read or does not parse.
    std::shared_ptr<const PackedLayout> load(const std::string& path);
    /// A new tree of the layout at path; nullptr with one logged error when it cannot be built.
    std::unique_ptr<Node> instance(const std::string& path);
    const std::string& data_root() const { return data_root_; }

private:
    /// A layout being built and the section it is at (for messages and instance cycles).
    struct Frame {
        std::string path;
        std::string section;
    };
    struct Cached {
        std::shared_ptr<const PackedLayout> layout;
        std::string error;  ///< why it failed, when layout is null
    };

    /// " (instanced by a [s], by b [t])" for the frames below index `outer`, innermost first.
    static std::string context(const std::vector<Frame>& stack, std::size_t outer);
    /// load() whose error message ends with `ctx`.
    std::shared_ptr<const PackedLayout> load_for(const std::string& path, const std::string& ctx);
    /// Builds the layout at path; `stack` holds the layouts being built around it.
    std::unique_ptr<Node> build(const std::string& path, std::vector<Frame>& stack);
    /// Creates the node of a new entry of the top frame's layout (by type or instance);
    /// nullptr after one logged error.
    std::unique_ptr<Node> create_entry(const PackedLayout::Entry& e, std::vector<Frame>& stack);
    /// Gives a node the entry's groups and properties.
    void apply(Node& node, const std::string& path, const PackedLayout::Entry& e,
               const std::vector<Frame>& stack) const;

    std::string data_root_;
    const ClassRegistry& registry_;
    std::map<std::string, Cached> cache_;
};

}  // namespace platform
