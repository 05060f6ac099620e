// The level's flying gift in a scene: the runner drives the controller on the screen's frames, the gift's button
// takes the gift, and the level's messages reach the controller only while the runner lives.

#include "events/gifts/screens/LevelGiftRunner.h"
#include "events/gifts/screens/LevelGiftViews.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/core/Random.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/ui/RectTransform.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;

// A balloon that is always due: 2 s of delay, 10 s offered; it writes what it is told.
class RunnerBalloonSource final : public IInLevelGiftSource {
public:
    // The list is borrowed from the fixture, which keeps it alive while the controller holds this
    // source.
    RunnerBalloonSource(std::shared_ptr<ManualClock> clock, std::vector<std::string>& told)
        : clock_(std::move(clock)), told_(told) {}
    FlyGiftType GiftType() const override { return FlyGiftType::Balloon; }
    SkuBundle Reward() const override { return SkuBundle(); }
    bool TryGetSetup(std::int32_t& delay, std::int32_t& duration, bool& asPopup, bool& isSticky) override {
        delay = 2;
        duration = 10;
        asPopup = false;
        isSticky = false;
        return true;
    }
    // Reckoned from the same manual clock that Seconds() advances, so the offer runs out by the
    // test's time and not by real time.
    UtcTime GetFinishTime(std::int32_t seconds) override { return clock_->UtcNow() + std::chrono::seconds(seconds); }
    void ItemShown() override { told_.push_back("shown"); }
    void ItemSkipped() override { told_.push_back("skipped"); }
    void GiftButtonClickHandler() override { told_.push_back("clicked"); }
    void BoardCompleteHandler() override { told_.push_back("board completed"); }

private:
    std::shared_ptr<ManualClock> clock_;
    std::vector<std::string>& told_;
};

class LevelGiftRunnerTest : public ::testing::Test {
protected:
    // Builds a 1000 x 600 screen with a stretched area, and in it a 100 x 100 gift that is also
    // the button. The area is inactive while its parts are wired and is switched on last, so the
    // runner already has its controller, messenger and button when it becomes active.
    LevelGiftRunnerTest() {
        Engine::EngineRuntimeOptions options;
        options.clock = clock;
        options.random = std::make_shared<SeededRandom>(11);
        options.persistentDataPath = folder.Path() / "data";
        options.temporaryCachePath = folder.Path() / "cache";
        options.streamingAssetsPath = folder.Path() / "shipped";
        runtime = std::make_unique<Engine::EngineRuntime>(options);

        Engine::GameObject* screen = Engine::GameObject::Create("Screen");
        screen->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({1000, 600});
        area = Engine::GameObject::Create("FlyingGift", screen);
        area->AddComponent<Engine::UI::RectTransform>()->Stretch();
        area->SetActive(false);
        gift = Engine::GameObject::Create("Gift", area);
        gift->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({100, 100});
        auto* view = area->AddComponent<InGameRVGiftView>();
        view->gift.Reset(gift);
        button = gift->AddComponent<Engine::UI::Button>();
        view->button.Reset(button);
        gift->SetActive(false);
        // The nulls stand for the sticky view, the button's label and the source of the app's
        // name; the balloon is not sticky, so the tests here do without them.
        auto drawn = std::make_shared<LevelFlyingGiftView>(view, nullptr, nullptr, nullptr);
        auto source = std::make_shared<RunnerBalloonSource>(clock, told);
        controller =
            std::make_shared<InGameFlyingGiftController>(drawn, clock, FlyingGiftHost{}, source, nullptr, nullptr);
        runner = area->AddComponent<InLevelGiftRunner>();
        runner->Setup(controller, messenger, button, nullptr);
        area->SetActive(true);
    }

    // The scene must go first. Members are destroyed in reverse order, so without this reset the
    // controller, the notes and the messenger, all declared after the runtime, would be gone while
    // the scene still stood.
    ~LevelGiftRunnerTest() override { runtime.reset(); }

    // The clock moves before each frame, so the controller sees the new time within that frame;
    // 1.5 s makes 15 frames.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            clock->Advance(100ms);
            runtime->RunFrame(0.1f);
        }
    }

    template <typename TMessage> void Send() {
        TMessage message;
        MessengerExtensions::Send(*messenger, message);
    }

    Corvella::Testing::ScratchFolder folder;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(UtcTime{std::chrono::seconds{1'800'000'000}});
    std::unique_ptr<Engine::EngineRuntime> runtime;
    std::shared_ptr<IMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::vector<std::string> told;
    // These pointers and the runner's do not own anything: the scene does, and they dangle once
    // the area is destroyed or the runtime is reset.
    Engine::GameObject* area = nullptr;
    Engine::GameObject* gift = nullptr;
    Engine::UI::Button* button = nullptr;
    std::shared_ptr<InGameFlyingGiftController> controller;
    InLevelGiftRunner* runner = nullptr;
};

TEST_F(LevelGiftRunnerTest, TheFramesFlyTheGiftAndItsButtonTakesIt) {
    runner->RunFlyingGift();
    Seconds(1.5);
    EXPECT_FALSE(gift->ActiveSelf()) << "before its delay";
    // Now 2.5 s in all, past the 2 s delay and well inside the 10 s of the offer.
    Seconds(1);
    EXPECT_TRUE(gift->ActiveSelf());
    EXPECT_EQ(told, (std::vector<std::string>{"shown"}));
    // Raising the button's own event tests the link made in Setup, from the button through the
    // controller to the source.
    button->OnClick().Invoke();
    EXPECT_EQ(told, (std::vector<std::string>{"shown", "clicked"}));
    EXPECT_FALSE(gift->ActiveSelf());
    EXPECT_TRUE(controller->IsStarted()) << "a tap leaves the level's offers open";
}

TEST_F(LevelGiftRunnerTest, TheLevelsMessagesEndTheOfferWhileTheRunnerLives) {
    runner->RunFlyingGift();
    Seconds(3);
    Send<BoardCompletedMessage>();
    EXPECT_EQ(told, (std::vector<std::string>{"shown", "board completed"}));
    EXPECT_FALSE(controller->IsStarted());
    EXPECT_FALSE(gift->ActiveSelf());

    runner->RunFlyingGift();
    // No frame runs between the start and the message, so the offer is ended while the gift is
    // still waiting out its delay.
    Send<RvGiftX2PopupClosedMessage>();
    EXPECT_FALSE(controller->IsStarted()) << "a closed x2 popup ends the level's offers";

    runner->RunFlyingGift();
    // The runner goes with its area, while the controller lives on through the fixture's shared
    // pointer. It can still be asked whether it is started, and staying started shows that neither
    // message below reached it.
    Engine::Object::DestroyImmediate(area);
    Send<BoardCompletedMessage>();
    Send<LevelQuitMessage>();
    EXPECT_TRUE(controller->IsStarted()) << "a gone runner hears nothing";
}

} // namespace
} // namespace Corvella::Tillora
