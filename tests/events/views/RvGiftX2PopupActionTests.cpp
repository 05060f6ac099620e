// The double gift's popup action: it needs a connection, and its offer ends with the closed message whether the popup
// showed or not, since the gift's controller waits for that message before it offers again.

#include "ui/popups/framework/PopupTestSupport.h"

#include "events/views/RvGiftX2Popup.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"

#include <gtest/gtest.h>

#include <memory>

namespace Corvella::Popups::Testing {
namespace {

using Tillora::RvGiftX2PopupAction;
using Tillora::RvGiftX2PopupClosedMessage;
using Tillora::RvGiftX2PopupInData;

// The double gift's popup as the manager sees it: it takes the action's in-data.
class X2TestPopup final : public GenericPopup<RvGiftX2PopupInData, DummyPopupData> {
protected:
    void OnShowing(std::shared_ptr<RvGiftX2PopupInData>, std::shared_ptr<ICompletionAware>) override {}
};

class RvGiftX2PopupActionTest : public PopupTest {
protected:
    RvGiftX2PopupActionTest() {
        MessengerExtensions::Register<RvGiftX2PopupClosedMessage>(
            *gifts, *this, [](RvGiftX2PopupActionTest& self, RvGiftX2PopupClosedMessage&) { ++self.closedMessages; });
    }
    ~RvGiftX2PopupActionTest() override { gifts->UnregisterAll(this); }

    std::shared_ptr<RvGiftX2PopupAction> Action() {
        return std::make_shared<RvGiftX2PopupAction>(
            std::make_shared<RvGiftX2PopupInData>(std::weak_ptr<Tillora::IFlyingGiftController>()), nullptr, nullptr,
            gifts);
    }

    std::shared_ptr<IMessenger> gifts = std::make_shared<StrongReferenceMessenger>();
    int closedMessages = 0;
};

TEST_F(RvGiftX2PopupActionTest, OfflineThePopupStaysClosedAndTheOfferEnds) {
    ScenePopup<X2TestPopup>(PopupID::rv_gift_x2_popup);
    network->reachable = false;
    const auto action = Action();
    EXPECT_TRUE(action->RequiresInternet());
    EXPECT_TRUE(action->InvokeAsync(CancellationToken()).IsCompletedSuccessfully());
    EXPECT_FALSE(manager->HasActivePopups()) << "the popup opened without a connection";
    EXPECT_EQ(closedMessages, 1);
}

TEST_F(RvGiftX2PopupActionTest, OnlineThePopupShowsAndItsClosingEndsTheOffer) {
    auto* popup = ScenePopup<X2TestPopup>(PopupID::rv_gift_x2_popup);
    const auto action = Action();
    Task<> running = action->InvokeAsync(CancellationToken());
    Run(0.5);
    EXPECT_TRUE(manager->HasActivePopups());
    EXPECT_EQ(closedMessages, 0) << "the offer ended while its popup shows";
    popup->Hide(true);
    Run(0.5);
    EXPECT_TRUE(running.IsCompleted());
    EXPECT_EQ(closedMessages, 1);
}

} // namespace
} // namespace Corvella::Popups::Testing
