/*
 * Checks how a generic SKU cell turns a SKU, an amount and optional look parameters into text,
 * icon, scale and visible child objects. The tests take an item from the shared fixture, set its
 * fields, call a setup method and read the resulting state of its parts. Fields and parameters
 * have to be in place before the setup call, because that call does the drawing. Several tests set
 * the same item up repeatedly, so that something left over from the previous SKU would show.
 */
#include "ui/items/sku/SkuItemTestSupport.h"

#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;
using Positions = GenericSKUItemParam::CounterPositions;

namespace {

class GenericUISkuItemTest : public SkuItemTest {};

TEST_F(GenericUISkuItemTest, DrawsTheCounterOfEachKindOfSku) {
    struct Case {
        SkuId sku;
        std::int32_t amount;
        std::string prefix;
        bool withComa;
        std::string text;
        bool counterShown;
        bool infinityShown;
    };
    // The amount of a timed SKU is in minutes: 90 reads 1h 30m and 1440 reads 1d, without the
    // prefix. With -1, PreGameMagicWandUnlimited reads NA, while NoAds has an empty text beside
    // the infinity sign. The sign depends on the SKU too: LivesUnlimited with 90 goes without it.
    const Case cases[] = {
        {SkuId::Coins, 250, "x", false, "x250", true, false},
        {SkuId::Coins, 2500, "", true, "2,500", true, false},
        {SkuId::Hammer, 3, "", false, "3", true, false},
        {SkuId::PreGameMagicWandUnlimited, 90, "x", false, "1h 30m", true, true},
        {SkuId::PreGameMagicWandUnlimited, -1, "x", false, "NA", true, true},
        {SkuId::LivesUnlimited, 90, "x", false, "1h 30m", true, false},
        {SkuId::NoAds, -1, "x", false, "", true, true},
        {SkuId::NoAds, 1440, "x", false, "1d", true, false},
        {SkuId::WheelOfFortune, 1, "x", false, "<cspace=0.01em>Spin", true, false},
    };
    // One item serves the whole table, so a row must also undo the one before: the infinity sign
    // of NoAds at -1 has to be gone in the 1440 row.
    GenericUISkuItem* item = MakeGeneric();
    for (const Case& c : cases) {
        item->_prefixTextCounter = c.prefix;
        item->_counterWithComa = c.withComa;
        item->SetFromSkuAssets(c.sku, c.amount, nullptr);
        const std::string what = std::string(GetName(c.sku)) + " " + std::to_string(c.amount);
        EXPECT_EQ(item->textPro->Text(), c.text) << what;
        EXPECT_EQ(Shown(item->textPro), c.counterShown) << what;
        EXPECT_EQ(Shown(item->_infinitySign), c.infinityShown) << what;
    }
}

TEST_F(GenericUISkuItemTest, ReadsAsTheSkuNameAndItsPlainCounter) {
    GenericUISkuItem* item = MakeGeneric();
    item->_prefixTextCounter = "x";
    item->SetFromSkuAssets(SkuId::Coins, 1500, nullptr);
    EXPECT_EQ(item->PresentText(), std::vector<std::string>{"Coins x1500"});
    item->SetFromSkuAssets(SkuId::Hammer, 90, nullptr);
    EXPECT_EQ(item->PresentText(), std::vector<std::string>{"Hammer x90"});
    // The same 90 is a count for the hammer and a time here. The SKU after this one reads without
    // its amount and without the spacing tag of the drawn text, leaving plain Spin.
    item->SetFromSkuAssets(SkuId::PreGameMagicWandUnlimited, 90, nullptr);
    EXPECT_EQ(item->PresentText(), std::vector<std::string>{"PreGameMagicWandUnlimited 1h 30m"});
    item->SetFromSkuAssets(SkuId::WheelOfFortune, 1, nullptr);
    EXPECT_EQ(item->PresentText(), std::vector<std::string>{"WheelOfFortune Spin"});
}

TEST_F(GenericUISkuItemTest, SpecificCounterTextReplacesTheAmount) {
    GenericUISkuItem* item = MakeGeneric();
    item->_isSpecificTextCounter = true;
    item->_specificSkuTextCounter = "FREE";
    item->SetFromSkuAssets(SkuId::Coins, 100, nullptr);
    EXPECT_EQ(item->textPro->Text(), "FREE");
}

TEST_F(GenericUISkuItemTest, LayoutPassPlacesTheCounterAroundTheIcon) {
    // Icon at (0, 0), 100 x 100; counter 60 x 40; both coefficients 0.8.
    struct Case {
        Positions position;
        Engine::Vector2 expected;
        Engine::UI::TextAlignment alignment;
    };
    using A = Engine::UI::TextAlignment;
    // Left and right shift x by 64, top and bottom shift y by 66, and the corners combine both, as
    // in (64, -66) for bottom_right. Text on the icon's right is left-aligned and text on its left
    // is right-aligned, so longer texts grow away from the icon.
    const Case cases[] = {
        {Positions::bottom, {0, -66}, A::Center},       {Positions::bottom_right, {64, -66}, A::Left},
        {Positions::bottom_left, {-64, -66}, A::Right}, {Positions::left, {-64, 0}, A::Right},
        {Positions::right, {64, 0}, A::Left},           {Positions::top, {0, 66}, A::Center},
        {Positions::top_right, {64, 66}, A::Left},      {Positions::top_left, {-64, 66}, A::Right},
    };
    GenericUISkuItem* item = MakeGeneric();
    auto* counter = item->textPro->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    for (const Case& c : cases) {
        // A new record for each row, because a null one would leave the previous row's position in
        // force.
        auto params = std::make_shared<GenericSKUItemParam>();
        params->CounterPosition = c.position;
        item->SetFromSkuAssets(SkuId::Coins, 10, params);
        EXPECT_NEAR(counter->AnchoredPosition().x, c.expected.x, 1e-4) << static_cast<int>(c.position);
        EXPECT_NEAR(counter->AnchoredPosition().y, c.expected.y, 1e-4) << static_cast<int>(c.position);
        EXPECT_EQ(item->textPro->Alignment(), c.alignment) << static_cast<int>(c.position);
    }
}

TEST_F(GenericUISkuItemTest, ItemsWithoutCounterAreScaledAndCentredBelowTheCounter) {
    GenericUISkuItem* item = MakeGeneric();
    auto params = std::make_shared<GenericSKUItemParam>();
    params->ItemWithoutTextYCoeff = 2;
    item->SetFromSkuAssets(SkuId::ExclusiveItem, 1, params);
    // Counter at (0, -66): the picture moves to ((0 + 0) / 2 * 0.6 * 2, (0 - 66) / 2 * 0.6 * 2).
    EXPECT_NEAR(item->_itemTransform->AnchoredPosition().y, -39.6f, 1e-4);
    EXPECT_FLOAT_EQ(item->_itemTransform->LocalScale().x, 1.4f);
    // Coins have a counter, so the picture goes back to the centre and to scale 1, even though
    // null parameters leave the record with the coefficient of 2 in force.
    item->SetFromSkuAssets(SkuId::Coins, 5, nullptr);
    EXPECT_EQ(item->_itemTransform->AnchoredPosition(), Engine::Vector2(0, 0));
    EXPECT_FLOAT_EQ(item->_itemTransform->LocalScale().x, 1);
}

TEST_F(GenericUISkuItemTest, MultiplierMarkerIsScaledFromItsOriginalScaleAtEverySetup) {
    GenericUISkuItem* item = MakeGeneric();
    // Set before the first setup so that it counts as the original scale: 2 x 1.5 = 3 at each
    // setup. Scaling the current value instead would give 3, 4.5 and 6.75.
    item->_x2_multi->GetTransform()->SetLocalScale({2, 2, 1});
    auto params = std::make_shared<GenericSKUItemParam>();
    params->GAEMultiScale = 1.5f;
    for (int setup = 0; setup < 3; ++setup) {
        item->SetFromSkuAssets(SkuId::Coins, 10, params);
        EXPECT_FLOAT_EQ(item->_x2_multi->GetTransform()->LocalScale().x, 3.0f) << "setup " << setup;
        EXPECT_FLOAT_EQ(item->_x2_multi->GetTransform()->LocalScale().z, 1.5f) << "setup " << setup;
    }
    item->SetFromSkuAssets(SkuId::Coins, 10, std::make_shared<GenericSKUItemParam>());
    EXPECT_FLOAT_EQ(item->_x2_multi->GetTransform()->LocalScale().x, 2.0f);
}

TEST_F(GenericUISkuItemTest, InitAfterATileItemClearsEverythingTheTileShowed) {
    GenericUISkuItem* item = MakeGeneric();
    item->SetFromSkuAssets(SkuId::Tile, 16, nullptr);
    EXPECT_TRUE(Shown(item->_tileImageController));
    EXPECT_TRUE(Shown(item->_w_letter));
    EXPECT_EQ(item->_tileImageController->TileId(), 16);
    EXPECT_FLOAT_EQ(item->_itemTransform->LocalScale().x, 1.4f);
    // Whatever SetLast changed must not outlive the next setup, after which the plus sign is
    // shown.
    item->SetLast();
    item->SetFromSkuAssets(SkuId::Coins, 5, nullptr);
    EXPECT_FALSE(Shown(item->_tileImageController));
    EXPECT_FALSE(Shown(item->_w_letter));
    EXPECT_TRUE(Shown(item->_plusGO));
    EXPECT_FLOAT_EQ(item->_itemTransform->LocalScale().x, 1);
    EXPECT_EQ(item->icon->Sprite(), "icons/Coins");
}

TEST_F(GenericUISkuItemTest, FeatureSkusShowTheirIconControllerOnly) {
    GenericUISkuItem* item = MakeGeneric();
    // Pointers to the item's own fields, so the inner loop reads their state after the current
    // setup. It checks all four each time, which also catches a controller left on by the previous
    // SKU.
    const std::pair<SkuId, Engine::ObjectPtr<Engine::Behaviour>*> cases[] = {
        {SkuId::SeasonalQuest, &item->_seasonalItemController},
        {SkuId::DesignPoint, &item->_designPointsSkuItemController},
        {SkuId::CollectionMilestoneItem, &item->_collectionsSkuItemController},
        {SkuId::WeeklyBonusLetter, &item->_weeklyBonusSkuItemController},
    };
    for (const auto& [sku, controller] : cases) {
        item->SetFromSkuAssets(sku, 1, nullptr);
        for (const auto& [other, otherController] : cases) {
            EXPECT_EQ(Shown(*otherController), other == sku) << GetName(sku) << " / " << GetName(other);
        }
    }
    // The letter's view is handed the amount, the letter's id.
    item->SetFromSkuAssets(SkuId::WeeklyBonusLetter, 4, nullptr);
    // The 1 comes from the loop above and the 4 from the last call, so one setup hands the amount
    // over exactly once.
    EXPECT_EQ(dynamic_cast<SkuAmountProbe*>(item->_weeklyBonusSkuItemController.Get())->amounts,
              (std::vector<std::int32_t>{1, 4}));
}

TEST_F(GenericUISkuItemTest, NonBlockingSetupDrawsTheOverrideSkuAsText) {
    GenericUISkuItem* item = MakeGeneric();
    item->_skuOverride = SkuId::Shovel;
    item->SetFromSkuAssetsNonBlocking(SkuId::Shovel, 3, nullptr);
    EXPECT_TRUE(Shown(item->_customSkuOverrideGO));
    EXPECT_EQ(item->_customSkuOverrideText->Text(), "<size=-7>x<size=+0>3");
    EXPECT_FALSE(Shown(item->_itemGenericTransform));
    EXPECT_EQ(item->PresentText(), std::vector<std::string>{"Shovel x3"});
    // A SKU other than the override returns to the normal view, so the two views swap and the text
    // is the plain 7.
    item->SetFromSkuAssetsNonBlocking(SkuId::Coins, 7, nullptr);
    EXPECT_FALSE(Shown(item->_customSkuOverrideGO));
    EXPECT_TRUE(Shown(item->_itemGenericTransform));
    EXPECT_EQ(item->textPro->Text(), "7");
}

TEST_F(GenericUISkuItemTest, LookParametersReachTheTextsAndTheInfinitySign) {
    GenericUISkuItem* item = MakeGeneric();
    auto params = std::make_shared<GenericSKUItemParam>();
    params->TextColor = Engine::Color(1, 0, 0, 1);
    params->TextSizeMax = 44;
    params->TextMaterial = "outline";
    params->InfinityEnable = false;
    params->InfinitySprite = "icons/infinity_gold";
    // This SKU normally shows the infinity sign, so the sign being off is due to InfinityEnable;
    // its sprite is still replaced.
    item->SetFromSkuAssets(SkuId::PreGameMagicWandUnlimited, 30, params);
    EXPECT_EQ(item->textPro->GetColor(), Engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(item->textPro->FontSize(), 44);
    EXPECT_EQ(item->textPro->MaterialName(), "outline");
    EXPECT_EQ(item->_customSkuOverrideText->MaterialName(), "outline");
    EXPECT_FALSE(item->_infinitySign->Enabled());
    EXPECT_EQ(item->_infinitySign->Sprite(), "icons/infinity_gold");
    // A null record keeps the one in force.
    item->SetFromSkuAssets(SkuId::Coins, 1, nullptr);
    EXPECT_FLOAT_EQ(item->textPro->FontSize(), 44);
}

} // namespace
