// The map list of maps.ini is outside input: a map whose folder is not a plain path
// below src/maps, named in UTF-8 text, is left out of the catalogue, with one error naming it.

#include <gtest/gtest.h>

#include "game/content/LocationLoader.hpp"
#include "MapRoot.hpp"
#include "support/TestProgram.hpp"

namespace {

using platform::log::Level;

class MapCatalogue : public test::MapRoot {};

TEST_F(MapCatalogue, AFolderOutsideTheMapsIsLeftOutWithOneErrorEach) {
    make_root("inside");
    test::picture(map_folder("inside") / "icon.png", 4, 4);
    test::write(root_ / "src/maps/maps.ini",
                "[including]\ninside=\"inside\"\nup=\"../../x\"\nabsolute=\"/tmp\"\n"
                "through=\"inside/../../x\"\nempty=\"\"\nlatin1=\"caf\xe9\"\n");
    const int errors = platform::log::count(Level::Error);
    test::TempDir user;
    test::TestProgram prog(user.str(), root_.string());
    EXPECT_EQ(prog.game().location_loader->get_maps(), std::vector<std::string>{"inside"});
    EXPECT_EQ(platform::log::count(Level::Error), errors + 5);
}

}  // namespace
