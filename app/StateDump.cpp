/*
 * Gathers the state of the running game into one dictionary and turns it into JSON text.
 * state_dump_json reads the program, its scene tree, the game context and the audio, and
 * add_shift_state contributes the anomaly counters and, with a game screen up, the shift. The data
 * comes through global accessors, so a dump has to be taken while the program and the game still
 * exist.
 */
#include "app/StateDump.hpp"

#include "game/anomaly/CAnomaly.hpp"
#include "game/anomaly/CAnomalySystem.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/shift/CGameTimer.hpp"
#include "game/shift/TheGame.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CMenu.hpp"
#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/TextStore.hpp"
#include "platform/core/Json.hpp"
#include "platform/os/FileSystem.hpp"

namespace app {
namespace {

// The anomaly system's counters always; the shift's state while a game screen exists.
void add_shift_state(platform::Dictionary& d) {
    auto& system = *game::Game().anomaly_system;
    platform::Dictionary counters{{"anomaly_count", system.anomaly_count},
                                  {"anomaly_count_final", system.anomaly_count_final},
                                  {"fixed_anomalies", system.fixed_anomalies},
                                  {"anomaly_cldwn", system.anomaly_cldwn}};
    platform::Array active;
    for (game::CAnomaly* a : system.get_active_anomalies())
        active.push_back(platform::Dictionary{{"key", a->name()}, {"state", a->current_state}, {"camera", a->camera_id},
                                              {"texture", a->current_texture}});
    counters.set("active", active);
    const auto& m = *system.MALFUNCTION;
    counters.set("malfunction", platform::Dictionary{{"active", m.active}, {"camera", m.malfunction_camera_id},
                                                     {"cooldown", m.cooldown}});
    // counters goes into d only once it is complete, so the dump does not depend on whether set
    // copies its value or shares it.
    d.set("anomaly_system", counters);
    game::TheGame* screen = system.game();
    // Without a game screen the "shift" key is left out altogether, so a reader has to test for
    // the key.
    if (!screen) return;
    // The clock can be missing while the screen exists; its time is then given as 0:00.
    d.set("shift", platform::Dictionary{
        {"selected_camera", screen->selected_camera},
        {"camera_count", screen->camera_count},
        {"LIFE_TIME", screen->LIFE_TIME},
        {"LIFE_TIME_MAX", screen->LIFE_TIME_MAX},
        {"clock", screen->clock() ? screen->clock()->get_time_string() : "0:00"},
        {"REPORT_IS_PENDING", screen->REPORT_IS_PENDING},
        {"map", game::Game().location_loader->current_location}});
}

}  // namespace

std::string state_dump_json() {
    using platform::Array;
    using platform::Dictionary;
    using platform::Variant;
    auto& prog = game::program();
    auto& g = game::Game();
    Dictionary d;
    d.set("frame", static_cast<long long>(prog.tree().frame()));
    platform::Node* scene = prog.tree().current_scene();
    // The key is kept without a current scene and then holds an empty value.
    d.set("screen", scene ? Variant(scene->name()) : Variant());
    d.set("storage", g.storage);
    Array popups;
    for (game::CMenu* m : g.c_menus_opened) popups.push_back(m->menu_name());
    d.set("popups", popups);
    d.set("fade_state", g._fade_state);
    d.set("fade_alpha", g.fade_alpha());
    d.set("input_disabled", g._input_disabled);
    Array pointed;
    // Group members need not be a CButton; the cast drops those that are not.
    for (platform::Node* n : prog.tree().get_nodes_in_group("_button"))
        if (auto* b = dynamic_cast<game::CButton*>(n); b && b->pointed) pointed.push_back(b->name());
    d.set("pointed_buttons", pointed);
    d.set("language", game::TextParser().LANGUAGE);
    // Written as text to keep each digit: a JSON reader that stores numbers as doubles would turn
    // 9007199254740993 into 9007199254740992.
    d.set("seed", std::to_string(g.rng.seed()));
    Array tags;
    for (const std::string& tag : prog.os().features()) tags.push_back(tag);
    d.set("tags", tags);
    d.set("data_root", prog.os().data_root());
    d.set("user_dir", prog.os().user_dir());
    add_shift_state(d);
    platform::Array sounds;
    for (const auto& ps : prog.audio().playing())
        sounds.push_back(platform::Dictionary{{"sound", ps.sound}, {"bus", ps.bus}, {"position", ps.position},
                                              {"gain_db", ps.gain_db}});
    d.set("sounds", sounds);
    return platform::json::write(d) + "\n";
}

bool write_state_dump(const std::string& path) {
    // The JSON is complete before the file call starts.
    return platform::fs::write_file_atomic(path, state_dump_json());
}

}  // namespace app
