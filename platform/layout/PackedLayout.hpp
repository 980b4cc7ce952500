#pragma once
// PackedLayout: the parsed form of one layout file (see docs/layout-format.md),
// ready to be instanced by LayoutLoader any number of times.
//
//   [.]                      the root
//   type="Control"
//   [title]                  a child of the root
//   type="Label"
//   text="Hello"
//   [ok]                     a packed layout in place, with an override
//   instance="src/packed/cbutton.layout"
//   text_key="ok"
//   [ok/caption]             a node inside that instance, overridden
//   font_size=40
//
// One entry per section, in file order. Reserved keys: `type` (class name),
// `instance` (packed layout path below the data root), `groups` (array of tag
// strings) and, in `[.]` only, `name`. Every other key is a property, kept in
// file order. Parsing checks the file's shape; whether the classes, parents
// and properties exist is checked when the layout is instanced.

#include <string>
#include <utility>
#include <vector>

#include "platform/core/ConfigFile.hpp"
#include "platform/core/Variant.hpp"

namespace platform {

class PackedLayout {
public:
    struct Entry {
        std::string path;      ///< "." for the root, else "a/b/c" from the root
        std::string type;      ///< empty: none given
        std::string instance;  ///< empty: none given
        std::string name;      ///< root only: the root's name; empty: the file's base name
        std::vector<std::string> groups;
        std::vector<std::pair<std::string, Variant>> properties;  ///< file order

        /// The parent's path ("." for a child of the root); empty for the root.
        std::string parent_path() const;
        /// The node's own name (last part of the path); empty for the root.
        std::string node_name() const;
        bool operator==(const Entry&) const = default;
    };

    /// Reads a parsed config file; false with `error` set ("[section] reason") when its
    /// shape is not a layout's.
    bool from_config(const ConfigFile& cfg, std::string& error);
    /// Parses layout text; `file` names it in errors. False with `error` set
    /// ("file:line:column: reason" for syntax, "file: [section] reason" for shape).
    bool parse(const std::string& text, const std::string& file, std::string& error);
    /// The layout as a config file; from_config(to_config()) gives an equal layout.
    ConfigFile to_config() const;
    /// to_config() as text.
    std::string to_text() const { return to_config().to_text(); }

    const std::vector<Entry>& entries() const { return entries_; }
    bool operator==(const PackedLayout&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace platform
