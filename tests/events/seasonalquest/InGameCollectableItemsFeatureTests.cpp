// The collectable items' catalogue: the first entry of an id wins, rules are grouped by their item id in the
// configuration's order and only while the player is in the segment, and every lookup answers nothing while the
// feature is not running for the player.

#include "SeasonalQuestTestSupport.h"

#include "events/seasonalquest/InGameCollectableItemsFeature.h"
#include "features/framework/product/FeatureContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

// Both addresses are derived from the name: "acorn" gives items/acorn.png and
// items/acorn_lobby.png. Entries that share an id but not a name can therefore be told apart by
// their pictures.
CollectableItem CatalogueEntry(std::int32_t id, const std::string& name) {
    CollectableItem item;
    item.id = id;
    item.item_name = name;
    item.image_url = "items/" + name + ".png";
    item.lobby_image_url = "items/" + name + "_lobby.png";
    return item;
}

ItemSpawnRule Rule(std::int32_t id, std::int32_t words, std::int32_t moves) {
    return ItemSpawnRule{.id = id, .level_words = words, .change_pos_count = moves};
}

class InGameCollectableItemsFeatureTest : public ::testing::Test, public QuestFixture {
protected:
    // Id 5 appears twice, as acorn and as oak, with id 7 between them, and the two rules of item 0
    // are parted by one of item 3. Duplicates and grouping are thus tested on entries that are not
    // neighbours.
    InGameCollectableItemsFeatureTest() {
        records->items->items = std::vector<CollectableItem>{CatalogueEntry(5, "acorn"), CatalogueEntry(7, "pine"),
                                                             CatalogueEntry(5, "oak")};
        records->items->rules = std::vector<ItemSpawnRule>{Rule(0, 4, 2), Rule(3, 5, 1), Rule(0, 6, 3)};
    }

    // Makes a new feature on the fixture's services and pumps its initialization before handing it
    // over. A test that needs other segments sets them before this call.
    std::shared_ptr<InGameCollectableItemsFeature> Start() {
        auto feature = std::make_shared<InGameCollectableItemsFeature>(std::make_shared<FeatureContext>(services));
        Pump(feature->InitializeAsync({}));
        return feature;
    }
};

TEST_F(InGameCollectableItemsFeatureTest, TheFirstEntryOfAnIdWinsAndEachPictureIsItsOwn) {
    const auto feature = Start();
    ASSERT_TRUE(feature->IsInitializedAndEnabled());
    const auto acorn = feature->GetItem(5);
    ASSERT_NE(acorn, nullptr);
    EXPECT_EQ(acorn->item_name, "acorn") << "the second entry of id 5 replaced the first";
    EXPECT_EQ(feature->GetCollectableIconUrl(5), "items/acorn.png");
    EXPECT_EQ(feature->GetLobbyIconUrl(5), "items/acorn_lobby.png");
    EXPECT_EQ(feature->GetLobbyIconUrl(7), "items/pine_lobby.png");
    // Id 6 is in no entry: the item lookup answers null and the address lookup an empty optional,
    // not an empty string.
    EXPECT_EQ(feature->GetItem(6), nullptr);
    EXPECT_EQ(feature->GetCollectableIconUrl(6), std::nullopt);
}

TEST_F(InGameCollectableItemsFeatureTest, RulesAreGroupedByItemInTheirOrder) {
    const auto feature = Start();
    const auto& rules = feature->Rules();
    // Three rules become two groups: item 0 keeps (4, 2) before (6, 3), and item 3 has its single
    // rule. Vectors compare element by element, so a swapped pair would fail too.
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules.at(0), (std::vector<ItemSpawnRule>{Rule(0, 4, 2), Rule(0, 6, 3)}));
    EXPECT_EQ(rules.at(3), (std::vector<ItemSpawnRule>{Rule(3, 5, 1)}));

    // A null configuration and one whose rules were not set both give an empty result, so a caller
    // needs no check of its own before asking.
    EXPECT_TRUE(InGameCollectableItemsFeature::GetAllRules(nullptr).empty());
    InGameCollectableItemConfig withoutRules;
    withoutRules.items = std::vector<CollectableItem>{CatalogueEntry(1, "acorn")};
    EXPECT_TRUE(InGameCollectableItemsFeature::GetAllRules(&withoutRules).empty());
}

TEST_F(InGameCollectableItemsFeatureTest, OutsideTheSegmentNothingIsFoundAndNoRuleIsBuilt) {
    // Membership is replaced before the start. With only 0 and 75 the feature is not enabled,
    // although the catalogue still holds ids 5 and 7.
    segments->members = {0, 75};
    const auto feature = Start();
    EXPECT_FALSE(feature->IsInitializedAndEnabled());
    EXPECT_EQ(feature->GetItem(5), nullptr);
    EXPECT_EQ(feature->GetCollectableIconUrl(5), std::nullopt);
    EXPECT_EQ(feature->GetLobbyIconUrl(7), std::nullopt);
    EXPECT_TRUE(feature->Rules().empty());

    // This feature is constructed without a call to InitializeAsync, so the lookup has to cope
    // with nothing loaded yet.
    const auto unstarted = std::make_shared<InGameCollectableItemsFeature>(std::make_shared<FeatureContext>(services));
    EXPECT_EQ(unstarted->GetItem(5), nullptr) << "before its initialization";
}

} // namespace
} // namespace Corvella::Tillora::Testing
