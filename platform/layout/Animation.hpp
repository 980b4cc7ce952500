#pragma once
// Animation: one named animation of an AnimationPlayer, as a layout writes it
// in the player's `animations` dictionary:
//
//   "anim": {"length": 1.5, "loop": false, "tracks": [
//       {"type": "property", "path": "buttons", "property": "modulate",
//        "keys": [[0.0, Color(1, 1, 1, 0)], [1.0, Color(1, 1, 1, 1)]]},
//       {"type": "method", "path": ".", "keys": [[1.2, "show_buttons", []]]}]}
//
// Property tracks interpolate linearly between reals (an integer next to a
// real counts as a real), 2D vectors and colours, and step for every other
// type or when the track says "interpolation": "step". Before its first key a
// track holds the first key's value, after its last key the last one.
// "length" defaults to the time of the latest key, "loop" to false. Keys are
// kept sorted by time (keys of equal time keep their written order).

#include <string>
#include <vector>

#include "platform/core/Variant.hpp"

namespace platform {

class Animation {
public:
    struct ValueKey {
        double time = 0.0;
        Variant value;
        bool operator==(const ValueKey&) const = default;
    };
    struct CallKey {
        double time = 0.0;
        std::string method;
        Array args;
        bool operator==(const CallKey&) const = default;
    };
    struct Track {
        enum class Kind { Property, Method };
        Kind kind = Kind::Property;
        std::string path;      ///< target node, relative to the player's root node
        std::string property;  ///< property tracks only
        bool step = false;     ///< property tracks: never interpolate
        std::vector<ValueKey> values;  ///< property tracks
        std::vector<CallKey> calls;    ///< method tracks
        bool operator==(const Track&) const = default;
    };

    double length = 0.0;
    bool loop = false;
    std::vector<Track> tracks;

    /// Reads one animation's dictionary; a malformed track is dropped with one message in
    /// `errors`, unknown keys add a message to `warnings`.
    static Animation from_dictionary(const Dictionary& d, std::vector<std::string>& errors,
                                     std::vector<std::string>& warnings);
    /// The dictionary form that from_dictionary reads back to an equal animation.
    Dictionary to_dictionary() const;
    /// The value of a property track at time t (null for a track without keys).
    static Variant value_at(const Track& track, double t);

    bool operator==(const Animation&) const = default;
};

}  // namespace platform
