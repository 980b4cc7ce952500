#include "game/replay/ShiftReplay.hpp"

#include <algorithm>
#include <vector>

#include "game/anomaly/CAnomalySystem.hpp"
#include "game/audio/CAudio.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/screens/LoadingScreen.hpp"
#include "game/screens/ResultScreen.hpp"
#include "game/shift/CGameTimer.hpp"
#include "game/shift/MapSettings.hpp"
#include "game/shift/TheGame.hpp"
#include "game/core/PlayerOptions.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/TextStore.hpp"
#include "game/shift/FirstNight.hpp"
#include "game/input/CKeybindings.hpp"
#include "game/ui/CLabel.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/input/InputState.hpp"
#include "platform/os/FileSystem.hpp"

namespace game {

ShiftReplay::~ShiftReplay() {
    if (Program* p = Program::current()) p->input().on_event = nullptr;
    if (state_ != State::Recording || !loaded_) return;
    // The program ends mid-shift: what was played so far is still the last shift.
    stop_recording_at(ticks_seen_);
}

void ShiftReplay::setup() {
    auto& loader = *Game().location_loader;
    loader.shift_started.connect(life_, [this] { on_shift_started(); });
    loader.map_loaded.connect(life_, [this] { on_map_loaded(); });
    program().tree().scene_entered.connect(life_, [this](platform::Node* scene) { on_scene_entered(scene); });
    program().input().on_event = [this](const platform::InputEvent& e) { on_input(e); };
    Game().window_focus_in.connect(life_, [this] { add_line(next_tick(), std::to_string(next_tick()) + " focus_in", false); });
    Game().window_focus_out.connect(life_, [this] { add_line(next_tick(), std::to_string(next_tick()) + " focus_out", false); });
}

std::string ShiftReplay::last_replay_path() const { return program().os().user_path(LAST_REPLAY); }

bool ShiftReplay::last_recording(ReplayFile& out, std::string& error) const {
    if (recorded_.empty()) {
        error = "this game has recorded no shift";
        return false;
    }
    return ReplayFile::parse(recorded_, LAST_REPLAY, *Game().map_settings, Game().location_loader->get_maps(), out,
                             error);
}

std::uint64_t ShiftReplay::next_tick() const {
    const std::uint64_t next = program().tree().frame() + 1;
    return next > base_ ? next - base_ : 0;
}

void ShiftReplay::play(const ReplayFile& file) {
    file_ = file;
    take_save_for_replay();
    auto& os = program().os();
    tags_before_ = os.features();
    os.set_features(file.tags);
    auto& loader = *Game().location_loader;
    loader.set_next_shift(file.shift);
    key_map_ = rebound_keys(file.bindings);
    play_pending_ = true;
    platform::trace::event("replay_start", {{"map", file.shift.map},
                                            {"seed", static_cast<unsigned long>(file.shift.seed)},
                                            {"ticks", static_cast<unsigned long>(file.ticks)}});
    loader.start_game();
}

std::vector<std::pair<std::string, std::vector<std::string>>> ShiftReplay::bindings_now() {
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    const auto& kb = *Game().keybinding;
    for (const auto& action : kb.get_keybindings()) {
        std::vector<std::string> keys;
        for (const auto& key : kb.load_kb(action))
            if (platform::key_code_from_name(key.to_string()) != platform::KEY_NONE) keys.push_back(key.to_string());
        out.emplace_back(action, keys);
    }
    return out;
}

std::map<platform::KeyCode, platform::KeyCode> ShiftReplay::rebound_keys(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& recorded) {
    // A key the recorded player pressed for an action presses the key that action has now,
    // the first key for the first, and so on; keys of no action stay as they were.
    std::map<platform::KeyCode, platform::KeyCode> map;
    for (const auto& binding : bindings_now()) {
        const std::string& action = binding.first;
        const std::vector<std::string>& keys = binding.second;
        auto then = std::find_if(recorded.begin(), recorded.end(), [&](const auto& b) { return b.first == action; });
        if (then == recorded.end() || keys.empty()) continue;
        for (std::size_t i = 0; i < then->second.size(); ++i) {
            const platform::KeyCode was = platform::key_code_from_name(then->second[i]);
            const platform::KeyCode now = platform::key_code_from_name(keys[std::min(i, keys.size() - 1)]);
            if (was != now) map.emplace(was, now);
        }
    }
    if (!map.empty()) platform::log::info("keys were rebound since the replay was recorded: it presses the keys of now");
    return map;
}

void ShiftReplay::on_shift_started() {
    loaded_ = false;
    ticks_seen_ = 0;
    clock_ = "0:00";
    last_move_at_ = std::string::npos;
    watched_ = play_pending_;
    if (play_pending_) {
        play_pending_ = false;
        state_ = State::Playing;
        return;
    }
    state_ = State::Recording;
    file_ = ReplayFile();
    file_.shift = Game().location_loader->current_shift();
    file_.tags = program().os().features();
    file_.bindings = bindings_now();
    file_.first_night = FirstNight::armed();
    for (const char* option : ReplayFile::COURSE_OPTIONS) file_.options.emplace_back(option, PlayerOptions::get_bool(option));
}

void ShiftReplay::take_save_for_replay() {
    // The replay's first night and options are in force while it plays, and whatever its
    // clicks change is forgotten after: the player's save is never written by a replay.
    GameSaver().begin_scratch();
    language_before_ = TextParser().LANGUAGE;
    GameSaver().save_value(FirstNight::SECTION, FirstNight::FLAG, file_.first_night);
    for (const auto& [option, value] : file_.options) PlayerOptions::set(option, value);
}

void ShiftReplay::give_save_back() {
    GameSaver().end_scratch();
    program().os().set_features(tags_before_);
    // What the replay's clicks changed live goes back with the values: the volumes, and the
    // language its restart put in use.
    Game().audio->apply_stored_volumes();
    if (TextParser().LANGUAGE != language_before_) {
        TextParser().LANGUAGE = language_before_;
        Game().language_changed.emit();
    }
}

void ShiftReplay::on_map_loaded() {
    if (state_ == State::Idle) return;
    // Tick 0 is the step in which the map is ready: how long its files took to arrive (a
    // web page fetches them) is no part of the shift.
    loaded_ = true;
    base_ = program().stepping() ? program().tree().frame() : program().tree().frame() + 1;
    if (state_ == State::Playing) {
        if (program().stepping()) feed(0);
        return;
    }
    // What the player holds as the desk comes: the replay starts from the same hands.
    file_.input.clear();
    last_move_at_ = std::string::npos;
    const auto& input = program().input();
    add_line(0, platform::InputScript::line(0, {platform::InputEvent::Kind::MouseMove, 0, input.mouse_position()}), true);
    std::vector<std::string> held;
    for (platform::KeyCode k : input.held_keys())
        if (auto line = platform::InputScript::line(0, {platform::InputEvent::Kind::KeyDown, k}); !line.empty())
            held.push_back(line);
    std::sort(held.begin(), held.end());
    for (const auto& line : held) add_line(0, line, false);
    for (int b = 0; b < 3; ++b)
        if (input.is_mouse_held(b) && !(b == 0 && input.finger_holds_pointer()))
            add_line(0, platform::InputScript::line(0, {platform::InputEvent::Kind::MouseDown, b}), false);
    // A finger down holds button 0 itself.
    for (const auto& [finger, at] : input.fingers())
        add_line(0, platform::InputScript::line(0, {platform::InputEvent::Kind::TouchDown, finger, at}), false);
}

void ShiftReplay::on_input(const platform::InputEvent& e) {
    if (state_ != State::Recording) return;
    const std::uint64_t tick = next_tick();
    add_line(tick, platform::InputScript::line(tick, e), e.kind == platform::InputEvent::Kind::MouseMove);
}

void ShiftReplay::add_line(std::uint64_t tick, const std::string& line, bool is_move) {
    // Input while the map loads is no part of the shift: the hands at its end are.
    if (state_ != State::Recording || !loaded_ || line.empty()) return;
    // The game reads the pointer only at ticks: of several moves between two, the last is all.
    if (is_move && last_move_at_ != std::string::npos && last_move_tick_ == tick) {
        file_.input.resize(last_move_at_);
    } else if (!is_move) {
        last_move_at_ = std::string::npos;
    }
    if (is_move) {
        last_move_at_ = file_.input.size();
        last_move_tick_ = tick;
    }
    file_.input += line + "\n";
}

void ShiftReplay::before_tick() {
    if (state_ == State::Idle || !loaded_) return;
    const std::uint64_t tick = next_tick();
    // The recording stops here though the shift goes on: the player takes the desk.
    if (state_ == State::Playing && tick >= file_.ticks) end_playback(outcome_now("unfinished"), tick);
    if (state_ == State::Recording && tick >= ReplayFile::MAX_TICKS) stop_recording_at(tick);
    ticks_seen_ = tick + 1;
    if (const TheGame* desk = Game().anomaly_system->game(); desk && desk->clock())
        clock_ = desk->clock()->get_time_string();
    if (state_ == State::Playing) feed(tick);
}

void ShiftReplay::feed(std::uint64_t tick) {
    platform::InputScript::Hooks hooks;
    hooks.on_focus = [](bool focused) { program().window_focus_changed(focused); };
    hooks.on_quit = [] { Game().quit(); };
    hooks.on_missed = [](const std::string& target) { platform::trace::event("input_missed", {{"target", target}}); };
    if (!key_map_.empty())
        hooks.map_key = [this](platform::KeyCode k) {
            auto it = key_map_.find(k);
            return it == key_map_.end() ? k : it->second;
        };
    file_.script.apply(tick, program().input(), hooks);
}

ShiftOutcome ShiftReplay::outcome_now(const std::string& end) const {
    ShiftOutcome o;
    o.end = end;
    const auto& storage = Game().storage;
    o.time = (end == "won" || end == "lost") ? storage.get("survive_time").to_string("0:00") : clock_;
    o.fixed = Game().anomaly_system->fixed_anomalies;
    o.appeared = Game().anomaly_system->anomaly_count_final;
    return o;
}

void ShiftReplay::on_scene_entered(platform::Node* scene) {
    if (state_ == State::Idle) return;
    if (dynamic_cast<TheGame*>(scene) && state_ == State::Playing) mark_desk(scene);
    if (dynamic_cast<LoadingScreen*>(scene) || dynamic_cast<TheGame*>(scene)) return;
    if (!loaded_) {
        // The map never loaded (a web page's download failed): there is no shift to keep.
        if (state_ == State::Playing) end_playback(outcome_now("left"), 0);
        state_ = State::Idle;
        return;
    }
    // The scene is switched at the end of a step: the shift lasted up to and with it.
    const std::uint64_t ticks = next_tick();
    std::string end = "left";
    if (dynamic_cast<ResultScreen*>(scene)) end = Game().storage.get("win_game").to_bool() ? "won" : "lost";
    const ShiftOutcome outcome = outcome_now(end);
    if (state_ == State::Playing) {
        end_playback(outcome, ticks);
        return;
    }
    file_.ticks = ticks;
    file_.outcome = outcome;
    write_recording();
    state_ = State::Idle;
}

void ShiftReplay::stop_watching() {
    if (state_ != State::Playing) return;
    state_ = State::Idle;
    give_save_back();
    platform::trace::event("replay_end", {{"stopped", true}, {"ticks", static_cast<unsigned long>(next_tick())}});
    Game().location_loader->stop_game();
    finished.emit();
}

void ShiftReplay::mark_desk(platform::Node* desk) {
    auto mark = std::make_unique<CLabel>("replay_mark");
    mark->position = {0, 120};
    mark->size = {Game().get_screen_size().x, 60};
    mark->horizontal_alignment = platform::Label::HAlign::Center;
    mark->vertical_alignment = platform::Label::VAlign::Center;
    mark->font_color = platform::Color(1.0, 0.55, 0.4, 1.0);
    mark->font_size = 40;
    mark->set_text(TextParser().get_text("replay_watching"));
    mark->mouse_filter = platform::Control::MouseFilter::Ignore;
    desk->add_child(std::move(mark));
}

void ShiftReplay::end_playback(const ShiftOutcome& played, std::uint64_t ticks) {
    state_ = State::Idle;
    give_save_back();
    const bool same = played == file_.outcome && ticks == file_.ticks;
    platform::trace::event("replay_end", {{"same", same}, {"result", played.text()},
                                          {"ticks", static_cast<unsigned long>(ticks)}});
    if (!same)
        platform::log::error("the replay went another way: recorded \"" + file_.outcome.text() + "\" after " +
                             std::to_string(file_.ticks) + " ticks, played \"" + played.text() + "\" after " +
                             std::to_string(ticks));
    finished.emit();
}

void ShiftReplay::stop_recording_at(std::uint64_t ticks) {
    file_.ticks = ticks;
    file_.outcome = outcome_now("unfinished");
    write_recording();
    state_ = State::Idle;
}

void ShiftReplay::write_recording() {
    recorded_ = file_.text(*Game().map_settings);
    // The game that holds the user folder keeps its replay there; a second one keeps its own
    // in memory only, for its result screen.
    if (!GameSaver().saving()) return;
    const std::string path = last_replay_path();
    const auto folder = path.substr(0, path.find_last_of('/'));
    if (!platform::fs::make_dirs(folder) ||
        !platform::fs::write_file_atomic(path, recorded_))
        platform::log::error("the shift's replay could not be written to " + path);
}

}  // namespace game
