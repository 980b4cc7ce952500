/*
 * Turns an operation name and a loosely typed argument value into a call on a CAnomaly. A fixed
 * table gives each name its argument types, its function and any defaults. run() looks the name
 * up, checks the count, fills in arguments left out, checks the types and only then calls. The
 * table's functions index and convert without checks of their own, so they rely on that order.
 */
#include "game/anomaly/ObjectActions.hpp"

#include <functional>
#include <map>
#include <vector>

#include "game/anomaly/CAnomaly.hpp"
#include "platform/core/Log.hpp"

namespace game {
namespace {

using platform::Array;
using platform::Variant;

// A new kind needs a case in both switches below; without one, arg_name answers "?" and fits
// refuses every value.
enum class Arg { String, Number, Bool, Array, Vector2, Color, Any };

const char* arg_name(Arg a) {
    switch (a) {
        case Arg::String: return "a string";
        case Arg::Number: return "a number";
        case Arg::Bool: return "true or false";
        case Arg::Array: return "a list";
        case Arg::Vector2: return "a Vector2";
        case Arg::Color: return "a Color";
        case Arg::Any: return "any value";
    }
    return "?";
}

bool fits(Arg a, const Variant& v) {
    switch (a) {
        case Arg::String: return v.is_string();
        case Arg::Number: return v.is_number();
        case Arg::Bool: return v.is_bool();
        case Arg::Array: return v.is_array();
        case Arg::Vector2: return v.is_vector2();
        case Arg::Color: return v.is_color();
        case Arg::Any: return true;
    }
    return false;
}

// The functions read their arguments by position, so args must list a type for every index the
// function uses. defaults must never be longer than args, or required() would wrap around to a
// huge number.
struct Operation {
    std::vector<Arg> args;
    std::function<void(CAnomaly&, const Array&)> call;
    /// Values of the last arguments, which a call may leave out.
    Array defaults = {};

    // add_state has three arguments and two defaults, so 3 - 2 = 1 must be given.
    std::size_t required() const { return args.size() - defaults.size(); }
};

// Built on the first call and never changed afterwards, so references to its entries stay valid.
const std::map<std::string, Operation>& operations() {
    static const std::map<std::string, Operation> ops = {
        // The anomaly's own operations.
        {"add_animation", {{Arg::String, Arg::Array},
                           [](CAnomaly& a, const Array& v) { a.add_animation(v[0].as_string(), v[1].as_array()); }}},
        {"add_state", {{Arg::String, Arg::Array, Arg::Array},
                       [](CAnomaly& a, const Array& v) { a.add_state(v[0].as_string(), v[1].as_array(), v[2].as_array()); },
                       {Array{}, Array{}}}},
        {"set_state", {{Arg::String}, [](CAnomaly& a, const Array& v) { a.set_state(v[0].as_string()); }}},
        {"change_texture", {{Arg::Any}, [](CAnomaly& a, const Array& v) { a.change_texture(v[0]); }}},
        {"do_action", {{Arg::String}, [](CAnomaly& a, const Array& v) { a.do_action(v[0].as_string()); }}},
        {"play_anim", {{Arg::String}, [](CAnomaly& a, const Array& v) { a.play_anim(v[0].as_string()); }}},
        {"reset_cooldown", {{}, [](CAnomaly& a, const Array&) { a.reset_cooldown(); }}},
        // Operations of the sprite it is.
        {"set_position", {{Arg::Vector2}, [](CAnomaly& a, const Array& v) { a.position = v[0].to_vector2(); }}},
        {"set_scale", {{Arg::Vector2}, [](CAnomaly& a, const Array& v) { a.scale = v[0].to_vector2(); }}},
        {"set_rotation", {{Arg::Number}, [](CAnomaly& a, const Array& v) { a.rotation = v[0].to_real(); }}},
        {"set_modulate", {{Arg::Color}, [](CAnomaly& a, const Array& v) { a.modulate = v[0].to_color(); }}},
        {"set_self_modulate", {{Arg::Color}, [](CAnomaly& a, const Array& v) { a.self_modulate = v[0].to_color(); }}},
        {"set_flip_h", {{Arg::Bool}, [](CAnomaly& a, const Array& v) { a.flip_h = v[0].to_bool(); }}},
        {"set_flip_v", {{Arg::Bool}, [](CAnomaly& a, const Array& v) { a.flip_v = v[0].to_bool(); }}},
        {"set_visible", {{Arg::Bool}, [](CAnomaly& a, const Array& v) { a.visible = v[0].to_bool(); }}},
        {"show", {{}, [](CAnomaly& a, const Array&) { a.show(); }}},
        {"hide", {{}, [](CAnomaly& a, const Array&) { a.hide(); }}},
    };
    return ops;
}

}  // namespace

bool ObjectActions::has(const std::string& name) { return operations().count(name) != 0; }

void ObjectActions::run(platform::Node& node, const std::string& name, const Variant& args) {
    auto* anomaly = dynamic_cast<CAnomaly*>(&node);
    auto it = operations().find(name);
    // A node that is not a CAnomaly ends here too, with the same warning as an unknown name.
    if (!anomaly || it == operations().end()) {
        platform::log::warning(node.name() + ": unknown object action \"" + platform::log::excerpt(name) + "\" skipped");
        return;
    }
    const Operation& op = it->second;
    Array list = args.is_array() ? args.as_array() : Array();
    // The list test is needed besides the count: a bare value has become an empty list, which
    // would otherwise pass for operations without arguments such as "hide".
    if (!args.is_array() || list.size() < op.required() || list.size() > op.args.size()) {
        // Reads "1" for set_state and "1 to 3" for add_state.
        const std::string count = op.required() == op.args.size()
            ? std::to_string(op.args.size())
            : std::to_string(op.required()) + " to " + std::to_string(op.args.size());
        platform::log::warning(node.name() + ": object action \"" + platform::log::excerpt(name) + "\" takes " + count +
                               " argument(s) in a list; skipped");
        return;
    }
    // Shifts the index into defaults by the required count. For add_state given only a name, i = 1
    // takes defaults[0] and i = 2 takes defaults[1].
    for (std::size_t i = list.size(); i < op.args.size(); ++i) list.push_back(op.defaults[i - op.required()]);
    // Every argument is checked before the call, so a wrong last one leaves the anomaly untouched.
    // Positions are reported counting from 1.
    for (std::size_t i = 0; i < op.args.size(); ++i) {
        if (!fits(op.args[i], list[i])) {
            platform::log::warning(node.name() + ": argument " + std::to_string(i + 1) + " of \"" + platform::log::excerpt(name) +
                                   "\" must be " + arg_name(op.args[i]) + "; skipped");
            return;
        }
    }
    op.call(*anomaly, list);
}

}  // namespace game
