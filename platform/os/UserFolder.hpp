#pragma once
// UserFolder: where the player's own files live (the save, replays, shift
// records, a pad mapping file), and the one move of the folder that earlier
// builds used.
//
// Earlier builds asked SDL for the folder of "watchpost" by "watchpost", so
// the player's files sat in `~/.local/share/watchpost/watchpost/`. The folder
// is now `~/.local/share/watchpost/`: the old one lies inside it, and is moved
// up once, entry by entry, while both folders' locks are held:
//
//   const std::string dir = platform::user_folder::settle(
//       platform::user_folder::per_user("watchpost"), "watchpost",
//       {"cgamedata3.cfg.lock", "cgamedata3.cfg"});

#include <string>

namespace platform::user_folder {

/// The platform's per-user folder of the game `app` (created if needed), or "." when the
/// platform has none.
std::string per_user(const std::string& app);

struct MoveNames {
    std::string lock;  ///< the lock file a running game holds in its folder; never moved
    std::string last;  ///< the entry moved last (the save), so a move broken off keeps it
};

/// Moves the entries of `folder`/`earlier` into `folder` and gives the folder to use now.
/// An entry `folder` already has stays where it was (a newer save is never overwritten),
/// with a warning; a folder present in both is merged in the same way. When a game holds
/// either lock, nothing moves (the earlier folder is used while another game holds it).
/// When a move fails half way, the error is logged and the earlier folder, which still
/// holds `last`, is used; the next start tries again. An earlier folder left with nothing
/// but its lock file is removed.
std::string settle(const std::string& folder, const std::string& earlier, const MoveNames& names);

}  // namespace platform::user_folder
