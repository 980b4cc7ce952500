#pragma once
// ClassRegistry: node classes by name, with their exported properties and
// callable methods. Layouts create nodes and set properties through it, and
// animation players read/write properties and call methods through it, so
// platform node types and game classes (CButton, MainMenu) are alike to them.
//
//   auto& reg = ClassRegistry::instance();
//   reg.add<Sprite>("Sprite", "Node2D")
//      .property("centered", [](Sprite& s, const Variant& v) { s.centered = v.to_bool(); },
//                            [](const Sprite& s) { return Variant(s.centered); })
//      .method("play", [](Sprite& s, const Array& args) { ... });
//
// A class inherits the properties and methods of its base (by name). The name
// given to add() must equal the node's class_name().

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Variant.hpp"
#include "platform/scene/Node.hpp"

namespace platform {

class ClassRegistry {
public:
    using Setter = std::function<void(Node&, const Variant&)>;
    using Getter = std::function<Variant(const Node&)>;
    using Method = std::function<void(Node&, const Array&)>;
    using Factory = std::function<std::unique_ptr<Node>()>;

    struct ClassInfo {
        std::string name;
        std::string base;
        Factory factory;  ///< empty for abstract classes
        std::map<std::string, std::pair<Setter, Getter>> properties;
        std::map<std::string, Method> methods;
    };

    template <class T>
    class Builder {
    public:
        explicit Builder(ClassInfo& info) : info_(info) {}
        /// An exported property; getter optional (write-only properties cannot be animated).
        Builder& property(const std::string& name, std::function<void(T&, const Variant&)> set,
                          std::function<Variant(const T&)> get = {}) {
            Setter s = [set](Node& n, const Variant& v) { set(static_cast<T&>(n), v); };
            Getter g;
            if (get) g = [get](const Node& n) { return get(static_cast<const T&>(n)); };
            info_.properties[name] = {s, g};
            return *this;
        }
        /// A method that layouts' animations may call with arguments.
        Builder& method(const std::string& name, std::function<void(T&, const Array&)> fn) {
            info_.methods[name] = [fn](Node& n, const Array& a) { fn(static_cast<T&>(n), a); };
            return *this;
        }

    private:
        ClassInfo& info_;
    };

    /// The registry of the program.
    static ClassRegistry& instance();

    /// Registers (or replaces) class T under name with its base class name; T must be
    /// default-constructible unless abstract is true.
    template <class T>
    Builder<T> add(const std::string& name, const std::string& base = "", bool abstract = false) {
        ClassInfo& info = classes_[name];
        info.name = name;
        info.base = base;
        if constexpr (std::is_default_constructible_v<T>) {
            if (!abstract) info.factory = [] { return std::unique_ptr<Node>(new T()); };
        }
        return Builder<T>(info);
    }

    bool has_class(const std::string& name) const { return classes_.count(name) != 0; }
    const ClassInfo* find(const std::string& name) const;
    /// A new node of the class, or nullptr for an unknown or abstract class.
    std::unique_ptr<Node> create(const std::string& name) const;
    /// Sets an exported property of the node's class (or a base); false when there is none.
    bool set_property(Node& node, const std::string& property, const Variant& value) const;
    /// The property's value, or nullopt when the class has no readable property of that name.
    std::optional<Variant> get_property(const Node& node, const std::string& property) const;
    bool has_property(const Node& node, const std::string& property) const;
    /// Calls an exported method; false when the class has none of that name.
    bool call_method(Node& node, const std::string& method, const Array& args) const;
    /// Whether class `name` is `base` or derives from it.
    bool is_a(const std::string& name, const std::string& base) const;

private:
    const std::pair<Setter, Getter>* find_property(const std::string& cls, const std::string& prop) const;
    std::map<std::string, ClassInfo> classes_;
};

}  // namespace platform
