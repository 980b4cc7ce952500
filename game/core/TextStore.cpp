/*
 * Loads the ini data files into a map by short name and answers lookups in them. The chosen
 * language lives in the save store as game/language, while LANGUAGE holds the one in use and names
 * the section that get_text reads. set_language changes only the saved choice; load_language
 * checks it and copies it into LANGUAGE. The files have to be loaded first, because both the check
 * and the first choice consult the languages file.
 */
#include "game/core/TextStore.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/SavedValues.hpp"
#include "game/web/CYSDKManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"

namespace game {

namespace {
struct DataFile {
    const char* name;
    const char* path;
};
constexpr DataFile DATA_FILES[] = {
    {"text", "src/config/text"},
    {"languages", "engine/config/languages"},
    {"keybindings", "src/config/keybindings"},
    {"anomalies", "src/config/anomalies"},
    {"maps", "src/maps/maps"},
};
}  // namespace

void TextStore::start() {
    for (const auto& f : DATA_FILES) {
        platform::ConfigFile cfg;
        platform::ConfigError err;
        const std::string path = program().os().data_path(std::string(f.path) + ".ini");
        if (!cfg.load(path, &err)) platform::log::error("data file not loaded: " + err.to_string());
        // A file that fails to load still gets its entry, so after start get_cfg finds all these
        // names. Map entries do not move when others are added, which keeps pointers from get_cfg
        // usable.
        config_data[f.name] = std::move(cfg);
    }
    // The flag start/language marks the first choice as made, so later runs keep the player's
    // language. It is saved after the language: a run stopped between the two writes simply
    // chooses again.
    if (!GameSaver().get_value("start", "language", false).to_bool()) {
        GameSaver().save_value("game", "language", first_start_language());
        GameSaver().save_value("start", "language", true);
    }
    load_language();
}

std::string TextStore::first_start_language() const {
    // On the web the locale decides, with everything but "ru" giving "eng"; elsewhere the first
    // section of the languages file wins, so the order of that file matters.
    if (Game().ysdk_manager->is_html5_ready())
        return program().os().locale_language() == "ru" ? "rus" : "eng";
    const auto* langs = get_cfg("languages");
    auto sections = langs ? langs->get_sections() : std::vector<std::string>();
    if (sections.empty()) {
        platform::log::error("the languages file names no language; using \"eng\"");
        return "eng";
    }
    return sections.front();
}

const platform::ConfigFile* TextStore::get_cfg(const std::string& cfg_name) const {
    auto it = config_data.find(cfg_name);
    return it == config_data.end() ? nullptr : &it->second;
}

platform::Variant TextStore::get_value(const std::string& cfg_name, const std::string& section,
                                       const std::string& key, const platform::Variant& def) const {
    const auto* cfg = get_cfg(cfg_name);
    return cfg ? cfg->get_value(section, key, def) : def;
}

std::string TextStore::get_text(const std::string& key) const {
    return get_value("text", LANGUAGE, key, NO_TEXT).to_string(NO_TEXT);
}

std::string TextStore::get_language_string(const std::string& lang) const {
    return get_value("languages", lang, "name", NO_TEXT).to_string(NO_TEXT);
}

void TextStore::set_language(const std::string& language) {
    GameSaver().save_value("game", "language", language);
    platform::trace::event("language", {{"stored", language}});
}

void TextStore::load_language() {
    const platform::Variant stored = GameSaver().get_value("game", "language");
    if (!is_language(stored)) {
        saved::warn_unusable("game/language", stored, "a language of the languages file");
        // The replacement goes through the store, so the read below picks it up like any stored
        // language.
        GameSaver().save_value("game", "language", first_start_language());
    }
    LANGUAGE = GameSaver().get_value("game", "language", "").to_string();
    platform::trace::event("language", {{"loaded", LANGUAGE}});
}

bool TextStore::is_language(const platform::Variant& code) const {
    const auto* langs = get_cfg("languages");
    // Without a languages file there is nothing to tell a language by: any name goes.
    if (!langs || langs->empty()) return code.is_string();
    return code.is_string() && langs->has_section(code.as_string());
}

}  // namespace game
