/*
 * Checks how a tile style gets from the catalogue to what is drawn: which style a tile picks for
 * its id, what the view writes to its letter label and material, and how the new-tile popup and
 * action pass a choice on. A fake TileFeature holds the styles, records the arguments of a
 * selection and raises the change event, so a test can drive tiles through the interface and then
 * read plain fields. The fixture puts the tiles together by hand, and each test gives them their
 * feature or material before looking at the result.
 */
#include "BoardTestSupport.h"

#include "placements/Placement.h"
#include "wordgame/screen/NewTilePopup.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Presentation {
namespace {

using Testing::ScreenTest;

// A catalogue that records the last selection.
class RecordingTileFeature final : public TileFeature {
public:
    explicit RecordingTileFeature(bool enabled = true) : tiles_(Tillora::Testing::TwoStyles()), enabled_(enabled) {
        tiles_.front().IsDefault = true;
    }
    bool IsInitializedAndEnabled() const override { return enabled_; }
    std::int32_t SelectedTileId() const override { return selected; }
    // The pointer goes into tiles_, so it is good only as long as this feature lives. An id
    // outside the list, such as 42, gives nullptr, which also makes IsTileAvailable false.
    const TileInfo* GetTileByID(std::int32_t id) const override {
        for (const TileInfo& t : tiles_) {
            if (t.Id == id) {
                return &t;
            }
        }
        return nullptr;
    }
    const TileInfo& DefaultTile() const override { return tiles_.front(); }
    bool IsTileAvailable(std::int32_t id) const override { return GetTileByID(id) != nullptr; }
    std::optional<std::string> SelectedTileEmptyImage() const override { return std::nullopt; }
    // The fields are written before the event is raised, so a listener that reads SelectedTileId
    // in its handler gets the new id.
    void SetSelectedTile(std::int32_t id, const std::string& source, bool purchased, std::int64_t cost) override {
        selected = id;
        lastSource = source;
        lastPurchased = purchased;
        lastCost = cost;
        changed_.Raise();
    }
    void SetTileClickedToChangeStyle() override {}
    bool TileWasClickedToChangeStyle() const override { return false; }

    std::int32_t selected = 0;
    std::string lastSource;
    bool lastPurchased = false;
    // Starts at -1 so that a recorded cost of 0 can be told from no selection at all.
    std::int64_t lastCost = -1;

private:
    std::vector<TileInfo> tiles_;
    bool enabled_;
};

class TileSkinTest : public ScreenTest {
protected:
    // The image and the letter label are in place before the TileImageView is added. Only the
    // controller's _view is bound by hand, as no layout is loaded here.
    TileImageController* MakeTile() {
        Engine::GameObject* go = Rect("Tile", nullptr, {0, 0}, {100, 100})->GetGameObject();
        auto* controller = go->AddComponent<TileImageController>();
        Engine::GameObject* viewObject = Rect("View", go, {0, 0}, {100, 100})->GetGameObject();
        viewObject->AddComponent<Engine::UI::Image>();
        Rect("Letter", viewObject, {0, 0}, {100, 100})->GetGameObject()->AddComponent<Engine::UI::TextLabel>();
        controller->_view.Reset(viewObject->AddComponent<TileImageView>());
        return controller;
    }
    // The original material has to be set first: given no shared material, SetupMaterial works on
    // a copy of it, known by the name "Letters (Clone)".
    TileImageView* MakeView() {
        TileImageController* tile = MakeTile();
        tile->View()->_originalMaterial = std::make_shared<TileTextMaterial>(TileTextMaterial::Standard("Letters"));
        tile->View()->SetupMaterial(nullptr);
        return tile->View();
    }
    std::shared_ptr<RecordingTileFeature> feature = std::make_shared<RecordingTileFeature>();
};

TEST_F(TileSkinTest, ATileFollowsTheSelectedStyleFallsBackToTheDefaultAndHidesBelowMinusOne) {
    TileImageController* tile = MakeTile();
    tile->SetTileFeature(feature);
    ASSERT_TRUE(tile->Tile());
    EXPECT_EQ(tile->Tile()->Id, 0) << "-1 shows the selected style";
    // Nothing is called on the tile here; it learns of the new id through the event the feature
    // raises.
    feature->SetSelectedTile(3, "shop", false, 0);
    EXPECT_EQ(tile->Tile()->Id, 3) << "switches with the selection";
    EXPECT_FLOAT_EQ(tile->View()->_text->GetTransform()->LocalScale().x, 0.8f);

    // Style 3 is still selected, so the 0 that comes back is the default style and not the
    // selection.
    tile->SetTileId(42);
    EXPECT_EQ(tile->Tile()->Id, 0) << "a style the catalogue lacks shows the default";
    tile->SetTileId(-2);
    EXPECT_FALSE(tile->Tile());
    EXPECT_FALSE(tile->View()->GetGameObject()->ActiveSelf());

    TileImageController* off = MakeTile();
    // Style 3 is in the catalogue, so the 0 below comes from the feature being off. The id is set
    // first and has to be resolved when the feature arrives.
    off->SetTileId(3);
    off->SetTileFeature(std::make_shared<RecordingTileFeature>(false));
    EXPECT_EQ(off->Tile()->Id, 0) << "with the feature off only the default style shows";
    TileImageController* none = MakeTile();
    none->SetTileFeature(nullptr);
    EXPECT_FALSE(none->View()->GetGameObject()->ActiveSelf());
}

TEST_F(TileSkinTest, SettingTheSameIdAgainChangesNothingUnlessTheLoaderIsShared) {
    TileImageController* tile = MakeTile();
    tile->SetTileFeature(feature);
    tile->SetTileId(3);
    Engine::UI::TextLabel& letter = *tile->View()->_text;
    EXPECT_FLOAT_EQ(letter.GetColor().r, 0.5f);
    // Black is a marker: if the style were applied again, red would go from 0 back to 0.5.
    letter.SetColor(Engine::Color::Black());
    tile->SetTileId(3);
    EXPECT_FLOAT_EQ(letter.GetColor().r, 0) << "left alone";
    tile->_imageLoaderIsShared = true;
    tile->SetTileId(3);
    EXPECT_FLOAT_EQ(letter.GetColor().r, 0.5f) << "a shared loader refreshes every time";
}

struct ShadowCase {
    std::int32_t width;
    float offsetX, offsetY, dilate;
    const char* keyword;
};

TEST_F(TileSkinTest, TheShadowWidthSetsTheUnderlayOfTheViewsOwnMaterial) {
    // Width 0 must still write its three zeros, as at() throws on a missing key. The keyword set
    // is compared whole, so the ON and OFF keywords may not both be present.
    const ShadowCase cases[] = {{0, 0, 0, 0, "UNDERLAY_OFF"}, {2, 0.05f, -0.1f, 0.12f, "UNDERLAY_ON"}};
    for (const ShadowCase& c : cases) {
        TileImageView* view = MakeView();
        view->SetShadowWidth(c.width);
        const TileTextMaterial& m = *view->ClonedMaterial();
        EXPECT_EQ(m.name, "Letters (Clone)");
        EXPECT_FLOAT_EQ(m.floats.at("_UnderlayOffsetX"), c.offsetX) << c.width;
        EXPECT_FLOAT_EQ(m.floats.at("_UnderlayOffsetY"), c.offsetY) << c.width;
        EXPECT_FLOAT_EQ(m.floats.at("_UnderlayDilate"), c.dilate) << c.width;
        EXPECT_EQ(m.keywords, std::set<std::string>{c.keyword});
        EXPECT_FLOAT_EQ(m.colors.at("_UnderlayColor").a, 0.28f);
    }
}

TEST_F(TileSkinTest, OutlineAndSpacingFollowTheStyleWithTheDefaultBottomOffset) {
    TileImageView* view = MakeView();
    view->SetOutlineColor({0, 0, 1, 1});
    view->SetOutlineWidth(3);
    // Width 3 becomes 0.06, which is 0.02 for each unit.
    EXPECT_FLOAT_EQ(view->ClonedMaterial()->floats.at("_OutlineWidth"), 0.06f);
    EXPECT_FLOAT_EQ(view->ClonedMaterial()->colors.at("_OutlineColor").b, 1);
    view->SetOutlineWidth(0);
    EXPECT_FLOAT_EQ(view->ClonedMaterial()->floats.at("_OutlineWidth"), 0);

    view->SetTextSpacing(0, 0);
    EXPECT_FALSE(view->TopOffset()) << "a top spacing of about 0 leaves the offset";
    EXPECT_FLOAT_EQ(view->BottomOffset(), 15);
    view->SetTextSpacing(4, 7);
    EXPECT_FLOAT_EQ(*view->TopOffset(), 4);
    EXPECT_FLOAT_EQ(view->BottomOffset(), 7);
    // The first pair differs by about 1.2e-7, less than the 1e-6 allowed at 1. For 1e-9 against 0
    // a millionth of the larger is just 1e-15, so the pair counts as different.
    EXPECT_TRUE(TileImageView::Approximately(1.0f, 1.0000001f)) << "within a millionth of the larger";
    EXPECT_FALSE(TileImageView::Approximately(1e-9f, 0)) << "near 0 only within a few smallest floats";

    auto shared = std::make_shared<TileTextMaterial>(TileTextMaterial::Standard("Shared"));
    view->SetupMaterial(shared);
    EXPECT_EQ(view->_text->MaterialName(), "Shared");
}

TEST_F(TileSkinTest, UseOnTheNewTilePopupSelectsTheStyleWithItsSourceAndCost) {
    Engine::GameObject* go = Rect("NewTilePopup", nullptr, {0, 0}, {600, 600})->GetGameObject();
    auto* popup = go->AddComponent<NewTilePopup>();
    popup->_descriptionText.Reset(
        Rect("Description", go, {0, 0}, {600, 100})->GetGameObject()->AddComponent<Engine::UI::TextLabel>());
    popup->SetTileFeature(feature);
    popup->Show(std::make_shared<NewTilePopupInData>(3, "Player::AddAvailableTileID", true, 250), nullptr, nullptr,
                nullptr, nullptr, nullptr);
    EXPECT_EQ(popup->ShownTileId(), 3);
    EXPECT_EQ(popup->_descriptionText->Text(), "Wood");
    // The selection is made by this press. The id, source, purchase flag and cost given to Show
    // must all reach SetSelectedTile unchanged.
    popup->OnButtonUse();
    EXPECT_EQ(feature->selected, 3);
    EXPECT_EQ(feature->lastSource, "Player::AddAvailableTileID");
    EXPECT_TRUE(feature->lastPurchased);
    EXPECT_EQ(feature->lastCost, 250);
}

TEST_F(TileSkinTest, TheNewTileActionShowsNothingForStyleZeroOrTheSelectedStyle) {
    auto placement = std::make_shared<Placement>("RewardCollected", "reward");
    // Set directly instead of through SetSelectedTile, so no event is raised and the recorded
    // arguments stay at their start values.
    feature->selected = 3;
    for (std::int32_t id : {0, 3}) {
        NewTileAction action(id, feature, placement, nullptr);
        Task<> task = action.InvokeAsync(CancellationToken());
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << id;
        EXPECT_EQ(action.Tag(), std::to_string(id));
    }
    // 5 is neither 0 nor the selected style. The action is not run; its popup data alone is read,
    // and the change source in it is the placement's first argument, not "reward".
    NewTileAction action(5, feature, placement, nullptr);
    auto* inData = dynamic_cast<NewTilePopupInData*>(action.PopupInData().get());
    ASSERT_NE(inData, nullptr);
    EXPECT_EQ(inData->TileID, 5);
    EXPECT_EQ(inData->ChangeSource, "RewardCollected");
    EXPECT_FALSE(inData->IsPurchased);
    EXPECT_EQ(inData->Cost, 0);
}

} // namespace
} // namespace Corvella::Tillora::Presentation
