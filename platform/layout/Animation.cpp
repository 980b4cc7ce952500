/*
 * Reads an animation's dictionary into tracks, writes it back, and samples property tracks.
 * from_dictionary() hands each track to read_track(), gathers the messages and then settles the
 * length from the tracks that were kept. read_track() leaves keys sorted by time, and value_at()
 * depends on that order for its binary search, so code that fills a track by hand must sort it as
 * well.
 */
#include "platform/layout/Animation.hpp"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

std::optional<double> key_time(const Variant& v) {
    if (!v.is_number()) return std::nullopt;
    double t = v.to_real();
    // Negated because every comparison with nan is false: a plain t < 0.0 would let nan through
    // and upset the sorting by time.
    if (!(t >= 0.0)) return std::nullopt;  // also refuses nan
    return t;
}

// Adds one message per key outside `known`; `where` is the prefix that names the track, and is
// empty for the animation's own dictionary.
void warn_unknown_keys(const Dictionary& d, std::initializer_list<const char*> known,
                       const std::string& where, std::vector<std::string>& warnings) {
    for (const auto& entry : d) {
        const std::string& key = entry.first;  // a name the lambda can capture
        bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return key == k; });
        if (!ok) warnings.push_back(where + "unknown key \"" + key + "\" ignored");
    }
}

// One track; an empty optional with `error` set when it is malformed.
std::optional<Animation::Track> read_track(const Variant& tv, std::string& error,
                                           const std::string& where, std::vector<std::string>& warnings) {
    if (!tv.is_dictionary()) {
        error = "a track must be a dictionary";
        return std::nullopt;
    }
    const Dictionary& d = tv.as_dictionary();
    Animation::Track track;
    // A missing type becomes "", which matches neither kind and so ends in the error of the last
    // branch.
    std::string type = d.get("type", "").to_string();
    Variant path = d.get("path", Variant());
    if (!path.is_string()) {
        error = "\"path\" must be a string";
        return std::nullopt;
    }
    track.path = path.as_string();
    Variant keys = d.get("keys", Variant());
    if (!keys.is_array()) {
        error = "\"keys\" must be an array";
        return std::nullopt;
    }
    if (type == "property") {
        track.kind = Animation::Track::Kind::Property;
        warn_unknown_keys(d, {"type", "path", "property", "interpolation", "keys"}, where, warnings);
        Variant prop = d.get("property", Variant());
        if (!prop.is_string() || prop.as_string().empty()) {
            error = "a property track needs a \"property\" name";
            return std::nullopt;
        }
        track.property = prop.as_string();
        std::string interp = d.get("interpolation", "linear").to_string();
        if (interp != "linear" && interp != "step") {
            error = "\"interpolation\" must be \"linear\" or \"step\"";
            return std::nullopt;
        }
        track.step = interp == "step";
        for (const Variant& k : keys.as_array()) {
            std::optional<double> t;
            // A key of the wrong shape leaves t empty, just as a bad time does, so one test below
            // refuses both. A single bad key drops the whole track.
            if (k.is_array() && k.as_array().size() == 2) t = key_time(k.as_array()[0]);
            if (!t) {
                error = "a property key must be [time >= 0, value]";
                return std::nullopt;
            }
            track.values.push_back({*t, k.as_array()[1]});
        }
        // Stable, so two keys at one time make a jump: with [0, a], [1, b], [1, c] the value runs
        // towards b before 1 and is c from 1 on.
        std::stable_sort(track.values.begin(), track.values.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    } else if (type == "method") {
        track.kind = Animation::Track::Kind::Method;
        warn_unknown_keys(d, {"type", "path", "keys"}, where, warnings);
        for (const Variant& k : keys.as_array()) {
            std::optional<double> t;
            const Array* a = k.is_array() ? &k.as_array() : nullptr;
            // The order of the tests matters: the pointer is checked before the size, and the size
            // before any element is read, so [2] is touched only when there are three.
            bool shape = a && (a->size() == 2 || a->size() == 3) && (*a)[1].is_string() &&
                         !(*a)[1].as_string().empty() && (a->size() == 2 || (*a)[2].is_array());
            if (shape) t = key_time((*a)[0]);
            if (!t) {
                error = "a method key must be [time >= 0, \"method\", [args]]";
                return std::nullopt;
            }
            // A key written without arguments gets an empty array, so to_dictionary() can write
            // three elements for every call.
            track.calls.push_back({*t, (*a)[1].as_string(), a->size() == 3 ? (*a)[2].as_array() : Array()});
        }
        std::stable_sort(track.calls.begin(), track.calls.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    } else {
        error = "\"type\" must be \"property\" or \"method\"";
        return std::nullopt;
    }
    return track;
}

// Scans both lists, as read_track() fills only the one that fits the track's kind; a track without
// keys gives 0.
double latest_key(const Animation::Track& t) {
    double m = 0.0;
    for (const auto& k : t.values) m = std::max(m, k.time);
    for (const auto& k : t.calls) m = std::max(m, k.time);
    return m;
}

// Blends from a to b by weight w, from 0 to 1. Pairs that cannot be blended return a, which holds
// the earlier key's value until the next key is reached.
Variant lerp(const Variant& a, const Variant& b, double w) {
    if (a.is_vector2() && b.is_vector2()) {
        Vector2 p = a.to_vector2(), q = b.to_vector2();
        return Variant(p + (q - p) * w);
    }
    if (a.is_color() && b.is_color()) {
        Color p = a.to_color(), q = b.to_color();
        return Variant(Color(p.r + (q.r - p.r) * w, p.g + (q.g - p.g) * w, p.b + (q.b - p.b) * w,
                             p.a + (q.a - p.a) * w));
    }
    // At least one side must be real: 1 and 2.0 at weight 0.5 give 1.5, while the integers 1 and 2
    // stay at 1.
    if (a.is_number() && b.is_number() && (a.is_real() || b.is_real())) {
        double p = a.to_real(), q = b.to_real();
        return Variant(p + (q - p) * w);
    }
    return a;  // step
}

}  // namespace

// Returns a usable animation whatever the input: each fault adds a message and falls back to a
// default or leaves out the track.
Animation Animation::from_dictionary(const Dictionary& d, std::vector<std::string>& errors,
                                     std::vector<std::string>& warnings) {
    Animation anim;
    warn_unknown_keys(d, {"length", "loop", "tracks"}, "", warnings);
    Variant tracks = d.get("tracks", Array());
    if (!tracks.is_array()) {
        errors.push_back("\"tracks\" must be an array");
    } else {
        std::size_t i = 0;
        for (const Variant& tv : tracks.as_array()) {
            // The number goes up for dropped tracks too, so it matches the track's place in the
            // written array, counted from 0.
            std::string where = "track " + std::to_string(i++) + ": ";
            std::string error;
            if (auto t = read_track(tv, error, where, warnings))
                anim.tracks.push_back(std::move(*t));
            else
                errors.push_back(where + error + "; track dropped");
        }
    }
    // Dropped tracks have no say here; with no keys at all the length comes out as 0.
    double latest = 0.0;
    for (const auto& t : anim.tracks) latest = std::max(latest, latest_key(t));
    Variant len = d.get("length", Variant());
    // A length written as null counts as left out, without an error.
    if (len.is_null()) {
        anim.length = latest;
    } else if (auto l = key_time(len)) {
        anim.length = *l;
        // The given length wins over the keys: with length 1.0 and a key at 1.2, the key stays in
        // its track and only this warning tells of it.
        if (latest > anim.length) warnings.push_back("keys after the length never play");
    } else {
        errors.push_back("\"length\" must be a number >= 0; using the latest key time");
        anim.length = latest;
    }
    Variant loop = d.get("loop", false);
    if (!loop.is_bool()) errors.push_back("\"loop\" must be true or false; not looping");
    anim.loop = loop.is_bool() && loop.to_bool();
    return anim;
}

Dictionary Animation::to_dictionary() const {
    Array tracks_out;
    for (const Track& t : tracks) {
        Dictionary td;
        Array keys;
        if (t.kind == Track::Kind::Property) {
            td.set("type", "property");
            td.set("path", t.path);
            td.set("property", t.property);
            // Written only for step, since reading takes a missing "interpolation" as linear.
            if (t.step) td.set("interpolation", "step");
            for (const auto& k : t.values) keys.push_back(Array{k.time, k.value});
        } else {
            td.set("type", "method");
            td.set("path", t.path);
            for (const auto& k : t.calls) keys.push_back(Array{k.time, k.method, k.args});
        }
        td.set("keys", keys);
        tracks_out.push_back(td);
    }
    // The length is always written out, because it may differ from the latest key time that
    // reading would otherwise use.
    return Dictionary{{"length", length}, {"loop", loop}, {"tracks", tracks_out}};
}

Variant Animation::value_at(const Track& track, double t) {
    const auto& keys = track.values;
    if (keys.empty()) return Variant();
    // These two tests do more than hold the end values: past them t lies strictly between the
    // first and last key times, so the search below finds neither begin() nor end(), and both next
    // and prev are real keys.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // First key strictly after t; the one before it is at or before t.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](double time, const ValueKey& k) { return time < k.time; });
    auto prev = next - 1;
    if (track.step) return prev->value;
    double span = next->time - prev->time;
    // With keys at 1.0 and 3.0, t = 1.5 gives a span of 2.0 and a weight of 0.25.
    double w = span > 0.0 ? (t - prev->time) / span : 1.0;
    return lerp(prev->value, next->value, w);
}

}  // namespace platform
