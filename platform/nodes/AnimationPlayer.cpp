/*
 * Drives other nodes from keyed tracks, setting properties and calling methods through
 * ClassRegistry. play() takes a shared hold on the animation, resets the per-track state and
 * applies the starting values. Each _process() then moves position_ through advance(), which fires
 * the method keys passed on the way and applies the properties at the new position. A called
 * method may stop, restart or destroy the player, so generation_ and a lifetime token are checked
 * after each call and end the walk if either tells of a change.
 */
#include "platform/nodes/AnimationPlayer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/layout/ClassRegistry.hpp"

namespace platform {

namespace {
// Sixty steps of 1/60 s must reach a key at 1.0 on the sixtieth frame despite rounding.
constexpr double kEps = 1e-9;
// A guard against a near-zero looping length under a huge frame; no real animation nears it.
constexpr int kMaxPassesPerFrame = 10000;
}  // namespace

void AnimationPlayer::set_animations(const Dictionary& animations) {
    stop();
    animations_.clear();
    for (const auto& [anim_name, value] : animations) {
        std::string where = "AnimationPlayer '" + name() + "', animation '" + anim_name + "': ";
        if (!value.is_dictionary()) {
            log::error(where + "must be a dictionary; animation dropped");
            continue;
        }
        // Errors are logged but do not drop the animation: whatever from_dictionary() returned is
        // still added.
        std::vector<std::string> errors, warnings;
        Animation anim = Animation::from_dictionary(value.as_dictionary(), errors, warnings);
        for (const auto& e : errors) log::error(where + e);
        for (const auto& w : warnings) log::warning(where + w);
        add_animation(anim_name, std::move(anim));
    }
}

Dictionary AnimationPlayer::get_animations() const {
    Dictionary out;
    for (const auto& [anim_name, anim] : animations_) out.set(anim_name, anim->to_dictionary());
    return out;
}

void AnimationPlayer::add_animation(const std::string& anim_name, Animation animation) {
    auto ptr = std::make_shared<const Animation>(std::move(animation));
    for (auto& [n, a] : animations_) {
        if (n == anim_name) {
            // The player would otherwise go on with the old version, which current_ keeps alive;
            // the new one is taken up by the next play().
            if (playing_ && current_name_ == anim_name) stop();
            a = std::move(ptr);
            return;
        }
    }
    animations_.emplace_back(anim_name, std::move(ptr));
}

bool AnimationPlayer::has_animation(const std::string& anim_name) const { return find(anim_name) != nullptr; }

std::vector<std::string> AnimationPlayer::get_animation_list() const {
    std::vector<std::string> out;
    for (const auto& entry : animations_) out.push_back(entry.first);
    return out;
}

const AnimationPlayer::AnimPtr* AnimationPlayer::find(const std::string& anim_name) const {
    for (const auto& entry : animations_)
        if (entry.first == anim_name) return &entry.second;
    return nullptr;
}

bool AnimationPlayer::play(const std::string& anim_name, double custom_speed) {
    const AnimPtr* anim = find(anim_name);
    if (!anim) {
        log::error("AnimationPlayer '" + name() + "': no animation \"" + anim_name + "\"");
        return false;
    }
    // Tells a fire_keys() further up the call stack that the run it belongs to is over.
    ++generation_;
    current_ = *anim;
    current_name_ = anim_name;
    custom_speed_ = custom_speed;
    playing_ = true;
    // Marks the key at the starting position as not yet fired, so the first advance() includes it.
    fresh_ = true;
    // The sign of the combined speed picks the starting end: speed_scale 1.0 with custom_speed
    // -1.0 on a length of 2.0 starts at 2.0.
    position_ = speed_scale * custom_speed < 0.0 ? current_->length : 0.0;
    // Empty slots make the first apply_properties() write every property track that has values,
    // whatever an earlier run wrote. Both lists need one slot per track of current_.
    written_.assign(current_->tracks.size(), std::nullopt);
    warned_.assign(current_->tracks.size(), false);
    apply_properties(*current_, position_);
    return true;
}

bool AnimationPlayer::play_backwards(const std::string& anim_name) { return play(anim_name, -1.0); }

void AnimationPlayer::stop() {
    ++generation_;
    playing_ = false;
    fresh_ = false;
}

void AnimationPlayer::_ready() {
    if (!autoplay.empty()) play(autoplay);
}

void AnimationPlayer::_process(double delta) {
    // speed_scale is read anew on each frame, so changing its sign turns the direction while
    // playing.
    if (playing_ && current_) advance(delta * speed_scale * custom_speed_);
}

void AnimationPlayer::advance(double step) {
    AnimPtr anim = current_;  // stays alive even if a called method replaces the animations
    const bool forward = step >= 0.0;
    double remaining = std::abs(step);
    // Each pass runs to the target or to the end of the animation. With length 1.0, looping,
    // position 0.9 and step 0.3, the first pass fires keys up to 1.0 and leaves 0.2; the second
    // starts at 0.0 and stops at 0.2.
    for (int passes = 0;; ++passes) {
        const double end = forward ? anim->length : 0.0;
        const double to_end = std::abs(end - position_);
        if (remaining + kEps < to_end) {
            double target = position_ + (forward ? remaining : -remaining);
            // On false the player may no longer exist, so the return must come before any member
            // is touched.
            if (!fire_keys(*anim, position_, target, fresh_)) return;
            position_ = target;
            fresh_ = false;
            apply_properties(*anim, position_);
            return;
        }
        if (!fire_keys(*anim, position_, end, fresh_)) return;
        remaining = std::max(0.0, remaining - to_end);
        position_ = end;
        // A looping animation of length zero would use up no time per pass, so it finishes like
        // one that does not loop.
        if (anim->loop && anim->length > 0.0) {
            if (passes + 1 >= kMaxPassesPerFrame) {
                log::warning("AnimationPlayer '" + name() + "': animation '" + current_name_ +
                             "' looped too often in one frame; rest of the frame dropped");
                apply_properties(*anim, position_);
                return;
            }
            position_ = forward ? 0.0 : anim->length;
            // The jump back lands on the other end without passing it, so a key placed exactly
            // there must count as unfired.
            fresh_ = true;
            continue;
        }
        apply_properties(*anim, end);
        playing_ = false;
        fresh_ = false;
        // A receiver may call play(), which changes current_name_, so the signal carries a copy.
        // The state is settled beforehand and nothing is touched afterwards.
        std::string finished = current_name_;
        animation_finished.emit(finished);
        return;
    }
}

// The range leaves out `from` and takes in `to`, so a key on the border of two steps fires once: a
// key at 0.5 fires in the step 0.4 to 0.5 and not again in 0.5 to 0.6. include_from closes the
// range for a fresh start.
bool AnimationPlayer::fire_keys(const Animation& anim, double from, double to, bool include_from) {
    const bool forward = to >= from;
    auto inside = [&](double t) {
        if (forward) return (include_from ? t > from - kEps : t > from + kEps) && t <= to + kEps;
        return (include_from ? t < from + kEps : t < from - kEps) && t >= to - kEps;
    };
    std::vector<Due> due;
    for (std::size_t i = 0; i < anim.tracks.size(); ++i) {
        const auto& calls = anim.tracks[i].calls;
        for (std::size_t k = 0; k < calls.size(); ++k)
            if (inside(calls[k].time)) due.push_back({calls[k].time, i, k});
    }
    if (due.empty()) return true;
    // Keys are gathered track by track, so they need sorting into playing order. The stable sort
    // keeps keys of equal time in track order, then key order.
    std::stable_sort(due.begin(), due.end(), [forward](const Due& a, const Due& b) {
        return forward ? a.time < b.time : a.time > b.time;
    });
    const std::uint64_t gen = generation_;
    const LifeToken alive = lifetime().token();
    for (const Due& d : due) {
        // Brings the properties to the key's own time first, so the method sees the nodes as they
        // stand at that moment and not at the end of the step.
        apply_properties(anim, d.time);
        const Animation::Track& track = anim.tracks[d.track];
        const Animation::CallKey& key = track.calls[d.key];
        Node* node = target(track, d.track);
        if (!node) continue;
        // The arguments are duplicated so that a method changing its arrays or dictionaries does
        // not alter the stored key.
        if (!ClassRegistry::instance().call_method(*node, key.method, key.args.duplicate()))
            warn_once(d.track, "node '" + track.path + "' (" + node->class_name() + ") has no method '" +
                                   key.method + "'");
        // The call may have freed the player (check before touching any member) or restarted it.
        if (alive.expired() || gen != generation_) return false;
    }
    return true;
}

// `anim` must be the animation that play() last sized written_ for, since tracks and slots share
// an index.
void AnimationPlayer::apply_properties(const Animation& anim, double t) {
    for (std::size_t i = 0; i < anim.tracks.size(); ++i) {
        const Animation::Track& track = anim.tracks[i];
        if (track.kind != Animation::Track::Kind::Property || track.values.empty()) continue;
        Variant v = Animation::value_at(track, t);
        // A value equal to the last one written is skipped, so a property changed from elsewhere
        // keeps that change until the track's own value moves.
        if (written_[i] && *written_[i] == v) continue;
        written_[i] = v;
        Node* node = target(track, i);
        if (!node) continue;
        if (!ClassRegistry::instance().set_property(*node, track.property, v.duplicate()))
            warn_once(i, "node '" + track.path + "' (" + node->class_name() + ") has no settable property '" +
                             track.property + "'");
    }
}

Node* AnimationPlayer::target(const Animation::Track& track, std::size_t index) {
    Node* root = get_node(root_node);
    if (!root) {
        warn_once(index, "root node '" + root_node + "' not found");
        return nullptr;
    }
    Node* node = root->get_node(track.path);
    if (!node) {
        warn_once(index, "node '" + track.path + "' not found");
        return nullptr;
    }
    // A node about to be deleted is passed over without a warning, unlike one that cannot be
    // found.
    return node->is_queued_for_deletion() ? nullptr : node;
}

void AnimationPlayer::warn_once(std::size_t index, const std::string& msg) {
    // One warning per track for each play(), which clears the flags; without this a missing node
    // could log on every frame.
    if (index >= warned_.size() || warned_[index]) return;
    warned_[index] = true;
    log::warning("AnimationPlayer '" + name() + "', animation '" + current_name_ + "', track " +
                 std::to_string(index) + ": " + msg);
}

}  // namespace platform
