// The booster tooltip: placed beside the button (a y of -1 keeps its vertical place), mirrored for a button on
// the right, shown when the hammer is used from the bar and closed as soon as the booster is used or canceled.

#include "BoosterBarTestSupport.h"

#include "platform/ui/RectTransform.h"
#include "support/BuildPaths.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <filesystem>
#include <fstream>

namespace Corvella::Lexiweave::Testing {
namespace {

// Tests the tooltip popup on its own and as the bar opens it. The constructor builds the popup
// from its JSON layout under the level screen and hands it to the tooltips fake. One test calls
// SetTooltipData directly and reads the resulting transforms and texts, the other goes through a
// press on the hammer's button and a tap on the board.
class BoostersTooltipPopupTest : public BoosterBarTest {
protected:
    BoostersTooltipPopupTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        // Registered before Build, since the loader has to know the popup's component when it
        // meets it in the layout.
        Boosters_Tooltip_Popup::Register(*loader, manager);
        std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / "booster_tooltip_popup.json");
        Engine::GameObject* object = loader->Build(nlohmann::json::parse(in), screenObject);
        popup = object->GetComponent<Boosters_Tooltip_Popup>();
        // Without this the fake would only record the request and no popup would open.
        tooltips->popup.Reset(popup);
    }
    void Open() { popup->Show(std::shared_ptr<Popups::DummyPopupData>(), nullptr, nullptr, nullptr, nullptr, nullptr); }

    Boosters_Tooltip_Popup* popup = nullptr;
};

TEST_F(BoostersTooltipPopupTest, ABubbleOnTheRightIsMirroredAndAYOfMinusOneKeepsItsHeight) {
    Open();
    // Read before SetTooltipData, so the check proves that -1 left the height alone and was not
    // used as a coordinate.
    const float y = popup->_transfromPosition->AnchoredPosition().y;
    popup->SetTooltipData("Hammer", "Smash one tile.", 120, -1, false, 35, true);
    EXPECT_EQ(popup->_transfromPosition->AnchoredPosition(), (Engine::Vector2{120, y}));
    EXPECT_EQ(popup->_backgroundRect->LocalScale(), (Engine::Vector3{-1, 1, 1}));
    EXPECT_FLOAT_EQ(popup->_tail->AnchoredPosition().x, 35);
    EXPECT_EQ(popup->_title_Text_Value->Text(), "Hammer");
    EXPECT_EQ(popup->_description_Text_Value->Text(), "Smash one tile.");
    EXPECT_TRUE(popup->_boobleHendler->ActiveSelf());

    // The second call works on the same popup, so it must also undo the first one: the background
    // goes back from x scale -1 to 1 and _boobleHendler is switched off.
    popup->SetTooltipData("Hammer", "Smash one tile.", -120, -1, true, 0, false);
    EXPECT_EQ(popup->_backgroundRect->LocalScale(), (Engine::Vector3{1, 1, 1}));
    EXPECT_FALSE(popup->_boobleHendler->ActiveSelf());
}

TEST_F(BoostersTooltipPopupTest, TheHammersTooltipShowsOnUseAndClosesWhenTheHammerIsUsed) {
    campaign->Unlock(SkuId::Hammer);
    Give(SkuId::Hammer, 1);
    auto* data = View(SkuId::Hammer)->GetGameObject()->AddComponent<TooltipData>();
    data->TileText = "Hammer";
    data->Description = "Tap a tile to smash it.";
    // The texts expected below come from this component, which the test attaches to the hammer's
    // view before the level starts.
    View(SkuId::Hammer)->_tooltipData.Reset(data);
    Begin();
    game->PlayWord("cat");

    Press(SkuId::Hammer);
    // The fake joins the event's name and trigger place with a space; exactly one request is
    // expected.
    ASSERT_EQ(tooltips->events, std::vector<std::string>{"booster_tooltip UIHint::ShowToolTip"});
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->_title_Text_Value->Text(), "Hammer");
    EXPECT_EQ(popup->_description_Text_Value->Text(), "Tap a tile to smash it.");

    Tap(1, 2);
    // Checked with no frame stepped in between, so the popup has to close within the tap itself.
    EXPECT_FALSE(popup->IsShowing());
}

} // namespace
} // namespace Corvella::Lexiweave::Testing
