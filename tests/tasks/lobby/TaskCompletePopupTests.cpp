// The short task-complete popup and the end-of-content popup.

#include "tasks/lobby/EndOfContentPopup.h"
#include "tasks/lobby/TaskCompletePopup.h"

#include "ui/effects/EffectTestSupport.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// With the tween layer, which runs the popups' timers.
class LobbyPopupsTest : public Effects::Testing::EffectTest {
protected:
    // Puts the popup on its own 100 x 100 rectangle; serialized fields stay at their defaults
    // until the test sets them.
    template <typename TPopup> TPopup* Make(const std::string& name) {
        return Rect(name, nullptr, {0, 0}, {100, 100})->GetGameObject()->template AddComponent<TPopup>();
    }
    // Passes an empty data pointer and only the close callback, which adds one entry per close, so
    // the list shows both how a popup closed and how often.
    template <typename TPopup> void Show(TPopup& popup) {
        popup.Show(
            std::shared_ptr<Popups::DummyPopupData>(),
            [this](bool cancelled, Popups::PopupDataPtr) { closes.push_back(cancelled ? "cancelled" : "closed"); },
            nullptr, nullptr, nullptr, nullptr);
    }
    std::vector<std::string> closes;
};

TEST_F(LobbyPopupsTest, TheTaskCompletePopupHidesItselfAfterItsDurationAndSwitchesOff) {
    auto* popup = Make<TaskCompletePopup>("TaskComplete");
    // Set before Show, so that this showing already uses the short times.
    popup->showDuration = 1.0f;
    popup->reverseAnimDuration = 0.2f;
    Show(*popup);
    // Nine frames leave the popup up and two more have closed it, which brackets the one-second
    // duration.
    Frames(9);
    EXPECT_TRUE(closes.empty());
    Frames(2);
    EXPECT_EQ(closes, std::vector<std::string>{"closed"});
    // The close is reported before the hiding animation ends; these frames cover its 0.2 s, after
    // which the object is off.
    Frames(3);
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(popup->IsInProcessOfHiding());

    // Shown again, the word game hides it before its time; the first showing's timer is gone.
    auto messenger = std::make_shared<StrongReferenceMessenger>();
    // Given before the second Show; the first showing ran without a messenger.
    popup->SetMessenger(messenger);
    Show(*popup);
    MessengerExtensions::Send(*messenger, WordModeChangedMessage());
    // The second close is there at once, with no frame run since the message.
    EXPECT_EQ(closes.size(), 2u);
    // Longer than the eleven frames that closed the first showing, so a timer left over from
    // either showing would add a third entry here.
    Frames(20);
    EXPECT_EQ(closes.size(), 2u);
}

TEST_F(LobbyPopupsTest, TheEndOfContentPopupClosesAsCancelledByItsButton) {
    Engine::GameObject* root = Rect("EndOfContent", nullptr, {0, 0}, {100, 100})->GetGameObject();
    // Kept inactive until `_close` is set, so that whatever the popup does when it is switched on
    // finds its button.
    root->SetActive(false);
    auto* button = Rect("Close", root, {0, 0}, {10, 10})->GetGameObject()->AddComponent<Engine::UI::Button>();
    auto* popup = root->AddComponent<EndOfContentPopup>();
    popup->_close.Reset(button);
    root->SetActive(true);
    Show(*popup);
    button->OnClick().Invoke();
    // The button reports a cancelled close, where the popup that hides itself by time reports a
    // plain one.
    EXPECT_EQ(closes, std::vector<std::string>{"cancelled"});
}

} // namespace
} // namespace Corvella::Tillora::Testing
