#pragma once
// AnimationPlayer: plays named animations (see platform/layout/Animation.hpp)
// that set properties and call methods of nodes through the ClassRegistry, so
// a layout's animation can fade a group in and then call its screen's
// `show_buttons`.
//
//   [anim_player]
//   type="AnimationPlayer"
//   autoplay="anim"
//   animations={"anim": {"length": 2.0, "tracks": [
//       {"type": "method", "path": ".", "keys": [[1.2, "show_buttons", []]]}]}}
//
// Track paths are relative to the root node, `root_node` (a path from the
// player, ".." by default: the player's parent, usually the screen), so "."
// names the screen itself and "ui/t1" a node below it.
//
// Timing. The playhead moves in _process(delta) by delta x speed_scale x the
// speed given to play(). A method key at time t fires in the first _process
// in which the playhead reaches or passes t: within the player's own step of
// the frame (tree order, before the fixed-rate ticks and timers). Each key
// fires exactly once per pass, in time order across tracks (equal times: track
// order, then key order), however long the frame; keys of every pass a long
// frame spans fire, pass by pass. Before each call the property tracks are set
// to their values at the key's time, so the method sees the animation as it
// stands at that moment. The first _process after play() also fires the keys
// at the start time. A key at the end of a looping animation fires at the end
// of each pass, a key at 0 at the start of the next one.
//
// Property tracks write a property only when their value along the timeline
// changes (and once when play() starts, at the start position), so code may
// change a property that an animation has finished with.
//
// A non-looping animation stops at its end (properties at their end values)
// and then emits animation_finished(name) once; stop() and play() of another
// animation emit nothing. Methods called by keys may call play() or stop() or
// free the player; the rest of that frame's advance is then dropped.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Signal.hpp"
#include "platform/layout/Animation.hpp"
#include "platform/scene/Node.hpp"

namespace platform {

class AnimationPlayer : public Node {
public:
    using Node::Node;
    const char* class_name() const override { return "AnimationPlayer"; }

    /// Playback speed of every animation (negative plays backwards).
    double speed_scale = 1.0;
    /// Animation started when the player is first ready; empty for none.
    std::string autoplay;
    /// Path from the player to the node that track paths start from.
    std::string root_node = "..";

    /// Emitted once when a non-looping animation has played to its end.
    Signal<std::string> animation_finished;

    /// Replaces all animations with those of the layout's dictionary (name -> animation);
    /// malformed tracks are dropped with one logged error each. Stops playback.
    void set_animations(const Dictionary& animations);
    /// All animations in the dictionary form set_animations reads.
    Dictionary get_animations() const;
    /// Adds or replaces one animation; stops playback if it replaces the playing one.
    void add_animation(const std::string& name, Animation animation);
    bool has_animation(const std::string& name) const;
    /// Animation names in the order they were added.
    std::vector<std::string> get_animation_list() const;

    /// Plays `name` from its start (from its end when the speed is negative), restarting it if
    /// it is already playing; custom_speed multiplies speed_scale. False (one logged error)
    /// for an unknown name, and playback is left as it was.
    bool play(const std::string& name, double custom_speed = 1.0);
    /// play(name, -1): from the end towards the start.
    bool play_backwards(const std::string& name);
    /// Stops where it is; properties keep their values.
    void stop();
    bool is_playing() const { return playing_; }
    /// The playing animation's name; empty when none plays.
    std::string current_animation() const { return playing_ ? current_name_ : std::string(); }
    /// Playhead of the playing (or last played) animation in seconds.
    double current_animation_position() const { return position_; }

    void _process(double delta) override;

protected:
    void _ready() override;

private:
    using AnimPtr = std::shared_ptr<const Animation>;
    struct Due {
        double time;
        std::size_t track;
        std::size_t key;
    };

    const AnimPtr* find(const std::string& name) const;
    /// Advances the playhead by `step` seconds of animation time.
    void advance(double step);
    /// Fires the method keys between `from` and `to` (see header note); false when playback
    /// changed under a call and the advance must end.
    bool fire_keys(const Animation& anim, double from, double to, bool include_from);
    void apply_properties(const Animation& anim, double t);
    Node* target(const Animation::Track& track, std::size_t index);
    void warn_once(std::size_t index, const std::string& msg);

    std::vector<std::pair<std::string, AnimPtr>> animations_;
    AnimPtr current_;
    std::string current_name_;
    double position_ = 0.0;
    double custom_speed_ = 1.0;
    bool playing_ = false;
    bool fresh_ = false;           ///< the next advance also fires keys at the playhead
    std::uint64_t generation_ = 0; ///< bumped by play() and stop()
    std::vector<std::optional<Variant>> written_;  ///< last value each property track wrote
    std::vector<bool> warned_;                     ///< per track, reset by play()
};

}  // namespace platform
