#include "game/core/SaveStore.hpp"

#include <atomic>

#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"

namespace game {

namespace fs = platform::fs;

namespace {
// The folder must exist before its lock file can.
std::string lock_file_in(const std::string& user_dir) {
    fs::make_dirs(user_dir);
    return fs::join(user_dir, SaveStore::LOCK_NAME);
}

std::uint64_t next_revision() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}
}  // namespace

SaveStore::SaveStore(std::string user_dir)
    : user_dir_(user_dir),
      path_(fs::join(user_dir_, FILE_NAME)),
      lock_(lock_file_in(user_dir_)),
      revision_(next_revision()) {
    using State = fs::FileLock::State;
    if (lock_.state() == State::HeldByAnother)
        platform::log::warning("another game is running with the user folder " + user_dir +
                               ": this one keeps its changes until it ends but saves nothing");
    else if (lock_.state() == State::Unavailable)
        platform::log::warning("the save file cannot be locked; another game on " + user_dir +
                               " would not be noticed");
    else
        clean_up_after_crashed_runs();
    if (fs::exists(path_)) {
        platform::ConfigError err;
        std::string text;
        std::vector<platform::ConfigError> bad_values;
        if (!cfg_.load(path_, &err, &text, &bad_values)) {
            platform::log::error("save file does not load, starting with defaults: " + err.to_string());
            // The other game owns the file and replaces it with its next save.
            if (saving()) {
                const std::string aside = keep_file_aside();
                platform::log::error(aside.empty() ? "could not keep the broken save file aside: " + path_
                                                   : "broken save file kept as " + aside);
            }
        } else if (!bad_values.empty()) {
            // A bad value costs that value alone: the rest of the save stays the player's.
            for (const auto& bad : bad_values)
                platform::log::warning("save file value left at its default: " + bad.to_string());
            if (saving()) {
                const std::string aside = keep_file_aside();
                if (!aside.empty()) platform::log::info("the save file as it was is kept as " + aside);
            }
        } else if (text == cfg_.to_text()) {
            // Written by a game before: writing it back would put the very same bytes there.
            written_ = std::move(text);
        }
    }
    save_all();
}

void SaveStore::clean_up_after_crashed_runs() {
    // Holding the lock, no other game is writing here: every temporary file is a leftover.
    if (int removed = fs::remove_stale_temporaries(path_))
        platform::log::info("removed " + std::to_string(removed) + " temporary save file(s) of an earlier run");
}

void SaveStore::clean_up_after_crashed_runs_in(const std::string& folder) const {
    if (lock_.state() != fs::FileLock::State::Held) return;
    const std::string path = fs::join(user_dir_, folder);
    if (int removed = fs::remove_stale_temporaries_in(path))
        platform::log::info("removed " + std::to_string(removed) + " temporary file(s) of an earlier run in " + path);
}

std::string SaveStore::keep_file_aside() {
    // The player's old file may still be mendable by hand: never overwrite it.
    std::string aside = path_ + ".bad";
    for (int n = 2; fs::exists(aside); ++n) aside = path_ + ".bad." + std::to_string(n);
    return fs::rename(path_, aside) ? aside : "";
}

platform::Variant SaveStore::get_value(const std::string& section, const std::string& key,
                                       const platform::Variant& def) const {
    return cfg_.get_value(section, key, def);
}

void SaveStore::save_value(const std::string& section, const std::string& key, platform::Variant value) {
    cfg_.set_value(section, key, std::move(value));
    revision_ = next_revision();
    save_all();
}

void SaveStore::begin_scratch() {
    if (!scratch_) scratch_ = cfg_.to_text();
}

void SaveStore::end_scratch() {
    if (!scratch_) return;
    cfg_.parse(*scratch_, path_);
    scratch_.reset();
    revision_ = next_revision();
}

void SaveStore::save_all() {
    if (!saving() || scratch_) return;
    // Rewriting what the file already holds would only wait for the disk (start-up asks
    // for several such saves): the file is written when its text changes.
    std::string text = cfg_.to_text();
    if (text != written_) {
        if (!platform::fs::write_file_atomic(path_, text)) {
            platform::log::error("could not write the save file " + path_);
            return;
        }
        written_ = std::move(text);
    }
    platform::trace::event("save");
}

}  // namespace game
