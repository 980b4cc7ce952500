/*
 * Turns layout text into a list of entries and back. parse() hands the text to ConfigFile and the
 * result to from_config(), which checks the sections in order and gathers them in a local list.
 * The member list is filled only once every section has passed, so a failure leaves the layout
 * empty rather than half read. to_config() writes the entries back in their stored order.
 */
#include "platform/layout/PackedLayout.hpp"

namespace platform {

namespace {

// Empty parts are refused, which rules out "/a", "a/" and "a//b" as well as the empty path.
bool valid_node_path(const std::string& path) {
    if (path.empty()) return false;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

bool read_string_key(const Variant& v, const char* key, std::string& out, std::string& error) {
    if (!v.is_string() || v.as_string().empty()) {
        error = std::string("\"") + key + "\" must be a non-empty string";
        return false;
    }
    out = v.as_string();
    return true;
}

}  // namespace

std::string PackedLayout::Entry::parent_path() const {
    if (path == ".") return "";
    std::size_t slash = path.rfind('/');
    // "a/b/c" gives "a/b", while "title" has no slash and so belongs to the root, ".".
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string PackedLayout::Entry::node_name() const {
    if (path == ".") return "";
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool PackedLayout::from_config(const ConfigFile& cfg, std::string& error) {
    entries_.clear();
    std::vector<Entry> entries;
    for (const std::string& section : cfg.get_sections()) {
        const std::string where = "[" + section + "] ";
        if (section.empty()) {
            error = "keys before the first section";
            return false;
        }
        if (entries.empty() && section != ".") {
            error = where + "the first section must be [.], the root";
            return false;
        }
        if (!entries.empty() && !valid_node_path(section)) {
            error = where + "not a node path (names joined by \"/\", no \".\" or \"..\" parts)";
            return false;
        }
        Entry e;
        e.path = section;
        // Doubles as the failure flag: a break leaves the key loop, and the check after the loop
        // turns a non-empty reason into the error.
        std::string why;
        for (const auto& [key, value] : cfg.get_section(section)) {
            if (key == "type") {
                if (!read_string_key(value, "type", e.type, why)) break;
            } else if (key == "instance") {
                if (!read_string_key(value, "instance", e.instance, why)) break;
            } else if (key == "name" && section == ".") {
                // In any other section `name` falls through to the last branch and is kept as an
                // ordinary property.
                if (!read_string_key(value, "name", e.name, why)) break;
            } else if (key == "groups") {
                if (!value.is_array()) {
                    why = "\"groups\" must be an array of strings";
                    break;
                }
                for (const Variant& g : value.as_array()) {
                    if (!g.is_string() || g.as_string().empty()) {
                        why = "\"groups\" must be an array of strings";
                        break;
                    }
                    e.groups.push_back(g.as_string());
                }
                // The break above left only the loop over the group names; this one leaves the key
                // loop, so that a later key cannot overwrite the reason.
                if (!why.empty()) break;
            } else {
                e.properties.emplace_back(key, value);
            }
        }
        if (!why.empty()) {
            error = where + why;
            return false;
        }
        entries.push_back(std::move(e));
    }
    if (entries.empty()) {
        error = "no sections; a layout needs at least [.]";
        return false;
    }
    entries_ = std::move(entries);
    return true;
}

bool PackedLayout::parse(const std::string& text, const std::string& file, std::string& error) {
    ConfigFile cfg;
    ConfigError cerr;
    if (!cfg.parse(text, file, &cerr)) {
        // from_config() is not reached on a syntax error, so entries of an earlier parse are
        // dropped here.
        entries_.clear();
        error = cerr.to_string();
        return false;
    }
    if (!from_config(cfg, error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

ConfigFile PackedLayout::to_config() const {
    ConfigFile cfg;
    // An entry with nothing set is written with an empty groups array, which from_config() reads
    // back as no groups, so the round trip still compares equal.
    for (const Entry& e : entries_) {
        // A section without keys must still appear, so that the node exists on reading.
        if (e.type.empty() && e.instance.empty() && e.name.empty() && e.groups.empty() && e.properties.empty())
            cfg.set_value(e.path, "groups", Array());
        if (!e.type.empty()) cfg.set_value(e.path, "type", e.type);
        if (!e.instance.empty()) cfg.set_value(e.path, "instance", e.instance);
        if (!e.name.empty()) cfg.set_value(e.path, "name", e.name);
        if (!e.groups.empty()) {
            Array groups;
            for (const auto& g : e.groups) groups.push_back(g);
            cfg.set_value(e.path, "groups", groups);
        }
        for (const auto& [key, value] : e.properties) cfg.set_value(e.path, key, value);
    }
    return cfg;
}

}  // namespace platform
