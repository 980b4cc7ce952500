/*
 * Registers small node classes under the names that test layouts use, with lambdas that convert
 * between Variant and plain C++ fields. A loader finds the classes through the shared
 * ClassRegistry, so register_test_classes has to run before a layout using them is built. Method
 * calls arriving through the registry end in TestScreen::record, which logs them for the test to
 * inspect.
 */
#pragma once
// Two tiny node classes for the layout tests, so they depend on no real widget.

#include <string>
#include <utility>
#include <vector>

#include "platform/layout/ClassRegistry.hpp"
#include "platform/layout/RegisterLayoutTypes.hpp"
#include "platform/scene/Node.hpp"

namespace layout_test {

using namespace platform;

// Has one public field for each kind of value under test, so tests can read the converted result
// directly.
class TestWidget : public Node {
public:
    using Node::Node;
    const char* class_name() const override { return "TestWidget"; }
    std::string text;
    double weight = 0.0;
    Vector2 offset;
    Color tint;
    std::int64_t count = 0;
    bool flag = false;
    Dictionary data;
};

/// A screen whose methods record every call with the widget "box"'s weight at that moment.
class TestScreen : public Node {
public:
    using Node::Node;
    const char* class_name() const override { return "TestScreen"; }
    struct Call {
        std::string method;
        Array args;
        double box_weight;
    };
    std::vector<Call> calls;
    std::vector<std::string> methods() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.method);
        return out;
    }
    void record(const std::string& method, const Array& args) {
        // A missing "box" or one of another class makes the cast null, and the call is then
        // recorded with -1.0 in place of a weight.
        auto* box = dynamic_cast<TestWidget*>(get_node("box"));
        calls.push_back({method, args, box ? box->weight : -1.0});
    }
};

// Exists to be refused: it is registered with the abstract flag set, so a layout naming it as a
// type must fail.
class TestAbstract : public Node {
public:
    using Node::Node;
    const char* class_name() const override { return "TestAbstract"; }
};

/// Registers the test classes and the layout module's own (idempotent).
inline void register_test_classes() {
    auto& reg = ClassRegistry::instance();
    register_layout_types(reg);
    reg.add<TestAbstract>("TestAbstract", "Node", true);
    // TestAbstract is the parent in the registry only; in C++ TestWidget derives straight from
    // Node.
    reg.add<TestWidget>("TestWidget", "TestAbstract")
        .property("text", [](TestWidget& w, const Variant& v) { w.text = v.to_string(); },
                  [](const TestWidget& w) { return Variant(w.text); })
        .property("weight", [](TestWidget& w, const Variant& v) { w.weight = v.to_real(); },
                  [](const TestWidget& w) { return Variant(w.weight); })
        .property("offset", [](TestWidget& w, const Variant& v) { w.offset = v.to_vector2(); },
                  [](const TestWidget& w) { return Variant(w.offset); })
        .property("tint", [](TestWidget& w, const Variant& v) { w.tint = v.to_color(); },
                  [](const TestWidget& w) { return Variant(w.tint); })
        .property("count", [](TestWidget& w, const Variant& v) { w.count = v.to_int(); },
                  [](const TestWidget& w) { return Variant(static_cast<long long>(w.count)); })
        .property("flag", [](TestWidget& w, const Variant& v) { w.flag = v.to_bool(); },
                  [](const TestWidget& w) { return Variant(w.flag); })
        .property("data", [](TestWidget& w, const Variant& v) {
            // A value of another type leaves the old dictionary in place. The assignment shares
            // the handle it is given, so keeping instances apart is up to the caller.
            if (v.is_dictionary()) w.data = v.as_dictionary();
        });
    // Both methods forward their name and arguments to record, so a test can check which calls
    // came, in what order and with what arguments.
    reg.add<TestScreen>("TestScreen", "Node")
        .method("show_buttons", [](TestScreen& s, const Array& a) { s.record("show_buttons", a); })
        .method("mark", [](TestScreen& s, const Array& a) { s.record("mark", a); });
}

}  // namespace layout_test
