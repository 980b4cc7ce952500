#include <gtest/gtest.h>

#include <vector>

#include "platform/render/NullRenderer.hpp"
#include "platform/resources/ResourceCache.hpp"
#include "platform/resources/ShaderQueue.hpp"

using namespace platform;

namespace {

// Remembers the shaders it was asked to build, in order.
struct BuildingRenderer : NullRenderer {
    std::vector<const Shader*> built;
    void prepare(const Shader& shader) override { built.push_back(&shader); }
};

}  // namespace

TEST(ShaderQueue, BuildsAFoldersShadersOneACallAndKeepsThem) {
    // The fixture folder holds tinted.frag, broken.frag and tinted.vert (a stage, not a shader).
    ResourceCache cache(std::string(WATCHPOST_TEST_FIXTURES) + "/render");
    ShaderQueue queue;
    queue.add_folder(cache, "shaders");
    queue.add_folder(cache, "no such folder");
    EXPECT_EQ(queue.pending(), 2u);
    EXPECT_EQ(cache.size(), 0u);  // nothing is read before its build

    BuildingRenderer renderer;
    queue.prepare(renderer, cache);
    ASSERT_EQ(renderer.built.size(), 1u);
    EXPECT_EQ(renderer.built[0], cache.shader("shaders/broken").get());  // in name order
    queue.prepare(renderer, cache);
    queue.prepare(renderer, cache);
    ASSERT_EQ(renderer.built.size(), 2u);
    EXPECT_EQ(queue.pending(), 0u);

    // The end of a shift lets go of what nobody holds: the built shaders stay, programs and all.
    const Shader* tinted = renderer.built[1];
    cache.release_unused();
    EXPECT_EQ(cache.shader("shaders/tinted").get(), tinted);
}
