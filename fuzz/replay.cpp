// A replay file on any text: reading never faults, and a replay that reads writes back a
// text that reads as the same replay.
#include "FuzzCheck.hpp"
#include "game/replay/ReplayFile.hpp"
#include "game/shift/MapSettings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const game::MapSettings settings;
    static const std::vector<std::string> installed = {"russian_town", "cottage_in_hills"};
    game::ReplayFile replay;
    std::string error;
    if (!game::ReplayFile::parse(fuzz::text_of(data, size), "replay", settings, installed, replay, error)) return 0;
    const std::string written = replay.text(settings);
    game::ReplayFile again;
    if (!game::ReplayFile::parse(written, "replay", settings, installed, again, error))
        fuzz::broken("a replay written from one that reads reads back: " + error, written);
    if (again.text(settings) != written) fuzz::broken("a replay reads back as written", written);
    return 0;
}
