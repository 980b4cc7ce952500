#include "game/content/LocationLoader.hpp"

#include <algorithm>
#include <chrono>

#include "game/anomaly/CAnomaly.hpp"
#include "game/anomaly/CAnomalyMalfunction.hpp"
#include "game/anomaly/CAnomalySystem.hpp"
#include "game/audio/CSound.hpp"
#include "game/content/EngineResourceLoader.hpp"
#include "game/content/MapFolder.hpp"
#include "game/content/MapPackage.hpp"
#include "game/content/ObjectLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextStore.hpp"
#include "game/scripting/MapScript.hpp"
#include "game/shift/MapSettings.hpp"
#include "game/shift/TheGame.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CLabel.hpp"
#include "game/ui/CStatic.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/Utf8.hpp"
#include "platform/core/Trace.hpp"
#include "platform/nodes/NodeResources.hpp"
#include "platform/os/FileSystem.hpp"
#include "platform/resources/ResourceCache.hpp"
#include "platform/resources/Sound.hpp"
#include "platform/resources/Texture.hpp"

namespace game {
namespace {
// What a loading stage's files may take of one frame, and the wait each stage ends with.
constexpr std::chrono::milliseconds STAGE_SHARE{6};
constexpr double STAGE_WAIT = 0.2;
// Game time is a sum of frame deltas; compare with room for rounding.
constexpr double TIME_EPS = 1e-9;

// The texts the labels and buttons below n will show once in the tree, in their fonts.
void texts_when_shown(const platform::Node& n, std::vector<platform::DrawAhead::Text>& out) {
    for (const auto& c : n.children()) {
        if (auto* button = dynamic_cast<const CButton*>(c.get())) {
            auto font = Game().resource_loader->get_font(button->font_name);
            out.push_back({font ? font : platform::NodeResources::default_font(), button->font_size,
                           button->text_when_shown()});
            continue;
        }
        if (auto* label = dynamic_cast<const CLabel*>(c.get()))
            out.push_back({label->font ? label->font : platform::NodeResources::default_font(), label->font_size,
                           label->text_when_shown()});
        texts_when_shown(*c, out);
    }
}

// What the game screen's first frame would do for the first time is done while the loading
// screen waits: the static's frames made, the camera picture's target made, the screen drawn
// once off screen, through the camera's regular look and through each malfunction's, and the
// glyphs of its texts made.
void draw_ahead(TheGame& screen) {
    CStatic::ready_frames();
    std::vector<platform::DrawAhead::Look> looks;
    auto* view = screen.get_node_as<platform::CanvasItem>("camera_view");
    if (view && Game().anomaly_system->MALFUNCTION)
        for (const auto& material : Game().anomaly_system->MALFUNCTION->malfunction_materials)
            looks.push_back({view, material});
    std::vector<platform::DrawAhead::Text> texts;
    texts_when_shown(screen, texts);
    program().tree().draw_ahead().request(&screen, std::move(looks), std::move(texts));
}

// The names the objects give their cameras, in the camera name label's font, made ahead too.
void draw_camera_names_ahead(TheGame& screen, const std::map<std::string, platform::ConfigFile>& objects) {
    const auto* label = screen.get_node_as<CLabel>(TheGame::CAMERA_NAME_LABEL);
    if (!label) return;
    std::vector<platform::DrawAhead::Text> texts;
    for (const auto& [key, cfg] : objects)
        if (const std::string name = ObjectLoader::camera_name_of(cfg); !name.empty())
            texts.push_back({label->font ? label->font : platform::NodeResources::default_font(), label->font_size,
                             TextParser().get_text(name)});
    program().tree().draw_ahead().request_texts(&screen, std::move(texts));
}

// A stage's progress line in the player's language; the English words where the texts
// lack it (a data root of an older build).
std::string stage_message(const std::string& folder) {
    const std::string text = TextParser().get_text("loading_" + folder);
    return text == TextStore::NO_TEXT ? folder + " loading..." : text;
}

}  // namespace

LocationLoader::LocationLoader() = default;
LocationLoader::~LocationLoader() = default;

// ---- catalogue

void LocationLoader::setup() {
    for (const auto& id : listed_maps())
        if (!folder_stays_in_maps(id))
            platform::log::error("maps.ini: map " + platform::log::excerpt(id) + " names the folder \"" +
                                 platform::log::excerpt(get_map_resources_folder(id)) +
                                 "\"; a map is a folder below src/maps, named in UTF-8 text; the map is left out");
    for (const auto& id : get_maps()) {
        const std::string folder = "src/maps/" + get_map_resources_folder(id) + "/";
        const std::string icon = folder + "icon.png";
        if (!map_folder::may_open(program().os().data_path(folder), "icon.png")) continue;
        if (platform::fs::exists(program().os().data_path(icon)))
            maps_[id] = program().resources().texture(icon);
        else
            platform::log::error("map " + id + " has no icon: " + icon);
    }
}

std::vector<std::string> LocationLoader::listed_maps() const {
    const auto* cfg = TextParser().get_cfg("maps");
    return cfg ? cfg->get_section_keys("including") : std::vector<std::string>();
}

bool LocationLoader::folder_stays_in_maps(const std::string& id) const {
    // "../../x" or "/x" would load a folder from outside the data root; the id goes into the
    // game's records, which are text.
    const std::string folder = get_map_resources_folder(id);
    return platform::fs::is_plain_relative(folder) && platform::utf8::is_valid(folder) && platform::utf8::is_valid(id);
}

std::vector<std::string> LocationLoader::get_maps() const {
    std::vector<std::string> ids = listed_maps();
    std::erase_if(ids, [this](const std::string& id) { return !folder_stays_in_maps(id); });
    return ids;
}

std::string LocationLoader::get_map_name(const std::string& id) const {
    return TextParser().get_text(TextParser().get_value("maps", "names", id, "").to_string());
}

std::shared_ptr<platform::Texture> LocationLoader::get_map_icon(const std::string& id) const {
    auto it = maps_.find(id);
    return it == maps_.end() ? nullptr : it->second;
}

std::string LocationLoader::get_map_resources_folder(const std::string& id) const {
    return TextParser().get_value("maps", "including", id, "").to_string();
}

std::string LocationLoader::map_folder() const {
    return "src/maps/" + get_map_resources_folder(current_location) + "/";
}

std::string LocationLoader::map_dir() const { return program().os().data_path(map_folder()); }

// ---- shift start and end

void LocationLoader::start_game() {
    clear_resources();
    // Each shift has a seed of its own, so its chances do not hang on what came before it
    // in the program, and a code or a replay can name it.
    shift_seed = next_shift_seed ? *next_shift_seed : Game().rng.randi();
    next_shift_seed.reset();
    Game().rng.set_seed(shift_seed);
    platform::trace::event("shift_start", {{"map", current_location},
                                           {"seed", static_cast<unsigned long>(shift_seed)},
                                           {"code", ShiftCode::encode(current_shift(), *Game().map_settings)}});
    shift_started.emit();
    Game().jump_to("loading");
    load_map_resources();
}

void LocationLoader::set_next_shift(const ShiftSpec& spec) {
    for (const auto& [name, value] : spec.rules) Game().map_settings->change_setting(name, value);
    current_location = spec.map;
    next_shift_seed = spec.seed;
}

ShiftSpec LocationLoader::current_shift() const {
    ShiftSpec spec{current_location, {}, shift_seed};
    const auto& settings = *Game().map_settings;
    for (const auto& name : settings.get_settings()) spec.rules.set(name, settings.get_setting(name));
    return spec;
}

void LocationLoader::stop_game() {
    Game().jump_to("menu");
    clear_resources();
}

void LocationLoader::clear_resources() {
    textures_.clear();
    texture_budget_.clear();
    object_budget_.clear();
    sounds_.clear();
    anomalies_.clear();
    scripts_.clear();
    script_budget_ = std::make_shared<ScriptBudget>(script_clock);
    max_cameras = 0;
    camera_names.clear();
    captions_on_top_.clear();
    cameras.clear();
    map_.reset();
    map_ptr_ = platform::Weak<platform::Node2D>();
    OBJECTS_DATA.clear();
    Game().anomaly_system->clear();
    program().resources().release_unused();
}

void LocationLoader::initalize_game_scene(platform::Node* node_to_destroy) {
    if (!pending_screen_) {
        platform::log::error("no game screen to hand over to");
        return;
    }
    program().tree().set_current_scene(std::move(pending_screen_));
    if (node_to_destroy && !node_to_destroy->is_queued_for_deletion()) node_to_destroy->queue_free();
}

void LocationLoader::retry_download() {
    if (download_ != Download::Failed) return;
    download_ = Download::Fetching;
    packages->fetch(download_package_);
}

void LocationLoader::leave_download() {
    if (download_ == Download::None) return;
    download_ = Download::None;
    // The load's waits end with it: it never resumes.
    load_life_.reset();
    stop_game();
    pending_screen_.reset();
}

platform::Task LocationLoader::load_map_resources() {
    clear_resources();
    pending_screen_ = Game().inst_scene("the_game");
    auto* screen = dynamic_cast<TheGame*>(pending_screen_.get());
    if (!screen) {
        platform::log::error("src/scenes/the_game.layout does not give a game screen; the shift cannot start");
        pending_screen_.reset();
        co_return;
    }
    Game().anomaly_system->_the_game_init(screen);
    max_cameras = 0;
    camera_names.clear();
    captions_on_top_.clear();
    // A new load ends the waits of any earlier one.
    load_life_ = std::make_unique<platform::Lifetime>();
    const platform::Lifetime& life = *load_life_;
    auto& tree = program().tree();
    // In the web page the map's files arrive as a package of their own, asked for at once.
    const std::string package = map_package::name_of(get_map_resources_folder(current_location));
    if (!package.empty()) packages->fetch(package);
    co_await platform::wait(tree, life, 0.5);
    using PackageState = platform::DataPackages::State;
    // Until it is in, the player may leave (leave_download) or, once it failed, try again.
    download_package_ = package;
    for (auto p = packages->progress(package); !package.empty() && p.state != PackageState::Ready;
         p = packages->progress(package)) {
        if (p.state == PackageState::Failed && download_ != Download::Failed) {
            platform::log::error("map " + current_location + " does not load: " + p.error);
            send_message(map_package::failure_line());
        }
        download_ = p.state == PackageState::Failed ? Download::Failed : Download::Fetching;
        if (download_ == Download::Fetching) send_message(map_package::progress_line(p));
        co_await platform::wait(tree, life, 0.1);
    }
    download_ = Download::None;

    // After the first wait: the shift's start (its rules stored, which a web page puts into the
    // browser's storage over the next frames) keeps its frames light.
    draw_ahead(*screen);

    struct Stage {
        const char* folder;
        const char* ext;
        void (LocationLoader::*load)(const std::string&);
        // Files that are only read may go over several frames; map scripts run as they load,
        // against the per-frame budget of the map's scripts, so they load in one frame.
        bool spread;
    };
    const Stage stages[] = {
        {"textures", ".png", &LocationLoader::load_texture, true},
        {"sounds", ".ogg", &LocationLoader::load_sound, true},
        {"anomalies", ".object", &LocationLoader::load_anomaly, true},
        {"scripts", MapScript::EXTENSION, &LocationLoader::load_gamescript, false},
    };
    for (const auto& stage : stages) {
        send_message(stage_message(stage.folder));
        co_await platform::wait(tree, life, 0.1);
        // The stage's files are loaded over the frames of the wait after it, a share of each
        // frame at a time, and all within that wait: the loading screen keeps its pace and
        // takes as many frames as ever.
        const double started = tree.time();
        auto share_end = std::chrono::steady_clock::now() + STAGE_SHARE;
        for (const auto& key : list_resources(stage.folder, stage.ext)) {
            if (stage.spread && std::chrono::steady_clock::now() >= share_end &&
                tree.time() - started + platform::SceneTree::PHYSICS_STEP < STAGE_WAIT - TIME_EPS) {
                co_await platform::wait(tree, life, 0.0);
                share_end = std::chrono::steady_clock::now() + STAGE_SHARE;
            }
            (this->*stage.load)(key);
        }
        if (stage.load == &LocationLoader::load_anomaly) draw_camera_names_ahead(*screen, anomalies_);
        const double left = STAGE_WAIT - (tree.time() - started);
        if (left > TIME_EPS) co_await platform::wait(tree, life, left);
    }
    _create_cameras();
    _create_map();
    platform::trace::event("map_loaded", {{"map", current_location}});
    map_loaded.emit();
    send_message("...");
}

std::vector<std::string> LocationLoader::list_resources(const std::string& folder, const std::string& ext) const {
    if (!map_folder::may_list(map_dir(), folder)) return {};
    const std::string path = map_folder() + folder;
    return Game().resource_loader->all_files_in_folder(path, path, ext);
}

void LocationLoader::_create_cameras() {
    for (int i = 0; i <= max_cameras; ++i) {
        auto cam = std::make_unique<platform::Node2D>("cam_" + std::to_string(i));
        cam->hide();
        cameras[i] = platform::Weak<platform::Node2D>(cam.get());
        pending_cameras_.push_back(std::move(cam));
    }
}

void LocationLoader::_create_map() {
    map_ = std::make_unique<platform::Node2D>("the_map");
    map_ptr_ = platform::Weak<platform::Node2D>(map_.get());
    for (auto& cam : pending_cameras_) {
        cam->hide();
        map_->add_child(std::move(cam));
    }
    pending_cameras_.clear();
    std::vector<std::string> keys;
    for (const auto& [key, cfg] : anomalies_) keys.push_back(key);
    std::sort(keys.begin(), keys.end());  // byte order: "cam0/Z" before "cam0/a"
    for (const auto& key : keys) {
        LoadedObject obj = Game().object_loader->load_object(anomalies_[key], key);
        if (!obj.node) continue;
        obj.node->set_name(key);
        if (auto* a = dynamic_cast<CAnomaly*>(obj.node.get())) a->camera_id = obj._camera;
        if (auto* s = dynamic_cast<CSound*>(obj.node.get())) s->camera_id = obj._camera;
        platform::Node2D* cam = get_camera(obj._camera);
        if (!cam) continue;
        OBJECTS_DATA[key] = platform::Weak<platform::Node>(cam->add_child(std::move(obj.node)));
    }
    for (auto& [key, script] : scripts_) script->start();
}

// ---- lookups

std::map<int, platform::Node2D*> LocationLoader::get_cameras() const {
    std::map<int, platform::Node2D*> out;
    for (const auto& [i, cam] : cameras) out[i] = cam.get();
    return out;
}

platform::Node2D* LocationLoader::get_camera(int index) const {
    auto it = cameras.find(index);
    return it == cameras.end() ? nullptr : it->second.get();
}

std::shared_ptr<platform::Texture> LocationLoader::get_texture(const std::string& key) const {
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        platform::log::error("map " + current_location + " has no texture \"" + platform::log::excerpt(key) + "\"");
        return nullptr;
    }
    return it->second;
}

std::shared_ptr<platform::Sound> LocationLoader::get_sound(const std::string& key) const {
    auto it = sounds_.find(key);
    if (it == sounds_.end()) {
        platform::log::error("map " + current_location + " has no sound \"" + platform::log::excerpt(key) + "\"");
        return nullptr;
    }
    return it->second;
}

platform::Node* LocationLoader::get_object_in_objects_data(const std::string& key) const {
    auto it = OBJECTS_DATA.find(key);
    if (it == OBJECTS_DATA.end()) {
        platform::log::error("map " + current_location + " has no object \"" + platform::log::excerpt(key) + "\"");
        return nullptr;
    }
    return it->second.get();
}

void LocationLoader::set_camera_name(int id, const std::string& textkey) {
    camera_names[id] = TextParser().get_text(textkey);
    if (camera_names[id] == TextStore::NO_TEXT)
        platform::log::warning("map " + current_location + ": camera " + std::to_string(id) + " is named by \"" +
                               platform::log::excerpt(textkey) + "\", which the text file lacks in " +
                               TextParser().LANGUAGE);
}

void LocationLoader::set_captions_on_top(int id, bool top) {
    if (top)
        captions_on_top_.insert(id);
    else
        captions_on_top_.erase(id);
}

std::string LocationLoader::get_camera_name(int id) const {
    auto it = camera_names.find(id);
    return it == camera_names.end() ? "" : it->second;
}

void LocationLoader::send_message(const std::string& text) {
    platform::trace::event("loader_message", {{"text", text}});
    on_message.emit(text);
}

const MapScript* LocationLoader::get_script(const std::string& key) const {
    for (const auto& [k, s] : scripts_)
        if (k == key) return s.get();
    return nullptr;
}

// ---- stage loaders

void LocationLoader::load_texture(const std::string& key) {
    const std::string rel = "textures/" + key + ".png";
    if (!map_folder::may_open(map_dir(), rel)) return;
    const std::string path = map_folder() + rel;
    // Judged by its header: a picture past the budget is left out before its file is read.
    // One whose header does not pass is the texture loader's to report.
    const std::string file = program().resources().resolve(path);
    int width = 0, height = 0;
    std::shared_ptr<platform::Texture> texture;
    if (platform::Texture::png_file_size(file, width, height) && !texture_budget_.take(width, height)) {
        platform::log::error("texture " + file + ": " + TextureBudget::refusal(width, height));
        texture = platform::Texture::left_out(path);
    } else {
        texture = program().resources().texture(path);
    }
    // Decoded and put on the GPU while the loading screen waits, not at the camera's first view.
    program().pictures().add(texture);
    textures_[key] = std::move(texture);
}

void LocationLoader::load_sound(const std::string& key) {
    const std::string rel = "sounds/" + key + ".ogg";
    if (!map_folder::may_open(map_dir(), rel)) return;
    auto sound = program().resources().get<platform::Sound>(map_folder() + rel);
    // Decoded while the loading screen waits, not when the shift first plays it.
    program().sounds().add(sound);
    sounds_[key] = std::move(sound);
}

void LocationLoader::load_anomaly(const std::string& key) {
    const std::string rel = "anomalies/" + key + ".object";
    if (!map_folder::may_open(map_dir(), rel)) return;
    platform::ConfigFile cfg;
    platform::ConfigError err;
    const std::string path = program().os().data_path(map_folder() + rel);
    std::string why;
    const auto text = platform::fs::read_text_file(path, &why, ObjectBudget::FILE_BYTES);
    if (text && !object_budget_.take(text->size())) {
        platform::log::error(path + ": " + ObjectBudget::refusal());
        return;
    }
    if (!text)
        platform::log::error("object file does not load: " + platform::ConfigError{path, 0, 0, "file " + why}.to_string());
    else if (!cfg.parse(*text, path, &err))
        platform::log::error("object file does not load: " + err.to_string());
    const auto named = cfg.get_value("init", "camera", 0).to_int(0);
    if (named < 0 || named > ObjectLoader::MAX_CAMERA)
        platform::log::error(path + ": camera " + std::to_string(named) + " is outside 0.." +
                             std::to_string(ObjectLoader::MAX_CAMERA) + "; the object goes on camera 0");
    max_cameras = std::max(max_cameras, ObjectLoader::camera_of(cfg));
    anomalies_[key] = std::move(cfg);
}

void LocationLoader::load_gamescript(const std::string& key) {
    const std::string rel = "scripts/" + key + MapScript::EXTENSION;
    if (!map_folder::may_open(map_dir(), rel)) return;
    auto script = MapScript::load(program().os().data_path(map_folder() + rel), current_location, key, script_budget_);
    for (auto& [k, s] : scripts_) {
        if (k == key) {
            s = std::move(script);
            return;
        }
    }
    scripts_.emplace_back(key, std::move(script));
}

}  // namespace game
