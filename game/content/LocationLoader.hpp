#pragma once
// LocationLoader: the map catalogue, and the staged loading of one map folder
// into a shift: textures, sounds, object files and map scripts, each stage
// announced by a progress message and framed by short waits, then one node per
// camera and one per object, in sorted key order.

#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/content/ObjectBudget.hpp"
#include "game/content/TextureBudget.hpp"
#include "game/scripting/ScriptBudget.hpp"
#include "game/shift/ShiftCode.hpp"
#include "platform/core/ConfigFile.hpp"
#include "platform/core/Lifetime.hpp"
#include "platform/core/Signal.hpp"
#include "platform/os/DataPackages.hpp"
#include "platform/scene/Node2D.hpp"
#include "platform/scene/Task.hpp"

namespace platform {
class Texture;
class Sound;
}  // namespace platform

namespace game {

class MapScript;
class TheGame;

class LocationLoader {
public:
    LocationLoader();
    ~LocationLoader();

    // ---- map catalogue
    /// Reads the map list and loads each map's icon.
    void setup();
    /// The maps of maps.ini whose folder is a plain path below src/maps (setup logs the others).
    std::vector<std::string> get_maps() const;
    std::string get_map_name(const std::string& id) const;
    std::shared_ptr<platform::Texture> get_map_icon(const std::string& id) const;
    std::string get_map_resources_folder(const std::string& id) const;
    /// "src/maps/<folder of current_location>/".
    std::string map_folder() const;
    /// The map folder on disk (below the data root).
    std::string map_dir() const;

    // ---- shift start and end
    /// Starts a shift of current_location: seeds the random source with the shift's own
    /// seed (next_shift_seed, or a fresh one), signals shift_started and loads the map.
    void start_game();
    void stop_game();
    void clear_resources();
    /// Hand-over from the loading screen: the game screen becomes the current screen.
    void initalize_game_scene(platform::Node* node_to_destroy);

    // ---- the map's package (the web page), while the loading screen waits for it
    enum class Download { None, Fetching, Failed };
    Download download() const { return download_; }
    /// After a failed download: the package is fetched again.
    void retry_download();
    /// The player leaves a map still downloading (or failed to): the menu, and no shift.
    void leave_download();

    // ---- lookups during a shift
    std::shared_ptr<platform::Texture> get_texture(const std::string& key) const;
    std::shared_ptr<platform::Sound> get_sound(const std::string& key) const;
    platform::Node* get_object_in_objects_data(const std::string& key) const;
    int get_camera_count() const { return max_cameras + 1; }
    /// Camera index to camera node (null once the shift's screen is gone).
    std::map<int, platform::Node2D*> get_cameras() const;
    platform::Node2D* get_camera(int index) const;
    /// The shift being played (or last played): its map, the rules in force and its seed.
    ShiftSpec current_shift() const;
    /// The next start_game plays this shift: its map is selected, its rules put in force
    /// (not stored) and its seed taken.
    void set_next_shift(const ShiftSpec& spec);
    /// The map node while it is held here (until the game screen takes it).
    platform::Node2D* get_map() const { return map_ptr_.get(); }
    /// Takes the map node out of the loader (the game screen adds it to its view).
    std::unique_ptr<platform::Node2D> take_map() { return std::move(map_); }
    void set_camera_name(int id, const std::string& textkey);
    std::string get_camera_name(int id) const;
    /// Whether the captions of camera `id` go at the top of its picture (its object files say
    /// so, the one whose key sorts last deciding); else they go at the bottom.
    void set_captions_on_top(int id, bool top);
    bool captions_on_top(int id) const { return captions_on_top_.count(id) > 0; }
    void send_message(const std::string& text);
    const MapScript* get_script(const std::string& key) const;

    // ---- stage loaders (a key whose file the map folder may not open loads nothing, see MapFolder)
    void load_texture(const std::string& key);
    void load_sound(const std::string& key);
    void load_anomaly(const std::string& key);
    void load_gamescript(const std::string& key);

    std::string current_location;
    /// The seed the shift being played was started with.
    std::uint32_t shift_seed = 0;
    /// The seed of the next start_game (a shift code or a replay); none: a fresh one.
    std::optional<std::uint32_t> next_shift_seed;
    int max_cameras = 0;
    std::map<int, std::string> camera_names;
    std::map<int, platform::Weak<platform::Node2D>> cameras;
    std::map<std::string, platform::Weak<platform::Node>> OBJECTS_DATA;
    /// The clock of the last-resort time stop of a map's scripts (tests set their own).
    ScriptBudget::Clock script_clock = ScriptBudget::steady_now;
    /// Where a map's files come from beyond the data root's start (tests set their own).
    std::shared_ptr<platform::DataPackages> packages = platform::DataPackages::of_this_build();

    /// A shift starts: its seed is in force and its map not loaded yet.
    platform::Signal<> shift_started;
    platform::Signal<std::string> on_message;
    platform::Signal<> map_loaded;

    /// Resource keys of a map subfolder's matching files, in listing order.
    std::vector<std::string> list_resources(const std::string& folder, const std::string& ext) const;

private:
    /// Every map maps.ini lists, whatever folder it names.
    std::vector<std::string> listed_maps() const;
    bool folder_stays_in_maps(const std::string& id) const;
    platform::Task load_map_resources();
    void _create_cameras();
    void _create_map();

    std::map<std::string, std::shared_ptr<platform::Texture>> maps_;
    std::map<std::string, std::shared_ptr<platform::Texture>> textures_;
    TextureBudget texture_budget_;  // what textures_ take once decoded
    ObjectBudget object_budget_;    // what the object files of anomalies_ took
    std::map<std::string, std::shared_ptr<platform::Sound>> sounds_;
    std::map<std::string, platform::ConfigFile> anomalies_;
    std::vector<std::pair<std::string, std::unique_ptr<MapScript>>> scripts_;
    std::shared_ptr<ScriptBudget> script_budget_ = std::make_shared<ScriptBudget>();  // of the map loaded
    std::unique_ptr<platform::Node> pending_screen_;
    std::unique_ptr<platform::Node2D> map_;
    std::vector<std::unique_ptr<platform::Node2D>> pending_cameras_;
    platform::Weak<platform::Node2D> map_ptr_;
    std::unique_ptr<platform::Lifetime> load_life_;
    std::set<int> captions_on_top_;
    Download download_ = Download::None;
    std::string download_package_;
};

}  // namespace game
