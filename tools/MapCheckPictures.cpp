/*
 * Compares the pictures an anomaly may show with its start pictures and warns when a change is too
 * small to notice or too much of it lies under the HUD. The comparison works on what reading the
 * objects left in the members: pictures, texture sizes, camera names, caption places and sounds.
 * All of that must be complete before check_picture_changes runs, because it works out a camera's
 * HUD once and reuses it for later anomalies. Each pair of pictures then goes through
 * picture_change, and check_change turns the measured result into warnings. The small helpers at
 * the top define the state shapes that shown_keys relies on.
 */
#include "tools/MapCheck.hpp"

#include <algorithm>

#include "game/audio/CSound.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextStore.hpp"
#include "game/shift/CaptionBar.hpp"
#include "platform/core/NumberText.hpp"
#include "platform/resources/Texture.hpp"
#include "tools/HudAreas.hpp"
#include "tools/MapCheckParts.hpp"
#include "tools/PictureChange.hpp"

namespace tools {

namespace check {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string data_path(const std::string& rel) { return game::program().os().data_path(rel); }

bool is_empty_state(const platform::Variant& v) { return v.is_array() && v.as_array().empty(); }
// Tests the shape only: the elements of the two inner arrays may be of any type, so a reader of
// the keys still has to check each one.
bool is_pair_state(const platform::Variant& v) {
    return v.is_array() && v.as_array().size() == 2 && v.as_array()[0].is_array() && v.as_array()[1].is_array();
}

}  // namespace check

using namespace check;
using platform::Variant;
using platform::Vector2;

// The result {""} and an empty result differ: "" stands for showing nothing and is compared as
// such, while an empty list, left when none of the named keys is usable, leads to no comparison at
// all. Needs textures_ to be filled first.
std::vector<std::string> MapCheck::shown_keys(const Variant& state) const {
    if (!is_pair_state(state) || state.as_array()[1].as_array().empty()) return {""};
    std::vector<std::string> keys;
    for (const auto& key : state.as_array()[1].as_array()) {
        if (!key.is_string()) continue;
        auto it = textures_.find(key.as_string());
        // A size of 0 marks a file that does not load, so such a key is dropped like an unknown
        // one.
        if (it != textures_.end() && it->second.size.x > 0) keys.push_back(key.as_string());
    }
    return keys;  // a key the map lacks is a problem of its own
}

std::vector<std::string> MapCheck::camera_name_texts(int camera) const {
    std::vector<std::string> names;
    const auto* text = game::TextParser().get_cfg("text");
    auto it = camera_names_.find(camera);
    if (!text || it == camera_names_.end()) return names;
    // A language without the key adds no name, so the result can be shorter than languages_.
    for (const auto& lang : languages_)
        if (text->has_section_key(lang, it->second.first))
            names.push_back(text->get_value(lang, it->second.first).to_string());
    return names;
}

std::vector<std::string> MapCheck::caption_lines(int camera) const {
    std::vector<std::string> lines;
    const auto* text = game::TextParser().get_cfg("text");
    auto it = camera_sounds_.find(camera);
    if (!text || it == camera_sounds_.end()) return lines;
    for (const auto& lang : languages_) {
        std::string line;
        for (const auto& sound : it->second) {
            // A map that is not in the map list has no id, so its caption keys are built from the
            // name it was given.
            const std::string key = game::CSound::caption_key(id_.empty() ? map_ : id_, sound);
            if (text->has_section_key(lang, key))
                line += (line.empty() ? "" : game::CaptionBar::SEPARATOR) + text->get_value(lang, key).to_string();
        }
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// Each state is compared with the start state on the camera's picture, under the HUD as
// the game screen's layout places it on that camera, the captions' band among it where
// a sound of the camera can be heard.
void MapCheck::check_picture_changes() {
    HudAreas hud;
    const auto& project = game::program().os().project();
    const Vector2 picture(project.window_width, project.window_height);
    std::map<int, std::vector<HudArea>> hud_of_camera;
    for (const auto& anomaly : pictures_) {
        // The iterator stays valid while later cameras are added, since std::map does not move its
        // elements.
        auto [areas, fresh] = hud_of_camera.try_emplace(anomaly.camera);
        if (fresh) {
            areas->second = hud.areas(camera_name_texts(anomaly.camera));
            const auto top = captions_on_top_.find(anomaly.camera);
            const bool on_top = top != captions_on_top_.end() && top->second;
            HudArea band = hud.caption_band(on_top, caption_lines(anomaly.camera));
            // The band goes in before covers is built, so both lists keep the same order and
            // length.
            if (band.rect.has_area()) areas->second.push_back(std::move(band));
        }
        std::vector<platform::Rect2> covers;
        for (const auto& a : areas->second) covers.push_back(a.rect);
        // Keeps a picture from being loaded again for each pair it takes part in, and releases
        // them all before the next anomaly.
        std::map<std::string, std::shared_ptr<platform::Texture>> loaded;  // this anomaly's pictures
        const auto texture = [&](const std::string& key) -> const platform::Texture* {
            if (key.empty()) return nullptr;
            auto& t = loaded[key];
            if (!t) t = platform::Texture::load(data_path(folder_ + "textures/" + key + ".png"));
            return t.get();
        };
        // Every key meets every start picture: three keys and two start pictures give six
        // comparisons, each with its own warnings.
        for (const auto& shown : anomaly.shown)
            for (const auto& key : shown.keys)
                for (const auto& start : anomaly.start) {
                    std::string what = shown.what + (key.empty() ? " (no picture)" : " (" + quoted(key) + ")");
                    if (anomaly.start.size() > 1) what += " against start picture " + quoted(start);
                    check_change(anomaly.file, what, shown.first_picture,
                                 picture_change(texture(start), texture(key), anomaly.position, picture, covers),
                                 areas->second);
                }
    }
}

// The entries of hud must stand in the order of the rectangles given to picture_change, as
// change.under is read by the same index.
void MapCheck::check_change(const std::string& file, const std::string& what, bool first_picture,
                            const PictureChange& change, const std::vector<HudArea>& hud) {
    // Missing any one limit is enough: 5000 changed pixels in a 200x25 area still warn, because 25
    // is below 40.
    if (first_picture && (change.pixels < MIN_CHANGE_PIXELS || change.bounds.size.x < MIN_CHANGE_SIDE ||
                          change.bounds.size.y < MIN_CHANGE_SIDE))
        warning(file, what + " changes " + std::to_string(change.pixels) + " pixels in " +
                          platform::shortest_real_text(change.bounds.size.x) + "x" + platform::shortest_real_text(change.bounds.size.y) +
                          ", too little to see at a glance (at least " + std::to_string(MIN_CHANGE_PIXELS) +
                          " pixels, " + platform::shortest_real_text(MIN_CHANGE_SIDE) + " wide and high); make it larger");
    // Hidden are whole parts of the change, or of what the state newly shows (where a moved
    // thing now stands: the part that tells which category to report).
    const double all = change.pixels ? double(change.covered) / double(change.pixels) : 0.0;
    const double shown = change.shown ? double(change.shown_covered) / double(change.shown) : 0.0;
    // The larger share decides, and exactly a quarter already warns. With 2000 of 10000 changed
    // pixels covered (0.2) but 1500 of 4000 shown ones (0.375), the warning reads "37% of what it
    // shows", the percentage being cut to a whole number. A count of zero gives a share of 0 and
    // ends here.
    if (std::max(all, shown) < HUD_SHARE) return;
    std::string names;
    bool caption = false;
    for (std::size_t i = 0; i < hud.size(); ++i)
        if (change.under[i]) {
            names += (names.empty() ? "" : ", ") + quoted(hud[i].name);
            // The advice to move the captions depends on the band's area carrying exactly this
            // name.
            caption = caption || hud[i].name == "caption";
        }
    warning(file, what + ": " + std::to_string(static_cast<int>(std::max(all, shown) * 100)) + "% of what " +
                      (shown > all ? "it shows" : "changes") + " lies under the HUD (" + names +
                      "); move it clear of the HUD" +
                      (caption ? ", or put the camera's captions at its other end ([init] \"caption_place\")" : ""));
}

}  // namespace tools
