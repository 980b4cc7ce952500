// A sound of a map's sounds/ from its bytes: loaded as the game loads it (decoded whole when
// short, else streamed) and read as a player reads it, never a fault; and a stream gives the
// same frames read in one block, in small blocks, and, in a whole file, after a seek.
#include <cstring>
#include <vector>

#include "FuzzCheck.hpp"
#include "platform/resources/Sound.hpp"
#include "platform/resources/SoundStream.hpp"

namespace {

using platform::SoundStream;

constexpr int FRAMES = 4800;  // a tenth of a second: several packets
constexpr int SMALL_BLOCK = 333;

bool same_frames(const float* a, const float* b, int frames) {
    return std::memcmp(a, b, sizeof(float) * 2 * static_cast<std::size_t>(frames)) == 0;
}

void check_stream(const std::shared_ptr<const std::string>& ogg) {
    const std::unique_ptr<SoundStream> whole = SoundStream::open(ogg);
    if (!whole) return;
    std::vector<float> once(2 * FRAMES);
    const int got = whole->read(once.data(), FRAMES);
    if (got < 0 || got > FRAMES) fuzz::broken("a read gave " + std::to_string(got) + " frames");

    const std::unique_ptr<SoundStream> pieces = SoundStream::open(ogg);
    if (!pieces) fuzz::broken("a sound that opened once does not open again");
    std::vector<float> blocks(2 * FRAMES);
    int done = 0;
    while (done < FRAMES) {
        const int n = pieces->read(blocks.data() + 2 * done, std::min(SMALL_BLOCK, FRAMES - done));
        if (n == 0) break;
        done += n;
    }
    if (done != got || !same_frames(once.data(), blocks.data(), got))
        fuzz::broken("small blocks give other frames than one block");

    if (!whole->damage().empty() || !SoundStream::ends_cleanly(*ogg) || got < 2) return;
    const std::unique_ptr<SoundStream> seeked = SoundStream::open(ogg);
    const int from = got / 2;
    seeked->seek(from);
    std::vector<float> after(2 * static_cast<std::size_t>(got - from));
    const int rest = seeked->read(after.data(), got - from);
    if (rest != got - from || !same_frames(once.data() + 2 * from, after.data(), rest))
        fuzz::broken("a seek in a whole file gives other frames than reading up to there");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::text_of(data, size);
    const std::shared_ptr<platform::Sound> sound = platform::Sound::from_bytes(bytes, "fuzz.ogg");
    if (sound->streamed()) {
        if (const std::unique_ptr<SoundStream> player = sound->open_stream()) {
            std::vector<float> block(2 * FRAMES);
            player->read(block.data(), FRAMES);
        }
    } else if (sound->samples().size() != 2 * static_cast<std::size_t>(sound->frame_count())) {
        fuzz::broken("a decoded sound holds other than two samples a frame");
    }
    check_stream(std::make_shared<const std::string>(bytes));
    return 0;
}
