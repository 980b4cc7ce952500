/*
 * Finds classes by name and works on nodes through the functions stored for them. Searches for
 * properties, methods and ancestry start at one class and follow the base names upward until a
 * match, an empty or unregistered name, or 32 steps. The nearest class wins, so an entry in a
 * derived class hides its base's entry of the same name.
 */
#include "platform/layout/ClassRegistry.hpp"

namespace platform {

ClassRegistry& ClassRegistry::instance() {
    // Made on the first call, so static initialisers may register classes in whatever order they
    // run.
    static ClassRegistry registry;
    return registry;
}

const ClassRegistry::ClassInfo* ClassRegistry::find(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

std::unique_ptr<Node> ClassRegistry::create(const std::string& name) const {
    const ClassInfo* info = find(name);
    if (!info || !info->factory) return nullptr;
    return info->factory();
}

const std::pair<ClassRegistry::Setter, ClassRegistry::Getter>* ClassRegistry::find_property(
    const std::string& cls, const std::string& prop) const {
    // Walk up the bases; a bounded walk guards against a cycle in registrations.
    std::string cur = cls;
    for (int depth = 0; depth < 32 && !cur.empty(); ++depth) {
        const ClassInfo* info = find(cur);
        if (!info) return nullptr;
        auto it = info->properties.find(prop);
        // Points into a std::map, whose elements stay put when others are added. The search ends
        // here even if the setter or getter is empty, so a base's version is not tried.
        if (it != info->properties.end()) return &it->second;
        cur = info->base;
    }
    return nullptr;
}

bool ClassRegistry::set_property(Node& node, const std::string& property, const Variant& value) const {
    const auto* p = find_property(node.class_name(), property);
    if (!p || !p->first) return false;
    // The stored function casts the node to its registered type unchecked, so class_name() must
    // name what the node really is.
    p->first(node, value);
    return true;
}

std::optional<Variant> ClassRegistry::get_property(const Node& node, const std::string& property) const {
    const auto* p = find_property(node.class_name(), property);
    if (!p || !p->second) return std::nullopt;
    return p->second(node);
}

bool ClassRegistry::has_property(const Node& node, const std::string& property) const {
    return find_property(node.class_name(), property) != nullptr;
}

bool ClassRegistry::call_method(Node& node, const std::string& method, const Array& args) const {
    std::string cur = node.class_name();
    for (int depth = 0; depth < 32 && !cur.empty(); ++depth) {
        const ClassInfo* info = find(cur);
        if (!info) return false;
        auto it = info->methods.find(method);
        if (it != info->methods.end()) {
            it->second(node, args);
            return true;
        }
        cur = info->base;
    }
    return false;
}

bool ClassRegistry::is_a(const std::string& name, const std::string& base) const {
    std::string cur = name;
    for (int depth = 0; depth < 32 && !cur.empty(); ++depth) {
        // Compared before the lookup, so a name counts as itself even when it is not registered.
        if (cur == base) return true;
        const ClassInfo* info = find(cur);
        if (!info) return false;
        cur = info->base;
    }
    return false;
}

}  // namespace platform
