/*
 * Drives the simple item view through its setup call and checks the label text, the visible parts
 * and the one-line text meant for the text front end. Views are set up more than once within a
 * test, because the view is reused in place and each setup must undo what the last one switched
 * on. The cases cover counts, timers, the wheel, tiles, a SKU without a picture and the bundle
 * box.
 */
#include "ui/items/sku/SkuItemTestSupport.h"

#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;

namespace {

class UISkuItemTest : public SkuItemTest {};

// One item goes through all rows, so their order matters: the wheel row follows the timer rows and
// fails if the timer marker is left on. In the row without a counter the label still receives
// "30M" and is only hidden.
TEST_F(UISkuItemTest, DrawsCountsTimersAndTheWheel) {
    struct Case {
        SkuId sku;
        std::int32_t amount;
        bool withComa;
        bool compact;
        bool withoutCounter;
        std::string text;
        bool counterShown;
        bool timerMarker;
    };
    const Case cases[] = {
        {SkuId::Coins, 1500, false, false, false, "x1500", true, false},
        {SkuId::Coins, 1500, true, false, false, "1,500", true, false},
        {SkuId::Hammer, 5, false, false, false, "x5", true, false},
        {SkuId::PreGameMagicWandUnlimited, 30, false, false, false, "30M", true, true},
        {SkuId::PreGameMagicWandUnlimited, 30, false, true, false,
         "<cspace=-0.02em>30</cspace> <size=40><cspace=-0.1em>M</cspace>", true, true},
        {SkuId::PreGameMagicWandUnlimited, 30, false, false, true, "30M", false, true},
        {SkuId::WheelOfFortune, 1, false, false, false, "<cspace=0.01em>Spin", true, false},
        {SkuId::Trail, 2, false, false, false, "x2", true, false},
    };
    UISkuItem* item = MakeSimple();
    for (const Case& c : cases) {
        // The three flags are set before SetFromSkuAssets because the text and visibility checked
        // below are produced during that call.
        item->_counterWithComa = c.withComa;
        item->_isMinTextResized = c.compact;
        item->_unlimitedWithoutCounter = c.withoutCounter;
        item->SetFromSkuAssets(c.sku, c.amount);
        const std::string what = std::string(GetName(c.sku)) + " " + std::to_string(c.amount);
        EXPECT_EQ(item->textPro->Text(), c.text) << what;
        EXPECT_EQ(Shown(item->textPro), c.counterShown) << what;
        EXPECT_EQ(Shown(item->_unlimitedState), c.timerMarker) << what;
        EXPECT_EQ(Shown(item->_trailSkuItem), c.sku == SkuId::Trail) << what;
        EXPECT_TRUE(Shown(item->_skuItemGO)) << what;
    }
}

TEST_F(UISkuItemTest, TileShowsTheTileSkinWithoutRibbonUntilTheNextSetup) {
    UISkuItem* item = MakeSimple();
    // For a tile the amount is the tile's id and not a count: 16 ends up as TileId and reads as
    // "Tile 16", without the "x".
    item->SetFromSkuAssets(SkuId::Tile, 16);
    EXPECT_TRUE(Shown(item->_tileItemGO));
    EXPECT_TRUE(Shown(item->_tileW_GO));
    EXPECT_FALSE(Shown(item->_ribbonGO));
    EXPECT_EQ(item->_tileController->TileId(), 16);
    EXPECT_EQ(item->PresentText(), std::vector<std::string>{"Tile 16"});
    // Setting up coins on the same view must take back all three tile changes: tile off, W off,
    // ribbon on again.
    item->SetFromSkuAssets(SkuId::Coins, 10);
    EXPECT_FALSE(Shown(item->_tileItemGO));
    EXPECT_FALSE(Shown(item->_tileW_GO));
    EXPECT_TRUE(Shown(item->_ribbonGO));
    EXPECT_EQ(item->PresentText(), std::vector<std::string>{"Coins x10"});
}

TEST_F(UISkuItemTest, SkuWithoutPictureShowsNothing) {
    UISkuItem* item = MakeSimple();
    // The coins come first so that there is a counter and a text to clear. A fresh view could pass
    // without clearing anything.
    item->SetFromSkuAssets(SkuId::Coins, 10);
    // Beetle has no entry in TestSkuAssets.
    item->SetFromSkuAssets(SkuId::Beetle, 4);
    EXPECT_FALSE(Shown(item->textPro));
    EXPECT_EQ(item->PresentText(), std::vector<std::string>{});
}

TEST_F(UISkuItemTest, BundleBoxAndRemotePictureHideTheItemParts) {
    UISkuItem* item = MakeSimple();
    // A timer SKU is used because it switches on the counter and the timer marker, so the checks
    // below see both go from shown to hidden.
    item->SetFromSkuAssets(SkuId::PreGameMagicWandUnlimited, 30);
    item->ShowBundleBoxDefault();
    EXPECT_TRUE(item->_bundleBoxes->IsShown());
    EXPECT_FALSE(item->_bundleBoxes->IsOpened());
    EXPECT_FALSE(Shown(item->_skuItemGO));
    EXPECT_FALSE(Shown(item->_unlimitedState));
    EXPECT_FALSE(Shown(item->textPro));
    EXPECT_EQ(item->PresentText(), std::vector<std::string>{"Box"});
    // Playing the box opens it but does not bring the item parts back. That takes the next
    // SetFromSkuAssets call, which also hides the box.
    item->PlayBundleBox();
    EXPECT_EQ(item->PresentText(), std::vector<std::string>{"Box (open)"});
    item->SetFromSkuAssets(SkuId::Coins, 1);
    EXPECT_FALSE(item->_bundleBoxes->IsShown());
}

} // namespace
