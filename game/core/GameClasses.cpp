/*
 * Fills the class registry with the game's node classes, so that they can be reached by name. Each
 * entry ties a C++ type to its own name and the name of its base, and may add properties and
 * methods. A property is a pair of small functions that convert between a Variant and the member;
 * a method is a function that receives its arguments as an array. The work is one pass over the
 * registry passed in, with the play menu and options classes added by their own functions. Nothing
 * is kept here between calls.
 */
#include "game/core/GameClasses.hpp"

#include "game/anomaly/MalfunctionOverlay.hpp"
#include "game/screens/DebriefCloseUp.hpp"
#include "game/screens/DebriefPopup.hpp"
#include "game/screens/LanguageScreen.hpp"
#include "game/screens/LoadingScreen.hpp"
#include "game/screens/MainMenu.hpp"
#include "game/screens/OptionsMenus.hpp"
#include "game/screens/PlayMenuClasses.hpp"
#include "game/screens/ResultScreen.hpp"
#include "game/screens/ShiftCodeButton.hpp"
#include "game/screens/ShiftCodeField.hpp"
#include "game/screens/StartScreen.hpp"
#include "game/screens/TrailerScreen.hpp"
#include "game/shift/CaptionBar.hpp"
#include "game/shift/FirstNight.hpp"
#include "game/shift/PauseMenu.hpp"
#include "game/shift/ReportButton.hpp"
#include "game/shift/ReportMenu.hpp"
#include "game/shift/WarningSigns.hpp"
#include "game/ui/CMenuClosure.hpp"
#include "game/ui/ConfirmMenu.hpp"
#include "game/ui/OptionsClasses.hpp"
#include "game/shift/CGameTimer.hpp"
#include "game/shift/TheGame.hpp"
#include "game/ui/CAnimator.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CLabel.hpp"
#include "game/ui/CStatic.hpp"
#include "platform/layout/ClassRegistry.hpp"

namespace game {

using platform::Variant;

// The names are plain strings that the compiler does not check against the C++ types or members.
// Renaming a member leaves its registered name as it was, and changing a string breaks whatever
// looks the class, property or method up by it. A new member stays out of reach by name until it
// gets an entry here.
void register_game_classes(platform::ClassRegistry& r) {
    // Setters assign the member directly, with no range check and no further call, so setting a
    // property does not by itself refresh anything. The getter mirrors the setter, so both must
    // change together when a member's type does.
    r.add<CLabel>("CLabel", "Label")
        .property("default_font_on_start", [](CLabel& l, const Variant& v) { l.default_font_on_start = v.to_bool(); },
                  [](const CLabel& l) { return Variant(l.default_font_on_start); })
        .property("keytext_on_start", [](CLabel& l, const Variant& v) { l.keytext_on_start = v.to_bool(); },
                  [](const CLabel& l) { return Variant(l.keytext_on_start); })
        .property("key", [](CLabel& l, const Variant& v) { l.key = v.to_string(); },
                  [](const CLabel& l) { return Variant(l.key); });

    // font_size is the one number here: it is read with 16 as the fallback and narrowed to int.
    // The three methods accept an argument array because the registry's method form has one, but
    // they ignore what is in it.
    r.add<CButton>("CButton", "Control")
        .property("color_rect_at_start", [](CButton& b, const Variant& v) { b.color_rect_at_start = v.to_bool(); },
                  [](const CButton& b) { return Variant(b.color_rect_at_start); })
        .property("disable_textkey", [](CButton& b, const Variant& v) { b.disable_textkey = v.to_bool(); },
                  [](const CButton& b) { return Variant(b.disable_textkey); })
        .property("text_key", [](CButton& b, const Variant& v) { b.text_key = v.to_string(); },
                  [](const CButton& b) { return Variant(b.text_key); })
        .property("start_text", [](CButton& b, const Variant& v) { b.start_text = v.to_string(); },
                  [](const CButton& b) { return Variant(b.start_text); })
        .property("font_name", [](CButton& b, const Variant& v) { b.font_name = v.to_string(); },
                  [](const CButton& b) { return Variant(b.font_name); })
        .property("font_size", [](CButton& b, const Variant& v) { b.font_size = static_cast<int>(v.to_int(16)); },
                  [](const CButton& b) { return Variant(b.font_size); })
        .method("press", [](CButton& b, const platform::Array&) { b.press(); })
        .method("enable", [](CButton& b, const platform::Array&) { b.enable(); })
        .method("disable", [](CButton& b, const platform::Array&) { b.disable(); });

    // interpolate_speed falls back to 1.0 rather than to zero when the value gives no number.
    // animate and stop take no notice of their arguments.
    r.add<CAnimator>("CAnimator", "Node2D")
        .property("move_child", [](CAnimator& a, const Variant& v) { a.move_child = v.to_bool(); },
                  [](const CAnimator& a) { return Variant(a.move_child); })
        .property("move_from_start_position",
                  [](CAnimator& a, const Variant& v) { a.move_from_start_position = v.to_bool(); },
                  [](const CAnimator& a) { return Variant(a.move_from_start_position); })
        .property("move_position", [](CAnimator& a, const Variant& v) { a.move_position = v.to_vector2(); },
                  [](const CAnimator& a) { return Variant(a.move_position); })
        .property("modulate_child", [](CAnimator& a, const Variant& v) { a.modulate_child = v.to_bool(); },
                  [](const CAnimator& a) { return Variant(a.modulate_child); })
        .property("modulate_color", [](CAnimator& a, const Variant& v) { a.modulate_color = v.to_color(); },
                  [](const CAnimator& a) { return Variant(a.modulate_color); })
        .property("interpolate_speed", [](CAnimator& a, const Variant& v) { a.interpolate_speed = v.to_real(1.0); },
                  [](const CAnimator& a) { return Variant(a.interpolate_speed); })
        .method("animate", [](CAnimator& a, const platform::Array&) { a.animate(); })
        .method("stop", [](CAnimator& a, const platform::Array&) { a.stop(); });

    // An entry without properties or methods still makes the class known by name; it just adds no
    // members of its own to what can be set or called.
    r.add<CStatic>("CStatic", "AnimatedSprite");
    // The base is plain "Node" here, as it is for WarningSigns and FirstNight below, while the
    // screens and menus use "Node2D".
    r.add<CGameTimer>("CGameTimer", "Node");
    r.add<MalfunctionOverlay>("MalfunctionOverlay", "Node2D");
    r.add<LoadingScreen>("LoadingScreen", "Node2D");
    r.add<StartScreen>("StartScreen", "Node2D").method("fade", [](StartScreen& s, const platform::Array&) { s.fade(); });
    r.add<LanguageScreen>("LanguageScreen", "Node2D");
    // Both steps are registered under their C++ names, leading underscore included, so a caller by
    // name has to write the underscore too.
    r.add<MainMenu>("MainMenu", "Node2D")
        .method("_show_char", [](MainMenu& m, const platform::Array&) { m._show_char(); })
        .method("_show_buttons", [](MainMenu& m, const platform::Array&) { m._show_buttons(); });
    r.add<OptionsMenu>("OptionsMenu", "Node2D");
    r.add<GameOptionsMenu>("GameOptionsMenu", "Node2D");
    r.add<LanguageRestartMenu>("LanguageRestartMenu", "Node2D");
    r.add<TrailerScreen>("TrailerScreen", "Node2D");
    // This method is "show_buttons" without an underscore, unlike "_show_buttons" of MainMenu; the
    // two names are not interchangeable.
    r.add<ResultScreen>("ResultScreen", "Node2D")
        .method("show_buttons", [](ResultScreen& s, const platform::Array&) { s.show_buttons(); });
    // The base named here is another game class, CButton, which is registered earlier in this
    // function. Keep that order when moving entries, so that the base is known by the time it is
    // named.
    r.add<ShiftCodeButton>("ShiftCodeButton", "CButton");
    r.add<ShiftCodeField>("ShiftCodeField", "Control");
    r.add<ReportMenu>("ReportMenu", "Node2D");
    r.add<DebriefPopup>("DebriefPopup", "Node2D");
    r.add<DebriefCloseUp>("DebriefCloseUp", "Node2D");
    r.add<ReportButton>("ReportButton", "Control");
    r.add<PauseMenu>("PauseMenu", "Node2D");
    // top_offset is a whole vector, so both of its coordinates are replaced at once when it is
    // set.
    r.add<CaptionBar>("CaptionBar", "Node2D")
        .property("top_offset", [](CaptionBar& c, const Variant& v) { c.top_offset = v.to_vector2(); },
                  [](const CaptionBar& c) { return Variant(c.top_offset); });
    r.add<WarningSigns>("WarningSigns", "Node");
    r.add<FirstNight>("FirstNight", "Node");
    r.add<ConfirmMenu>("ConfirmMenu", "Node2D");
    r.add<CMenuClosure>("CMenuClosure", "Node2D")
        .property("menu_parent_path", [](CMenuClosure& c, const Variant& v) { c.menu_parent_path = v.to_string(); },
                  [](const CMenuClosure& c) { return Variant(c.menu_parent_path); });
    // These two functions receive the same registry, so their names share one space with the names
    // registered here and must not clash with them.
    register_play_menu_classes(r);
    register_options_classes(r);
    // The only method in this function that reads its arguments. The emptiness test must come
    // before the first element is touched: no arguments means true, [false] means false, and true
    // is also the fallback handed to the conversion. Arguments after the first are ignored.
    r.add<TheGame>("TheGame", "Node2D")
        .method("animate_static", [](TheGame& g, const platform::Array& a) {
            g.animate_static(a.empty() ? true : a[0].to_bool(true));
        });
}

}  // namespace game
