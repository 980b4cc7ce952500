#include "game/shift/FinishedShift.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/shift/ShiftBests.hpp"
#include "game/shift/ShiftFile.hpp"
#include "game/shift/ShiftLog.hpp"

namespace game {

std::string code_of_shift(const ShiftRecord&) { return ""; }

bool file_finished_shift() {
    ShiftLog& log = *Game().shift_log;
    const ShiftRecord& record = log.record();
    if (!record.ended || log.filed()) return false;
    log.mark_filed();
    shift_file::write(record, code_of_shift(record), program().os().user_dir());
    return ShiftBests::enter(record);
}

}  // namespace game
