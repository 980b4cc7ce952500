#pragma once
// GameContext (reached as Game()): the node every screen shares. It owns the
// services, starts them in their fixed order, broadcasts `update` every frame,
// runs the fade between screens, the cursor and screen switching, and holds the
// input gate and the result record of the last shift.
//
// The fade names run against common usage and callers rely on it:
// fade_out() uncovers the screen (black to clear), fade_in() covers it (clear
// to black) and ends with `faded_in`.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Rng.hpp"
#include "platform/core/Signal.hpp"
#include "platform/core/Variant.hpp"
#include "platform/nodes/ColorRect.hpp"
#include "platform/scene/CanvasLayer.hpp"
#include "platform/scene/Node2D.hpp"

namespace game {

class CYSDKManager;
class CAnomalySystem;
class MapSettings;
class LocationLoader;
class ObjectLoader;
class EngineResourceLoader;
class CKeybindings;
class CAudio;
class CInput;
class CMenu;
class MenuFocus;
class CSoundPlayer;
class ShiftLog;
class ShiftReplay;

class GameContext : public platform::Node2D {
public:
    /// Fade rate in alpha per second: a full fade lasts 1/1.8 s.
    static constexpr double FADE_RATE = 1.8;

    /// Creates every service; none of them starts here.
    GameContext();
    ~GameContext() override;
    const char* class_name() const override { return "Game"; }

    // ---- screens
    /// Empties the popup list, then switches to src/scenes/<path> at the end of the frame.
    void jump_to(const std::string& path);
    /// A new, unentered instance of the screen layout src/scenes/<path>, or nullptr.
    std::unique_ptr<platform::Node> inst_scene(const std::string& path);
    /// jump_to("start").
    void restart();
    platform::Node* current_scene() const;
    /// Ends the program after this frame.
    void quit();
    /// A new instance of the catalogued packed layout `name`, or nullptr.
    std::unique_ptr<platform::Node> get_packed(const std::string& name);
    /// The one-shot sound player of the interface sounds and music.
    CSoundPlayer& soundplayer();

    // ---- popup menus
    /// Opens the catalogued popup under parent (the current screen when null); its root.
    platform::Node* new_menu(platform::Node* parent, const std::string& menu, int anim_index = 0);
    /// The first child of n that is a popup controller, or nullptr.
    CMenu* find_menu_in_node(platform::Node* n) const;
    bool no_menu_opened() const { return c_menus_opened.empty(); }
    /// The topmost popup's controller (only while one is open).
    CMenu* get_current_menu_opened() const { return c_menus_opened.empty() ? nullptr : c_menus_opened.back(); }

    // ---- fade
    void fade_out();
    void fade_in();
    double fade_alpha() const { return _fade_screen ? _fade_screen->modulate.a : 0.0; }

    // ---- cursor
    void center_cursor();
    void show_cursor();
    void hide_cursor();

    // ---- input gate
    void disable_input();
    void enable_input();
    bool is_input_disabled() const { return _input_disabled; }

    // ---- utilities
    /// The configured screen size (not the window's).
    platform::Vector2 get_screen_size() const;
    /// Frames that `time` seconds last at the forced frame rate.
    double get_time(double time) const;
    /// delta × spd × 10: the per-frame step of eased movements, tints and fades.
    static double get_deltaspeed(double delta, double spd) { return delta * (spd * 10.0); }
    /// A uniformly random element, or null for an empty array.
    platform::Variant pick_random_from_array(const platform::Array& array) { return pick_random_from_array(array, rng); }
    /// The same, drawn from another source (an anomaly's own dice).
    static platform::Variant pick_random_from_array(const platform::Array& array, platform::Rng& from);
    /// Stores another language for the next load and tells the labels.
    void set_language(const std::string& n);

    void _process(double delta) override;

    // ---- signals
    platform::Signal<double> update;
    platform::Signal<> faded_in;
    platform::Signal<bool> input_change;
    platform::Signal<std::string, platform::Array> keybind_changed;
    platform::Signal<> language_changed;
    platform::Signal<> window_focus_in;
    platform::Signal<> window_focus_out;
    /// The window took a new size (window_size has it).
    platform::Signal<> window_resized;

    // ---- fields
    platform::Dictionary storage;
    platform::Rng rng;
    bool ANDROID = false;
    std::unique_ptr<CYSDKManager> ysdk_manager;
    std::unique_ptr<CAnomalySystem> anomaly_system;
    std::unique_ptr<MapSettings> map_settings;
    std::unique_ptr<LocationLoader> location_loader;
    std::unique_ptr<ObjectLoader> object_loader;
    std::unique_ptr<EngineResourceLoader> resource_loader;
    std::unique_ptr<CKeybindings> keybinding;
    std::unique_ptr<CAudio> audio;
    std::unique_ptr<CInput> main_input;
    std::unique_ptr<ShiftLog> shift_log;
    /// The keys and the pad in menus: the focus and its frame.
    std::unique_ptr<MenuFocus> menu_focus;
    /// Last here: it writes an unfinished recording with the services above still there.
    std::unique_ptr<ShiftReplay> shift_replay;
    platform::Node* cursor = nullptr;
    /// The window's size in window pixels (headless: the window the run stands for).
    platform::Vector2 window_size{1920, 1080};
    /// Open popup controllers, oldest first.
    std::vector<CMenu*> c_menus_opened;
    platform::ColorRect* _fade_screen = nullptr;
    int _fade_state = 0;
    bool _input_disabled = false;

protected:
    void _ready() override;

private:
    void start();
    void build_overlay_layer();
    void build_turn_phone_layer();
    void step_fade(double delta);
};

}  // namespace game
