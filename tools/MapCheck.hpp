#pragma once
// MapCheck: what a map author needs to hear before a shift shows the map —
// every texture or sound key an object file names that the map lacks, every
// state, action or animation the game would quietly ignore, every category no
// anomaly can be reported under, every text missing in a language, every
// picture that spills over the camera's frame; and it warns of what a player
// cannot fairly see or name: an anomaly's change hidden under the HUD or the
// captions' band or too small for a glance, an anomaly that never activates, a
// figure that a report of "intruder" does not find. It reads the map folder through
// the game's own listing rules, config parser, resource cache and script
// loader, so what it finds is what a shift would load.
//
// Needs a started game::Program on the data root to check (the command-line
// tool makes one; tests have theirs).
//
//   tools::MapCheck check("russian_town");
//   for (const auto& p : check.run()) std::puts(p.line().c_str());

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/ConfigFile.hpp"
#include "platform/core/Variant.hpp"
#include "platform/os/FileSystem.hpp"

namespace tools {

struct HudArea;
struct PictureChange;

/// One problem of a map: the file it lies in (below the data root) and what is wrong. A
/// warning is something that looks wrong on the picture but does not break the map.
struct MapProblem {
    std::string file;
    std::string message;
    bool warning = false;
    /// "file: message" or "file: warning: message", the form the tool prints.
    std::string line() const { return file + (warning ? ": warning: " : ": ") + message; }
};

class MapCheck {
public:
    /// A check of one map: its id in the map list, or the name of its folder below src/maps/.
    explicit MapCheck(std::string map);

    /// Checks the whole map folder; every problem found, in a stable order (none: the map is sound).
    std::vector<MapProblem> run();

    /// Share of an edge's pixels that are neither clear nor solid above which a texture drawn
    /// with that edge inside the picture shows a straight seam (a glow cut off by its frame).
    static constexpr double SEAM_SHARE = 0.25;

    /// Share of the pixels an anomaly state changes (see PictureChange) that may lie under the
    /// HUD before the check warns: from a quarter on, whole parts of what changed are hidden.
    static constexpr double HUD_SHARE = 0.25;
    /// The least change a player sees at a glance on the 1920x1080 picture: so many changed
    /// pixels, spanning at least MIN_CHANGE_SIDE in each direction (see docs/map-authoring.md).
    static constexpr std::size_t MIN_CHANGE_PIXELS = 4096;
    static constexpr double MIN_CHANGE_SIDE = 40;

    /// What the check keeps of a texture: its size and, per edge (top, bottom, left, right),
    /// the share of translucent pixels along it.
    struct TextureInfo {
        platform::Vector2 size;
        double translucent_edge[4] = {0, 0, 0, 0};
    };

private:
    /// The pictures of one anomaly, to be compared once every object is read: the start
    /// state's texture keys and, for every state but the start and the sound states and for
    /// every animation frame, the keys it may show ("" for none).
    struct AnomalyPictures {
        struct Shown {
            std::string what;  ///< "state \"moved\"", "animation \"near\" frame 2"
            std::vector<std::string> keys;
            bool first_picture;  ///< a state's own picture, the first the player sees of it
        };
        std::string file;
        int camera = 0;
        platform::Vector2 position;
        std::vector<std::string> start;
        std::vector<Shown> shown;
    };

    bool resolve_map();
    void check_map_list_entry();
    void check_text_key(const std::string& file, const std::string& what, const std::string& key);
    std::vector<std::string> list_kind(const std::string& kind, const std::string& ext);
    void check_unlisted_files(const std::string& path, const std::string& ext, const std::string& kind);
    /// A link or a special file, which the game ignores, is a problem; true when `kind` is one.
    bool report_ignored(const std::string& file, platform::fs::EntryKind kind);
    void load_textures();
    void load_sounds();
    void load_scripts();
    void check_object(const std::string& key);
    void check_anomaly(const std::string& file, const platform::ConfigFile& cfg, int camera,
                       platform::Vector2 position);
    /// The keys a texture state may show, those the map has ("" when it shows nothing).
    std::vector<std::string> shown_keys(const platform::Variant& state) const;
    void check_picture_changes();
    void check_change(const std::string& file, const std::string& what, bool first_picture,
                      const PictureChange& change, const std::vector<HudArea>& hud);
    std::vector<std::string> camera_name_texts(int camera) const;
    /// All the captions of a camera's sounds side by side, one line per language; none
    /// when no sound plays there.
    std::vector<std::string> caption_lines(int camera) const;
    void check_state(const std::string& file, const std::string& state, const platform::Variant& value,
                     bool start_state, platform::Vector2 position, std::set<std::string>& sounds_played);
    /// The states named in [settings] "shows_figure": each must take the category "intruder".
    void check_figures(const std::string& file, const platform::Variant& figures,
                       const platform::Dictionary& states, const std::string& start_state);
    void check_actions(const std::string& file, const platform::Variant& actions,
                       const platform::Dictionary& states, const std::string& start_state,
                       platform::Vector2 position);
    void check_animation(const std::string& file, const platform::Variant& args,
                         const platform::Dictionary& states, const std::string& start_state,
                         platform::Vector2 position);
    void check_picture(const std::string& file, const std::string& what, const platform::Variant& key,
                       platform::Vector2 position);
    void check_seams(const std::string& file, const std::string& key, const TextureInfo& info,
                     platform::Vector2 position);
    void check_sound(const std::string& file, const std::string& what, const platform::Variant& key);
    void check_caption(const std::string& file, const std::string& what, const std::string& key);
    void check_cameras();
    void check_categories();
    void problem(const std::string& file, const std::string& message);
    void warning(const std::string& file, const std::string& message);

    std::string map_;
    std::string id_;      // id in the map list; empty when the folder is not listed
    std::string folder_;  // "src/maps/<folder>/"
    std::map<std::string, TextureInfo> textures_;  // size (0, 0): the file does not load
    std::set<std::pair<std::string, std::pair<double, double>>> seams_checked_;  // texture key, position
    std::set<std::string> sounds_;
    std::set<std::string> categories_;
    std::set<std::string> used_categories_;
    std::vector<std::string> languages_;
    int max_camera_ = 0;
    std::map<int, int> objects_per_camera_;
    std::map<int, std::pair<std::string, std::string>> camera_names_;  // camera -> (text key, object file)
    std::map<int, bool> captions_on_top_;  // camera -> its "caption_place" is "top" (last object file)
    std::map<int, std::set<std::string>> camera_sounds_;  // camera -> the sound keys that may play there
    std::vector<AnomalyPictures> pictures_;  // the last one is the anomaly being checked
    std::vector<MapProblem> problems_;
};

}  // namespace tools
