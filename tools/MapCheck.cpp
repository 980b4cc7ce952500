/*
 * Checks one map folder against what the game reads from it and gathers the findings, as problems
 * or warnings, under the file they belong to. run() finds the folder, then lists textures and
 * sounds before it reads the object files, because the object checks look their keys up in those
 * tables. The object checks in turn fill tables of cameras, used categories, sounds and pictures,
 * which the checks of the whole map need complete. A finding does not end the run, unless it
 * leaves no folder to read.
 */
#include "tools/MapCheck.hpp"

#include <algorithm>

#include "game/anomaly/CAnomalySystem.hpp"
#include "game/anomaly/ObjectActions.hpp"
#include "game/content/EngineResourceLoader.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/content/ObjectLoader.hpp"
#include "game/content/TextureBudget.hpp"
#include "game/audio/CSound.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextStore.hpp"
#include "game/scripting/MapScript.hpp"
#include "game/scripting/ScriptBudget.hpp"
#include "platform/core/NumberText.hpp"
#include "platform/os/FileSystem.hpp"
#include "platform/resources/Sound.hpp"
#include "platform/resources/Texture.hpp"
#include "tools/MapCheckParts.hpp"

namespace tools {
namespace {

using namespace check;

using platform::Array;
using platform::ConfigFile;
using platform::shortest_real_text;
using platform::Dictionary;
using platform::Variant;
using platform::Vector2;

// These paths serve the messages; the checks themselves take texts, categories and the map list
// from the running game's stores.
const char* const TEXT_FILE = "src/config/text.ini";
const char* const CATEGORIES_FILE = "src/config/anomalies.ini";
const char* const MAP_LIST_FILE = "src/maps/maps.ini";

// 1 gives "1 frame", while 0 and 2 give "0 frames" and "2 frames"; the noun must be one that takes
// a plain "s".
std::string count(std::size_t n, const std::string& noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Translucent: neither clear nor solid, as the fading rim of a glow or a shadow is.
bool translucent(std::uint8_t alpha) { return alpha >= 8 && alpha <= 247; }

// Pixels are top row first, four bytes each.
tools::MapCheck::TextureInfo texture_info(const platform::Texture& tex) {
    tools::MapCheck::TextureInfo info;
    const auto& px = tex.pixels();  // decodes first: a broken body leaves the texture empty
    info.size = tex.size();
    const int w = tex.width(), h = tex.height();
    // A buffer shorter than width x height x 4 bytes would be read past its end below, so such a
    // texture keeps its size but gets no edge shares.
    if (tex.empty() || tex.format() != platform::Texture::Format::RGBA8 || px.size() < std::size_t(w) * h * 4)
        return info;
    // The fourth byte of a pixel is its alpha: in a texture 10 wide, pixel (2, 1) is number 12 and
    // its alpha is byte 51. The cast comes first so that the product is not computed in int.
    const auto alpha = [&](int x, int y) { return px[(std::size_t(y) * w + x) * 4 + 3]; };
    // Order: top, bottom, left, right, which check_seams relies on. A corner pixel counts for both
    // edges it lies on.
    int edge[4] = {0, 0, 0, 0};
    for (int x = 0; x < w; ++x) {
        edge[0] += translucent(alpha(x, 0));
        edge[1] += translucent(alpha(x, h - 1));
    }
    for (int y = 0; y < h; ++y) {
        edge[2] += translucent(alpha(0, y));
        edge[3] += translucent(alpha(w - 1, y));
    }
    // Counts become shares of the edge's length, so 30 translucent pixels on an edge of 120 give
    // 0.25 whatever the texture's size.
    info.translucent_edge[0] = double(edge[0]) / w;
    info.translucent_edge[1] = double(edge[1]) / w;
    info.translucent_edge[2] = double(edge[2]) / h;
    info.translucent_edge[3] = double(edge[3]) / h;
    return info;
}

// The keys of [init] that the object factory reads for each kind of object.
bool init_key_read(const std::string& type, const std::string& key) {
    // Read for objects of all three types; the table below adds the keys of one type. "volume" is
    // thus accepted for an ambient object and reported for a static one.
    static const std::vector<std::string> common = {"type", "camera", "camera_name", "caption_place"};
    static const std::map<std::string, std::vector<std::string>> by_type = {
        {"static", {"position", "texture", "self_modulate"}},
        {"ambient", {"sound", "volume"}},
        {"anomaly", {"position", "self_modulate"}},
    };
    if (contains(common, key)) return true;
    auto it = by_type.find(type);
    return it != by_type.end() && contains(it->second, key);
}

}  // namespace

MapCheck::MapCheck(std::string map) : map_(std::move(map)) {}

// The last field tells the two kinds of finding apart: false for a problem, true for a warning.
void MapCheck::problem(const std::string& file, const std::string& message) {
    problems_.push_back({file, message, false});
}

void MapCheck::warning(const std::string& file, const std::string& message) {
    problems_.push_back({file, message, true});
}

std::vector<MapProblem> MapCheck::run() {
    // Findings and tables are emptied first, so that a second run() does not add its counts to
    // those of the first.
    problems_.clear();
    textures_.clear();
    seams_checked_.clear();
    sounds_.clear();
    used_categories_.clear();
    objects_per_camera_.clear();
    camera_names_.clear();
    captions_on_top_.clear();
    camera_sounds_.clear();
    pictures_.clear();
    max_camera_ = 0;
    const auto categories = game::Game().anomaly_system->get_anomaly_categories();
    categories_ = std::set<std::string>(categories.begin(), categories.end());
    // Each section of this config names a language. Without the config the list is empty, and the
    // text and caption checks then loop over nothing and report nothing.
    const auto* langs = game::TextParser().get_cfg("languages");
    languages_ = langs ? langs->get_sections() : std::vector<std::string>();

    if (!resolve_map()) return problems_;
    check_map_list_entry();
    // Textures and sounds come before the objects: check_picture and check_sound would otherwise
    // report each key as one the map lacks.
    load_textures();
    load_sounds();
    // The keys arrive sorted, which check_object counts on when two objects disagree about a
    // camera's name.
    for (const auto& key : list_kind("anomalies", ".object")) check_object(key);
    check_picture_changes();
    load_scripts();
    // This check and the next ask what no object did, so they can run only after the loop over the
    // objects.
    check_cameras();
    check_categories();
    return problems_;
}

// ---- the map itself

bool MapCheck::resolve_map() {
    const auto& loader = *game::Game().location_loader;
    std::string folder;
    for (const auto& id : loader.get_maps()) {
        // The map may be given by its id or by its folder name; the first entry that matches
        // either one settles both id_ and the folder.
        if (id == map_ || loader.get_map_resources_folder(id) == map_) {
            id_ = id;
            folder = loader.get_map_resources_folder(id);
            break;
        }
    }
    // An unlisted map is reported but still checked, with the given name taken as its folder. id_
    // stays empty, and messages and caption keys fall back to map_.
    if (id_.empty()) {
        folder = map_;
        problem(MAP_LIST_FILE, "map folder " + quoted(map_) +
                                   " is not listed in [including], so the play menu never offers it");
    } else if (folder.empty()) {
        problem(MAP_LIST_FILE, "map " + quoted(id_) + " names no folder in [including]");
        return false;
    }
    // Ends in a slash because the other checks append file names to it directly.
    folder_ = "src/maps/" + folder + "/";
    if (!platform::fs::is_dir(data_path(folder_))) {
        problem(folder_, "no such map folder");
        return false;
    }
    return true;
}

void MapCheck::check_map_list_entry() {
    // A map that is not listed has no id to look a name up by, and resolve_map has already
    // reported it.
    if (!id_.empty()) {
        const Variant key = game::TextParser().get_value("maps", "names", id_, "");
        if (!key.is_string() || key.as_string().empty())
            problem(MAP_LIST_FILE, "map " + quoted(id_) + " has no text key in [names]: its name shows \"no_text\"");
        else
            check_text_key(MAP_LIST_FILE, "the name of map " + quoted(id_), key.as_string());
    }
    const std::string icon = folder_ + "icon.png";
    // A link or a special file matches neither branch below; the loop over the folder's entries
    // reports it through report_ignored.
    const auto icon_kind = platform::fs::kind_below(data_path(folder_), "icon.png");
    if (icon_kind == platform::fs::EntryKind::Missing)
        problem(icon, "missing: the play menu shows the map without an icon");
    else if (icon_kind == platform::fs::EntryKind::File &&
             texture_info(*platform::Texture::load(data_path(icon))).size.x <= 0)
        problem(icon, "does not load as a PNG");
    static const std::vector<std::string> parts = {"icon.png", "textures", "sounds", "anomalies", "scripts"};
    // Names that start with a dot are passed over in silence. report_ignored comes before the test
    // of the name, so a linked "textures" is reported although its name is a known one.
    for (const auto& e : platform::fs::list_dir(data_path(folder_))) {
        if (e.name.empty() || e.name[0] == '.' || report_ignored(folder_ + e.name, e.kind)) continue;
        if (!contains(parts, e.name)) problem(folder_ + e.name, "is not part of a map folder; the game ignores it");
    }
}

// Returns true when it has reported the entry, which tells the caller to go no further with it.
bool MapCheck::report_ignored(const std::string& file, platform::fs::EntryKind kind) {
    if (kind == platform::fs::EntryKind::Link)
        problem(file, "is a symbolic link; the game ignores links in a map folder");
    else if (kind == platform::fs::EntryKind::Other)
        problem(file, "is not a regular file or folder; the game ignores it");
    else
        return false;
    return true;
}

// Adds one problem for each language without the text, so a key unknown in two languages gives
// two. If the text config itself is absent, all languages are reported.
void MapCheck::check_text_key(const std::string& file, const std::string& what, const std::string& key) {
    const auto* text = game::TextParser().get_cfg("text");
    for (const auto& lang : languages_)
        if (!text || !text->has_section_key(lang, key))
            problem(file, what + ": text key " + quoted(key) + " has no text in language " + quoted(lang) +
                              " of " + TEXT_FILE);
}

std::vector<std::string> MapCheck::list_kind(const std::string& kind, const std::string& ext) {
    const std::string path = folder_ + kind;
    // A linked folder is reported with the map folder's entries, and the game lists nothing in it.
    if (platform::fs::kind_below(data_path(folder_), kind) != platform::fs::EntryKind::Folder) return {};
    // The keys carry no extension, and callers build the file name again as folder, key and
    // extension. Names are cut at their first ".", so "door.png" and "door.open.png" both give
    // "door".
    auto keys = game::Game().resource_loader->all_files_in_folder(path, path, ext);
    std::set<std::string> seen;
    for (const auto& key : keys)
        if (!seen.insert(key).second)
            problem(path + "/", "two files give the key " + quoted(key) + "; the one listed last replaces the other");
    check_unlisted_files(path, ext, kind);
    // Duplicates were reported above and are dropped here, so that a file is checked once. The
    // sorted order also gives the findings a steady order.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

void MapCheck::check_unlisted_files(const std::string& path, const std::string& ext, const std::string& kind) {
    const auto& loader = *game::Game().resource_loader;
    // Goes down into subfolders with the same extension and kind, so a stray file is found at
    // whatever depth it lies.
    for (const auto& e : platform::fs::list_dir(data_path(path))) {
        if (e.name.empty() || e.name[0] == '.') continue;
        const std::string child = platform::fs::join(path, e.name);
        if (report_ignored(child, e.kind) || loader.string_ends_with_extension(e.name, ext)) continue;
        if (e.kind == platform::fs::EntryKind::Folder)
            check_unlisted_files(child, ext, kind);
        else
            problem(child, "is not a " + ext + " file, so the game never loads it as one of the map's " + kind);
    }
}

// A listed key names the file the game loads; a name with a second "." gives a key that misses it.
void MapCheck::load_textures() {
    // One budget for the whole folder: whether a texture is accepted can depend on those taken
    // before it, in key order.
    game::TextureBudget budget;
    for (const auto& key : list_kind("textures", ".png")) {
        const std::string file = folder_ + "textures/" + key + ".png";
        auto tex = platform::Texture::load(data_path(file));
        // Asked before texture_info, which decodes the pixels, so a refused texture does not get
        // that far.
        if (!budget.take(*tex)) {
            problem(file, game::TextureBudget::refusal(*tex));
            // The key is kept with no size. check_picture then finds it and stays quiet, where a
            // key left out would be reported again by each object that names it.
            textures_[key] = TextureInfo{};
            continue;
        }
        // Must come before the empty() test: a broken body shows as empty only once the pixels
        // have been decoded.
        const TextureInfo info = texture_info(*tex);
        // The key may come from a file of another name: "door.open.png" gives "door", and without
        // a "door.png" there is nothing to load. exists() tells that case from a damaged file.
        if (tex->empty())
            problem(file, platform::fs::exists(data_path(file))
                              ? "does not load as a PNG"
                              : "missing: a file in its folder gives the key " + quoted(key) +
                                    " (names are cut at their first \".\"), and the game loads this file for it");
        textures_[key] = info;
    }
}

void MapCheck::load_sounds() {
    for (const auto& key : list_kind("sounds", ".ogg")) {
        const std::string file = folder_ + "sounds/" + key + ".ogg";
        if (platform::Sound::load(data_path(file))->empty())
            problem(file, platform::fs::exists(data_path(file))
                              ? "does not load as an OGG sound"
                              : "missing: a file in its folder gives the key " + quoted(key) +
                                    " (names are cut at their first \".\"), and the game loads this file for it");
        // Added even when the file failed to load, so that objects naming it do not report it a
        // second time as lacking.
        sounds_.insert(key);
    }
}

void MapCheck::load_scripts() {
    // Shared by all the map's scripts, which is why it is made outside the loop.
    auto budget = std::make_shared<game::ScriptBudget>();
    for (const auto& key : list_kind("scripts", game::MapScript::EXTENSION)) {
        const std::string file = folder_ + "scripts/" + key + game::MapScript::EXTENSION;
        auto script = game::MapScript::load(data_path(file), id_.empty() ? map_ : id_, key, budget);
        if (!script || script->dead()) problem(file, "does not load as a map script (the log above says why)");
    }
}

// ---- object files

void MapCheck::check_object(const std::string& key) {
    const std::string file = folder_ + "anomalies/" + key + ".object";
    ConfigFile cfg;
    platform::ConfigError err;
    if (!cfg.load(data_path(file), &err)) {
        problem(file, "does not parse: line " + std::to_string(err.line) + ", column " + std::to_string(err.column) +
                          ": " + err.message + " (the game makes an empty sprite of it on camera 0)");
        // Counted where the message says the game puts it, or check_cameras might also call camera
        // 0 empty because of the same broken file.
        ++objects_per_camera_[0];
        return;
    }
    for (const auto& section : cfg.get_sections())
        if (section != "init" && section != "settings" && section != "sound_loop")
            problem(file, "section [" + section + "] is not read by the game");

    const Variant type_value = cfg.get_value("init", "type", "static");
    std::string type = type_value.to_string("static");
    if (!type_value.is_string() || (type != "static" && type != "ambient" && type != "anomaly")) {
        problem(file, "\"type\" " + ConfigFile::value_to_text(type_value) +
                          " is none of \"static\", \"ambient\", \"anomaly\" (the game makes a static sprite)");
        // The later checks go on with the type the game falls back to, so the keys are judged as
        // those of a static sprite.
        type = "static";
    }
    const Variant camera_value = cfg.get_value("init", "camera", 0);
    if (!camera_value.is_int() || camera_value.to_int() < 0)
        problem(file, "\"camera\" " + ConfigFile::value_to_text(camera_value) + " is not a whole number of 0 or more");
    // A negative number is reported above and then counted as 0, so -2 adds to camera 0.
    const int camera = static_cast<int>(std::max<std::int64_t>(0, camera_value.to_int(0)));
    // Sets how far check_cameras looks: one object on camera 5 makes it expect cameras 0 to 5.
    max_camera_ = std::max(max_camera_, camera);
    ++objects_per_camera_[camera];

    // An object without the key gives "" and passes in silence; one object that names the camera
    // is enough.
    const Variant name = cfg.get_value("init", "camera_name", "");
    if (!name.is_string()) {
        problem(file, "\"camera_name\" must be a text key in quotes");
    } else if (!name.as_string().empty()) {
        // try_emplace keeps the name already there and returns it, which lets the new one be
        // compared with it and with the file it came from.
        auto [it, fresh] = camera_names_.try_emplace(camera, name.as_string(), file);
        if (!fresh && it->second.first != name.as_string()) {
            problem(file, "\"camera_name\" " + quoted(name.as_string()) + " of camera " + std::to_string(camera) +
                              " differs from " + quoted(it->second.first) + " of " + it->second.second +
                              "; the object whose key sorts last wins");
            // Later keys sort higher, so replacing the entry leaves the name that wins in the
            // game, and a third file is compared with that one.
            it->second = {name.as_string(), file};
        }
        check_text_key(file, "\"camera_name\"", name.as_string());
    }
    // An object without the key changes nothing, while a later object that sets it replaces the
    // camera's earlier place.
    const Variant place = cfg.get_value("init", "caption_place", "");
    if (place == Variant(game::ObjectLoader::CAPTION_TOP) || place == Variant(game::ObjectLoader::CAPTION_BOTTOM))
        captions_on_top_[camera] = place == Variant(game::ObjectLoader::CAPTION_TOP);
    else if (place != Variant(""))
        problem(file, "\"caption_place\" " + ConfigFile::value_to_text(place) +
                          " is neither \"top\" nor \"bottom\"; the game ignores it");
    const Variant position_value = cfg.get_value("init", "position", Vector2());
    if (!position_value.is_vector2()) problem(file, "\"position\" must be a Vector2(x, y)");
    // A wrong position has been reported; (0, 0) stands in for it so that the picture checks below
    // can still run.
    const Vector2 position = position_value.is_vector2() ? position_value.to_vector2() : Vector2();
    if (cfg.has_section_key("init", "self_modulate") && !cfg.get_value("init", "self_modulate").is_number())
        problem(file, "\"self_modulate\" must be a number");
    for (const auto& k : cfg.get_section_keys("init"))
        if (!init_key_read(type, k))
            problem(file, "[init] key " + quoted(k) + " is not read for an object of type " + quoted(type));
    if (type != "anomaly")
        for (const char* section : {"settings", "sound_loop"})
            if (cfg.has_section(section))
                problem(file, std::string("section [") + section + "] is read for anomaly objects only");

    if (type == "static") {
        // A sprite without a texture is allowed, so "" is skipped. A value that is no string is
        // passed on, and check_picture reports it.
        const Variant texture = cfg.get_value("init", "texture", "");
        if (!texture.is_string() || !texture.as_string().empty()) check_picture(file, "\"texture\"", texture, position);
    } else if (type == "ambient") {
        const Variant sound = cfg.get_value("init", "sound", "");
        if (!sound.is_string() || !sound.as_string().empty()) check_sound(file, "\"sound\"", sound);
        // Gathered per camera together with the sounds that anomalies play there.
        if (sound.is_string() && !sound.as_string().empty()) camera_sounds_[camera].insert(sound.as_string());
        if (cfg.has_section_key("init", "volume") && !cfg.get_value("init", "volume").is_number())
            problem(file, "\"volume\" must be a number of decibels");
    } else {
        check_anomaly(file, cfg, camera, position);
    }
}

void MapCheck::check_anomaly(const std::string& file, const ConfigFile& cfg, int camera, Vector2 position) {
    for (const auto& k : cfg.get_section_keys("settings"))
        if (k != "states" && k != "actions" && k != "chance_to_show" && k != "shows_figure")
            problem(file, "[settings] key " + quoted(k) + " is not read by the game");
    // Without a default a missing key gives null. Null and an empty dictionary get the message
    // about needing a state, other types the one about the format.
    const Variant states = cfg.get_value("settings", "states");
    if (!states.is_dictionary() || states.as_dictionary().empty()) {
        problem(file, states.is_null() || states.is_dictionary()
                          ? "an anomaly needs at least one state in [settings] \"states\""
                          : "[settings] \"states\" must be a dictionary {\"name\": state, ...}");
        return;
    }
    const Dictionary& dict = states.as_dictionary();
    std::set<std::string> sounds_played;
    bool first = true;
    // The first entry the dictionary yields counts as the start state, so the order of the entries
    // decides which state is treated as the normal one.
    for (const auto& [state, value] : dict) {
        check_state(file, state, value, first, position, sounds_played);
        first = false;
    }
    // sounds_played was filled by check_state over all the states, and [sound_loop] is compared
    // with it further down.
    camera_sounds_[camera].insert(sounds_played.begin(), sounds_played.end());
    const std::string start_state = dict.begin()->first;
    if (dict.size() == 1)
        warning(file, "has only its start state " + quoted(start_state) +
                          ", so it never activates; give it a state to switch to");
    const Variant& start = dict.begin()->second;
    AnomalyPictures pictures{file, camera, position, {}, {}};
    // A start state of the wrong shape was reported by check_state; its pictures are left empty
    // here.
    if (is_empty_state(start) || is_pair_state(start)) pictures.start = shown_keys(start);
    for (const auto& [state, value] : dict) {
        // is_pair_state must be tested first, since only a pair has a first element that is a
        // list. Sound states are kept out below because their keys name sounds and not textures.
        const bool sound = is_pair_state(value) && value.as_array()[0].as_array().contains(Variant("sound"));
        if (state != start_state && !sound && (is_empty_state(value) || is_pair_state(value)))
            pictures.shown.push_back({"state " + quoted(state), shown_keys(value), true});
    }
    // Has to happen before check_actions: check_animation adds its frames to the last entry of
    // pictures_, which must be this anomaly's.
    pictures_.push_back(std::move(pictures));
    if (cfg.has_section_key("settings", "chance_to_show") && !cfg.get_value("settings", "chance_to_show").is_int())
        problem(file, "\"chance_to_show\" must be a whole number");
    if (cfg.has_section_key("settings", "actions"))
        check_actions(file, cfg.get_value("settings", "actions"), dict, start_state, position);
    if (cfg.has_section_key("settings", "shows_figure"))
        check_figures(file, cfg.get_value("settings", "shows_figure"), dict, start_state);
    // A name gets one of the two messages about the sound: either the map lacks it or no sound
    // state plays it. The test for true or false is separate and can add another.
    for (const auto& sound : cfg.get_section_keys("sound_loop")) {
        if (!cfg.get_value("sound_loop", sound).is_bool())
            problem(file, "[sound_loop] " + quoted(sound) + " must be true or false");
        if (!sounds_.count(sound))
            problem(file, "[sound_loop] names sound " + quoted(sound) + ", which the map lacks");
        else if (!sounds_played.count(sound))
            problem(file, "[sound_loop] names " + quoted(sound) + ", which no sound state of this anomaly plays");
    }
}

void MapCheck::check_state(const std::string& file, const std::string& state, const Variant& value,
                           bool start_state, Vector2 position, std::set<std::string>& sounds_played) {
    const std::string where = "state " + quoted(state);
    const bool pair = is_pair_state(value);
    if (!pair && !is_empty_state(value)) {
        problem(file, where + " " + ConfigFile::value_to_text(value) + " is neither [] nor [[categories], [keys]]");
        return;
    }
    // An empty state gives two empty lists and runs through the same code, so an anomaly that
    // switches to [] is still told that no report fixes it.
    const Array categories = pair ? value.as_array()[0].as_array() : Array();
    const Array keys = pair ? value.as_array()[1].as_array() : Array();
    bool sound = false;
    bool fixable = false;
    for (const auto& c : categories) {
        if (!c.is_string()) {
            problem(file, where + ": category " + ConfigFile::value_to_text(c) + " is not a string");
            continue;
        }
        const std::string& category = c.as_string();
        if (category == "sound") sound = true;
        if (!categories_.count(category)) {
            problem(file, where + " uses category " + quoted(category) + ", which " + CATEGORIES_FILE + " lacks");
        } else if (category == "malf") {
            // Not counted as a way to fix the state, so a state with "malf" alone is also reported
            // below as one that no report fixes.
            problem(file, where + " uses category \"malf\", whose reports fix camera malfunctions only");
        } else if (!start_state) {
            // Categories of the start state do not get here: nothing is reported while the anomaly
            // is in it, so they do not count as used.
            used_categories_.insert(category);
            fixable = true;
        }
    }
    if (!start_state && !fixable)
        problem(file, where + " has no report category, so once the anomaly switches to it no report fixes it");
    if (sound && keys.empty()) problem(file, where + " is a sound state but names no sound");
    // One "sound" among the categories turns all the keys into sound keys. Null is accepted in a
    // picture state, where it shows nothing, but in a sound state check_sound reports it.
    for (const auto& key : keys) {
        if (sound) {
            check_sound(file, where, key);
            if (key.is_string()) sounds_played.insert(key.as_string());
        } else if (!key.is_null()) {
            check_picture(file, where, key, position);
        }
    }
}

// A player who sees a figure (a person, a creature, a hand, a face) reports an intruder,
// whatever else changed with it.
void MapCheck::check_figures(const std::string& file, const Variant& figures, const Dictionary& states,
                             const std::string& start_state) {
    if (!figures.is_array()) {
        problem(file, "[settings] \"shows_figure\" must be a list of state names");
        return;
    }
    for (const auto& name : figures.as_array()) {
        const std::string state = name.to_string();
        // The start state is refused as well, since the list is about what appears when the
        // anomaly switches.
        if (!name.is_string() || !states.has(state) || state == start_state) {
            problem(file, "\"shows_figure\" names " + ConfigFile::value_to_text(name) +
                              ", which is no state this anomaly switches to");
            continue;
        }
        // A state of the wrong shape has no categories to look in and gets the warning too; the
        // shape itself is reported by check_state.
        const Variant value = states.get(state);
        if (!is_pair_state(value) || !value.as_array()[0].as_array().contains(Variant("intruder")))
            warning(file, "state " + quoted(state) +
                              " shows a figure but refuses \"intruder\", the category a player reports a figure "
                              "under; give it \"intruder\" too");
    }
}

void MapCheck::check_actions(const std::string& file, const Variant& actions, const Dictionary& states,
                             const std::string& start_state, Vector2 position) {
    if (!actions.is_dictionary()) {
        problem(file, "[settings] \"actions\" must be a dictionary {\"action type\": [actions], ...}");
        return;
    }
    for (const auto& [type, list] : actions.as_dictionary()) {
        if (!list.is_array()) {
            problem(file, "actions of " + quoted(type) + " must be a list");
            continue;
        }
        int n = 0;
        for (const auto& action : list.as_array()) {
            // Raised before the entry is looked at, so the number in a message is the action's
            // place in the list, from 1, even after broken entries.
            const std::string where = "action " + std::to_string(++n) + " of " + quoted(type);
            if (!action.is_dictionary() || action.as_dictionary().empty()) {
                problem(file, where + " must be a dictionary {\"operation\": [arguments]}");
                continue;
            }
            // The first operation is the one that runs, so it alone is checked; further ones are
            // just reported as extra.
            const auto& [op, args] = *action.as_dictionary().begin();
            if (!game::ObjectActions::has(op))
                problem(file, where + ": unknown operation " + quoted(op) + " (the game skips it)");
            if (action.as_dictionary().size() > 1)
                problem(file, where + " names more than one operation; only " + quoted(op) + " runs");
            if (!args.is_array())
                problem(file, where + ": the arguments of " + quoted(op) + " must be a list");
            else if (op == "add_animation")
                check_animation(file, args, states, start_state, position);
        }
    }
}

void MapCheck::check_animation(const std::string& file, const Variant& args, const Dictionary& states,
                               const std::string& start_state, Vector2 position) {
    // The caller has made sure that args is a list. The expected shape is a name and then the
    // parameters, such as ["blink", ["on", ["a", "b"], [0.5, 0.5]]].
    const Array& a = args.as_array();
    if (a.size() < 2 || !a[0].is_string() || !a[1].is_array()) {
        problem(file, "\"add_animation\" takes a name and [state, [frames], [timings]]");
        return;
    }
    const std::string where = "animation " + quoted(a[0].as_string());
    const Array& params = a[1].as_array();
    if (params.size() < 3 || !params[1].is_array() || !params[2].is_array()) {
        problem(file, where + " needs [state, [frames], [timings]]");
        return;
    }
    // Kept as text for the lookups; the test below asks is_string() as well, so a number whose
    // text equals a state's name is still reported.
    const std::string state = params[0].to_string();
    if (!params[0].is_string() || !states.has(state))
        problem(file, where + " plays in state " + ConfigFile::value_to_text(params[0]) +
                          ", which this anomaly does not have");
    else if (state == start_state)
        problem(file, where + " plays in the start state, in which the anomaly is never active, so it never plays");
    // Frames and timings are paired by place. Three frames with two timings are reported as a
    // mismatch and left out of the comparison with the start state below.
    const Array& frames = params[1].as_array();
    const Array& timings = params[2].as_array();
    if (frames.size() != timings.size())
        problem(file, where + " has " + count(frames.size(), "frame") + " but " + count(timings.size(), "timing") +
                          "; the game never plays it");
    if (frames.empty()) problem(file, where + " has no frames");
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (!frames[i].is_null()) check_picture(file, where + " frame " + std::to_string(i + 1), frames[i], position);
    // Frames that play are compared with the start state like the states are.
    if (frames.size() == timings.size() && states.has(state) && state != start_state && !pictures_.empty())
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // A null frame shows nothing and is recorded with the key "". A texture key the map
            // lacks was reported above and is not recorded.
            const std::string key = frames[i].is_string() ? frames[i].as_string() : "";
            if (key.empty() || textures_.count(key))
                pictures_.back().shown.push_back({where + " frame " + std::to_string(i + 1), {key}, false});
        }
    for (const auto& t : timings)
        if (!t.is_number() || t.to_real() < 0)
            problem(file, where + ": timing " + ConfigFile::value_to_text(t) + " is not a number of seconds");
}

void MapCheck::check_picture(const std::string& file, const std::string& what, const Variant& key,
                             Vector2 position) {
    if (!key.is_string()) {
        problem(file, what + ": texture key " + ConfigFile::value_to_text(key) + " is not a string");
        return;
    }
    // Keys are looked up without folder or extension, as load_textures stored them.
    const std::string& k = key.as_string();
    auto it = textures_.find(k);
    if (it == textures_.end()) {
        problem(file, what + " names texture " + quoted(k) + ", which the map lacks (no textures/" + k + ".png)");
        return;
    }
    const Vector2 size = it->second.size;
    if (size.x <= 0 || size.y <= 0) return;  // reported with the texture file
    // insert() succeeds once per texture and place, so several states with the same picture give
    // one warning. Another place is checked anew, because it changes which edges lie inside the
    // picture.
    if (seams_checked_.insert({k, {position.x, position.y}}).second) check_seams(file, k, it->second, position);
    const auto& project = game::program().os().project();
    // The position is the top left corner. In a window 1920 wide, a texture of 200 at x 1720 ends
    // exactly on the border and passes; at x 1800 it would reach 2000 and is reported.
    if (position.x < 0 || position.y < 0 || position.x + size.x > project.window_width ||
        position.y + size.y > project.window_height)
        problem(file, what + ": texture " + quoted(k) + " (" + shortest_real_text(size.x) + "x" + shortest_real_text(size.y) + ") at (" +
                          shortest_real_text(position.x) + ", " + shortest_real_text(position.y) + ") reaches outside the " +
                          std::to_string(project.window_width) + "x" + std::to_string(project.window_height) +
                          " picture");
}

void MapCheck::check_seams(const std::string& file, const std::string& key, const TextureInfo& info,
                           Vector2 position) {
    const auto& project = game::program().os().project();
    // An edge on the picture's own border is cut by the frame anyway.
    const bool inside[4] = {position.y > 0, position.y + info.size.y < project.window_height, position.x > 0,
                            position.x + info.size.x < project.window_width};
    static const char* const names[4] = {"top", "bottom", "left", "right"};
    // The three arrays share one order: top, bottom, left, right. The percentage is cut and not
    // rounded, so a share of 0.459 reads as 45%.
    for (int e = 0; e < 4; ++e)
        if (inside[e] && info.translucent_edge[e] > SEAM_SHARE)
            warning(file, "texture " + quoted(key) + " at (" + shortest_real_text(position.x) + ", " + shortest_real_text(position.y) +
                              "): its " + names[e] + " edge is " +
                              std::to_string(static_cast<int>(info.translucent_edge[e] * 100)) +
                              "% translucent and shows as a straight seam; let it fade out before the edge");
}

// Stops at the first fault: a key that is no string is not looked up, and a sound the map lacks is
// not asked for its caption.
void MapCheck::check_sound(const std::string& file, const std::string& what, const Variant& key) {
    if (!key.is_string())
        problem(file, what + ": sound key " + ConfigFile::value_to_text(key) + " is not a string");
    else if (!sounds_.count(key.as_string()))
        problem(file, what + " names sound " + quoted(key.as_string()) + ", which the map lacks (no sounds/" +
                          key.as_string() + ".ogg)");
    else
        check_caption(file, what, key.as_string());
}

// A player without sound finds a sound only by its caption.
void MapCheck::check_caption(const std::string& file, const std::string& what, const std::string& key) {
    // The key is built from the map's id and the sound's key, with map_ in place of the id for an
    // unlisted map. A missing caption is a warning, since the sound itself still plays.
    const std::string text_key = game::CSound::caption_key(id_.empty() ? map_ : id_, key);
    const auto* text = game::TextParser().get_cfg("text");
    for (const auto& lang : languages_)
        if (!text || !text->has_section_key(lang, text_key))
            warning(file, what + ": sound " + quoted(key) + " has no caption in language " + quoted(lang) +
                              " (text key " + quoted(text_key) + " of " + TEXT_FILE + ")");
}

// ---- the map as a whole

void MapCheck::check_cameras() {
    const std::string folder = folder_ + "anomalies/";
    // Camera 0 is looked at even when the map has no objects, because max_camera_ starts at 0.
    for (int c = 0; c <= max_camera_; ++c) {
        // Indexing gives 0 for a camera that no object counted. Such a gap, say camera 1 between
        // objects on 0 and 2, is reported here and usually again below as unnamed.
        if (objects_per_camera_[c] == 0)
            problem(folder, "camera " + std::to_string(c) + " has no object file; the game shows it empty");
        if (!camera_names_.count(c))
            problem(folder, "camera " + std::to_string(c) + " is named by no object file (\"camera_name\")");
    }
}

void MapCheck::check_categories() {
    // Walks the game's own list and not the set, so the findings keep its order. "malf" is left
    // out because check_state does not mark it as used.
    for (const auto& category : game::Game().anomaly_system->get_anomaly_categories())
        if (category != "malf" && !used_categories_.count(category))
            problem(CATEGORIES_FILE, "category " + quoted(category) + " is used by no anomaly of map " +
                                         quoted(id_.empty() ? map_ : id_) +
                                         ": its report button never finds anything there");
}

}  // namespace tools
