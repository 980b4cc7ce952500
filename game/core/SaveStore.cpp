#include "game/core/SaveStore.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/os/FileSystem.hpp"

namespace game {

namespace fs = platform::fs;

SaveStore::SaveStore(std::string user_dir) : path_(fs::join(user_dir, FILE_NAME)) {
    fs::make_dirs(user_dir);
    if (fs::exists(path_)) {
        platform::ConfigError err;
        if (!cfg_.load(path_, &err)) {
            platform::log::error("save file does not load, starting with defaults: " + err.to_string());
            keep_broken_file_aside();
        }
    }
    save_all();
}

void SaveStore::keep_broken_file_aside() {
    // The player's old file may still be mendable by hand: never overwrite it.
    std::string aside = path_ + ".bad";
    for (int n = 2; fs::exists(aside); ++n) aside = path_ + ".bad." + std::to_string(n);
    if (fs::rename(path_, aside))
        platform::log::error("broken save file kept as " + aside);
    else
        platform::log::error("could not keep the broken save file aside: " + path_);
}

platform::Variant SaveStore::get_value(const std::string& section, const std::string& key,
                                       const platform::Variant& def) const {
    return cfg_.get_value(section, key, def);
}

void SaveStore::save_value(const std::string& section, const std::string& key, platform::Variant value) {
    cfg_.set_value(section, key, std::move(value));
    save_all();
}

void SaveStore::save_all() {
    if (!cfg_.save(path_)) {
        platform::log::error("could not write the save file " + path_);
        return;
    }
    platform::trace::event("save");
}

}  // namespace game
