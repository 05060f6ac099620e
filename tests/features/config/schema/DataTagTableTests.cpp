// The data-tag table and the round trip of every data set's record: each fixture under fixtures/ is named
// after its tag and lists every key of its records, so a key bound under a wrong name or type loses its value
// on the way back.

#include "SchemaTestSupport.h"
#include "features/config/schema/DataTagTable.h"

#include "features/config/schema/InLevelConfigs.h"
#include "features/config/schema/StoreConfigs.h"
#include "features/config/schema/TileConfig.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <set>

namespace Corvella::Tillora {
namespace {

using Testing::Contains;
using Testing::FixtureFolder;
using Testing::FullDataTagTable;
using Testing::ReadText;

// Data sets whose records other folders test with their own fixtures.
const std::set<std::string> TestedElsewhere{"costs", "segments"};

TEST(DataTagTableTest, EveryFixtureRoundTripsThroughItsRecordType) {
    const DataTagTable table = FullDataTagTable();
    std::set<std::string> seen;
    for (const auto& file : std::filesystem::directory_iterator(FixtureFolder())) {
        const std::string tag = file.path().stem().string();
        SCOPED_TRACE(tag);
        const DataTagEntry* entry = table.Find(tag);
        ASSERT_NE(entry, nullptr) << "no record type for the fixture";
        seen.insert(tag);

        const std::string text = ReadText(file.path());
        const Json::JsonValue written = entry->Write(table.Bind(tag, text));
        EXPECT_TRUE(Contains(written, Json::JsonText::Parse(text)));
        // What the writer writes, the reader reads back to the same record.
        EXPECT_EQ(entry->Write(table.Bind(tag, Json::JsonText::Write(written))), written);
    }
    for (const auto& entry : table.Entries()) {
        if (!TestedElsewhere.contains(entry.Tag)) {
            EXPECT_TRUE(seen.contains(entry.Tag)) << "no fixture for " << entry.Tag;
        }
    }
}

TEST(DataTagTableTest, TagsAreTheArchiveNamesExactly) {
    const DataTagTable table = FullDataTagTable();
    for (const char* tag : {"store",
                            "pp",
                            "vip_benefits",
                            "inAppBadges",
                            "saga",
                            "gc",
                            "advertisement",
                            "adsTracking",
                            "lowEcpmRV",
                            "noAds",
                            "noads_tooltip",
                            "bonus_words",
                            "boostersPurchasing",
                            "inGameBoosters",
                            "pregameboosters",
                            "brilliance_points",
                            "BubbleGift",
                            "inGameCollectableItems",
                            "daily_chase",
                            "endLevelReward",
                            "excellentWord",
                            "inGameInstallGift",
                            "inGameReward",
                            "inGameRVGift",
                            "levelRush",
                            "puzzleAdventure",
                            "puzzleAdventureCollection",
                            "seasonalQuests",
                            "wordGame",
                            "tiles"}) {
        EXPECT_NE(table.Find(tag), nullptr) << tag;
    }
    EXPECT_EQ(table.Find("WordGame"), nullptr);
    EXPECT_EQ(table.Find("bubblegift"), nullptr);
}

TEST(DataTagTableTest, ATagHoldsOneRecordType) {
    DataTagTable table;
    table.Add<StoreConfig>();
    table.Add<StoreConfig>();
    EXPECT_EQ(table.Entries().size(), 1u);
    EXPECT_THROW(table.Add<SagaConfig>("store"), InvalidOperationException);
    EXPECT_THROW(table.Add<SagaConfig>(""), ArgumentException);
    EXPECT_EQ(table.Find("store")->Type->Name(), "StoreConfig");
}

TEST(DataTagTableTest, BindingRefusesUnknownTagsAndBadText) {
    DataTagTable table;
    AddInLevelTags(table);
    EXPECT_THROW(table.Bind("nowhere", "{}"), ArgumentException);
    EXPECT_THROW(table.Bind("tiles", "{\"tiles\":"), FormatException);
    EXPECT_THROW(table.Bind("tiles", R"({"tiles":[{"c":"cheap"}]})"), FormatException);
    // "null" is a null record, not an error.
    EXPECT_FALSE(Data::DataResults::Cast<TileConfig>(table.Bind("tiles", "null")));
}

} // namespace
} // namespace Corvella::Tillora
