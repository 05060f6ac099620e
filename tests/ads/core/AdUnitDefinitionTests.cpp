// A format's units from their id list (stored or configured): trimmed ids, segment tags, and the fields that are
// refused; the options' ids taken as they are.

#include "ads/core/AdUnitDefinition.h"
#include "ads/core/AdUnitOptions.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Ads::Testing {
namespace {

// Renders each unit as its id and tag, in list order, so that one comparison checks the ids, the
// segments and the count together.
std::vector<std::string> Texts(const std::vector<AdUnitDefinition>& units) {
    std::vector<std::string> texts;
    for (const AdUnitDefinition& unit : units) {
        texts.push_back(unit.ToString());
    }
    return texts;
}

TEST(AdUnitDefinitionTest, FromCsvTrimsEachIdAndTagsItsSegment) {
    struct Case {
        std::string text;
        std::vector<std::string> units;
    };
    // The position of a field gives its segment: the first is Default, the second A, the third B.
    // An empty text means no units, not one blank id, and quotes stay part of the id.
    const std::vector<Case> cases{
        {"a, b ,c", {"a (Default)", "b (A)", "c (B)"}},
        {"", {}},
        {"\t0123456789abcdef\r\n", {"0123456789abcdef (Default)"}},
        {"\"a\",b", {"\"a\" (Default)", "b (A)"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Texts(AdUnitDefinition::FromCsv(c.text)), c.units) << c.text;
    }
}

TEST(AdUnitDefinitionTest, FromCsvRefusesABlankFieldNamingItAsWritten) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The refused field is quoted untrimmed: in "a, \t,b" it is a space and a tab, which follow
    // the message's own space. A comma at the end opens one more, blank field.
    const std::vector<Case> cases{
        {"a,,b", "Invalid ad unit id: "}, {"a,", "Invalid ad unit id: "},         {",a", "Invalid ad unit id: "},
        {" ", "Invalid ad unit id:  "},   {"a, \t,b", "Invalid ad unit id:  \t"},
    };
    for (const Case& c : cases) {
        try {
            AdUnitDefinition::FromCsv(c.text);
            // Reached only when nothing was thrown; the loop then goes on with the next case.
            ADD_FAILURE() << "taken: '" << c.text << "'";
        } catch (const InvalidDataException& error) {
            EXPECT_EQ(error.Message(), c.message) << c.text;
        }
    }
}

TEST(AdUnitDefinitionTest, SegmentTags) {
    struct Case {
        std::int32_t segment;
        std::optional<std::string> tag;
        std::string text;
    };
    // Both edges of the tagged range are tried: 0 is Default, 1 to 26 are A to Z, and 27 and -1
    // have no tag, which also drops the brackets from the text.
    const std::vector<Case> cases{
        {0, "Default", "id (Default)"}, {1, "A", "id (A)"},       {26, "Z", "id (Z)"},
        {27, std::nullopt, "id"},       {-1, std::nullopt, "id"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdUnitDefinition::GetSegmentTag(c.segment), c.tag) << c.segment;
        EXPECT_EQ(AdUnitDefinition("id", c.segment).ToString(), c.text) << c.segment;
    }
}

TEST(AdUnitOptionsTest, TheIdsAreTakenAsTheyAreWithTheSameTags) {
    AdUnitOptions options;
    EXPECT_TRUE(options.AdUnits().empty());
    EXPECT_EQ(options.DefaultPosition(), AdViewPosition::Default);
    // Unlike the csv path, " b " keeps its spaces, hence two of them before "(A)", and the empty
    // id is accepted.
    options.SetAdUnitIds({"a", " b ", ""});
    EXPECT_EQ(Texts(options.AdUnits()), (std::vector<std::string>{"a (Default)", " b  (A)", " (B)"}));
}

} // namespace
} // namespace Corvella::Ads::Testing
