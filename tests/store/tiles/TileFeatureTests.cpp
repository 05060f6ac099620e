/*
 * Checks LocalTileFeature, which is handed its catalogue directly and is built here without an
 * inventory, a saved state or a picture loader. Both tests start from the same four styles: one
 * follows ownership and its change signal, the other the counter of unseen styles.
 */
#include "store/tiles/TileFeature.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

std::vector<TileInfo> Catalogue() {
    std::vector<TileInfo> tiles;
    // Style 1 is free but not owned at first, and the -1 of style 3 marks it as not offered.
    for (auto [id, cost] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 250}, std::pair{3, -1}}) {
        TileInfo tile;
        tile.Id = id;
        tile.Name = "Style " + std::to_string(id);
        tile.Cost = cost;
        tiles.push_back(tile);
    }
    return tiles;
}

TEST(LocalTileFeatureTest, ThePlayerOwnsTheDefaultStyleAndThoseAddedEachAnnouncedOnce) {
    LocalTileFeature feature(Catalogue());
    EXPECT_TRUE(feature.IsTileAvailable(0));
    EXPECT_FALSE(feature.IsTileAvailable(1)) << "free is not owned";
    int changes = 0;
    auto subscription = feature.Changed().Subscribe([&] { ++changes; });
    EXPECT_TRUE(feature.AddAvailableTile(2));
    EXPECT_FALSE(feature.AddAvailableTile(2));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(feature.GetAvailableTiles(), (std::vector<std::int32_t>{0, 2}));
}

TEST(LocalTileFeatureTest, OfferedStylesNotYetSeenCountUntilTheCatalogueIsShown) {
    LocalTileFeature feature(Catalogue());
    EXPECT_EQ(feature.GetCounter(), 3) << "styles 0, 1 and 2; style 3 is not offered";
    feature.ResetCounter();
    EXPECT_EQ(feature.GetCounter(), 0);
}

} // namespace
} // namespace Corvella::Tillora::Presentation
