// A sound of a map's sounds/ from its bytes, loaded as the game loads it (decoded whole when
// short, else streamed), and again streamed whatever its length, read as a player reads a
// streamed sound, with a seek as a camera switch or a loop makes. None of it faults, and a
// stream gives the same frames read in one block and in small blocks. (After a seek only a
// well-made file gives the same frames again: the decoder finds the place by the positions
// the pages state, and a crafted file may state any.) Only bytes the game accepts reach a
// stream, as in the game: a file cut short is refused before any decoder is opened on it.
#include <cstring>
#include <vector>

#include "FuzzCheck.hpp"
#include "platform/resources/Sound.hpp"
#include "platform/resources/SoundStream.hpp"

namespace {

using platform::Sound;
using platform::SoundStream;

constexpr int FRAMES = 4800;  // a tenth of a second: several packets
constexpr int SMALL_BLOCK = 333;

bool same_frames(const float* a, const float* b, int frames) {
    return std::memcmp(a, b, sizeof(float) * 2 * static_cast<std::size_t>(frames)) == 0;
}

void check_stream(const Sound& sound) {
    const std::unique_ptr<SoundStream> whole = sound.open_stream();
    if (!whole) fuzz::broken("a streamed sound does not open a stream");
    std::vector<float> once(2 * FRAMES);
    const int got = whole->read(once.data(), FRAMES);
    if (got < 0 || got > FRAMES) fuzz::broken("a read gave " + std::to_string(got) + " frames");

    const std::unique_ptr<SoundStream> pieces = sound.open_stream();
    if (!pieces) fuzz::broken("a sound that opened a stream once does not open another");
    std::vector<float> blocks(2 * FRAMES);
    int done = 0;
    while (done < FRAMES) {
        const int n = pieces->read(blocks.data() + 2 * done, std::min(SMALL_BLOCK, FRAMES - done));
        if (n == 0) break;
        done += n;
    }
    if (done != got || !same_frames(once.data(), blocks.data(), got))
        fuzz::broken("small blocks give other frames than one block");

    for (const std::int64_t to : {std::int64_t{got / 2}, sound.frame_count() / 2, std::int64_t{0}}) {
        pieces->seek(to);
        const int rest = pieces->read(blocks.data(), FRAMES);
        if (rest < 0 || rest > FRAMES) fuzz::broken("a read after a seek gave " + std::to_string(rest) + " frames");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::text_of(data, size);
    const std::shared_ptr<Sound> loaded = Sound::from_bytes(bytes, "fuzz.ogg");
    if (!loaded->streamed() && loaded->samples().size() != 2 * static_cast<std::size_t>(loaded->frame_count()))
        fuzz::broken("a decoded sound holds other than two samples a frame");
    const std::shared_ptr<Sound> streamed = Sound::from_bytes(bytes, "fuzz.ogg", 0.0);
    if (streamed->streamed()) check_stream(*streamed);
    return 0;
}
