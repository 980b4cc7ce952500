#include "app/StateDump.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/TextStore.hpp"
#include "platform/core/Json.hpp"
#include "platform/os/FileSystem.hpp"

namespace app {

std::string state_dump_json() {
    using platform::Array;
    using platform::Dictionary;
    using platform::Variant;
    auto& prog = game::program();
    auto& g = game::Game();
    Dictionary d;
    d.set("frame", static_cast<long long>(prog.tree().frame()));
    platform::Node* scene = prog.tree().current_scene();
    d.set("screen", scene ? Variant(scene->name()) : Variant());
    d.set("storage", g.storage);
    Array popups;
    for (platform::Node* m : g.c_menus_opened) popups.push_back(m->name());
    d.set("popups", popups);
    d.set("fade_state", g._fade_state);
    d.set("fade_alpha", g.fade_alpha());
    d.set("input_disabled", g._input_disabled);
    d.set("language", game::TextParser().LANGUAGE);
    d.set("seed", static_cast<long long>(g.rng.seed()));
    return platform::json::write(d) + "\n";
}

bool write_state_dump(const std::string& path) {
    return platform::fs::write_file_atomic(path, state_dump_json());
}

}  // namespace app
