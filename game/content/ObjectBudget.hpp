#pragma once
// ObjectBudget: the bytes that the object files of one map may take, each and
// together. An object file is kept parsed for the whole shift and copied into
// its object, so a few megabytes of crafted file (which compress to kilobytes)
// would take gigabytes: a file past its cap is not read, and one that would
// take the map past its budget is left out before it is parsed, in listing order.

#include <cstddef>
#include <string>

namespace game {

class ObjectBudget {
public:
    /// 64 KiB a file: 150 times the largest shipped object file (433 bytes).
    static constexpr std::size_t FILE_BYTES = std::size_t(64) << 10;
    /// 1 MiB for a map's object files together: 75 times the larger shipped map's (14 KB).
    static constexpr std::size_t MAP_BYTES = std::size_t(1) << 20;

    /// Counts the file in when it fits what is left; false, counting nothing, when it does not.
    bool take(std::size_t bytes) {
        if (bytes > MAP_BYTES - used_) return false;
        used_ += bytes;
        return true;
    }
    void clear() { used_ = 0; }

    /// Why a file that take() refused is left out, for its one error.
    static std::string refusal() {
        return "left out, it would take the map's object files past their budget of " +
               std::to_string(MAP_BYTES >> 20) + " MiB";
    }

private:
    std::size_t used_ = 0;
};

}  // namespace game
