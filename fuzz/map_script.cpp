// A generated map script (the input, as the text of a Lua file) loaded beside the scripts of
// a shipped map's running shift, as the map loader loads its scripts: its file, its start,
// its updates and its handlers (the rake is activated and spotted) run for a few frames
// under a budget of their own. Whatever it does, each frame returns, the script's memory
// stays under the map's cap, and a script that fails is dead.
#include <fstream>

#include "FuzzShift.hpp"
#include "game/anomaly/CAnomaly.hpp"
#include "game/scripting/MapScript.hpp"
#include "game/scripting/ScriptBudget.hpp"

namespace {

constexpr int FRAMES = 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Shift& s = fuzz::seeded_shift();
    game::GameContext& g = s.program.game();
    const std::string path = s.user.str() + "/fuzz.lua";
    std::ofstream(path, std::ios::binary) << fuzz::text_of(data, size);
    auto budget = std::make_shared<game::ScriptBudget>();
    auto script = game::MapScript::load(path, "russian_town", "fuzz", budget);
    script->start();
    if (auto* rake = dynamic_cast<game::CAnomaly*>(g.location_loader->get_object_in_objects_data("cam0/z_left"))) {
        g.anomaly_system->anomaly_cldwn = 0;
        rake->cooldown = 0;
        rake->try_to_active();
        if (s.on_desk()) s.screen().switch_camera(+1);
    }
    for (int i = 0; i < FRAMES; ++i) {
        s.program.frames();
        if (budget->memory_in_use() > game::ScriptBudget::MEMORY_CAP)
            fuzz::broken("the script holds more than the map's cap", fuzz::text_of(data, size));
    }
    script.reset();
    if (budget->memory_in_use() != 0) fuzz::broken("a closed script's memory was not given back");
    return 0;
}
