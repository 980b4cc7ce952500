// A sound of a map's sounds/ from its bytes: loaded as the game loads it (decoded whole when
// short, else streamed) and read as a player reads it, with a seek as a loop makes, never a
// fault; and a stream gives the same frames read in one block and in small blocks. (After a
// seek only a well-made file gives the same frames again: the decoder finds the place by the
// positions the pages state, and a crafted file may state any.)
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

    const int from = got / 2;
    pieces->seek(from);
    const int rest = pieces->read(blocks.data(), FRAMES - from);
    if (rest < 0 || rest > FRAMES - from) fuzz::broken("a read after a seek gave " + std::to_string(rest) + " frames");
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
