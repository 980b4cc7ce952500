/*
 * Mixes the playing slots into one stereo block and hands finished playbacks on for later
 * delivery. render() gathers voices into work_, mixes them, then matches the results against slots
 * that may have changed meanwhile. What must wait for the main thread collects in ends_, retired_
 * and damaged_, which dispatch() swaps out and works through. advance() drives the same step from
 * elapsed time without output, so positions and ends still come about.
 */
#include "platform/audio/Mixer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/Decibels.hpp"
#include "platform/audio/Voice.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/NumberText.hpp"
#include "platform/resources/Sound.hpp"

namespace platform {

Mixer::Mixer() {
    // Master goes in first because the other buses name it by index 0 as their send.
    buses_.push_back({"Master", 0.0, -1});
    for (const char* name : {"SFX", "Music", "Ambient"}) buses_.push_back({name, 0.0, 0});
    work_.reserve(64);
    damaged_.reserve(64);
}

Mixer::~Mixer() = default;

// Adding decibels multiplies amplitudes: a player at -6 on a bus at -4, with Master at -2, comes
// out at -12.
double Mixer::effective_gain_db(const Slot& slot) const {
    // Each stage at silence silences the whole chain: a player boosted above
    // 0 dB must not stay audible through a muted master bus.
    if (!(slot.volume_db > kSilenceDb)) return kSilenceDb;
    double total = slot.volume_db;
    // The sends must form no loop, or this walk would not end.
    for (int b = slot.bus; b >= 0 && b < static_cast<int>(buses_.size()); b = buses_[b].send) {
        if (!(buses_[b].volume_db > kSilenceDb)) return kSilenceDb;
        total += buses_[b].volume_db;
    }
    return total > kSilenceDb ? total : kSilenceDb;
}

uint32_t Mixer::add_slot() {
    auto guard = lock();
    const uint32_t id = next_id_++;
    slots_.emplace(id, Slot{});
    return id;
}

void Mixer::remove_slot(uint32_t id) {
    // Declared outside the locked block so that both are destroyed after the unlock: what a
    // callback captured may call the mixer as it dies, and the mutex is not recursive.
    std::shared_ptr<Voice> voice;
    std::function<void()> callback;
    {
        auto guard = lock();
        auto it = slots_.find(id);
        if (it == slots_.end()) return;
        voice = std::move(it->second.voice);
        callback = std::move(it->second.on_finished);
        slots_.erase(it);
    }
    // Freed here, outside the lock, on the main thread.
}

float Mixer::gain_of(Slot& slot) const {
    const double db = effective_gain_db(slot);
    // gain_of_db starts as NaN, which differs from every number, so the first call computes the
    // factor.
    if (db != slot.gain_of_db) {
        slot.gain_of_db = db;
        slot.gain = static_cast<float>(db_to_linear(db));
    }
    return slot.gain;
}

void Mixer::render(float* out, int frames) {
    if (frames <= 0) return;
    if (!out) return move_on(frames);
    std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
    {
        auto guard = lock();
        for (auto& [id, slot] : slots_) {
            if (!slot.voice || slot.paused) continue;
            // The copied pointer keeps the voice alive should its slot be removed during the
            // unlocked mix.
            work_.push_back({id, slot.voice, gain_of(slot), false});
        }
    }
    for (Work& w : work_) w.ended = w.voice->render(out, frames, w.gain);
    {
        auto guard = lock();
        for (Work& w : work_) {
            if (w.ended && !w.voice->damage().empty()) damaged_.push_back(w.voice);
            auto it = slots_.find(w.id);
            if (it == slots_.end() || it->second.voice != w.voice) {
                // Stopped or restarted meanwhile: this playback is no longer wanted.
                retired_.push_back(std::move(w.voice));
                continue;
            }
            Slot& slot = it->second;
            if (w.ended) {
                end_playback(w.id, slot);
            } else {
                slot.position = w.voice->position();
            }
        }
        // Must stay under the lock: here each voice still has another owner, its slot or retired_,
        // so clearing frees none on this thread.
        work_.clear();
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::move_on(int frames) {
    auto guard = lock();
    for (auto& [id, slot] : slots_) {
        if (!slot.voice || slot.paused) continue;
        if (!slot.voice->render(nullptr, frames, gain_of(slot))) {
            slot.position = slot.voice->position();
            continue;
        }
        if (!slot.voice->damage().empty()) damaged_.push_back(slot.voice);
        end_playback(id, slot);
    }
}

void Mixer::end_playback(uint32_t id, Slot& slot) {
    retired_.push_back(std::move(slot.voice));
    slot.position = 0;
    ends_.push_back({id, slot.generation});
}

void Mixer::advance(double seconds) {
    if (!(seconds > 0)) return;
    constexpr double kMaxStep = 1 << 24;  // frames per mix step, well inside int
    pending_frames_ += seconds * Sound::kMixRate;
    // With 0.6 frames a call, the first call mixes nothing and the second reaches 1.2: one frame
    // is mixed and 0.2 stays.
    while (pending_frames_ >= 1.0) {
        const double step = std::floor(std::min(pending_frames_, kMaxStep));
        render(nullptr, static_cast<int>(step));
        pending_frames_ -= step;
    }
}

void Mixer::dispatch() {
    std::vector<End> ends;
    std::vector<std::shared_ptr<Voice>> retired, damaged;
    {
        auto guard = lock();
        ends.swap(ends_);
        retired.swap(retired_);
        damaged.swap(damaged_);
    }
    for (const std::shared_ptr<Voice>& voice : damaged) {
        Sound& sound = *voice->sound();
        if (!sound.note_damage()) continue;
        const std::string at = rounded_real_text(static_cast<double>(voice->position()) / Sound::kMixRate, 1);
        log::error("sound: '" + sound.path() + "' is damaged " + at + " s in (" + voice->damage() +
                   "); it stops there");
    }
    damaged.clear();
    retired.clear();
    for (const End& end : ends) {
        std::function<void()> callback;
        {
            auto guard = lock();
            auto it = slots_.find(end.id);
            // Looked up afresh for each notice, since a callback run earlier in this loop may have
            // stopped, restarted or removed this player.
            if (it == slots_.end() || it->second.generation != end.generation) continue;
            callback = it->second.on_finished;
        }
        // A copy: the callback may free the player that holds the original.
        if (callback) callback();
    }
}

}  // namespace platform
