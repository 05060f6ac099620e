// Binding of the reward, progression, promotion, offer and in-app message data sets: every data tag's fixture
// and built-in data set survive a bind and write-back with all their members, absent members read as the
// record's defaults, and bad text fails with a message naming the member.

#include "features/config/schema/DataTagTable.h"
#include "features/config/schema/PromotionsSchema.h"
#include "features/config/schema/RewardsSchema.h"

#include "SchemaTestSupport.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"
#include "framework/json/JsonText.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Json::JsonValue;
using Testing::ReadText;

// The reward and promotion data sets in a tag table of their own.
const DataTagTable& Table() {
    // The lambda runs on the first call and its result is kept, so every later call returns the
    // same table. Only the reward and promotion groups are added, which leaves the other groups of
    // the game out of the parameterized tests below.
    static const DataTagTable table = [] {
        DataTagTable tags;
        AddRewardTags(tags);
        AddPromotionTags(tags);
        return tags;
    }();
    return table;
}

// Returns a list of its own on each call, so iterators from two calls belong to different lists
// and must not be mixed.
std::vector<DataTagEntry> AllTags() {
    return Table().Entries();
}

// The data set's text read into its record and written back as compact JSON.
std::string Rebind(const DataTagEntry& entry, std::string_view text) {
    // The tag picks the binding and the entry writes the result back. The answer is text, so two
    // passes can be compared as plain strings.
    return Json::JsonText::Write(entry.Write(Table().Bind(entry.Tag, text)));
}

// Every member of `expected` is in `actual` with the same value (numbers compare as numbers); `actual` may have
// more members. Lists compare item by item.
void ExpectContained(const JsonValue& expected, const JsonValue& actual, const std::string& path) {
    // An ASSERT here returns from this call only. A mismatch inside one member therefore ends that
    // branch, while the caller's loop goes on to check its siblings.
    if (expected.is_object()) {
        ASSERT_TRUE(actual.is_object()) << path << " is " << actual.dump();
        for (const auto& [key, value] : expected.items()) {
            ASSERT_TRUE(actual.contains(key)) << path << "." << key << " was dropped";
            ExpectContained(value, actual.at(key), path + "." + key);
        }
    } else if (expected.is_array()) {
        ASSERT_TRUE(actual.is_array()) << path << " is " << actual.dump();
        // Unlike objects, lists may not have extra items. The sizes must be known to be equal
        // before the loop indexes `actual` with positions taken from `expected`.
        ASSERT_EQ(expected.size(), actual.size()) << path;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ExpectContained(expected[i], actual[i], path + "[" + std::to_string(i) + "]");
        }
    } else if (expected.is_number_float() || actual.is_number_float()) {
        // One floating-point side is enough to come here, so 1 in a fixture matches 1.0 in the
        // written text. The comparison is made at float precision: a 0.1 that went through a float
        // member still passes, although its double value has changed.
        ASSERT_TRUE(actual.is_number()) << path << " is " << actual.dump();
        EXPECT_FLOAT_EQ(expected.get<double>(), actual.get<double>()) << path;
    } else {
        EXPECT_EQ(expected, actual) << path;
    }
}

// The nested records of a document with no values of their own: each object keeps only its members that are
// objects, or lists holding objects (cut to one empty-valued record).
JsonValue RecordSkeleton(const JsonValue& document) {
    // For example, {"c":[{"id":1,"r":{"skus":[1,2]}},{"id":2}]} becomes {"c":[{"r":{}}]}: the id
    // and the number list go, the nested record stays empty, and the second item of c is cut.
    JsonValue skeleton = JsonValue::object();
    for (const auto& [key, value] : document.items()) {
        if (value.is_object()) {
            skeleton[key] = RecordSkeleton(value);
        } else if (value.is_array() && !value.empty() && value[0].is_object()) {
            // The shape is taken from the first item alone, so a nested record that a fixture
            // shows only in a later item is not covered. Put the fullest item first in a fixture.
            skeleton[key] = JsonValue::array({RecordSkeleton(value[0])});
        }
    }
    return skeleton;
}

// Every value of a written record is a default: 0, false, an empty text or null.
void ExpectAllDefaults(const JsonValue& written, const std::string& path) {
    // Containers are walked and only leaf values are judged, so an empty object or list passes. A
    // member whose default is something else, such as -1, fails here.
    if (written.is_object()) {
        for (const auto& [key, value] : written.items()) {
            ExpectAllDefaults(value, path + "." + key);
        }
    } else if (written.is_array()) {
        for (std::size_t i = 0; i < written.size(); ++i) {
            ExpectAllDefaults(written[i], path + "[" + std::to_string(i) + "]");
        }
    } else if (written.is_number()) {
        EXPECT_EQ(written.get<double>(), 0.0) << path;
    } else if (written.is_boolean()) {
        EXPECT_FALSE(written.get<bool>()) << path;
    } else if (written.is_string()) {
        EXPECT_EQ(written.get<std::string>(), "") << path;
    } else {
        EXPECT_TRUE(written.is_null()) << path << " is " << written.dump();
    }
}

// GoogleTest accepts only letters, digits and underscores in a parameter name and refuses repeated
// names. Two tags that differ only in other characters, such as "a-b" and "a_b", would collide.
std::string TagName(const testing::TestParamInfo<DataTagEntry>& info) {
    std::string name;
    for (const char letter : info.param.Tag) {
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char may hold.
        name += std::isalnum(static_cast<unsigned char>(letter)) ? letter : '_';
    }
    return name;
}

// Runs once per entry of the table. A tag added to either group therefore needs a fixture and a
// built-in data set, both called by the tag plus ".json"; a file that cannot be opened fails the
// test.
class SchemaTagBinding : public testing::TestWithParam<DataTagEntry> {
protected:
    std::filesystem::path FixturePath() const {
        return std::filesystem::path(TILLORA_TEST_SOURCE_DIR) / "fixtures" / (GetParam().Tag + ".json");
    }
    // The checked-in data set, or the one the build makes (the daily word calendar).
    std::filesystem::path BuiltInPath() const {
        const std::string name = GetParam().Tag + ".json";
        const std::filesystem::path checkedIn = std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / name;
#ifdef TILLORA_SHIPPED_DIR
        // The made file is used only when there is no checked-in one, so a checked-in data set
        // wins if both exist.
        if (const std::filesystem::path made = std::filesystem::path(TILLORA_SHIPPED_DIR) / "dailyword" / name;
            !std::filesystem::exists(checkedIn) && std::filesystem::exists(made)) {
            return made;
        }
#endif
        // With neither file present this path is still returned, and the failure to open it names
        // the place where a data set is expected.
        return checkedIn;
    }
};

TEST_P(SchemaTagBinding, FixtureKeepsEveryMemberAndWritesBackStably) {
    const std::string fixture = ReadText(FixturePath());
    const std::string written = Rebind(GetParam(), fixture);
    ExpectContained(Json::JsonText::Parse(fixture), Json::JsonText::Parse(written), GetParam().Tag);
    // The containment check allows members that the write-back added. This second pass starts from
    // the written text and must give the same characters, so added defaults and member order have
    // to settle after one pass.
    EXPECT_EQ(Rebind(GetParam(), written), written);
}

TEST_P(SchemaTagBinding, BuiltInDataSetBindsWithEveryMember) {
    const std::string builtIn = ReadText(BuiltInPath());
    const std::string written = Rebind(GetParam(), builtIn);
    ExpectContained(Json::JsonText::Parse(builtIn), Json::JsonText::Parse(written), GetParam().Tag);
}

TEST_P(SchemaTagBinding, AbsentMembersOfEveryNestedRecordReadAsDefaults) {
    const JsonValue skeleton = RecordSkeleton(Json::JsonText::Parse(ReadText(FixturePath())));
    const std::string written = Rebind(GetParam(), Json::JsonText::Write(skeleton));
    ExpectAllDefaults(Json::JsonText::Parse(written), GetParam().Tag);
    // The skeleton's nested records are all still there.
    ExpectContained(skeleton, Json::JsonText::Parse(written), GetParam().Tag);
}

INSTANTIATE_TEST_SUITE_P(AllTags, SchemaTagBinding, testing::ValuesIn(AllTags()), TagName);

TEST(SchemaTags, EveryTagIsNamedOnce) {
    std::set<std::string> seen;
    for (const auto& tag : AllTags()) {
        EXPECT_FALSE(tag.Tag.empty()) << tag.Type->Name();
        // insert() reports false in `second` when the tag is already in the set, so the message
        // names the repeated one.
        EXPECT_TRUE(seen.insert(tag.Tag).second) << "tag named twice: " << tag.Tag;
    }
}

// The tags are spelled out as literals, so a change of spelling on a record shows up here even if
// nothing else refers to the old text. Case and spelling must match exactly.
TEST(SchemaTags, DataProvidersFindTheRecordsUnderTheSameTags) {
    EXPECT_EQ(Data::StructuredDataUtility::GetTag<DailyWordConfig>(), "dailyword");
    EXPECT_EQ(Data::StructuredDataUtility::GetTag<TasksCostConfig>(), "costs_tasks_v2");
    EXPECT_EQ(Data::StructuredDataUtility::GetTag<RollingInappsChallengeConfig>(), "rollingInnapsChallenge");
    EXPECT_EQ(Data::StructuredDataUtility::GetTag<ThreePartedPromotionConfig>(), "three_po");
}

struct BadText {
    std::string_view tag;
    std::string text;
    std::string messagePart;
};

class SchemaTagBadText : public testing::TestWithParam<BadText> {};

TEST_P(SchemaTagBadText, FailsWithAMessageNamingTheMember) {
    // The list is held in a variable because `tag` points into it until the end of the test.
    const auto tags = AllTags();
    const auto tag =
        std::find_if(tags.begin(), tags.end(), [](const DataTagEntry& t) { return t.Tag == GetParam().tag; });
    ASSERT_NE(tag, tags.end());
    try {
        Rebind(*tag, GetParam().text);
        // FAIL() records the failure and returns, so it does not reach the catch. An exception of
        // another type is not caught here and fails the test as well.
        FAIL() << "accepted " << GetParam().text;
    } catch (const FormatException& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().messagePart), std::string::npos) << error.what();
    }
}

// Each path counts list items from 0 and ends at the member that could not be read. 3000000000 is
// above 2147483647, the largest 32-bit signed value, and must be refused rather than wrapped. The
// last text stops in the middle of a list, so it fails while parsing, before any member is
// reached, and the expected part is the parser's message instead of a path.
INSTANTIATE_TEST_SUITE_P(Cases, SchemaTagBadText,
                         testing::Values(BadText{"designPoints", R"({"c":[{"id":1,"pi":[{"iid":"seven"}]}]})",
                                                 "c[0].pi[0].iid"},
                                         BadText{"notifications", R"({"c":[{"cap":3000000000}]})", "c[0].cap"},
                                         BadText{"gifts", R"({"Campaigns":[{"Bundles":[{"skus":["coins",5]}]}]})",
                                                 "Campaigns[0].Bundles[0].skus[0]"},
                                         BadText{"inapps", R"({"c":[{"script":["run"]}]})", "c[0].script"},
                                         BadText{"three_po", R"({"c":[{"offers":{"id":1}}]})", "c[0].offers"},
                                         BadText{"rolling_shop", R"({"c":[{"slots":[)", "Invalid JSON"}));

TEST(RewardRecords, CampaignsCarryTheFrameworkKeysBesideTheirOwn) {
    const auto config = Json::FieldBased::FromJson<DailyWordConfig>(
        ReadText(std::filesystem::path(TILLORA_TEST_SOURCE_DIR) / "fixtures" / "dailyword.json"));
    // The list, its first entry and the record in that entry may each be missing, so all three are
    // asserted before the dereference below.
    ASSERT_TRUE(config.c && !config.c->empty() && config.c->front());
    const DailyWordDto& campaign = *config.c->front();
    EXPECT_EQ(campaign.id, 11);
    EXPECT_EQ(campaign.sg, Segments::LogicGate::Or);
    EXPECT_EQ(campaign.st, 1767225600);
    // The value does not fit in 32 bits, so this fails if the member is ever narrowed.
    EXPECT_EQ(campaign.idur, 5000000000LL);
    EXPECT_EQ(campaign.a, 3);
    // The flat list holds pairs of SKU and amount: 100 of SKU 1, then one of SKU 20.
    EXPECT_EQ(campaign.r.skus, (std::vector<std::int64_t>{1, 100, 20, 1}));
    ASSERT_TRUE(config.lc && config.lc->size() == 1);
    EXPECT_EQ(config.lc->front().lf, 5);
    EXPECT_EQ(config.lc->front().lt, 9);
}

TEST(PromotionRecords, InAppScriptsAndLinkActionsAreKeptAsData) {
    const auto config = Json::FieldBased::FromJson<InAppConfig>(
        ReadText(std::filesystem::path(TILLORA_TEST_SOURCE_DIR) / "fixtures" / "inapps.json"));
    ASSERT_TRUE(config.c && config.c->size() >= 2 && (*config.c)[0] && (*config.c)[1]);
    const InAppMessageDto& script = *(*config.c)[0];
    EXPECT_EQ(script.type, InAppTypes::Script);
    EXPECT_EQ(script.a, InAppCtaTypes::ForceRunScript);
    // The quotes, the semicolon and the call syntax must come back character for character.
    EXPECT_EQ(script.script, "open_store;grant('coins', 100)");
    const InAppMessageDto& link = *(*config.c)[1];
    EXPECT_EQ(link.a, InAppCtaTypes::ForceOpenLink);
    EXPECT_EQ(link.a_android, "javascript:alert(1)");
    // An enumeration value the client does not know passes through unchanged.
    EXPECT_EQ(static_cast<std::int32_t>(link.tr), 42);
}

// Keys match by exact case, and one record mixes both styles: Type and Offers stand beside the
// lower-case m.
TEST(PromotionRecords, CapitalisedKeysBindToTheirMembers) {
    const auto config = Json::FieldBased::FromJson<MultiplePromotionConfig>(
        ReadText(std::filesystem::path(TILLORA_TEST_SOURCE_DIR) / "fixtures" / "multiplePromotion.json"));
    ASSERT_TRUE(config.Promotions && config.Promotions->size() == 1);
    const MultiplePromotionData& promotion = config.Promotions->front();
    EXPECT_EQ(promotion.Type, MultiPromotionType::Puzzle);
    EXPECT_EQ(promotion.m, AppModes::Level);
    // The size is asserted because the checks below read the second offer by index.
    ASSERT_TRUE(promotion.Offers && promotion.Offers->size() == 2);
    EXPECT_EQ((*promotion.Offers)[1].VideoRewardFallbackType, MultiPromotionOfferType::Soft);
    EXPECT_EQ((*promotion.Offers)[1].Reward.skus, (std::vector<std::int64_t>{3, 2}));
}

} // namespace
} // namespace Corvella::Tillora
