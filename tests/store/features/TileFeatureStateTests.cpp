/*
 * Checks how FromLegacy fills a state: a tile list with entries is kept in order, an empty one
 * leaves t without a value, and the numbers are carried over.
 */
#include "store/features/TileFeatureState.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

TEST(TileFeatureState, AnOlderSaveGivesItsTilesOnlyWhenItHasSome) {
    const TileFeatureState owned = TileFeatureState::FromLegacy({3, 5}, 2, 5);
    ASSERT_TRUE(owned.t.has_value());
    EXPECT_EQ(*owned.t, (std::vector<std::int32_t>{3, 5}));
    EXPECT_EQ(owned.ls, 2);
    EXPECT_EQ(owned.s, 5);

    const TileFeatureState none = TileFeatureState::FromLegacy({}, 0, 0);
    EXPECT_FALSE(none.t.has_value());
    EXPECT_EQ(none.s, 0);
}

} // namespace
} // namespace Corvella::Tillora
