/*
 * Fills name-to-resource catalogues from four fixed folders, then serves fonts and fresh layout
 * instances out of them. setup has to run before the lookups, since a name that was not catalogued
 * yields nullptr and a logged error. Layouts are kept as paths and preloaded, and each request
 * builds a new node tree from the path. The recursive listing is separate from the catalogues: it
 * walks the folder it is given and returns keys without touching any stored state.
 */
#include "game/content/EngineResourceLoader.hpp"

#include "game/audio/CSoundPlayer.hpp"
#include "game/content/MapFolder.hpp"
#include "game/core/Program.hpp"
#include "game/ui/CMenu.hpp"
#include "platform/scene/Node2D.hpp"
#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"
#include "platform/resources/Font.hpp"
#include "platform/resources/ResourceCache.hpp"

namespace game {
namespace {

// An empty suffix matches nothing; without that test an empty extension would match every name.
bool ends_with(const std::string& s, const std::string& suffix) {
    return !suffix.empty() && s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Cuts at the first dot, not the last, so "a.png" and "a.png.import" both give the key "a". A name
// without a dot stays whole, as find then returns npos.
std::string cut_at_first_dot(const std::string& name) { return name.substr(0, name.find('.')); }

// The folders of a key: where path lies below erase_path, joined by "/" and ending in one,
// whether either was given with a trailing slash or not ("" for erase_path itself).
std::string key_folder(const std::string& path, const std::string& erase_path) {
    // Only lengths are compared, so path must begin with erase_path. With "src/maps/a/textures"
    // erased, "src/maps/a/textures/cam0/" leaves "/cam0/", which is trimmed to "cam0" and returned
    // as "cam0/".
    std::string rest = path.size() > erase_path.size() ? path.substr(erase_path.size()) : "";
    const auto first = rest.find_first_not_of('/');
    if (first == std::string::npos) return "";
    rest = rest.substr(first, rest.find_last_not_of('/') - first + 1);
    return rest + "/";
}

}  // namespace

EngineResourceLoader::EngineResourceLoader() : soundplayer(std::make_unique<CSoundPlayer>()) {}
// Defined here, where CSoundPlayer is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
EngineResourceLoader::~EngineResourceLoader() = default;

void EngineResourceLoader::setup() {
    // Names arrive without their extension and each loader puts its own back, so "x.layout" is
    // listed as "x" and loaded as "x.layout".
    for (const auto& name : files_in_folder(path_packed_menus, true)) load_menu(name);
    for (const auto& name : files_in_folder(path_packed, true)) load_packed(name);
    for (const auto& name : files_in_folder(path_fonts, true)) load_font(name);
    for (const auto& name : files_in_folder(path_sounds, true))
        soundplayer->load_sound(std::string(path_sounds) + name + ".ogg", name);
}

std::vector<std::string> EngineResourceLoader::files_in_folder(const std::string& path, bool hide_ext) const {
    std::vector<std::string> out;
    const std::string full = program().os().data_path(path);
    // A missing folder gives an empty list and a warning, so setup carries on with the other
    // folders.
    if (!platform::fs::is_dir(full)) {
        platform::log::warning("folder does not open: " + full);
        return out;
    }
    for (const auto& e : platform::fs::list_dir(full)) {
        if (e.name.empty() || e.name[0] == '.') continue;
        out.push_back(hide_ext ? cut_at_first_dot(e.name) : e.name);
    }
    return out;
}

bool EngineResourceLoader::string_ends_with_extension(const std::string& string, const std::string& ext) const {
    // Tested without regard to ext, so compiled scripts match whichever extension the caller asks
    // for.
    if (ends_with(string, COMPILED_SCRIPT_EXT)) return true;
    if (ends_with(string, ext)) return true;
    return program().os().has_feature("releasef") && ends_with(string, SIDECAR_EXT);
}

std::vector<std::string> EngineResourceLoader::all_files_in_folder(const std::string& path,
                                                                   const std::string& erase_path,
                                                                   const std::string& ext) const {
    std::vector<std::string> out;
    list_into(path, key_folder(path, erase_path), ext, out);
    return out;
}

void EngineResourceLoader::list_into(const std::string& path, const std::string& key_prefix,
                                     const std::string& ext, std::vector<std::string>& out) const {
    const std::string full = program().os().data_path(path);
    for (const auto& e : platform::fs::list_dir(full)) {
        // may_take runs before the entry is matched or entered, so a linked folder is never
        // followed; one pointing back to its parent could otherwise recurse without end.
        if (e.name.empty() || e.name[0] == '.' || !map_folder::may_take(full, e)) continue;
        // The prefix grows by one folder per level: "door.png" inside "cam0" becomes "cam0/door".
        if (string_ends_with_extension(e.name, ext))
            out.push_back(key_prefix + cut_at_first_dot(e.name));
        else if (e.kind == platform::fs::EntryKind::Folder)
            list_into(platform::fs::join(path, e.name), key_prefix + e.name + "/", ext, out);
    }
}

std::shared_ptr<platform::Font> EngineResourceLoader::get_font(const std::string& name) const {
    auto it = loaded_fonts.find(name);
    if (it == loaded_fonts.end()) {
        platform::log::error("font not catalogued: " + name);
        return nullptr;
    }
    return it->second;
}

std::unique_ptr<platform::Node> EngineResourceLoader::inst_packed(const std::string& name) const {
    auto it = loaded_packets.find(name);
    if (it == loaded_packets.end()) {
        platform::log::error("packed layout not catalogued: " + name);
        return nullptr;
    }
    return program().instance_layout(it->second);
}

std::unique_ptr<platform::Node> EngineResourceLoader::inst_menu(const std::string& name, int anim_index,
                                                                CMenuFade* fade) const {
    auto it = loaded_menus.find(name);
    if (it == loaded_menus.end()) {
        platform::log::error("popup layout not catalogued: " + name);
        return nullptr;
    }
    auto root = program().instance_layout(it->second);
    // A null root also casts to null, so a layout that gave no instance ends in this same error.
    auto* root2d = dynamic_cast<platform::Node2D*>(root.get());
    if (!root2d) {
        platform::log::error("popup layout " + it->second + " must have a 2D root");
        return nullptr;
    }
    root2d->set_name(name);
    root2d->hide();
    // The new root owns the controller through add_child, while the controller gets only a plain
    // pointer back to it; root itself still belongs to the caller.
    root2d->add_child(std::make_unique<CMenu>(root2d, fade, anim_index, name));
    return root;
}

void EngineResourceLoader::load_menu(const std::string& name) {
    // Loading a name again replaces its path. Popup and packed layouts have separate maps, so both
    // may use the same name.
    loaded_menus[name] = std::string(path_packed_menus) + name + ".layout";
    program().preload_layout(loaded_menus[name]);
}

void EngineResourceLoader::load_packed(const std::string& name) {
    loaded_packets[name] = std::string(path_packed) + name + ".layout";
    program().preload_layout(loaded_packets[name]);
}

void EngineResourceLoader::load_font(const std::string& name) {
    loaded_fonts[name] = program().resources().font(std::string(path_fonts) + name + ".ttf");
}

}  // namespace game
