#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

#include "platform/core/BackgroundJobs.hpp"
#include "platform/render/NullRenderer.hpp"
#include "platform/resources/PictureQueue.hpp"
#include "platform/resources/Texture.hpp"

using namespace platform;

namespace {

// Counts how often each picture's pixels were made.
std::shared_ptr<Texture> counted_picture(std::atomic<int>& made, std::uint8_t grey = 7) {
    return Texture::deferred(2, 1, Texture::Format::L8, [&made, grey] {
        ++made;
        return PixelJob::Result{{grey, grey}, ""};
    });
}

}  // namespace

TEST(PixelJob, PixelsAreMadeOnceWhoeverComesFirstAndAFailureEmptiesThePicture) {
    std::atomic<int> made = 0;
    auto first_use = counted_picture(made);
    EXPECT_EQ(made, 0);  // nothing before it is needed
    EXPECT_EQ(first_use->pixels(), (std::vector<std::uint8_t>{7, 7}));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(first_use->pixel_job(), nullptr);

    auto ahead = counted_picture(made, 9);
    std::thread worker([job = ahead->pixel_job()] { job->run(); });
    worker.join();
    EXPECT_TRUE(ahead->pixel_job()->done());
    EXPECT_EQ(ahead->pixels(), (std::vector<std::uint8_t>{9, 9}));
    EXPECT_EQ(made, 2);  // the worker's, taken as it is

    auto broken = Texture::deferred(2, 1, Texture::Format::L8, [] { return PixelJob::Result{{}, "no pixels"}; });
    EXPECT_FALSE(broken->empty());
    EXPECT_TRUE(broken->pixels().empty());
    EXPECT_TRUE(broken->empty());  // as a broken file would be
}

namespace {

// A picture made in `pieces` pieces, each taking `each` and adding its number to the pixels;
// counts the makings started and the pieces made.
struct PiecedPicture {
    int pieces;
    std::chrono::milliseconds each{0};
    std::atomic<int> started = 0, made = 0;

    PixelJob::Start start() {
        return [this] {
            ++started;
            return PixelJob::Piece([this, next = 0](PixelJob::Result& out) mutable {
                std::this_thread::sleep_for(each);
                out.pixels.push_back(std::uint8_t(next++));
                ++made;
                return next == pieces;
            });
        };
    }
    std::vector<std::uint8_t> whole() const {
        std::vector<std::uint8_t> v;
        for (int i = 0; i < pieces; ++i) v.push_back(std::uint8_t(i));
        return v;
    }
};

}  // namespace

TEST(PixelJob, MadeInPiecesOneAStepAndWhoeverComesNextGoesOnFromThere) {
    PiecedPicture picture{4};
    auto stepped = PixelJob::in_pieces(picture.start());
    EXPECT_FALSE(stepped->step());
    EXPECT_FALSE(stepped->step());
    EXPECT_FALSE(stepped->done());
    EXPECT_EQ(picture.made, 2);
    EXPECT_EQ(stepped->take().pixels, picture.whole());  // the first draw finishes it
    EXPECT_EQ(picture.made, 4);

    auto worker_finishes = PixelJob::in_pieces(picture.start());
    EXPECT_FALSE(worker_finishes->step());
    std::thread worker([&] { worker_finishes->run(); });
    worker.join();
    EXPECT_TRUE(worker_finishes->done());
    EXPECT_TRUE(worker_finishes->step());
    EXPECT_EQ(worker_finishes->take().pixels, picture.whole());
    EXPECT_EQ(picture.started, 2);  // each making went on from where it was
}

TEST(PictureQueue, WithoutWorkersAPictureIsMadeAPieceAtATimeWithinTheBudget) {
    BackgroundJobs jobs(0);
    PictureQueue queue(jobs);
    queue.set_enabled(true);
    NullRenderer renderer;
    // Ten pieces of 5 ms against a budget of 12 ms: a frame makes at most three (the third
    // runs past the budget and ends it), however slow the machine.
    PiecedPicture picture{10, std::chrono::milliseconds(5)};
    auto texture = Texture::deferred_in_pieces(10, 1, Texture::Format::L8, picture.start());
    queue.add(texture);
    int frames = 0, before = 0;
    while (queue.pending() > 0 && frames < 100) {
        queue.prepare(renderer, 0.012);
        ++frames;
        EXPECT_LE(picture.made - before, 3);
        before = picture.made;
    }
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 11);  // every frame gets on: a piece, or the upload at the end
    EXPECT_EQ(picture.started, 1);
    EXPECT_EQ(texture->pixels(), picture.whole());
}

TEST(PictureQueue, MakesQueuedPicturesAheadOnlyWhenEnabledAndNeverOnesLetGo) {
    for (unsigned threads : {0u, 2u}) {
        SCOPED_TRACE(threads);
        BackgroundJobs jobs(threads);
        PictureQueue queue(jobs);
        NullRenderer renderer;
        std::atomic<int> made = 0;
        auto ignored = counted_picture(made);
        queue.add(ignored);  // a program that never draws prepares nothing
        EXPECT_EQ(queue.pending(), 0u);

        queue.set_enabled(true);
        std::vector<std::shared_ptr<Texture>> pictures;
        for (int i = 0; i < 10; ++i) queue.add(pictures.emplace_back(counted_picture(made)));
        auto dropped = counted_picture(made);
        queue.add(dropped);
        dropped.reset();  // let go of before its turn
        // Workers on a loaded machine may wait long for a core: frames go on until they are done.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (queue.pending() > 0 && std::chrono::steady_clock::now() < give_up) {
            queue.prepare(renderer, 1.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(queue.pending(), 0u);
        EXPECT_EQ(made, 10);
        for (const auto& p : pictures) EXPECT_TRUE(p->pixel_job()->done());
        EXPECT_EQ(ignored->pixels().size(), 2u);  // still made at its first use
        EXPECT_EQ(made, 11);
    }
}

namespace {

// A GPU on which every band of rows takes `each` to put up (a software GL puts a full-HD
// picture up in several milliseconds); counts the bands and the whole pictures.
struct SlowUploads final : NullRenderer {
    std::chrono::milliseconds each, first;  // a picture's first band makes its room too
    std::map<const Texture*, int> rows;
    int bands = 0, uploads = 0;
    explicit SlowUploads(std::chrono::milliseconds e) : SlowUploads(e, e) {}
    SlowUploads(std::chrono::milliseconds e, std::chrono::milliseconds f) : each(e), first(f) {}
    bool prepare(const Texture& texture, int band) override {
        std::this_thread::sleep_for(rows.count(&texture) ? each : first);
        ++bands;
        if ((rows[&texture] += band) < texture.height()) return false;
        ++uploads;
        return true;
    }
};

}  // namespace

TEST(PictureQueue, PicturesGoToTheGpuABandAtATimeWithinTheBudget) {
    BackgroundJobs jobs(0);
    PictureQueue queue(jobs);
    queue.set_enabled(true);
    std::atomic<int> made = 0;
    std::vector<std::shared_ptr<Texture>> pictures;
    // A picture of 1 x `rows` grey pixels.
    const auto tall = [&made](int rows) {
        return Texture::deferred(1, rows, Texture::Format::L8, [&made, rows] {
            ++made;
            return PixelJob::Result{std::vector<std::uint8_t>(std::size_t(rows), 7), ""};
        });
    };
    for (int i = 0; i < 2; ++i) queue.add(pictures.emplace_back(tall(3 * PictureQueue::UPLOAD_ROWS)));

    // Bands of 10 ms against a budget of 25 ms: at most three a frame (the third runs past
    // the budget and ends it), at least one, however slow the machine.
    SlowUploads slow(std::chrono::milliseconds(10));
    int frames = 0, before = 0;
    while (queue.pending() > 0 && frames < 100) {
        queue.prepare(slow, 0.025);
        ++frames;
        EXPECT_GE(slow.bands - before, 1);
        EXPECT_LE(slow.bands - before, 3);
        before = slow.bands;
    }
    EXPECT_EQ(slow.bands, 6);
    EXPECT_EQ(slow.uploads, 2);
    EXPECT_GE(frames, 2);

    // A picture's first band (20 ms) waits for the next frame when it would run past the
    // budget (30 ms), where the last bands of the one before (1 ms) still fit.
    for (int i = 0; i < 2; ++i) queue.add(pictures.emplace_back(tall(2 * PictureQueue::UPLOAD_ROWS)));
    SlowUploads roomy(std::chrono::milliseconds(1), std::chrono::milliseconds(20));
    queue.prepare(roomy, 0.030);
    EXPECT_EQ(roomy.uploads, 1);
    EXPECT_EQ(roomy.bands, 2);
    queue.prepare(roomy, 0.030);
    EXPECT_EQ(roomy.uploads, 2);

    // Quick ones all go in one frame.
    for (int i = 0; i < 3; ++i) queue.add(pictures.emplace_back(counted_picture(made)));
    SlowUploads quick(std::chrono::milliseconds(0));
    queue.prepare(quick, 0.040);
    EXPECT_EQ(quick.uploads, 3);
}
