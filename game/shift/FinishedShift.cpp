#include "game/shift/FinishedShift.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "game/replay/ShiftReplay.hpp"
#include "game/shift/ShiftBests.hpp"
#include "game/shift/ShiftFile.hpp"
#include "game/shift/ShiftLog.hpp"

namespace game {

bool file_finished_shift() {
    ShiftLog& log = *Game().shift_log;
    const ShiftRecord& record = log.record();
    // A watched replay is a shift already filed when it was played; a win by the test key
    // is no shift the player played.
    if (!record.ended || log.filed() || Game().shift_replay->last_shift_watched() ||
        record.cause == ShiftRecord::BY_KEY)
        return false;
    log.mark_filed();
    // A second game on the user folder files nothing: the folder is the other game's.
    if (GameSaver().saving()) shift_file::write(record, program().os().user_dir());
    return ShiftBests::enter(record);
}

}  // namespace game
