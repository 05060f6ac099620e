/*
 * Pins the popup ids to fixed names and numbers and checks the conversion in both directions. One
 * test walks all members by index, the others use hand-picked names and numbers, including ones
 * that must be rejected.
 */
#include "ui/popups/PopupID.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Corvella::Popups {
namespace {

// A repeated name makes the insert fail and stops the test. As each pass adds one name, the final
// size also fixes the member count at 181.
TEST(PopupID, EveryMemberReadsBackFromItsNameAndTheNamesAreDistinct) {
    std::set<std::string> names;
    for (std::int32_t i = 0; i < PopupIDs::Count; ++i) {
        const PopupID id = PopupIDs::At(i);
        const std::string name = PopupIDs::ToString(id);
        ASSERT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(PopupIDs::Parse(name), id) << name;
        EXPECT_TRUE(PopupIDs::IsDefined(id)) << name;
    }
    EXPECT_EQ(names.size(), 181u);
}

TEST(PopupID, NamesAndNumbersAreTheStoredOnes) {
    const struct {
        const char* name;
        std::int32_t value;
    } cases[] = {{"none", 0},
                 {"message", 7},
                 {"single_choice", 10},
                 {"GDPR", 17},
                 {"out_of_lives", 19},
                 {"level_failed", 27},
                 {"out_of_moves", 37},
                 {"inappMessage", 45},
                 {"pvpMain", 60},
                 {"trail", 82},
                 {"ads_offers", 100},
                 {"bubble_gift", 117},
                 {"word_definition_cn", 142},
                 {"no_connection_violating_popup", 213}};
    for (const auto& c : cases) {
        // A name that fails to parse becomes -1, which is no member's number, so the comparison
        // fails instead of reading an empty optional.
        EXPECT_EQ(static_cast<std::int32_t>(PopupIDs::Parse(c.name).value_or(PopupID{-1})), c.value) << c.name;
        EXPECT_EQ(PopupIDs::ToString(PopupID{c.value}), c.name);
    }
}

TEST(PopupID, OnlyExactMemberNamesParse) {
    for (const char* text : {"Message", "MESSAGE", " message", "message ", "7", "", "gdpr", "unknown"}) {
        // Starting from a real member shows that a failed parse leaves the caller's value
        // untouched.
        PopupID id = PopupID::store;
        EXPECT_FALSE(PopupIDs::TryParse(text, id)) << "'" << text << "'";
        EXPECT_EQ(id, PopupID::store);
    }
}

// Gaps count as undefined too: 8 and 9 lie between message (7) and single_choice (10), and 214
// follows the 213 of no_connection_violating_popup. Such a value prints as its digits, for example
// "8".
TEST(PopupID, RetiredNumbersAreNoMembersAndPrintAsNumbers) {
    for (std::int32_t value : {8, 9, 13, 18, 30, 81, 97, 98, 99, 118, 130, 141, 214, -1}) {
        EXPECT_FALSE(PopupIDs::IsDefined(PopupID{value})) << value;
        EXPECT_EQ(PopupIDs::ToString(PopupID{value}), std::to_string(value));
    }
}

} // namespace
} // namespace Corvella::Popups
