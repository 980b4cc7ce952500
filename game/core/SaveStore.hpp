#pragma once
// SaveStore (reached as GameSaver()): everything the game remembers between
// runs, in one config file "cgamedata3.cfg" in the user folder. Every change
// rewrites the whole file at once, atomically, so a crash leaves either the
// old or the new file. A file that exists but does not parse is kept aside as
// "cgamedata3.cfg.bad" (never deleted) and the store starts empty.

#include <string>

#include "platform/core/ConfigFile.hpp"

namespace game {

class SaveStore {
public:
    static constexpr const char* FILE_NAME = "cgamedata3.cfg";

    /// Loads the save file from `user_dir` and writes it back at once.
    explicit SaveStore(std::string user_dir);

    /// The stored value itself (dictionaries and arrays are shared), or def.
    platform::Variant get_value(const std::string& section, const std::string& key,
                                const platform::Variant& def = platform::Variant()) const;
    /// Sets the value and writes the whole file.
    void save_value(const std::string& section, const std::string& key, platform::Variant value);
    /// Writes the whole file (after a stored dictionary was changed in place).
    void save_all();

    const std::string& path() const { return path_; }
    const platform::ConfigFile& file() const { return cfg_; }

private:
    void keep_broken_file_aside();

    std::string path_;
    platform::ConfigFile cfg_;
};

}  // namespace game
