#include "platform/resources/SoundStream.hpp"

#include <algorithm>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace platform {
namespace {

constexpr int kDecodeChunk = 1024;  // source frames pulled from the decoder at a time
constexpr int64_t kDropSlack = 4096;  // consumed frames kept before the buffer is compacted
constexpr float kCentre = 0.70710678f;  // a centre speaker at equal power on both sides

}  // namespace

// Vorbis channel order; channels past the eighth alternate left and right.
std::vector<SoundStream::Pan> SoundStream::fold_down_pans(int channels) {
    const Pan L{1, 0}, R{0, 1}, C{kCentre, kCentre}, LFE{0, 0};
    std::vector<Pan> pans;
    switch (channels) {
        case 3: pans = {L, C, R}; break;
        case 4: pans = {L, R, L, R}; break;
        case 5: pans = {L, C, R, L, R}; break;
        case 6: pans = {L, C, R, L, R, LFE}; break;
        case 7: pans = {L, C, R, L, R, C, LFE}; break;
        case 8: pans = {L, C, R, L, R, L, R, LFE}; break;
        default:
            for (int c = 0; c < channels; ++c) pans.push_back(c % 2 == 0 ? L : R);
    }
    // Scale each side so that all its speakers at full level add up to full level, no more.
    float left = 0, right = 0;
    for (const Pan& p : pans) {
        left += p.left;
        right += p.right;
    }
    for (Pan& p : pans) {
        p.left /= left;
        p.right /= right;
    }
    return pans;
}

std::unique_ptr<SoundStream> SoundStream::open(std::shared_ptr<const std::string> ogg, int* error) {
    int err = 0;
    stb_vorbis* vorbis = nullptr;
    if (ogg && !ogg->empty() && ogg->size() <= static_cast<std::size_t>(INT32_MAX)) {
        vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(ogg->data()),
                                        static_cast<int>(ogg->size()), &err, nullptr);
    }
    if (!vorbis) {
        if (error) *error = err;
        return nullptr;
    }
    return std::unique_ptr<SoundStream>(new SoundStream(vorbis, std::move(ogg)));
}

SoundStream::SoundStream(stb_vorbis* vorbis, std::shared_ptr<const std::string> ogg)
    : vorbis_(vorbis), ogg_(std::move(ogg)) {
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis_);
    rate_ = info.sample_rate > 0 ? static_cast<int>(info.sample_rate) : kMixRate;
    channels_ = std::max(1, info.channels);
    source_frames_ = stb_vorbis_stream_length_in_samples(vorbis_);
    frame_count_ = (source_frames_ * kMixRate + rate_ - 1) / rate_;
    if (channels_ > 2) pans_ = fold_down_pans(channels_);
    // Sized once so that reading on the mixer thread does not allocate.
    planes_.resize(static_cast<std::size_t>(channels_) * kDecodeChunk);
    for (int c = 0; c < channels_; ++c) plane_ptrs_.push_back(planes_.data() + c * kDecodeChunk);
    buffer_.reserve(2 * static_cast<std::size_t>(kDropSlack + 4 * kDecodeChunk + 8192));
}

SoundStream::~SoundStream() { stb_vorbis_close(vorbis_); }

int SoundStream::read(float* out, int frames) {
    int done = 0;
    for (; done < frames; ++done) {
        const int64_t scaled = (position_ + done) * rate_;
        const int64_t index = scaled / kMixRate;
        const int64_t rest = scaled % kMixRate;
        if (!buffer_up_to(index)) break;
        // The last source frame has no right-hand neighbour: it is held.
        const bool between = rest != 0 && buffer_up_to(index + 1);
        const float* a = &buffer_[2 * (index - buffer_start_)];
        float* o = out + 2 * done;
        if (!between) {
            o[0] = a[0];
            o[1] = a[1];
            continue;
        }
        const float t = static_cast<float>(rest) / kMixRate;
        o[0] = a[0] + (a[2] - a[0]) * t;
        o[1] = a[1] + (a[3] - a[1]) * t;
    }
    position_ += done;
    drop_before(position_ * rate_ / kMixRate);
    return done;
}

void SoundStream::seek(int64_t frame) {
    position_ = std::max<int64_t>(0, frame);
    const int64_t index = position_ * rate_ / kMixRate;
    const int64_t buffered_end = buffer_start_ + static_cast<int64_t>(buffer_.size() / 2);
    if (index >= buffer_start_ && index <= buffered_end) return;  // the decoder is already there
    buffer_.clear();
    buffer_start_ = index;
    const bool ok = index == 0 ? stb_vorbis_seek_start(vorbis_) != 0
                               : (source_frames_ == 0 || index < source_frames_) &&
                                     stb_vorbis_seek(vorbis_, static_cast<unsigned>(index)) != 0;
    decoder_done_ = !ok;
}

bool SoundStream::buffer_up_to(int64_t index) {
    if (source_frames_ > 0 && index >= source_frames_) return false;
    while (buffer_start_ + static_cast<int64_t>(buffer_.size() / 2) <= index) {
        if (decoder_done_) return false;
        decode_packet();
    }
    return true;
}

void SoundStream::decode_packet() {
    const int got = stb_vorbis_get_samples_float(vorbis_, channels_, plane_ptrs_.data(), kDecodeChunk);
    if (got <= 0) {
        decoder_done_ = true;
        return;
    }
    const std::size_t base = buffer_.size();
    buffer_.resize(base + 2 * static_cast<std::size_t>(got));
    float* dst = buffer_.data() + base;
    if (channels_ <= 2) {
        const float* l = plane_ptrs_[0];
        const float* r = plane_ptrs_[channels_ - 1];
        for (int i = 0; i < got; ++i) {
            dst[2 * i] = l[i];
            dst[2 * i + 1] = r[i];
        }
        return;
    }
    for (int i = 0; i < got; ++i) {
        float left = 0, right = 0;
        for (int c = 0; c < channels_; ++c) {
            left += plane_ptrs_[c][i] * pans_[c].left;
            right += plane_ptrs_[c][i] * pans_[c].right;
        }
        dst[2 * i] = left;
        dst[2 * i + 1] = right;
    }
}

void SoundStream::drop_before(int64_t index) {
    const int64_t drop = index - buffer_start_;
    if (drop < kDropSlack) return;
    const int64_t buffered = static_cast<int64_t>(buffer_.size() / 2);
    const int64_t n = std::min(drop, buffered);
    buffer_.erase(buffer_.begin(), buffer_.begin() + 2 * n);
    buffer_start_ += n;
}

}  // namespace platform
