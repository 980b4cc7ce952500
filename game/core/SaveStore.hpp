#pragma once
// SaveStore (reached as GameSaver()): everything the game remembers between
// runs, in one config file "cgamedata3.cfg" in the user folder. Every change
// rewrites the whole file at once, atomically, so a crash leaves either the
// old or the new file; a save that would write the text the file already
// holds (as the store last wrote or read it) writes nothing. A file that
// exists but does not parse is kept aside as "cgamedata3.cfg.bad" (never
// deleted) and the store starts empty.
//
// One game at a time saves into a user folder: the store holds the lock file
// "cgamedata3.cfg.lock" for its whole life. A second game started on the same
// folder (in a web page: a second tab of the page) finds it held, says so once,
// and keeps its changes in memory only.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/ConfigFile.hpp"
#include "platform/os/FileSystem.hpp"

namespace game {

class SaveStore {
public:
    static constexpr const char* FILE_NAME = "cgamedata3.cfg";
    static constexpr const char* LOCK_NAME = "cgamedata3.cfg.lock";

    /// Loads the save file from `user_dir` and writes it back at once (unless it holds that text).
    explicit SaveStore(std::string user_dir);

    /// The stored value itself (dictionaries and arrays are shared), or def.
    platform::Variant get_value(const std::string& section, const std::string& key,
                                const platform::Variant& def = platform::Variant()) const;
    /// Sets the value and writes the whole file.
    void save_value(const std::string& section, const std::string& key, platform::Variant value);
    /// Writes the whole file (after a stored dictionary was changed in place), unless it
    /// already holds that text.
    void save_all();
    /// False when another game holds the user folder: nothing is written then.
    bool saving() const { return lock_.state() != platform::fs::FileLock::State::HeldByAnother; }
    /// Removes what a game killed while writing left in `folder` of the user folder (its
    /// temporary files), when this game holds the user folder: no one else writes there then.
    void clean_up_after_crashed_runs_in(const std::string& folder) const;

    /// While a replay plays, what its input changes (an option, a volume, the first night's
    /// flag) is the replay's, not the player's: from begin_scratch() on, changes hold in
    /// memory and nothing is written; end_scratch() puts every value back as it was.
    void begin_scratch();
    void end_scratch();
    bool in_scratch() const { return scratch_.has_value(); }

    /// Changes whenever a value is set; no two stores of the process share one, so an answer
    /// read from a store holds while the store's revision is the same.
    std::uint64_t revision() const { return revision_; }

    const std::string& path() const { return path_; }
    const platform::ConfigFile& file() const { return cfg_; }

private:
    /// Moves the file as read to a name of its own, never overwriting one; "" when it cannot.
    std::string keep_file_aside();
    void clean_up_after_crashed_runs();

    std::string user_dir_;
    std::string path_;
    platform::fs::FileLock lock_;
    platform::ConfigFile cfg_;
    std::optional<std::string> written_;  // the text the file holds, as this store last wrote or read it
    std::optional<std::string> scratch_;  // the values as they were when the scratch began
    std::uint64_t revision_;
};

}  // namespace game
