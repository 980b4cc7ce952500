/*
 * Checks the resource cache against fixture files, along with the shaders and materials that use
 * the same resources. Requests go through one ResourceCache, and identity is judged by comparing
 * the returned shared pointers, so a second load of the same path would show as a different
 * object. The error test counts the difference in the log, not its total.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/resources/Material.hpp"
#include "platform/resources/ResourceCache.hpp"

using namespace platform;

namespace {
const std::string FIXTURES = std::string(WATCHPOST_TEST_FIXTURES) + "/render";
}

TEST(ResourceCache, SharesOneLoadPerPathAndType) {
    ResourceCache cache(FIXTURES);
    auto a = cache.texture("rgba_3x2.png");
    auto b = cache.texture("rgba_3x2.png");
    EXPECT_EQ(a, b);
    EXPECT_NE(cache.texture("grey_2x2.png"), a);
    // The same path as another type is another resource.
    cache.get<Font>("rgba_3x2.png");
    // One entry each for the rgba texture, the grey texture and the Font; the repeated request for
    // the rgba path added none.
    EXPECT_EQ(cache.size(), 3u);
    // An absolute path is taken as it stands.
    EXPECT_EQ(cache.texture(FIXTURES + "/rgba_3x2.png")->size(), a->size());
}

TEST(ResourceCache, ReleaseUnusedKeepsWhatIsHeld) {
    ResourceCache cache(FIXTURES);
    auto held = cache.texture("rgba_3x2.png");
    cache.texture("grey_2x2.png");
    cache.release_unused();
    // The grey texture's returned pointer was discarded at once, so only the cache still held it.
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.texture("rgba_3x2.png"), held);
}

TEST(Shader, LoadsFragmentAndOptionalVertexStage) {
    auto with_vert = Shader::load(FIXTURES + "/shaders/tinted");
    EXPECT_TRUE(with_vert->valid());
    EXPECT_NE(with_vert->fragment_source().find("uniform vec4 tint"), std::string::npos);
    EXPECT_NE(with_vert->vertex_source().find("gl_Position"), std::string::npos);
    EXPECT_EQ(with_vert->name(), FIXTURES + "/shaders/tinted.frag");

    auto only_frag = Shader::load(FIXTURES + "/shaders/broken.frag");
    EXPECT_TRUE(only_frag->valid());  // not compiled yet: the renderer finds the error
    EXPECT_EQ(only_frag->vertex_source(), "");

    ResourceCache cache(FIXTURES);
    EXPECT_EQ(cache.shader("shaders/tinted"), cache.shader("shaders/tinted.frag"));
}

TEST(Shader, MissingFileIsEmptyWithOneError) {
    ResourceCache cache(FIXTURES);
    const int before = log::count(log::Level::Error);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(cache.shader("shaders/nothing_here")->valid());
    // The failed shader stays cached like a good one, so the second and third requests neither
    // read nor report again.
    EXPECT_EQ(log::count(log::Level::Error), before + 1);
}

TEST(Material, UniformsKeepTheirFirstOrderAndLatestValue) {
    Material m(nullptr);
    m.set_float("time", 1.0);
    m.set_vec4("tint", Color(1, 0, 1, 1));
    m.set_float("time", 2.5);
    ASSERT_EQ(m.uniforms().size(), 2u);
    EXPECT_EQ(m.uniforms()[0].first, "time");
    // std::get throws unless the value is stored as a double, so this checks the type as well as
    // the overwrite.
    EXPECT_EQ(std::get<double>(*m.uniform("time")), 2.5);
    EXPECT_EQ(m.uniform("missing"), nullptr);
}
