/*
 * Builds the services every screen shares, starts them once the node enters the tree, and then on
 * each frame places the cursor, advances the fade and emits `update`. fade_in() and fade_out()
 * only leave a request in _fade_state; step_fade() carries it out and emits faded_in when the
 * cover is complete. jump_to() hands the change of screen to the scene tree. The start order
 * matters: later steps need the fonts and the ANDROID flag.
 */
#include "game/core/GameContext.hpp"

#include <algorithm>

#include "game/anomaly/CAnomalySystem.hpp"
#include "game/audio/CAudio.hpp"
#include "game/content/EngineResourceLoader.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/content/ObjectLoader.hpp"
#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/TextStore.hpp"
#include "game/input/CInput.hpp"
#include "game/input/CKeybindings.hpp"
#include "game/replay/ShiftReplay.hpp"
#include "game/ui/CMenu.hpp"
#include "game/ui/CMenuFade.hpp"
#include "game/ui/MenuFocus.hpp"
#include "game/ui/TurnPhoneScreen.hpp"
#include "game/shift/MapSettings.hpp"
#include "game/shift/ShiftFile.hpp"
#include "game/shift/ShiftLog.hpp"
#include "game/web/CYSDKManager.hpp"
#include "platform/core/Trace.hpp"
#include "platform/os/OS.hpp"

namespace game {

// main_input and menu_focus stay null until start(). Program sets its game pointer only after this
// constructor returns, so no service may call Game() while it is being constructed here.
GameContext::GameContext() : platform::Node2D("Game") {
    ysdk_manager = std::make_unique<CYSDKManager>();
    anomaly_system = std::make_unique<CAnomalySystem>();
    map_settings = std::make_unique<MapSettings>();
    location_loader = std::make_unique<LocationLoader>();
    object_loader = std::make_unique<ObjectLoader>();
    resource_loader = std::make_unique<EngineResourceLoader>();
    keybinding = std::make_unique<CKeybindings>();
    audio = std::make_unique<CAudio>();
    shift_log = std::make_unique<ShiftLog>(update);
    shift_replay = std::make_unique<ShiftReplay>();
}

GameContext::~GameContext() = default;

void GameContext::_ready() { start(); }

void GameContext::start() {
    auto& os = program().os();
    if (program().options().seed)
        rng.set_seed(*program().options().seed);
    else
        rng.randomize();
    // build_overlay_layer() reads this flag, as does the default of the pause option, so it must
    // be set before either.
    ANDROID = os.has_feature("release_a");
    main_input = std::make_unique<CInput>();
    menu_focus = std::make_unique<MenuFocus>();
    build_overlay_layer();
    map_settings->setup();
    resource_loader->setup();
    build_turn_phone_layer();
    location_loader->setup();
    shift_replay->setup();
    // A game killed while it wrote a replay or a shift's record left a temporary file there.
    for (const char* folder : {ShiftReplay::FOLDER, shift_file::FOLDER}) GameSaver().clean_up_after_crashed_runs_in(folder);
    anomaly_system->setup();
    keybinding->setup();
    audio->setup();
    main_input->load_default_actions();
}

// `cursor` stays null on ANDROID, when is_html5_ready() holds or when the layout gives nothing;
// its users allow for that.
void GameContext::build_overlay_layer() {
    auto layer = std::make_unique<platform::CanvasLayer>("overlay");
    layer->layer = 5;
    auto fade = std::make_unique<platform::ColorRect>("fade_screen");
    fade->color = platform::Color(0, 0, 0, 1);
    fade->size = get_screen_size();
    fade->mouse_filter = platform::Control::MouseFilter::Ignore;
    fade->modulate.a = 0.0;
    _fade_screen = fade.get();
    layer->add_child(std::move(fade));
    auto* layer_raw = add(std::move(layer));

    if (ANDROID || ysdk_manager->is_html5_ready()) return;
    program().os().set_pointer_mode(platform::PointerMode::Hidden);
    if (auto c = program().instance_layout("engine/packed/cursor.layout")) {
        cursor = layer_raw->add_child(std::move(c));
        hide_cursor();
    }
}

// Over the fade and the cursor too: nothing of the game can be played under it. Its text
// needs the fonts, so it comes once they are loaded.
void GameContext::build_turn_phone_layer() {
    auto layer = std::make_unique<platform::CanvasLayer>("turn_phone");
    layer->layer = 6;
    layer->add_child(std::make_unique<TurnPhoneScreen>(get_screen_size()));
    add(std::move(layer));
}

// The fade moves before `update` goes out, so listeners of `update` read this frame's
// fade_alpha().
void GameContext::_process(double delta) {
    if (cursor) {
        if (auto* n2d = dynamic_cast<platform::Node2D*>(cursor)) {
            n2d->position = program().input().mouse_position();
            // A finger that has lifted leaves no crosshair where it was.
            n2d->modulate.a = program().input().pointer_present() ? 1.0 : 0.0;
        }
    }
    step_fade(delta);
    update.emit(delta);
}

// _fade_state is 0 at rest, 1 for a requested cover, 2 while it runs, -1 for a requested uncover,
// -2 while it runs. The tests fall through, so a request takes its first step in the same call. At
// 60 frames a second a step is 1.8 / 60 = 0.03: from clear, 33 steps reach 0.99 and the 34th
// completes the cover.
void GameContext::step_fade(double delta) {
    if (!_fade_screen) return;
    double& alpha = _fade_screen->modulate.a;
    if (_fade_state == -1) {
        alpha = 1.0;
        _fade_state = -2;
    }
    if (_fade_state == -2) {
        alpha -= FADE_RATE * delta;
        if (alpha <= 0.0) _fade_state = 0;
    }
    if (_fade_state == 1) _fade_state = 2;
    if (_fade_state == 2) {
        alpha += FADE_RATE * delta;
        if (alpha >= 1.0) {
            // Listeners see the state still at 2, so a fade they ask for is ignored.
            platform::trace::event("faded_in");
            faded_in.emit();
            _fade_state = 0;
        }
    }
    // The last step may overshoot, say to 1.02. After a cover the alpha rests at 1, keeping the
    // screen black until fade_out().
    alpha = std::clamp(alpha, 0.0, 1.0);
}

void GameContext::fade_out() {
    if (_fade_state != 0) return;
    _fade_state = -1;
    platform::trace::event("fade_out");
}

// The backdrop joins the parent ahead of the popup. inst_menu() gets a bare pointer to it, still
// valid afterwards because std::move passes on ownership, not the object. If no popup comes back,
// the backdrop is freed and the parent stays unchanged.
platform::Node* GameContext::new_menu(platform::Node* parent, const std::string& menu, int anim_index) {
    if (!parent) parent = current_scene();
    if (!parent) return nullptr;
    auto backdrop = std::make_unique<CMenuFade>();
    auto root = resource_loader->inst_menu(menu, anim_index, backdrop.get());
    if (!root) return nullptr;
    parent->add_child(std::move(backdrop));
    return parent->add_child(std::move(root));
}

CMenu* GameContext::find_menu_in_node(platform::Node* n) const {
    if (!n) return nullptr;
    for (const auto& c : n->children())
        if (auto* m = dynamic_cast<CMenu*>(c.get())) return m;
    return nullptr;
}

// Ignored while either fade runs or waits, so a request dropped during an uncover brings no
// faded_in to a caller waiting for it.
void GameContext::fade_in() {
    if (_fade_state != 0) return;
    // A screen that has asked to be switched is leaving: a new cover would fall on the
    // next screen and be taken there for that screen's own.
    if (program().tree().scene_change_pending()) return;
    _fade_state = 1;
    platform::trace::event("fade_in");
}

// c_menus_opened holds bare pointers, so it is emptied before the screen that may hold those
// popups goes. The lambda copies path because the tree calls it after this function has returned.
void GameContext::jump_to(const std::string& path) {
    c_menus_opened.clear();
    program().tree().change_scene([this, path] { return inst_scene(path); });
}

std::unique_ptr<platform::Node> GameContext::inst_scene(const std::string& path) {
    auto scene = program().instance_layout("src/scenes/" + path + ".layout");
    if (scene) scene->set_name(path);
    return scene;
}

void GameContext::restart() { jump_to("start"); }

platform::Node* GameContext::current_scene() const { return program().tree().current_scene(); }

void GameContext::quit() {
    if (program().os().quit_requested) return;
    program().os().quit_requested = true;
    platform::trace::event("quit");
}

std::unique_ptr<platform::Node> GameContext::get_packed(const std::string& name) {
    return resource_loader->get_packed(name);
}

CSoundPlayer& GameContext::soundplayer() { return *resource_loader->soundplayer; }

void GameContext::center_cursor() {
    if (ysdk_manager->is_html5_ready()) return;
    auto& os = program().os();
    os.set_pointer_mode(platform::PointerMode::Captured);
    os.set_pointer_mode(ANDROID ? platform::PointerMode::Visible : platform::PointerMode::Hidden);
}

// Casting a null cursor gives null, so this and hide_cursor() then do nothing.
void GameContext::show_cursor() {
    if (auto* ci = dynamic_cast<platform::CanvasItem*>(cursor)) ci->show();
}

void GameContext::hide_cursor() {
    if (auto* ci = dynamic_cast<platform::CanvasItem*>(cursor)) ci->hide();
}

// The gate is a flag, not a count: one enable_input() opens it however often it was closed.
// input_change fires only when the flag changes.
void GameContext::disable_input() {
    if (_input_disabled) return;
    _input_disabled = true;
    platform::trace::event("input_gate", {{"closed", true}});
    input_change.emit(true);
}

void GameContext::enable_input() {
    if (!_input_disabled) return;
    _input_disabled = false;
    platform::trace::event("input_gate", {{"closed", false}});
    input_change.emit(false);
}

platform::Vector2 GameContext::get_screen_size() const {
    const auto& p = program().os().project();
    return {static_cast<double>(p.window_width), static_cast<double>(p.window_height)};
}

double GameContext::get_time(double time) const {
    return time * program().os().project().forced_fps;
}

// The upper end can be drawn too, hence the -1: three elements ask for 0 to 2. An empty array has
// no such range.
platform::Variant GameContext::pick_random_from_array(const platform::Array& array, platform::Rng& from) {
    if (array.empty()) return platform::Variant();
    return array[static_cast<std::size_t>(from.randi_range(0, static_cast<std::int64_t>(array.size()) - 1))];
}

// Emits only after the text store has taken the new language.
void GameContext::set_language(const std::string& n) {
    if (n == TextParser().LANGUAGE) return;
    TextParser().set_language(n);
    language_changed.emit();
}

}  // namespace game
