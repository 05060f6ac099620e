// The time-out view over its shipped layout, in the time-is-up popup's place: its "Continue" and "Quit" buttons do
// nothing (the view stays up, nothing closes); the back key closes it with no out-data, which the level's rush
// element reads as giving up; hiding plays its "out" state.

#include "events/levelrush/LevelRushTestSupport.h"

#include "wordgame/levelrush/LevelRushLayouts.h"
#include "wordgame/levelrush/LevelRushTimeOut.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

// Shows the time-out view through the popup manager and records how it closes. Open passes a
// callback that turns the close data into a word in the closes list, so a test can tell a close
// without data from one that reports a purchase. The test presses the buttons, expects the view to
// remain and the list to stay empty, then closes the view through the manager and waits for the
// hide to end before reading the list.
class LevelRushTimeOutTest : public Popups::Testing::PopupTest {
protected:
    LevelRushTimeOutTest() {
        rush.Configure({Testing::RushCampaign(1, LevelRushTypes::SKU, Testing::ThreeFiveSeven())});
        feature = rush.Start();
        campaign = rush.Started(*feature);
        auto loader = Popups::PopupLayouts::CreateLoader();
        // Registers the layouts without the main popup's services, which this view is not given
        // here.
        LevelRushLayouts::Register(*loader, nullptr);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::level_rush_time_is_up_popup,
                        std::string(LevelRushLayouts::TimeOutLayout) + ".json");
    }
    // Releases the scene while the closes list still exists, because the close callback reaches it
    // through the fixture.
    ~LevelRushTimeOutTest() override { ReleaseScene(); }

    LevelRushTimeOut* Open() {
        EXPECT_TRUE(manager->Show(
            Popups::PopupID::level_rush_time_is_up_popup, std::make_shared<LevelRushPopupInData>(campaign),
            [this](bool, Popups::PopupDataPtr outData) {
                // The cast yields null both for missing data and for data of another type, so both
                // are recorded as "no out-data".
                const auto* data = dynamic_cast<const LevelRushBuyTimeClosePopupData*>(outData.get());
                closes.push_back(data == nullptr ? "no out-data" : data->IsTimeBought() ? "bought" : "not bought");
            }));
        // Lets the opening pass before the caller presses anything. The returned pointer is null
        // if the popup is not loaded.
        Run(0.5);
        return dynamic_cast<LevelRushTimeOut*>(
            manager->GetPopupByIdIfLoaded(Popups::PopupID::level_rush_time_is_up_popup));
    }

    // Returns an empty string for a null button or one without a label beneath it, so a missing
    // label shows up as a failed comparison instead of a crash.
    static std::string LabelOf(Engine::UI::Button* button) {
        const auto* label = button ? button->GetGameObject()->GetComponentInChildren<Engine::UI::TextLabel>() : nullptr;
        return label ? label->Text() : std::string();
    }

    Testing::RushFixture rush;
    std::shared_ptr<LevelRushFeature> feature;
    std::shared_ptr<LevelRushCampaign> campaign;
    std::vector<std::string> closes;
};

TEST_F(LevelRushTimeOutTest, ItsButtonsDoNothingAndTheBackKeyClosesItWithNoOutDataPlayingOut) {
    LevelRushTimeOut* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_continue.Get(), nullptr);
    ASSERT_NE(popup->_quit.Get(), nullptr);
    EXPECT_EQ(LabelOf(popup->_continue.Get()), "Continue");
    EXPECT_EQ(LabelOf(popup->_quit.Get()), "Quit");
    // Continue is pressed again after Quit, so a press of one button must not arm the other.
    for (Engine::UI::Button* button : {popup->_continue.Get(), popup->_quit.Get(), popup->_continue.Get()}) {
        button->Press();
        Run(0.5);
        // Both flags are read, so a hide that has merely begun fails the check too.
        EXPECT_TRUE(popup->IsShowing() && !popup->IsInProcessOfHiding()) << LabelOf(button);
    }
    EXPECT_TRUE(closes.empty());

    ASSERT_NE(popup->_mainAnimator.Get(), nullptr);
    EXPECT_TRUE(manager->CloseActivePopup());
    // Checked before any time passes: closing has to start the "out" state immediately.
    EXPECT_TRUE(popup->_mainAnimator->GetAnimator().IsInState(LevelRushTimeOut::OutState)) << "hiding";
    // Gives the "out" state time to finish; the close is expected in the list once, and no popup
    // is left active.
    Run(1);
    EXPECT_EQ(closes, std::vector<std::string>{"no out-data"});
    EXPECT_FALSE(manager->HasActivePopups());
}

} // namespace
} // namespace Corvella::Tillora::Presentation
