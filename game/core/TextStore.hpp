#pragma once
// TextStore (reached as TextParser()): the five data files of the game loaded
// once at start, the language in use and localised texts.

#include <map>
#include <string>

#include "platform/core/ConfigFile.hpp"

namespace game {

class TextStore {
public:
    static constexpr const char* NO_TEXT = "no_text";

    /// Start-up: loads the five files, settles the language on the first run, loads it.
    void start();

    /// The loaded file of that name ("text", "languages", "keybindings", "anomalies",
    /// "maps"), or nullptr.
    const platform::ConfigFile* get_cfg(const std::string& cfg_name) const;
    platform::Variant get_value(const std::string& cfg_name, const std::string& section,
                                const std::string& key,
                                const platform::Variant& def = platform::Variant()) const;
    /// The text of key in the language in use, or "no_text".
    std::string get_text(const std::string& key) const;
    /// The own name of a language ("English", "Русский"), or "no_text".
    std::string get_language_string(const std::string& lang) const;
    /// Stores the language for the next load_language; the language in use stays.
    void set_language(const std::string& language);
    /// Makes the stored language the language in use. A stored language that the languages
    /// file does not name is replaced by the first-start language, with a warning.
    void load_language();

    std::string LANGUAGE;
    std::map<std::string, platform::ConfigFile> config_data;

private:
    std::string first_start_language() const;
    bool is_language(const platform::Variant& code) const;
};

}  // namespace game
