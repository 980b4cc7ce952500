#pragma once
// ConfigFile: the one sectioned, typed text format of every data file, object
// file, layout and the save file.
//
//   ; comment (also "#")
//   [section]
//   name="text with \"escapes\"\n"
//   count=3
//   volume=-80.0
//   on=true
//   nothing=null
//   keys=["a", "left"]
//   states={"idle": {"texture": "cam0/a"},
//           "gone": {}}
//   pos=Vector2(100.0, 250.5)
//   tint=Color(1.0, 0.8, 0.8, 1.0)
//
// Sections, keys and dictionary entries keep the order of the file. Arrays,
// dictionaries and strings may run over several lines. A value read back has
// the type it was written with (an integer stays an integer, a real a real).
// A parse error names the file, line and column and leaves the file empty.

#include <string>
#include <utility>
#include <vector>

#include "platform/core/KeyIndex.hpp"
#include "platform/core/Variant.hpp"

namespace platform {

struct ConfigError {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;
    /// "file:line:column: message"
    std::string to_string() const;
};

class ConfigFile {
public:
    /// Reads and parses the file; false (file left empty) when it is missing or does not parse.
    /// `err` (optional) receives the reason; a missing file has line 0.
    /// `text_read`, when given, receives the file's text as read.
    /// `skipped`, when given, makes a bad entry cost that entry alone: it is left out, its
    /// error (naming its key) added there, and the reading goes on from the next line; the
    /// entries below a bad section line are left out with it.
    bool load(const std::string& path, ConfigError* err = nullptr, std::string* text_read = nullptr,
              std::vector<ConfigError>* skipped = nullptr);
    /// Parses text; `filename` only names the source in errors.
    bool parse(const std::string& text, const std::string& filename = "", ConfigError* err = nullptr,
               std::vector<ConfigError>* skipped = nullptr);
    /// The whole file as text, in order; parse(to_text()) gives the same content back.
    std::string to_text() const;
    /// Writes to_text() atomically (see platform::fs::write_file_atomic).
    bool save(const std::string& path) const;

    /// The stored value itself (arrays and dictionaries are shared), or def when absent.
    Variant get_value(const std::string& section, const std::string& key,
                      const Variant& def = Variant()) const;
    /// Sets the value; a new section or key goes last.
    void set_value(const std::string& section, const std::string& key, Variant value);
    bool has_section(const std::string& section) const;
    bool has_section_key(const std::string& section, const std::string& key) const;
    /// Section names in file order.
    std::vector<std::string> get_sections() const;
    /// Keys of a section in file order; empty for an absent section.
    std::vector<std::string> get_section_keys(const std::string& section) const;
    /// The entries of a section as a shared dictionary (empty, unshared, for an absent section).
    Dictionary get_section(const std::string& section) const;
    void erase_section(const std::string& section);
    void clear() {
        sections_.clear();
        section_index_.reset();
    }
    bool empty() const { return sections_.empty(); }

    /// One value in the file's notation (used for layouts and logs too).
    static std::string value_to_text(const Variant& v);
    /// Parses one value in the file's notation; false on a syntax error.
    static bool parse_value(const std::string& text, Variant& out, std::string* error = nullptr);

private:
    /// A new, empty section, last.
    Dictionary& add_section(const std::string& section);
    Dictionary* section_slot(const std::string& section);
    const Dictionary* section_slot(const std::string& section) const;

    using Section = std::pair<std::string, Dictionary>;
    std::vector<Section> sections_;
    KeyIndex<Section> section_index_;
};

}  // namespace platform
