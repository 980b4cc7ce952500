/*
 * Describes the node types to a ClassRegistry: for each type its base, its properties as setter
 * and getter pairs over Variant, and the methods callable by name. Plain members go through field,
 * which picks the conversion from the member's type. Enumerations, rectangles, resource paths and
 * values with a setter of their own get hand-written lambdas. The lambdas hold no node; the one to
 * work on is passed in at each call. Input of the wrong shape that the lambdas check for ends in
 * bad_value, which logs and changes nothing.
 */
#include "platform/nodes/RegisterNodeTypes.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/nodes/AnimatedSprite.hpp"
#include "platform/nodes/Button.hpp"
#include "platform/nodes/ColorRect.hpp"
#include "platform/nodes/Label.hpp"
#include "platform/nodes/LineEdit.hpp"
#include "platform/nodes/NodeResources.hpp"
#include "platform/nodes/ScrollContainer.hpp"
#include "platform/nodes/Slider.hpp"
#include "platform/nodes/Sprite.hpp"
#include "platform/nodes/TextureRect.hpp"
#include "platform/nodes/VBoxContainer.hpp"
#include "platform/nodes/Viewport.hpp"
#include "platform/nodes/ViewportDisplay.hpp"
#include "platform/scene/CanvasLayer.hpp"

namespace platform {
namespace {

using Names = std::vector<const char*>;

// Puts the class, node and property in the message so that a mistake can be found in the layout.
// It returns void, which lets the setters write "return bad_value(...)" to report and leave in one
// step.
void bad_value(const Node& n, const std::string& property, const std::string& why) {
    log::error(std::string(n.class_name()) + " " + n.name() + ": property " + property + ": " + why);
}

// An enumeration from its name (case as written here) or its index.
template <class E>
void set_enum(const Node& n, const std::string& property, const Variant& v, const Names& names, E& out) {
    // The text must match exactly: "Left" is not "left". A string holding digits is compared as a
    // name too, not read as an index.
    if (v.is_string()) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (v.as_string() == names[i]) {
                // The position in names is cast to the enumerator, so each list must follow the
                // enumerator values from 0 without gaps: "center" in HALIGN gives E(1).
                out = E(i);
                return;
            }
    } else if (v.is_int() && v.to_int() >= 0 && v.to_int() < std::int64_t(names.size())) {
        // An index counts only from 0 to names.size() - 1. With the three names of HALIGN, 2 is
        // taken as "right" and 3 falls through to the error.
        out = E(v.to_int());
        return;
    }
    // Reached by an unknown name, an index out of range or a value of another type. Nothing has
    // been written to out by then. The message lists the accepted names, such as "left, center,
    // right".
    std::string list;
    for (const char* name : names) list += std::string(list.empty() ? "" : ", ") + name;
    bad_value(n, property, "'" + v.to_string() + "' is none of " + list);
}

// An enumeration reads back as its name even when it was set by index. The index is not checked
// against the list, so an enumerator added to E needs its name added to the list at the same time.
template <class E>
Variant enum_value(E e, const Names& names) {
    return Variant(names[std::size_t(e)]);
}

// Returns whether out was written. The setter that uses it drops the result, since the error has
// already been logged here.
bool set_rect(const Node& n, const std::string& property, const Variant& v, Rect2& out) {
    if (v.is_array() && v.as_array().size() == 4) {
        const Array& a = v.as_array();
        bool numbers = true;
        // All four elements are checked before out is touched, so [1, 2, "x", 4] leaves the old
        // rectangle whole rather than half replaced.
        for (const Variant& x : a) numbers = numbers && x.is_number();
        if (numbers) {
            out = Rect2(a[0].to_real(), a[1].to_real(), a[2].to_real(), a[3].to_real());
            return true;
        }
    }
    bad_value(n, property, "expected [x, y, width, height]");
    return false;
}

// Gives the elements in the order set_rect reads them, so a value read from a node can be set on
// another.
Variant rect_value(const Rect2& r) {
    return Array{r.position.x, r.position.y, r.size.x, r.size.y};
}

// A plain field exported under name, read and written as its own type.
template <class T, class C, class V>
void field(ClassRegistry::Builder<T>& b, const std::string& name, V C::*member) {
    // Both lambdas capture the member pointer by value, so they stay usable after field has
    // returned. C is deduced apart from T because the address of an inherited member carries the
    // base class in its type.
    b.property(
        name,
        [member](T& n, const Variant& v) {
            // Each conversion is handed the field's current value as its default. The chain is
            // resolved at compile time, so a member of a type not listed stops the build instead
            // of failing at run time; a new field type needs a branch here. The assertion depends
            // on V so that it fires only when that branch is really instantiated.
            V& f = n.*member;
            if constexpr (std::is_same_v<V, bool>) f = v.to_bool(f);
            else if constexpr (std::is_same_v<V, int>) f = int(v.to_int(f));
            else if constexpr (std::is_same_v<V, double>) f = v.to_real(f);
            else if constexpr (std::is_same_v<V, std::string>) f = v.to_string(f);
            else if constexpr (std::is_same_v<V, Vector2>) f = v.to_vector2(f);
            else if constexpr (std::is_same_v<V, Color>) f = v.to_color(f);
            else static_assert(sizeof(V) == 0, "no conversion for this field type");
        },
        [member](const T& n) { return Variant(n.*member); });
}

// The pointer is tested first because a node may have no resource. The two overloads let texture
// and font getters share one call.
std::string resource_name(const Texture* t) { return t ? t->name() : ""; }
std::string resource_name(const Font* f) { return f ? f->name() : ""; }

// The order of the names is their meaning, since set_enum and enum_value work by position. These
// lists are namespace-scope objects that the lambdas use when called, so properties must not be
// set from static initialisers in other source files, which may run before the lists are built.
const Names HALIGN{"left", "center", "right"};
const Names VALIGN{"top", "center", "bottom"};
const Names MOUSE_FILTER{"stop", "pass", "ignore"};
const Names FOCUS_MODE{"none", "click"};
const Names STRETCH{"scale",       "tile",        "keep", "keep_centered", "keep_aspect",
                    "keep_aspect_centered", "keep_aspect_covered"};

// Holds what Node2D and Control have in common, as both are registered below with CanvasItem as
// their base.
void register_canvas_item(ClassRegistry& reg) {
    auto b = reg.add<CanvasItem>("CanvasItem", "Node", true);
    field(b, "visible", &CanvasItem::visible);
    field(b, "modulate", &CanvasItem::modulate);
    field(b, "self_modulate", &CanvasItem::self_modulate);
    // Setting the path builds a new material each time, even for the same path, so parameters set
    // on the old one do not carry over. A layout therefore gives material before shader_params.
    b.property(
        "material",
        [](CanvasItem& n, const Variant& v) { n.material = NodeResources::material(v.to_string()); },
        [](const CanvasItem& n) {
            // A material may be there without a shader. && binds tighter than ?:, so both are
            // tested before name() is called.
            return Variant(n.material && n.material->shader() ? n.material->shader()->name() : "");
        });
    // Registered with a setter only. It updates the material in place: parameters not named in the
    // dictionary are not touched.
    b.property("shader_params", [](CanvasItem& n, const Variant& v) {
        if (!n.material) return bad_value(n, "shader_params", "the node has no material");
        if (!v.is_dictionary()) return bad_value(n, "shader_params", "expected a dictionary");
        for (const auto& [key, value] : v.as_dictionary()) {
            // The type of the value picks the setter: 0.5 goes to set_float, a vector to set_vec2,
            // a colour to set_vec4. A value of another type is logged and the loop goes on, so the
            // remaining entries still apply.
            if (value.is_number()) n.material->set_float(key, value.to_real());
            else if (value.is_vector2()) n.material->set_vec2(key, value.to_vector2());
            else if (value.is_color()) n.material->set_vec4(key, value.to_color());
            else bad_value(n, "shader_params", key + " is not a number, vector or colour");
        }
    });
    b.method("show", [](CanvasItem& n, const Array&) { n.show(); });
    b.method("hide", [](CanvasItem& n, const Array&) { n.hide(); });
}

void register_node2d(ClassRegistry& reg) {
    auto b = reg.add<Node2D>("Node2D", "CanvasItem");
    field(b, "position", &Node2D::position);
    field(b, "rotation", &Node2D::rotation);
    field(b, "scale", &Node2D::scale);
    // A second view of the rotation field, which is in radians: setting 90 stores about 1.5708. If
    // both properties are given, the one set last wins.
    b.property(
        "rotation_degrees",
        [](Node2D& n, const Variant& v) { n.rotation = v.to_real() * std::numbers::pi / 180.0; },
        [](const Node2D& n) { return Variant(n.rotation * 180.0 / std::numbers::pi); });
    b.property(
        "global_position", [](Node2D& n, const Variant& v) { n.set_global_position(v.to_vector2()); },
        [](const Node2D& n) { return Variant(n.get_global_position()); });

    auto s = reg.add<Sprite>("Sprite", "Node2D");
    s.property(
        "texture", [](Sprite& n, const Variant& v) { n.texture = NodeResources::texture(v.to_string()); },
        [](const Sprite& n) { return Variant(resource_name(n.texture.get())); });
    field(s, "centered", &Sprite::centered);
    field(s, "offset", &Sprite::offset);
    field(s, "flip_h", &Sprite::flip_h);
    field(s, "flip_v", &Sprite::flip_v);
    field(s, "region_enabled", &Sprite::region_enabled);
    // The rectangle is stored whether or not region_enabled is set, and Sprite::source_rect looks
    // at it only when it is. The two can be set in either order.
    s.property(
        "region_rect", [](Sprite& n, const Variant& v) { set_rect(n, "region_rect", v, n.region_rect); },
        [](const Sprite& n) { return rect_value(n.region_rect); });
    // Cell counts and frame are stored unchecked. Sprite::source_rect brings them into range each
    // time it runs, so frame may be set before hframes and vframes without being cut down.
    field(s, "hframes", &Sprite::hframes);
    field(s, "vframes", &Sprite::vframes);
    field(s, "frame", &Sprite::frame);

    auto a = reg.add<AnimatedSprite>("AnimatedSprite", "Node2D");
    // {"idle": {"frames": ["a.png", "b.png"], "fps": 10.0, "loop": true}, ...}
    a.property("frames", [](AnimatedSprite& n, const Variant& v) {
        if (!v.is_dictionary()) return bad_value(n, "frames", "expected a dictionary of animations");
        for (const auto& [name, anim] : v.as_dictionary()) {
            // This ends the setter at the first bad animation: those visited before it have been
            // added already, those after it are skipped.
            if (!anim.is_dictionary())
                return bad_value(n, "frames", "animation " + name + " is not a dictionary");
            const Dictionary& d = anim.as_dictionary();
            std::vector<std::shared_ptr<Texture>> pictures;
            // A missing "frames" key gives an empty array, so the animation is added without
            // pictures and without an error. The result is kept in a named Variant so that the
            // array outlives the loop over it.
            const Variant list = d.get("frames", Array());
            // Each path adds one entry, even when no texture comes back, which keeps frame numbers
            // in step with the list. A value that is not an array is logged, and the animation is
            // still added, without pictures.
            if (list.is_array())
                for (const Variant& path : list.as_array())
                    pictures.push_back(NodeResources::texture(path.to_string()));
            else
                bad_value(n, "frames", "frames of animation " + name + " is not an array");
            // Each default appears twice for a reason: the one in get covers a missing key, the
            // one in the conversion covers a value that cannot be read as that type.
            n.add_animation(name, std::move(pictures), d.get("fps", 5.0).to_real(5.0),
                            d.get("loop", true).to_bool(true));
        }
    });
    a.property(
        "animation", [](AnimatedSprite& n, const Variant& v) { n.set_animation(v.to_string()); },
        [](const AnimatedSprite& n) { return Variant(n.animation()); });
    a.property(
        "frame", [](AnimatedSprite& n, const Variant& v) { n.set_frame(int(v.to_int())); },
        [](const AnimatedSprite& n) { return Variant(n.frame()); });
    // Presents play() and stop() as a single on/off value, so an animation track or layout can
    // switch playback without calling a method.
    a.property(
        "playing",
        [](AnimatedSprite& n, const Variant& v) {
            if (v.to_bool()) n.play();
            else n.stop();
        },
        [](const AnimatedSprite& n) { return Variant(n.is_playing()); });
    field(a, "speed_scale", &AnimatedSprite::speed_scale);
    field(a, "centered", &AnimatedSprite::centered);
    field(a, "offset", &AnimatedSprite::offset);
    field(a, "flip_h", &AnimatedSprite::flip_h);
    field(a, "flip_v", &AnimatedSprite::flip_v);
    // Looks at the first argument only. The array is tested before it is indexed, so a call
    // without arguments passes an empty string to play.
    a.method("play", [](AnimatedSprite& n, const Array& args) {
        n.play(args.empty() ? std::string() : args[0].to_string());
    });
    a.method("stop", [](AnimatedSprite& n, const Array&) { n.stop(); });
}

void register_control(ClassRegistry& reg) {
    auto b = reg.add<Control>("Control", "CanvasItem");
    field(b, "position", &Control::position);
    field(b, "size", &Control::size);
    field(b, "custom_minimum_size", &Control::custom_minimum_size);
    field(b, "scale", &Control::scale);
    field(b, "clip_contents", &Control::clip_contents);
    // The property name is written twice, once to register it and once for the error message; keep
    // the two alike.
    b.property(
        "mouse_filter",
        [](Control& n, const Variant& v) { set_enum(n, "mouse_filter", v, MOUSE_FILTER, n.mouse_filter); },
        [](const Control& n) { return enum_value(n.mouse_filter, MOUSE_FILTER); });
    b.property(
        "focus_mode",
        [](Control& n, const Variant& v) { set_enum(n, "focus_mode", v, FOCUS_MODE, n.focus_mode); },
        [](const Control& n) { return enum_value(n.focus_mode, FOCUS_MODE); });
    b.property(
        "global_position", [](Control& n, const Variant& v) { n.set_global_position(v.to_vector2()); },
        [](const Control& n) { return Variant(n.get_global_position()); });
    b.method("grab_focus", [](Control& n, const Array&) { n.grab_focus(); });
    b.method("release_focus", [](Control& n, const Array&) { n.release_focus(); });

    auto cr = reg.add<ColorRect>("ColorRect", "Control");
    field(cr, "color", &ColorRect::color);

    auto t = reg.add<TextureRect>("TextureRect", "Control");
    // Goes through set_texture, which gives a rectangle of size 0 x 0 the size of its texture. A
    // size set earlier is kept, and one set later replaces the texture's.
    t.property(
        "texture", [](TextureRect& n, const Variant& v) { n.set_texture(NodeResources::texture(v.to_string())); },
        [](const TextureRect& n) { return Variant(resource_name(n.texture().get())); });
    t.property(
        "stretch_mode",
        [](TextureRect& n, const Variant& v) { set_enum(n, "stretch_mode", v, STRETCH, n.stretch_mode); },
        [](const TextureRect& n) { return enum_value(n.stretch_mode, STRETCH); });
    field(t, "flip_h", &TextureRect::flip_h);
    field(t, "flip_v", &TextureRect::flip_v);

    auto bt = reg.add<Button>("Button", "Control");
    field(bt, "disabled", &Button::disabled);

    auto vb = reg.add<VBoxContainer>("VBoxContainer", "Control");
    field(vb, "separation", &VBoxContainer::separation);

    auto sc = reg.add<ScrollContainer>("ScrollContainer", "Control");
    // Of the container's two step fields only this one is exported; snap_step can be reached from
    // C++ alone.
    field(sc, "scroll_step", &ScrollContainer::scroll_step);
    // The value is clamped against the content present at that moment. Set before the container
    // has a child control, max_scroll() is 0 and so the scroll becomes 0.
    sc.property(
        "scroll_vertical", [](ScrollContainer& n, const Variant& v) { n.set_scroll_vertical(v.to_real()); },
        [](const ScrollContainer& n) { return Variant(n.scroll_vertical()); });

    auto d = reg.add<ViewportDisplay>("ViewportDisplay", "Control");
    field(d, "viewport_path", &ViewportDisplay::viewport_path);
}

void register_text(ClassRegistry& reg) {
    auto l = reg.add<Label>("Label", "Control");
    field(l, "text", &Label::text);
    l.property(
        "font", [](Label& n, const Variant& v) { n.font = NodeResources::font(v.to_string()); },
        [](const Label& n) { return Variant(resource_name(n.font.get())); });
    field(l, "font_size", &Label::font_size);
    field(l, "font_color", &Label::font_color);
    l.property(
        "horizontal_alignment",
        [](Label& n, const Variant& v) {
            set_enum(n, "horizontal_alignment", v, HALIGN, n.horizontal_alignment);
        },
        [](const Label& n) { return enum_value(n.horizontal_alignment, HALIGN); });
    l.property(
        "vertical_alignment",
        [](Label& n, const Variant& v) { set_enum(n, "vertical_alignment", v, VALIGN, n.vertical_alignment); },
        [](const Label& n) { return enum_value(n.vertical_alignment, VALIGN); });
    field(l, "autowrap", &Label::autowrap);
    field(l, "line_spacing", &Label::line_spacing);
    field(l, "outline_size", &Label::outline_size);
    field(l, "outline_color", &Label::outline_color);
    // The defaults here are fixed, -1 for the count and 1.0 for the ratio, rather than the label's
    // current values as in field.
    l.property(
        "visible_characters", [](Label& n, const Variant& v) { n.set_visible_characters(int(v.to_int(-1))); },
        [](const Label& n) { return Variant(n.visible_characters()); });
    l.property(
        "visible_ratio", [](Label& n, const Variant& v) { n.set_visible_ratio(v.to_real(1.0)); },
        [](const Label& n) { return Variant(n.visible_ratio()); });

    auto e = reg.add<LineEdit>("LineEdit", "Control");
    // Text, length limit and caret go through member functions, so whatever rules LineEdit applies
    // there hold for layouts as well.
    e.property(
        "text", [](LineEdit& n, const Variant& v) { n.set_text(v.to_string()); },
        [](const LineEdit& n) { return Variant(n.text()); });
    field(e, "placeholder", &LineEdit::placeholder);
    e.property(
        "max_length", [](LineEdit& n, const Variant& v) { n.set_max_length(int(v.to_int())); },
        [](const LineEdit& n) { return Variant(n.max_length()); });
    e.property(
        "caret_position", [](LineEdit& n, const Variant& v) { n.set_caret_position(int(v.to_int())); },
        [](const LineEdit& n) { return Variant(n.caret_position()); });
    field(e, "editable", &LineEdit::editable);
    field(e, "select_on_focus", &LineEdit::select_on_focus);
    e.property(
        "font", [](LineEdit& n, const Variant& v) { n.font = NodeResources::font(v.to_string()); },
        [](const LineEdit& n) { return Variant(resource_name(n.font.get())); });
    field(e, "font_size", &LineEdit::font_size);
    field(e, "font_color", &LineEdit::font_color);
    field(e, "placeholder_color", &LineEdit::placeholder_color);
    field(e, "caret_color", &LineEdit::caret_color);
    field(e, "selection_color", &LineEdit::selection_color);
    field(e, "background_color", &LineEdit::background_color);
}

void register_slider(ClassRegistry& reg) {
    auto s = reg.add<Slider>("Slider", "Control");
    // The range and step setters re-snap the held value, so order matters. With the default range
    // of 0 to 100, a value of 150 given before max_value 200 is stored as 100 and stays there.
    // With the default step of 1, a value of 0.25 given before step 0.05 becomes 0.
    s.property(
        "min_value", [](Slider& n, const Variant& v) { n.set_min_value(v.to_real(n.min_value())); },
        [](const Slider& n) { return Variant(n.min_value()); });
    s.property(
        "max_value", [](Slider& n, const Variant& v) { n.set_max_value(v.to_real(n.max_value())); },
        [](const Slider& n) { return Variant(n.max_value()); });
    s.property(
        "step", [](Slider& n, const Variant& v) { n.set_step(v.to_real(n.step())); },
        [](const Slider& n) { return Variant(n.step()); });
    s.property(
        "value", [](Slider& n, const Variant& v) { n.set_value(v.to_real(n.value())); },
        [](const Slider& n) { return Variant(n.value()); });
    field(s, "track_color", &Slider::track_color);
    field(s, "fill_color", &Slider::fill_color);
    field(s, "grabber_color", &Slider::grabber_color);
    field(s, "track_height", &Slider::track_height);
    field(s, "grabber_width", &Slider::grabber_width);
}

// Both types derive from Node, not CanvasItem, so CanvasLayer needs its own visible, show and
// hide.
void register_worlds(ClassRegistry& reg) {
    auto l = reg.add<CanvasLayer>("CanvasLayer", "Node");
    field(l, "layer", &CanvasLayer::layer);
    field(l, "visible", &CanvasLayer::visible);
    l.method("show", [](CanvasLayer& n, const Array&) { n.show(); });
    l.method("hide", [](CanvasLayer& n, const Array&) { n.hide(); });

    auto v = reg.add<Viewport>("Viewport", "Node");
    field(v, "size", &Viewport::size);
    field(v, "clear_color", &Viewport::clear_color);
}

}  // namespace

void register_node_types(ClassRegistry& registry) {
    // Node may have been registered by someone else, hence the test. The other types are added
    // without one, so call this once per registry.
    if (!registry.has_class("Node")) registry.add<Node>("Node");
    // Bases come before the types that name them: CanvasItem before Node2D and Control, Control
    // before the text nodes and the slider. Keep that order when adding a type.
    register_canvas_item(registry);
    register_node2d(registry);
    register_control(registry);
    register_text(registry);
    register_slider(registry);
    register_worlds(registry);
}

}  // namespace platform
