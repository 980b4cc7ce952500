/*
 * Builds node trees from layout files. build() handles one file, taking its parsed form from the
 * cache in load_for(); for each section it finds or creates a node, and create_entry() calls
 * build() again for a nested instance. The stack holds one frame per file under construction with
 * its current section, which serves both to detect cycles and to explain errors. Any error in the
 * structure abandons the whole tree, while an unknown property only logs a warning.
 */
#include "platform/layout/LayoutLoader.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/layout/NodeIndex.hpp"
#include "platform/os/FileSystem.hpp"

namespace platform {

namespace {

// The file name cut before its first ".", as resources are named everywhere in the game.
std::string base_name(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // Cuts at the first dot, so "ui/menu.main.txt" gives "menu"; without a dot the whole name is
    // kept.
    return file.substr(0, file.find('.'));
}

}  // namespace

LayoutLoader::LayoutLoader(std::string data_root, const ClassRegistry& registry)
    : data_root_(std::move(data_root)), registry_(registry) {}

// Describes the frames below index `outer`, innermost first: for files a, b, c and outer 2 it
// gives " (instanced by b [...], by a [...])". With outer 0 it gives an empty string.
std::string LayoutLoader::context(const std::vector<Frame>& stack, std::size_t outer) {
    std::string out;
    for (std::size_t i = outer; i-- > 0;)
        out += (out.empty() ? " (instanced by " : ", by ") + stack[i].path + " [" + stack[i].section + "]";
    return out.empty() ? out : out + ")";
}

std::shared_ptr<const PackedLayout> LayoutLoader::load(const std::string& path) { return load_for(path, ""); }

std::shared_ptr<const PackedLayout> LayoutLoader::load_for(const std::string& path, const std::string& ctx) {
    auto it = cache_.find(path);
    // Failures are cached as well, so a file that could not be read or parsed is not tried again
    // by this loader.
    if (it == cache_.end()) {
        Cached c;
        const std::string full = fs::join(data_root_, path);
        std::string why;
        if (auto text = fs::read_text_file(full, &why)) {
            auto layout = std::make_shared<PackedLayout>();
            if (layout->parse(*text, path, c.error)) c.layout = std::move(layout);
        } else {
            c.error = path + ": layout file " + full + " " + why;
        }
        it = cache_.emplace(path, std::move(c)).first;
    }
    // Logged on every request, not just the first; ctx is added here and kept out of the cache
    // because it differs from one caller to the next.
    if (!it->second.layout) log::error("layout " + it->second.error + ctx);
    return it->second.layout;
}

std::unique_ptr<Node> LayoutLoader::instance(const std::string& path) {
    std::vector<Frame> stack;
    return build(path, stack);
}

std::unique_ptr<Node> LayoutLoader::build(const std::string& path, std::vector<Frame>& stack) {
    // A match means the stack is not empty, so back() is valid. If a instances b and b instances
    // a, the chain reads "a > b > a".
    if (std::any_of(stack.begin(), stack.end(), [&](const Frame& f) { return f.path == path; })) {
        std::string chain;
        for (const Frame& f : stack) chain += f.path + " > ";
        log::error("layout " + stack.back().path + ": [" + stack.back().section + "] instance cycle: " +
                   chain + path);
        return nullptr;
    }
    // The whole stack is passed because this file has no frame yet; later messages name this file
    // themselves and so leave out the top frame.
    auto packed = load_for(path, context(stack, stack.size()));
    if (!packed) return nullptr;

    stack.push_back({path, "."});
    // Takes the frame off again on every way out, including the early returns, so the caller finds
    // its own frame on top.
    struct Pop {
        std::vector<Frame>& s;
        ~Pop() { s.pop_back(); }
    } pop{stack};

    std::unique_ptr<Node> root;
    std::unique_ptr<NodeIndex> nodes;
    for (const PackedLayout::Entry& e : packed->entries()) {
        stack.back().section = e.path;
        auto fail = [&](const std::string& why) {
            log::error("layout " + path + ": [" + e.path + "] " + why + context(stack, stack.size() - 1));
            return nullptr;
        };
        if (!root) {  // the first entry is always the root, [.]
            root = create_entry(e, stack);
            if (!root) return nullptr;
            root->set_name(e.name.empty() ? base_name(path) : e.name);
            apply(*root, path, e, stack);
            // Made once the root exists, so that later sections can look up nodes the root's own
            // instance brought along.
            nodes = std::make_unique<NodeIndex>(*root);
            continue;
        }
        if (Node* existing = nodes->find(e.path)) {
            if (!e.type.empty() || !e.instance.empty())
                return fail("names a node that its instance already made; an override gives only "
                            "properties and groups, not \"type\" or \"instance\"");
            apply(*existing, path, e, stack);
            continue;
        }
        Node* parent = nodes->find(e.parent_path());
        if (!parent) return fail("parent \"" + e.parent_path() + "\" does not exist (its section must come first)");
        auto node = create_entry(e, stack);
        if (!node) return nullptr;
        node->set_name(e.node_name());
        // The node is named and attached before apply(), so its setters run on a node already in
        // place. The index is then told of it, so later sections can use it as a parent.
        Node* added = parent->add_child(std::move(node));
        nodes->added(*parent, *added);
        apply(*added, path, e, stack);
    }
    return root;
}

std::unique_ptr<Node> LayoutLoader::create_entry(const PackedLayout::Entry& e, std::vector<Frame>& stack) {
    // A copy, not a reference: build() pushes onto this stack, and a growing vector may move its
    // frames.
    const Frame here = stack.back();
    auto fail = [&](const std::string& why) {
        log::error("layout " + here.path + ": [" + e.path + "] " + why + context(stack, stack.size() - 1));
        return nullptr;
    };
    if (!e.instance.empty()) {
        auto node = build(e.instance, stack);  // logs its own error
        if (!node) return nullptr;
        // Beside an instance, "type" creates nothing; it only demands that the instance's root be
        // of that class or one derived from it.
        if (!e.type.empty() && !registry_.is_a(node->class_name(), e.type))
            return fail("instance \"" + e.instance + "\" has a root of class \"" + node->class_name() +
                        "\", not \"" + e.type + "\"");
        return node;
    }
    if (e.type.empty()) return fail("a new node needs \"type\" or \"instance\"");
    if (!registry_.has_class(e.type)) return fail("unknown class \"" + e.type + "\"");
    auto node = registry_.create(e.type);
    if (!node) return fail("class \"" + e.type + "\" cannot be created (abstract)");
    return node;
}

void LayoutLoader::apply(Node& node, const std::string& path, const PackedLayout::Entry& e,
                         const std::vector<Frame>& stack) const {
    for (const std::string& g : e.groups) node.add_to_group(g);
    for (const auto& [key, value] : e.properties) {
        // Each node gets its own duplicate, because the parsed layout stays in the cache and
        // serves later instances too.
        if (!registry_.set_property(node, key, value.duplicate()))
            log::warning("layout " + path + ": [" + e.path + "] " + node.class_name() +
                         " has no settable property \"" + key + "\"; ignored" + context(stack, stack.size() - 1));
    }
}

}  // namespace platform
