#include "platform/resources/SoundStream.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace platform {
namespace {

constexpr int kDecodeChunk = 1024;  // source frames pulled from the decoder at a time
constexpr int64_t kDropSlack = 4096;  // consumed frames kept before the buffer is compacted
constexpr float kCentre = 0.70710678f;  // a centre speaker at equal power on both sides
// Sample rates a sound may have; outside them the resampler's arithmetic is not meant to go.
constexpr long kMinRate = 1000;
constexpr long kMaxRate = 384000;
// A stated length above a day at the highest rate is a broken header, not a sound.
constexpr int64_t kMaxStatedFrames = int64_t{kMaxRate} * 86400;

std::string vorbis_error(int code) {
    switch (code) {
        case OV_EREAD: return "the data cannot be read";
        case OV_ENOTVORBIS: return "no Vorbis audio in it";
        case OV_EVERSION: return "an unknown Vorbis version";
        case OV_EBADHEADER: return "a broken Vorbis header";
        case OV_EBADLINK: return "a broken stream";
        case OV_EFAULT: return "out of memory or a decoder fault";
        default: return "decoder error " + std::to_string(code);
    }
}

}  // namespace

std::size_t SoundStream::read_memory(void* out, std::size_t size, std::size_t count, void* source) {
    auto* self = static_cast<SoundStream*>(source);
    if (size == 0) return 0;
    const std::size_t left = self->ogg_->size() - static_cast<std::size_t>(self->read_at_);
    const std::size_t n = std::min(count, left / size);
    std::memcpy(out, self->ogg_->data() + self->read_at_, n * size);
    self->read_at_ += n * size;
    return n;
}

int SoundStream::seek_memory(void* source, int64_t offset, int whence) {
    auto* self = static_cast<SoundStream*>(source);
    const int64_t size = static_cast<int64_t>(self->ogg_->size());
    const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? self->read_at_ : size;
    if (offset < -base || offset > size - base) return -1;
    self->read_at_ = base + offset;
    return 0;
}

long SoundStream::tell_memory(void* source) { return static_cast<long>(static_cast<SoundStream*>(source)->read_at_); }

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

std::unique_ptr<SoundStream> SoundStream::open(std::shared_ptr<const std::string> ogg, std::string* error) {
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return nullptr;
    };
    if (!ogg || ogg->empty()) return fail("the file is empty");
    std::unique_ptr<SoundStream> stream;
    try {
        stream.reset(new SoundStream(std::move(ogg)));
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
    const ov_callbacks from_memory = {read_memory, seek_memory, nullptr, tell_memory};
    const int opened = ov_open_callbacks(stream.get(), stream->vorbis_.get(), nullptr, 0, from_memory);
    if (opened != 0) {
        stream->vorbis_.reset();  // a failed open has cleared it already
        return fail(vorbis_error(opened));
    }
    const vorbis_info* info = ov_info(stream->vorbis_.get(), -1);
    if (!info || info->channels < 1 || info->rate < kMinRate || info->rate > kMaxRate)
        return fail("an unplayable sample rate or channel count");
    if (!stream->start(*info)) return fail("out of memory");
    return stream;
}

SoundStream::SoundStream(std::shared_ptr<const std::string> ogg)
    : ogg_(std::move(ogg)), vorbis_(std::make_unique<OggVorbis_File>()) {}

bool SoundStream::start(const vorbis_info& info) {
    rate_ = static_cast<int>(info.rate);
    channels_ = info.channels;
    // A length past any real sound (or none at all) counts as not stated.
    const ogg_int64_t total = ov_pcm_total(vorbis_.get(), -1);
    stated_past_a_day_ = total >= kMaxStatedFrames;
    source_frames_ = total > 0 && !stated_past_a_day_ ? total : 0;
    frame_count_ = (source_frames_ * kMixRate + rate_ - 1) / rate_;
    try {
        if (channels_ > 2) pans_ = fold_down_pans(channels_);
        // Sized once so that reading on the mixer thread does not allocate.
        buffer_.reserve(2 * static_cast<std::size_t>(kDropSlack + 4 * kDecodeChunk + 8192));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

SoundStream::~SoundStream() {
    if (vorbis_) ov_clear(vorbis_.get());
}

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
    const bool ok = (index == 0 || source_frames_ == 0 || index < source_frames_) &&
                    ov_pcm_seek(vorbis_.get(), index) == 0;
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
    float** planes = nullptr;
    int link = 0;
    const long got = ov_read_float(vorbis_.get(), &planes, kDecodeChunk, &link);
    if (got == OV_HOLE) {  // a damaged or missing page: the decoder goes on after the gap
        damage_ = "a gap in the data";
        return;
    }
    if (got <= 0) {
        if (got < 0) damage_ = vorbis_error(static_cast<int>(got));
        decoder_done_ = true;
        return;
    }
    // A chained file may change its layout between links; only the first one's is played.
    const vorbis_info* info = ov_info(vorbis_.get(), link);
    if (!info || info->channels != channels_ || info->rate != rate_) {
        damage_ = "a later part of another sample rate or channel count";
        decoder_done_ = true;
        return;
    }
    const std::size_t base = buffer_.size();
    buffer_.resize(base + 2 * static_cast<std::size_t>(got));
    float* dst = buffer_.data() + base;
    if (channels_ <= 2) {
        const float* l = planes[0];
        const float* r = planes[channels_ - 1];
        for (long i = 0; i < got; ++i) {
            dst[2 * i] = l[i];
            dst[2 * i + 1] = r[i];
        }
        return;
    }
    for (long i = 0; i < got; ++i) {
        float left = 0, right = 0;
        for (int c = 0; c < channels_; ++c) {
            left += planes[c][i] * pans_[c].left;
            right += planes[c][i] * pans_[c].right;
        }
        dst[2 * i] = left;
        dst[2 * i + 1] = right;
    }
}

bool SoundStream::ends_cleanly(const std::string& ogg) {
    // Only the tail is looked at: the last page (at most 65307 bytes) lies within it.
    constexpr std::size_t kTail = 2 * 65536;
    const std::size_t from = ogg.size() > kTail ? ogg.size() - kTail : 0;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* into = ogg_sync_buffer(&sync, static_cast<long>(ogg.size() - from));
    bool clean = false;
    if (into) {
        std::memcpy(into, ogg.data() + from, ogg.size() - from);
        ogg_sync_wrote(&sync, static_cast<long>(ogg.size() - from));
        ogg_page page;
        for (int got; (got = ogg_sync_pageout(&sync, &page)) != 0;)
            if (got > 0) clean = ogg_page_eos(&page) != 0;
        // Bytes left over after the last whole page are the start of a page cut short.
        if (sync.fill > sync.returned) clean = false;
    }
    ogg_sync_clear(&sync);
    return clean;
}

bool SoundStream::streams_in_sequence(const std::string& ogg) {
    constexpr std::size_t kChunk = 65536;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    bool open = false;  // a stream has begun and not yet ended
    long serial = 0;
    bool in_sequence = true;
    for (std::size_t from = 0; in_sequence && from < ogg.size(); from += kChunk) {
        const std::size_t n = std::min(kChunk, ogg.size() - from);
        char* into = ogg_sync_buffer(&sync, static_cast<long>(n));
        if (!into) {
            in_sequence = false;
            break;
        }
        std::memcpy(into, ogg.data() + from, n);
        ogg_sync_wrote(&sync, static_cast<long>(n));
        ogg_page page;
        for (int got; in_sequence && (got = ogg_sync_pageout(&sync, &page)) != 0;) {
            if (got < 0) continue;  // bytes that are no page: a gap, which the decoder reports
            if (ogg_page_bos(&page)) {
                in_sequence = !open;
                open = true;
                serial = ogg_page_serialno(&page);
            } else {
                in_sequence = open && ogg_page_serialno(&page) == serial;
            }
            if (ogg_page_eos(&page)) open = false;
        }
    }
    ogg_sync_clear(&sync);
    return in_sequence;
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
