#pragma once
// EngineResourceLoader: the catalogue of the game's fixed resources — popup
// layouts, packed layouts, fonts and interface sounds, loaded once at start —
// and the folder listing through which the map loader finds a map's files.
//
// Listing rule: a name matches an extension when it ends with it, or with the
// compiled-script extension ".luac" (always), or — in "releasef" builds — with
// the side-car extension ".import" (a packaged build keeps "a.png.import" in
// place of "a.png").

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Node.hpp"

namespace platform {
class Font;
}

namespace game {

class CMenuFade;
class CSoundPlayer;

class EngineResourceLoader {
public:
    static constexpr const char* path_packed_menus = "src/packed_menus/";
    static constexpr const char* path_packed = "src/packed/";
    static constexpr const char* path_fonts = "src/fonts/";
    static constexpr const char* path_sounds = "src/sounds/";
    static constexpr const char* COMPILED_SCRIPT_EXT = ".luac";
    static constexpr const char* SIDECAR_EXT = ".import";

    EngineResourceLoader();
    ~EngineResourceLoader();

    /// Catalogues every popup layout, packed layout, font and interface sound.
    void setup();

    /// Names of the entries of a folder below the data root (listing order, hidden entries
    /// skipped); with hide_ext each name is cut before its first ".".
    std::vector<std::string> files_in_folder(const std::string& path, bool hide_ext = false) const;
    /// Resource keys of every matching file under path, at any depth, relative to erase_path.
    /// Symbolic links and special files are skipped, each with one warning (map_folder::may_take).
    std::vector<std::string> all_files_in_folder(const std::string& path, const std::string& erase_path,
                                                 const std::string& ext) const;
    bool string_ends_with_extension(const std::string& string, const std::string& ext) const;

    std::shared_ptr<platform::Font> get_font(const std::string& name) const;
    /// A new, independent instance of a catalogued packed layout, or nullptr.
    std::unique_ptr<platform::Node> inst_packed(const std::string& name) const;
    /// A new, hidden instance of a catalogued popup layout with its controller as last child
    /// (backdrop `fade`), or nullptr.
    std::unique_ptr<platform::Node> inst_menu(const std::string& name, int anim_index, CMenuFade* fade) const;
    std::unique_ptr<platform::Node> get_packed(const std::string& name) { return inst_packed(name); }

    void load_menu(const std::string& name);
    void load_packed(const std::string& name);
    void load_font(const std::string& name);

    /// Path (below the data root) of each catalogued layout, by name.
    std::map<std::string, std::string> loaded_menus;
    std::map<std::string, std::string> loaded_packets;
    std::map<std::string, std::shared_ptr<platform::Font>> loaded_fonts;
    std::unique_ptr<CSoundPlayer> soundplayer;

private:
    /// Appends the keys of path's matching entries, each after key_prefix, depth first.
    void list_into(const std::string& path, const std::string& key_prefix, const std::string& ext,
                   std::vector<std::string>& out) const;
};

}  // namespace game
