// The farm's video gift over a scripted source on a manual clock: when it shows, how a crossing gift ends (tapped,
// or off screen once its time is up), the popup gift and its closed message, and a disable ending every offer.

#include "rewards/popups/VistaraRvGiftController.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/core/Random.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/ui/RectTransform.h"
#include "support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A source that offers one gift when asked to, and writes what it is told.
class ScriptedGiftSource final : public InGameRvPopupController {
public:
    std::vector<std::string>* journal = nullptr;
    std::shared_ptr<ManualClock> clock;
    bool offer = false;
    std::int32_t delay = 5;
    std::int32_t duration = 20;
    bool asPopup = false;

    bool TryGetSetup(std::int32_t& outDelay, std::int32_t& outDuration, bool& outAsPopup, bool& sticky) override {
        if (!std::exchange(offer, false)) {
            return false;
        }
        outDelay = delay;
        outDuration = duration;
        outAsPopup = asPopup;
        sticky = false;
        return true;
    }
    UtcTime GetFinishTime(std::int32_t seconds) override { return clock->UtcNow() + std::chrono::seconds(seconds); }
    void ItemShown() override { journal->push_back("shown"); }
    void ItemSkipped() override { journal->push_back("skipped"); }
    void GiftButtonClickHandler() override { journal->push_back("video"); }
};

class VistaraRvGiftTest : public ::testing::Test {
protected:
    VistaraRvGiftTest() {
        Engine::EngineRuntimeOptions options;
        options.clock = clock;
        options.random = std::make_shared<SeededRandom>(7);
        options.persistentDataPath = folder.Path() / "data";
        options.temporaryCachePath = folder.Path() / "cache";
        options.streamingAssetsPath = folder.Path() / "shipped";
        runtime = std::make_unique<Engine::EngineRuntime>(options);

        // A screen of 1000 x 600 with the gift, its countdown and the controller's object.
        screen = Engine::GameObject::Create("Screen");
        screen->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({1000, 600});
        holder = Engine::GameObject::Create("RvGift", screen);
        holder->AddComponent<Engine::UI::RectTransform>()->Stretch();
        Engine::GameObject* gift = Engine::GameObject::Create("Gift", holder);
        auto* giftRect = gift->AddComponent<Engine::UI::RectTransform>();
        giftRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        giftRect->SetSizeDelta({100, 100});
        Engine::GameObject* timer = Engine::GameObject::Create("Timer", gift);

        view = holder->AddComponent<InGameRVGiftView>();
        view->gift.Reset(gift);
        view->button.Reset(gift->AddComponent<Engine::UI::Button>());
        view->timer.Reset(timer);
        view->timerText.Reset(timer->AddComponent<Engine::UI::TextLabel>());
        source = holder->AddComponent<ScriptedGiftSource>();
        source->journal = &journal;
        source->clock = clock;
    }

    ~VistaraRvGiftTest() override { runtime.reset(); }

    // Adds the controller (its view and source are on its object); with `explode`, the view's animator first.
    VistaraRvGiftController* AddController(float explodeSeconds = 0.0f) {
        if (explodeSeconds > 0.0f) {
            auto* animator = holder->AddComponent<Engine::AnimatorComponent>();
            animator->GetAnimator().AddState(Engine::AnimationClip{"explode", 30.0f, explodeSeconds, false});
            view->mainAnimator.Reset(animator);
        }
        auto* controller = holder->AddComponent<VistaraRvGiftController>();
        VistaraRvGiftServices services;
        services.Messenger = messenger;
        services.Clock = clock;
        services.Enqueue = [this](std::shared_ptr<PlacementAction> action, std::int32_t priority) {
            queued.push_back(action);
            journal.push_back("queued at " + std::to_string(priority));
        };
        controller->SetServices(std::move(services));
        return controller;
    }

    // Frames of a tenth of a second, the clock moving with them.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            clock->Advance(100ms);
            runtime->RunFrame(0.1f);
        }
    }

    bool GiftShown() const { return view->gift->ActiveSelf(); }
    void CloseThePopup() {
        RvGiftX2PopupClosedMessage closed;
        MessengerExtensions::Send(*messenger, closed);
    }

    Corvella::Testing::ScratchFolder folder;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(UtcTime{std::chrono::seconds{1'800'000'000}});
    std::unique_ptr<Engine::EngineRuntime> runtime;
    std::shared_ptr<IMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    Engine::GameObject* screen = nullptr;
    Engine::GameObject* holder = nullptr;
    InGameRVGiftView* view = nullptr;
    ScriptedGiftSource* source = nullptr;
    std::vector<std::string> journal;
    std::vector<std::shared_ptr<PlacementAction>> queued;
};

TEST_F(VistaraRvGiftTest, AFlyingGiftShowsAfterItsDelayCrossesForItsDurationAndOffScreenIsReportedSkipped) {
    auto* controller = AddController();
    Seconds(2);
    EXPECT_FALSE(controller->IsOffering());

    source->offer = true;
    Seconds(1.1); // the next poll takes the gift
    EXPECT_TRUE(controller->IsOffering());
    EXPECT_FALSE(GiftShown());
    EXPECT_EQ(view->GiftType(), FlyGiftType::Popup);
    EXPECT_FALSE(view->timer->ActiveSelf());

    Seconds(4.8);
    EXPECT_FALSE(GiftShown()) << "before its delay";
    Seconds(0.3);
    EXPECT_TRUE(GiftShown());
    EXPECT_TRUE(view->IsMoving());
    EXPECT_THAT(journal, ElementsAre("shown"));
    EXPECT_EQ(view->timerText->Text(), "20s");

    Seconds(10);
    EXPECT_TRUE(view->IsGiftOnScreen());
    EXPECT_EQ(view->timerText->Text(), "10s");

    // The crossing ends with the offer: off screen once its time is up, reported at the next second's look.
    Seconds(10.5);
    EXPECT_FALSE(controller->IsOffering());
    EXPECT_FALSE(GiftShown());
    EXPECT_THAT(journal, ElementsAre("shown", "skipped"));

    // Polling again.
    source->offer = true;
    Seconds(1.1);
    EXPECT_TRUE(controller->IsOffering());
}

TEST_F(VistaraRvGiftTest, PastItsFinishTimeAGiftStillOnScreenKeepsItsCountdownUntilItLeaves) {
    auto* controller = AddController();
    source->duration = 3;
    source->offer = true;
    Seconds(1.1);
    Seconds(5.1);
    ASSERT_TRUE(GiftShown());
    // The source's time ends before the crossing does.
    view->MoveInWave(8.0f);
    Seconds(4);
    EXPECT_TRUE(view->IsGiftOnScreen());
    EXPECT_TRUE(controller->IsOffering());
    EXPECT_EQ(view->timerText->Text(), "0s");
    EXPECT_THAT(journal, ElementsAre("shown"));

    Seconds(5);
    EXPECT_FALSE(controller->IsOffering());
    EXPECT_THAT(journal, ElementsAre("shown", "skipped"));
}

TEST_F(VistaraRvGiftTest, ATapTakesTheGiftOnlyWhileItIsOfferedAndAfterTheExplosionWhenThereIsOne) {
    struct Case {
        const char* name;
        float explode;  // the clip's seconds; 0: no animator
        double videoAt; // seconds after the tap the video starts
    };
    for (const Case& c : {Case{"no animator", 0.0f, 0.0}, Case{"explosion of 0.51 s", 0.51f, 0.5}}) {
        SCOPED_TRACE(c.name);
        journal.clear();
        VistaraRvGiftController* controller = AddController(c.explode);
        source->offer = true;
        Seconds(1.1);

        // During the delay the gift is hidden: a tap does nothing.
        view->button->Press();
        Seconds(0.2);
        EXPECT_THAT(journal, IsEmpty());

        Seconds(5);
        ASSERT_TRUE(GiftShown());
        view->button->Press();
        // A second tap while the clip plays takes nothing more.
        view->button->Press();
        if (c.videoAt > 0) {
            EXPECT_THAT(journal, ElementsAre("shown"));
            EXPECT_EQ(view->mainAnimator->GetAnimator().CurrentStateName(), "explode");
            Seconds(c.videoAt + 0.1);
        }
        EXPECT_THAT(journal, ElementsAre("shown", "video"));
        EXPECT_FALSE(controller->IsOffering());
        EXPECT_FALSE(GiftShown());
        Seconds(30);
        EXPECT_THAT(journal, ElementsAre("shown", "video")) << "nothing is reported skipped after a tap";
        Engine::Object::DestroyImmediate(controller);
        if (view->mainAnimator) {
            Engine::Object::DestroyImmediate(view->mainAnimator.Get());
            view->mainAnimator.Reset(nullptr);
        }
    }
}

TEST_F(VistaraRvGiftTest, APopupGiftIsQueuedAfterItsDelayAndEndsWithItsClosedMessage) {
    auto* controller = AddController();
    source->asPopup = true;
    source->offer = true;
    Seconds(1.1);
    Seconds(4.8);
    EXPECT_THAT(queued, IsEmpty());
    Seconds(0.3);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_THAT(journal, ElementsAre("queued at 0"));
    auto* action = dynamic_cast<RvGiftX2PopupAction*>(queued[0].get());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->PopupId(), Popups::PopupID::rv_gift_x2_popup);
    const auto* inData = dynamic_cast<const RvGiftX2PopupInData*>(action->PopupInData().get());
    ASSERT_NE(inData, nullptr);
    EXPECT_EQ(inData->Controller().get(), source);
    EXPECT_FALSE(GiftShown());

    // The offer stays (no second gift is asked for) until the popup has closed.
    source->offer = true;
    Seconds(10);
    EXPECT_TRUE(controller->IsOfferedAsPopup());
    EXPECT_EQ(queued.size(), 1u);
    CloseThePopup();
    EXPECT_FALSE(controller->IsOffering());
    Seconds(1.1);
    EXPECT_TRUE(controller->IsOffering()) << "polling again";
}

// A disable ends any offer and stops the listening; enabled again, the controller listens again, so that a popup
// gift offered later still ends with its message (it stayed offered for good before).
TEST_F(VistaraRvGiftTest, AfterADisableAndEnableAPopupGiftStillEndsWithItsClosedMessage) {
    auto* controller = AddController();
    source->offer = true;
    Seconds(1.1);
    ASSERT_TRUE(controller->IsOffering());
    controller->SetEnabled(false);
    EXPECT_FALSE(controller->IsOffering());
    EXPECT_FALSE(MessengerExtensions::IsRegistered<RvGiftX2PopupClosedMessage>(*messenger, *controller));

    controller->SetEnabled(true);
    EXPECT_TRUE(MessengerExtensions::IsRegistered<RvGiftX2PopupClosedMessage>(*messenger, *controller));
    source->asPopup = true;
    source->offer = true;
    Seconds(1.1);
    Seconds(5.1);
    ASSERT_TRUE(controller->IsOfferedAsPopup());
    CloseThePopup();
    EXPECT_FALSE(controller->IsOffering());
}

} // namespace
} // namespace Corvella::Tillora::Presentation
