/*
 * Finds the player's folder and moves an earlier nested folder's files up into it. settle takes
 * the lock of the new folder, then that of the old one, and only then lets move_entries rename
 * entry by entry. The outcome decides which folder the game uses and whether the old one is
 * cleared away. Nothing already in the new folder is replaced.
 */
#include "platform/os/UserFolder.hpp"

#include <SDL2/SDL.h>

#include <vector>

#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"

namespace platform::user_folder {
namespace {

// SomeKept means that the old folder still holds something but the new one can be used; Failed
// means that the old folder stays in use.
enum class Moved { All, SomeKept, Failed };

// Moves every entry of `from` into `to` that `to` lacks, `last` after all the others; an
// entry in both stays in `from`, a folder in both is merged the same way.
Moved move_entries(const std::string& from, const std::string& to, const MoveNames& names) {
    std::vector<fs::DirEntry> entries;
    const fs::DirEntry* last = nullptr;
    for (const fs::DirEntry& e : fs::list_dir(from))
        if (e.name != names.lock) entries.push_back(e);
    // Pointers into entries are taken only now that the vector is complete, since growing it could
    // move its elements.
    for (const fs::DirEntry& e : entries)
        if (e.name == names.last) last = &e;
    std::vector<const fs::DirEntry*> order;
    for (const fs::DirEntry& e : entries)
        if (&e != last) order.push_back(&e);
    if (last) order.push_back(last);

    Moved result = Moved::All;
    for (const fs::DirEntry* e : order) {
        const std::string source = fs::join(from, e->name), target = fs::join(to, e->name);
        if (e->kind == fs::EntryKind::Folder && fs::kind_below(to, e->name) == fs::EntryKind::Folder) {
            // Names inside a subfolder have no special part, so none is given as lock or last.
            const Moved inner = move_entries(source, target, {});
            if (inner == Moved::Failed) return Moved::Failed;
            if (inner == Moved::SomeKept || !fs::remove_empty_dir(source)) result = Moved::SomeKept;
        } else if (fs::kind_below(to, e->name) != fs::EntryKind::Missing) {
            log::warning("user folder: " + target + " is there already and is kept; the earlier " + source +
                         " stays where it is");
            result = Moved::SomeKept;
        } else if (!fs::rename(source, target)) {
            log::error("user folder: " + source + " could not be moved to " + target +
                       "; the earlier folder is used until a later start moves it");
            // Stops at the first failed rename. Since `last` comes at the end of the order, it is
            // still in `from`, though entries before it may have moved already.
            return Moved::Failed;
        }
    }
    return result;
}

}  // namespace

std::string per_user(const std::string& app) {
    char* p = SDL_GetPrefPath("", app.c_str());
    if (!p) return ".";
    std::string dir(p);
    SDL_free(p);
    return dir;
}

std::string settle(const std::string& folder, const std::string& earlier, const MoveNames& names) {
    const std::string old_dir = fs::join(folder, earlier);
    if (fs::kind_below(folder, earlier) != fs::EntryKind::Folder) return folder;
    const std::string old_lock_path = fs::join(old_dir, names.lock);
    const auto entries = fs::list_dir(old_dir);
    // True when a former move got as far as emptying the folder; then only the tidying up is left
    // to do.
    const bool only_lock = entries.empty() || (entries.size() == 1 && entries[0].name == names.lock);
    using State = fs::FileLock::State;
    {
        // The new folder's lock first: a game that has it is using the new folder already.
        const fs::FileLock lock(fs::join(folder, names.lock));
        if (lock.state() == State::HeldByAnother) return folder;
        const fs::FileLock old_lock(old_lock_path);
        if (old_lock.state() == State::HeldByAnother) {
            log::warning("user folder: an earlier game is running on " + old_dir +
                         "; its files move to " + folder + " at a later start");
            return old_dir;
        }
        if (!only_lock) {
            const Moved moved = move_entries(old_dir, folder, names);
            if (moved == Moved::Failed) return old_dir;
            log::info("user folder: the files of " + old_dir + " are now in " + folder);
            // Entries that stayed behind keep the old folder, and its lock file, in place.
            if (moved == Moved::SomeKept) return folder;
        }
        // Holding its lock, no other game uses the emptied folder.
        fs::remove_file(old_lock_path);
    }
    // Done after the block, when both locks have been let go. A folder that is not empty is left
    // alone.
    fs::remove_empty_dir(old_dir);
    return folder;
}

}  // namespace platform::user_folder
