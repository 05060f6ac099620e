/*
 * Opens the tile style list over a made-up catalogue and checks row order, button states, buying,
 * gradual row creation, picture loading and the info button. The catalogue and ownership go into a
 * LocalTileFeature, which the popup reaches through the shared services, and presses on rows
 * change that feature and the fake inventory. Rows appear over several frames, so a test must let
 * frames pass before it relies on the whole list. Purchases and in-app messages end in recording
 * types that keep what the popup passed on.
 */
#include "SharedPopupTestSupport.h"

#include "ui/popups/shared/TilesStylePopup.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Popups::PopupID;
using Presentation::LocalTileFeature;
using Presentation::TileInfo;

// Each call becomes one line of text, so a single comparison covers the kind of call, the id, the
// closable flag and the trigger, as in "now 77 closable from icon_clicked".
class RecordingInApps final : public InAppMessageAction {
public:
    bool CreateAndRun(std::int32_t id, std::shared_ptr<const Funnel>, bool) override {
        runs.push_back("queued " + std::to_string(id));
        return true;
    }
    bool CreateAndRunImmediate(std::int32_t id, std::shared_ptr<const Funnel> funnel, bool closure) override {
        // Both the funnel and its trigger can be absent, so both are tested before the
        // dereference, and the "from" part is then left out.
        runs.push_back("now " + std::to_string(id) + (closure ? " closable" : "") +
                       (funnel && funnel->Trigger() ? " from " + *funnel->Trigger() : ""));
        return true;
    }
    std::vector<std::string> runs;
};

// Carries the four values of the purchase hand-over in plain fields. The popup does not name this
// type; it gets instances through the makeNewTileInData factory set in the fixture.
class NewTileInData final : public Popups::PopupData {
public:
    NewTileInData(std::int32_t id, std::string source, bool purchased, std::int64_t cost)
        : id(id), source(std::move(source)), purchased(purchased), cost(cost) {}
    std::int32_t id;
    std::string source;
    bool purchased;
    std::int64_t cost;
};

class NewTileProbe final : public Popups::GenericPopup<NewTileInData, Popups::DummyPopupData> {};

// A catalogue of `count` styles: 0 and 1 free, 2 not offered, the others priced 250.
std::vector<TileInfo> Styles(int count) {
    std::vector<TileInfo> tiles;
    for (int id = 0; id < count; ++id) {
        TileInfo tile;
        tile.Id = id;
        tile.Name = "Style " + std::to_string(id);
        // Styles(5) gives the costs 0, 0, -1, 250, 250. A negative cost keeps a style out of the
        // list unless the player owns it, while zero only makes it free and does not make it
        // owned.
        tile.Cost = id < 2 ? 0 : id == 2 ? -1 : 250;
        tiles.push_back(tile);
    }
    return tiles;
}

class TilesStylePopupTest : public SharedPopupTest {
protected:
    TilesStylePopupTest() {
        popup = ScenePopup<TilesStylePopup>(PopupID::tiles_style_popup);
        Engine::GameObject* root = popup->GetGameObject();
        auto* scroll = Part<Engine::UI::ScrollRect>(root, "Scroll");
        auto* scrollRect = dynamic_cast<Engine::UI::RectTransform*>(scroll->GetGameObject()->GetTransform());
        scrollRect->SetAnchorMin({0, 0});
        scrollRect->SetAnchorMax({1, 1});
        // The borders of 500 and -500 in the picture test follow from this height of 1000, so
        // changing it shifts which rows count as inside.
        scrollRect->SetSizeDelta({0, 1000});
        popup->_scrollRect.Reset(scroll);
        Engine::GameObject* grid = Object(scroll->GetGameObject(), "Grid");
        popup->_tileGridTransform.Reset(dynamic_cast<Engine::UI::RectTransform*>(grid->GetTransform()));
        popup->_listFitter.Reset(grid->AddComponent<Engine::UI::ContentSizeFitter>());
        popup->_listCanvas.Reset(grid->AddComponent<Engine::UI::Canvas>());
        popup->_loaderGO.Reset(Object(root, "Loader"));
        info = Part<Engine::UI::Button>(root, "Info");
        popup->_infoButton.Reset(info);

        Engine::GameObject* row = Object(root, "RowPrototype");
        // The prototype only serves as the pattern for rows and stays inactive so that it does not
        // show up as a row itself.
        row->SetActive(false);
        auto* item = row->AddComponent<UITileItem>();
        item->_button.Reset(Part<Engine::UI::Button>(row, "Button"));
        item->_nameText.Reset(Part<Engine::UI::TextLabel>(row, "Name"));
        item->_buttonText.Reset(Part<Engine::UI::TextLabel>(item->_button->GetGameObject(), "Text"));
        item->_coinIcon.Reset(Object(row, "Coin"));
        item->_empty_image.Reset(Object(row, "Empty"));
        item->_buttonImage.Reset(Object(row, "ButtonImage"));
        item->_buttonImageCurrent.Reset(Object(row, "InUse"));
        item->_tileImage.Reset(Object(row, "Tile")->AddComponent<Presentation::TileImageController>());
        popup->_uiTileItemPrefab.Reset(item);

        shared->inAppMessages = inApps;
        shared->makeNewTileInData = [](std::int32_t id, const std::string& source, bool purchased,
                                       std::int64_t cost) -> Popups::PopupDataPtr {
            return std::make_shared<NewTileInData>(id, source, purchased, cost);
        };
        popup->SetServices(shared);
    }

    // Builds a new feature, grants the owned styles, selects one and only then shows the popup,
    // which reads the feature while it fills the list. Ten frames of 0.1 seconds finish the small
    // catalogues; zero frames lets a test look at the state right after the show.
    void Open(std::vector<TileInfo> tiles, std::int32_t selected = 0, std::vector<std::int32_t> owned = {},
              bool enabled = true, int frames = 10) {
        feature = std::make_shared<LocalTileFeature>(std::move(tiles), enabled);
        for (std::int32_t id : owned) {
            feature->AddAvailableTile(id);
        }
        feature->SetSelectedTile(selected, "test", false, 0);
        // The popup received the shared services in the constructor, so putting the feature in
        // there is enough to reach it.
        shared->tiles = feature;
        ASSERT_TRUE(manager->Show(PopupID::tiles_style_popup, std::make_shared<TilesStylePopupInData>("InGame")));
        for (int i = 0; i < frames; ++i) {
            Frame(0.1f);
        }
    }
    std::vector<std::int32_t> RowIds() const {
        std::vector<std::int32_t> ids;
        for (const auto& row : popup->TileItems()) {
            ids.push_back(row->Tile().Id);
        }
        return ids;
    }
    // Gives null for a style that is not listed. The callers dereference the result directly, so
    // they may ask only for styles that their catalogue and ownership put in the list.
    UITileItem* Row(std::int32_t id) const {
        for (const auto& row : popup->TileItems()) {
            if (row->Tile().Id == id) {
                return row.Get();
            }
        }
        return nullptr;
    }
    // "<button text>|<interactable>|<coin>"
    static std::string Look(const UITileItem* row) {
        return row->_buttonText->Text() + "|" + (row->_button->Interactable() ? "takes clicks" : "no clicks") +
               (row->_coinIcon->ActiveSelf() ? "|coin" : "") +
               (row->_buttonImageCurrent->ActiveSelf() ? "|in use" : "");
    }

    TilesStylePopup* popup = nullptr;
    Engine::UI::Button* info = nullptr;
    std::shared_ptr<LocalTileFeature> feature;
    std::shared_ptr<RecordingInApps> inApps = std::make_shared<RecordingInApps>();
};

TEST_F(TilesStylePopupTest, StyleZeroComesFirstThenTheSelectedOneThenTheRest) {
    // From the ids 0 to 5, style 2 drops out and style 4 moves up behind style 0, which leaves 1,
    // 3 and 5 in catalogue order.
    Open(Styles(6), 4, {4});
    EXPECT_EQ(RowIds(), (std::vector<std::int32_t>{0, 4, 1, 3, 5})) << "style 2 is not offered";
    Engine::Transform* grid = popup->_tileGridTransform.Get();
    // The order of the child objects is checked as well, because a correct item list could still
    // sit over wrongly ordered rows in the grid.
    EXPECT_EQ(grid->GetChild(0)->GetGameObject(), Row(0)->GetGameObject());
    EXPECT_EQ(grid->GetChild(1)->GetGameObject(), Row(4)->GetGameObject());
    EXPECT_FALSE(popup->_loaderGO->ActiveSelf());
    EXPECT_EQ(feature->GetCounter(), 0) << "the catalogue counts as seen";
}

TEST_F(TilesStylePopupTest, EachRowShowsWhatItsButtonDoes) {
    // Style 2 (not offered) is owned, so it is listed.
    Open(Styles(5), 3, {2, 3});
    EXPECT_EQ(Look(Row(3)), "|no clicks|in use");
    EXPECT_EQ(Look(Row(0)), "Use|takes clicks");
    EXPECT_EQ(Look(Row(1)), "Use|no clicks") << "free but not owned: shown as Use, takes no click";
    EXPECT_EQ(Look(Row(2)), "Use|takes clicks");
    EXPECT_EQ(Look(Row(4)), "250|takes clicks|coin");
    EXPECT_EQ(Row(4)->_nameText->Text(), "Style 4");
}

TEST_F(TilesStylePopupTest, UsingAnOwnedStyleSelectsItAndEveryRowFollows) {
    Open(Styles(5), 0, {4});
    Row(4)->_button->Press();
    EXPECT_EQ(feature->SelectedTileId(), 4);
    EXPECT_EQ(Look(Row(4)), "|no clicks|in use");
    // The previously selected row must lose its mark too, so a selection has to refresh more than
    // the pressed row.
    EXPECT_EQ(Look(Row(0)), "Use|takes clicks");
    Row(1)->_button->Press();
    EXPECT_EQ(feature->SelectedTileId(), 4) << "the free style that is not owned takes no click";
}

TEST_F(TilesStylePopupTest, BuyingNeedsTheCoinsAndOpensTheNewTilePopup) {
    auto* newTile = ScenePopup<NewTileProbe>(PopupID::new_tile);
    Open(Styles(5));
    // One coin short of the price of 250, which tests the exact limit. The refused purchase must
    // leave balance, ownership and row as they were.
    inventory->amounts[SkuId::Coins] = 249;
    Row(4)->_button->Press();
    EXPECT_EQ(inventory->GetAmount(SkuId::Coins), 249);
    EXPECT_FALSE(feature->IsTileAvailable(4));
    EXPECT_EQ(Look(Row(4)), "250|takes clicks|coin");
    EXPECT_FALSE(manager->HasActivePopups() && newTile->IsShowing());

    // Enough for one purchase with a remainder: 300 - 250 = 50.
    inventory->amounts[SkuId::Coins] = 300;
    Row(4)->_button->Press();
    EXPECT_EQ(inventory->GetAmount(SkuId::Coins), 50);
    ASSERT_EQ(inventory->traded.size(), 1u);
    // The trade names the tile SKU together with the style id 4; the SKU alone would not say which
    // style was bought.
    EXPECT_EQ(inventory->traded[0], SkuItem(static_cast<std::uint16_t>(SkuId::Tile), 4));
    EXPECT_EQ(inventory->senders.back(), "UsageInLobby/BuyTileWithCoins__Tile");
    Run(0.3);
    EXPECT_TRUE(newTile->IsShowing());
    auto* inData = dynamic_cast<NewTileInData*>(newTile->Data().get());
    ASSERT_NE(inData, nullptr);
    EXPECT_EQ(inData->id, 4);
    // The source given to the style popup by Open travels on to the new tile popup.
    EXPECT_EQ(inData->source, "InGame");
    EXPECT_TRUE(inData->purchased);
    EXPECT_EQ(inData->cost, 250);
    EXPECT_EQ(Look(Row(4)), "Use|takes clicks") << "the bought style is the player's";
    // The same button now selects instead of buying, since its action depends on ownership. A
    // stale buy action would show up as a second charge.
    Row(4)->_button->Press();
    EXPECT_EQ(feature->SelectedTileId(), 4);
    EXPECT_EQ(inventory->GetAmount(SkuId::Coins), 50) << "using it costs nothing more";
}

TEST_F(TilesStylePopupTest, RowsAreMadeTenAFrameWithTheListSwitchedOffUntilAllExist) {
    // Of 30 styles, 29 are listed because style 2 is not offered. They arrive as 1 + 10 at once,
    // 10 after the next frame and the last 8 after that.
    Open(Styles(30), 0, {}, true, 0);
    // The owned style 0, then ten of the catalogue: each pass waits a frame after every ten rows it made.
    EXPECT_EQ(popup->TileItems().size(), 11u);
    // The list canvas stays off and the loader on while rows are still being added, so a
    // half-filled list is not displayed.
    EXPECT_FALSE(popup->_listCanvas->Enabled());
    EXPECT_TRUE(popup->_loaderGO->ActiveSelf());
    Frame(0.1f);
    EXPECT_EQ(popup->TileItems().size(), 21u);
    for (int i = 0; i < 5; ++i) {
        Frame(0.1f);
    }
    EXPECT_EQ(popup->TileItems().size(), 29u);
    EXPECT_TRUE(popup->_listFitter->Enabled());
    EXPECT_TRUE(popup->_listCanvas->Enabled());
}

TEST_F(TilesStylePopupTest, PicturesAreRequestedOnceForRowsInsideTheBandAfterScrollingStops) {
    Open(Styles(8));
    // The band is (-500, 500) around the scroll view's middle: rows at 400, 0 and -400 are inside.
    const float ys[] = {400, 0, -400, -600, -1000, -1400, -1800};
    for (std::size_t i = 0; i < popup->TileItems().size(); ++i) {
        auto* rect = dynamic_cast<Engine::UI::RectTransform*>(popup->TileItems()[i]->GetGameObject()->GetTransform());
        rect->SetAnchoredPosition({0, ys[i]});
    }
    EXPECT_FLOAT_EQ(popup->ScrollTopBorder(), 500);
    EXPECT_FLOAT_EQ(popup->ScrollBottomBorder(), -500);
    popup->OnScroll({0, 0.5f});
    // The scroll still counts as running at 0.9 seconds and is over by 1.2, so the quiet period
    // that starts the loading ends between the two.
    Run(0.9);
    EXPECT_FALSE(popup->TileItems()[0]->WasLoaded()) << "still scrolling";
    Run(0.3);
    std::vector<bool> loaded;
    for (const auto& row : popup->TileItems()) {
        loaded.push_back(row->WasLoaded());
    }
    // The row at -600 lies just below the border of -500 and stays unloaded, as do the ones
    // further down.
    EXPECT_EQ(loaded, (std::vector<bool>{true, true, true, false, false, false, false}));
    EXPECT_EQ(popup->TileItems()[1]->_tileImage->TileId(), popup->TileItems()[1]->Tile().Id);
    EXPECT_FALSE(popup->TileItems()[0]->StartLoadImage()) << "a row asks once";
    // The position moves by only 0.002 from the last 0.5, too little to begin a new quiet period.
    popup->OnScroll({0, 0.502f});
    EXPECT_FALSE(popup->IsScrolling()) << "a tiny move is not a scroll";
}

TEST_F(TilesStylePopupTest, WithTheFeatureOffTheListStaysEmpty) {
    // Not even the owned and selected style 0 is listed when the feature is disabled.
    Open(Styles(5), 0, {}, false);
    EXPECT_TRUE(popup->TileItems().empty());
}

TEST_F(TilesStylePopupTest, TheInfoButtonRunsTheTilesInAppMessageAtOnce) {
    Open(Styles(3));
    info->Press();
    auto configuration = std::make_shared<FakeVars>();
    // The first press came before this value existed and ran message 1451. The second runs 77
    // without reopening the popup, so the id is looked up at the press and not at the show.
    configuration->values["tiles_info_inapp"] = "77";
    shared->configuration = configuration;
    info->Press();
    EXPECT_EQ(inApps->runs,
              (std::vector<std::string>{"now 1451 closable from icon_clicked", "now 77 closable from icon_clicked"}));
}

} // namespace
} // namespace Corvella::Tillora::Testing
