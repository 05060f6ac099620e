// The tile styles of an older save: the profile's joined with the variables a later build kept them in.

#include "store/tiles/TileLegacySave.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

// Builds the lookup that Read is given: false with the value untouched for a missing key, true for
// a present one even when its text is empty. The map is captured by copy, so the lookup does not
// depend on the argument's lifetime.
TileLegacySave::Variable VariablesOf(std::map<std::string, std::string> values) {
    return [values](const std::string& key, std::string& value) {
        const auto found = values.find(key);
        if (found == values.end()) {
            return false;
        }
        value = found->second;
        return true;
    };
}

TEST(TileLegacySaveTest, ASaveWithoutTileStylesGivesNone) {
    EXPECT_FALSE(TileLegacySave::Read({}, 0, 0, VariablesOf({})).has_value());
    EXPECT_FALSE(TileLegacySave::Read({}, 0, 0, nullptr).has_value());
    EXPECT_TRUE(TileLegacySave::Read({}, 0, 0, VariablesOf({{"seen_tiles", ""}})).has_value())
        << "a variable, even empty, is a save that had the styles";
}

TEST(TileLegacySaveTest, TheProfileAndTheVariablesJoinDamagedAndRepeatedIdsSkipped) {
    // The profile's 5 and 3 come first. Of "3,x,,2,3" both 3s are repeats, x and the empty entry
    // are no ids, and 2 is added, giving 5, 3, 2.
    const auto state = TileLegacySave::Read({5, 3}, 2, 5, VariablesOf({{"available_tiles", "3,x,,2,3"}}));
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->t, (std::vector<std::int32_t>{5, 3, 2}));
    EXPECT_EQ(state->ls, 2) << "the profile's count without a seen variable";
    EXPECT_EQ(state->s, 5);
    EXPECT_FALSE(state->c);

    // The variable wins over the profile's count of 7.
    const auto seen = TileLegacySave::Read({}, 7, 0, VariablesOf({{"seen_tiles", "0,1,2,4"}}));
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->ls, 4) << "the seen ids counted";
    EXPECT_FALSE(seen->t.has_value());
}

TEST(TileLegacySaveTest, TheSelectedVariableCountsWhileItsStyleIsOwned) {
    struct Case {
        const char* what;
        const char* selected;
        std::int32_t expected;
    };
    // Styles 4, 0 and 2 are owned, and the profile selects 4, which stands when the variable
    // cannot be used. "2x" is refused as a whole and not read as 2.
    for (const Case& c : {Case{"a style no longer owned", "1", 4}, Case{"a damaged record", "2x", 4},
                          Case{"two ids", "2,0", 4}, Case{"an owned one", "2", 2}, Case{"style 0", "0", 0}}) {
        SCOPED_TRACE(c.what);
        const auto state =
            TileLegacySave::Read({4}, 0, 4, VariablesOf({{"available_tiles", "0,2"}, {"selected_tile", c.selected}}));
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ(state->s, c.expected);
    }
}

} // namespace
} // namespace Corvella::Tillora
