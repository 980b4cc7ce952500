#pragma once
// SoundStream: pulls one OGG Vorbis file out of memory as interleaved stereo
// float frames at the mixer rate (48000 Hz), a block at a time.
//
// Mono is sent to both sides, files of more than two channels are folded
// down to stereo, and other rates are resampled by linear interpolation
// between neighbouring source frames. Output frame n always comes from
// source position n * source_rate / 48000 (exact integer arithmetic), so a
// stream read in blocks of any size, or after a seek, gives the same
// frames as one read of the whole sound; Sound decodes its short sounds
// through this same class.
//
//   auto stream = SoundStream::open(bytes);   // null if not OGG Vorbis
//   float block[2 * 512];
//   int got = stream->read(block, 512);       // < 512 only at the end
//
// One stream is used by one thread at a time. The decoding itself is
// libvorbisfile's: a file that is damaged mid-stream plays up to the damage
// (and past a skipped gap), then ends; nothing in a file can crash it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct OggVorbis_File;
struct vorbis_info;

namespace platform {

class SoundStream {
public:
    /// Frames per second of every stream's output.
    static constexpr int kMixRate = 48000;

    /// Whether OGG bytes end in a whole page that closes their stream; a file cut short does not.
    static bool ends_cleanly(const std::string& ogg);
    /// Whether the streams of OGG bytes follow one another, each from its first page to its
    /// last before the next begins, as in a plain or chained file; in a file that interleaves
    /// them, libvorbisfile's seek corrupts its own buffers.
    static bool streams_in_sequence(const std::string& ogg);
    /// OGG bytes in (a share is kept), a decoder at frame 0 out; null and *error (when given)
    /// the reason when they are no readable OGG Vorbis or memory runs out. Never throws.
    static std::unique_ptr<SoundStream> open(std::shared_ptr<const std::string> ogg,
                                             std::string* error = nullptr);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    /// Sample rate of the file.
    int source_rate() const { return rate_; }
    /// Channel count of the file.
    int source_channels() const { return channels_; }
    /// Length at the mixer rate as the file states it; 0 when it does not say.
    int64_t frame_count() const { return frame_count_; }
    /// The file states a length past any real sound (more than a day): a broken or crafted
    /// header, which frame_count() gives as 0.
    bool states_length_past_a_day() const { return stated_past_a_day_; }

    /// Writes up to `frames` stereo frames into out (2 floats each); returns how
    /// many, fewer only where the decoded data ends.
    int read(float* out, int frames);
    /// Makes the next read start at output frame `frame`.
    void seek(int64_t frame);
    /// Output frame the next read starts at.
    int64_t position() const { return position_; }
    /// Why decoding stopped before the stated end, or found a gap; "" while the data is whole.
    const std::string& damage() const { return damage_; }

private:
    struct Pan {
        float left, right;
    };
    // Where each channel of a file of more than two channels goes.
    static std::vector<Pan> fold_down_pans(int channels);

    explicit SoundStream(std::shared_ptr<const std::string> ogg);
    // Takes the layout and length of an opened file; false when memory runs out.
    bool start(const vorbis_info& info);
    // The decoder reads ogg_ through these (libvorbisfile's callbacks; source is the stream).
    static std::size_t read_memory(void* out, std::size_t size, std::size_t count, void* source);
    static int seek_memory(void* source, int64_t offset, int whence);
    static long tell_memory(void* source);
    // Decodes until source frame `index` is buffered; false when the data ends first.
    bool buffer_up_to(int64_t index);
    void decode_packet();
    void drop_before(int64_t index);

    std::shared_ptr<const std::string> ogg_;  // the decoder reads these bytes in place
    int64_t read_at_ = 0;                     // the decoder's read position in ogg_
    std::unique_ptr<OggVorbis_File> vorbis_;  // null unless open
    int rate_ = kMixRate;
    int channels_ = 1;
    int64_t source_frames_ = 0;  // 0: not stated by the file
    int64_t frame_count_ = 0;
    bool stated_past_a_day_ = false;
    int64_t position_ = 0;

    std::vector<Pan> pans_;      // where each channel goes when there are more than two
    std::vector<float> buffer_;  // decoded stereo source frames
    int64_t buffer_start_ = 0;   // source index of buffer_[0]
    bool decoder_done_ = false;
    std::string damage_;
};

}  // namespace platform
