// The level gift's views on an engine of their own: the gift flies out and back and counts as on screen until it
// is home (a countdown that ends while it flies back keeps running), the sticky button's appear and bounce, and
// the labels by kind.

#include "events/gifts/screens/LevelGiftViews.h"

#include "framework/core/Random.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvella::Tillora {
namespace {

class LevelGiftViewsTest : public ::testing::Test {
protected:
    // Builds the flying gift and the sticky button under one area. The gift is anchored to the
    // middle of that area, so its anchored x is an offset from the centre, and it begins hidden,
    // as does the sticky button's host.
    LevelGiftViewsTest() {
        Engine::EngineRuntimeOptions options;
        options.clock = clock;
        options.random = std::make_shared<SeededRandom>(3);
        options.persistentDataPath = folder.Path() / "data";
        options.temporaryCachePath = folder.Path() / "cache";
        options.streamingAssetsPath = folder.Path() / "shipped";
        runtime = std::make_unique<Engine::EngineRuntime>(options);

        screen = Engine::GameObject::Create("Screen");
        screen->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({1000, 600});
        Engine::GameObject* area = Engine::GameObject::Create("FlyingGift", screen);
        area->AddComponent<Engine::UI::RectTransform>()->Stretch();
        Engine::GameObject* gift = Engine::GameObject::Create("Gift", area);
        auto* rect = gift->AddComponent<Engine::UI::RectTransform>();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({100, 100});
        giftView = area->AddComponent<InGameRVGiftView>();
        giftView->gift.Reset(gift);
        Engine::GameObject* kind = Engine::GameObject::Create("Kind", gift);
        giftView->kindText.Reset(kind->AddComponent<Engine::UI::TextLabel>());
        Engine::GameObject* label = Engine::GameObject::Create("Label", gift);
        buttonText = label->AddComponent<Engine::UI::TextLabel>();
        gift->SetActive(false);

        Engine::GameObject* stickyHost = Engine::GameObject::Create("Sticky", area);
        stickyHost->AddComponent<Engine::UI::RectTransform>();
        sticky = stickyHost->AddComponent<InGameRVGiftStickyView>();
        Engine::GameObject* button = Engine::GameObject::Create("Button", stickyHost);
        button->AddComponent<Engine::UI::RectTransform>();
        // A rest scale other than 1 tells apart an animation that works from the button's own
        // scale and one that assumes 1: the bounce must reach 1.6, not 0.8.
        button->GetTransform()->SetLocalScale({2.0f, 2.0f, 1.0f});
        sticky->button.Reset(button->AddComponent<Engine::UI::Button>());
        stickyHost->SetActive(false);

        // The last argument supplies the app's name, which ends up in the install gift's label as
        // "Install Garden".
        view =
            std::make_unique<LevelFlyingGiftView>(giftView, sticky, buttonText, [] { return std::string("Garden"); });
    }

    // The view was built from plain pointers to components of the scene, so it is dropped before
    // the runtime takes the scene down.
    ~LevelGiftViewsTest() override {
        view.reset();
        runtime.reset();
    }

    // The clock is left alone here; the flight is timed by the 0.1 s handed to each frame.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            runtime->RunFrame(0.1f);
        }
    }

    float StickyScale() const { return sticky->button->GetTransform()->LocalScale().x; }

    Corvella::Testing::ScratchFolder folder;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(UtcTime{std::chrono::seconds{1'800'000'000}});
    std::unique_ptr<Engine::EngineRuntime> runtime;
    Engine::GameObject* screen = nullptr;
    InGameRVGiftView* giftView = nullptr;
    Engine::UI::TextLabel* buttonText = nullptr;
    InGameRVGiftStickyView* sticky = nullptr;
    std::unique_ptr<LevelFlyingGiftView> view;
};

TEST_F(LevelGiftViewsTest, TheGiftFliesOutAndBackAndIsOnScreenUntilItIsHome) {
    view->SetRootActive(true);
    view->MoveInWave(4.0f);
    // Read after MoveInWave and before any frame, so this is the place the flight sets out from
    // and must come back to.
    const float start = giftView->gift->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().x;
    Seconds(2);
    EXPECT_TRUE(view->IsGiftOnScreen());
    Seconds(2.1);
    // Beyond the far edge at the turn, and still flying.
    EXPECT_TRUE(view->IsGiftOnScreen()) << "on its way back";
    const float turned = giftView->gift->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().x;
    // The gift travels towards smaller x, so near the turn, 4.1 s in, it lies to the left of its
    // start.
    EXPECT_LT(turned, start);
    Seconds(2);
    EXPECT_TRUE(view->IsGiftOnScreen());
    // 8.3 s in all: the round trip takes 8 s, and the rest is a margin for the frame that ends it.
    Seconds(2.2);
    EXPECT_FALSE(view->IsGiftOnScreen()) << "home after 4 s each way";
    EXPECT_NEAR(giftView->gift->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().x, start, 0.01f);
}

TEST_F(LevelGiftViewsTest, TheFlyTestHookShowsTheHiddenGiftAndFliesItForThirtySecondsEachWay) {
    ASSERT_FALSE(giftView->gift->ActiveSelf());
    // Called on the gift's view directly, with no root activation or wave set up first, so it has
    // to show the gift by itself.
    giftView->FlyTest();
    EXPECT_TRUE(giftView->gift->ActiveSelf());
    Seconds(29);
    EXPECT_TRUE(giftView->IsMoving());
    EXPECT_TRUE(view->IsGiftOnScreen());
    // 59.5 s in all, just short of the 60 s round trip; the next second carries it past the end.
    Seconds(30.5);
    EXPECT_TRUE(giftView->IsMoving()) << "on its way back";
    Seconds(1);
    EXPECT_FALSE(giftView->IsMoving()) << "home after 30 s each way";
}

TEST_F(LevelGiftViewsTest, AResetGiftIsNoLongerOnScreen) {
    view->SetRootActive(true);
    view->MoveInWave(4.0f);
    // 5 s into an 8 s flight the gift is on its way back, so the reset has to cut a running flight
    // short.
    Seconds(5);
    view->ResetView(true);
    EXPECT_FALSE(view->IsGiftOnScreen());
    EXPECT_FALSE(giftView->gift->ActiveSelf());
}

TEST_F(LevelGiftViewsTest, TheLabelsNameTheGiftsKind) {
    struct Case {
        FlyGiftType type;
        const char* kind;
        const char* button;
    };
    for (const Case& c :
         {Case{FlyGiftType::Balloon, "Gift", "Watch"}, Case{FlyGiftType::Install, "Install Garden", "Open"},
          Case{FlyGiftType::Popup, "Double gift", "Watch"}}) {
        view->SetGiftType(c.type);
        EXPECT_EQ(giftView->kindText->Text(), c.kind);
        EXPECT_EQ(buttonText->Text(), c.button);
    }
    // With an empty name the label is the bare word, without a trailing space.
    EXPECT_EQ(FlyingGiftLabels::Kind(FlyGiftType::Install, ""), "Install");
}

// The sticky view is advanced by hand, so each value follows from the time given: the appear takes
// 1 s from 0 to 2, then a bounce goes down to 2 x 0.8 = 1.6 in 1 s and back up in another.
TEST_F(LevelGiftViewsTest, TheStickyButtonAppearsFromNothingThenBouncesAroundItsRestScale) {
    view->ShowSticky();
    EXPECT_TRUE(sticky->IsShown());
    EXPECT_FLOAT_EQ(StickyScale(), 0.0f);
    sticky->Advance(0.5f);
    EXPECT_NEAR(StickyScale(), 1.0f, 1e-4f) << "half of the rest scale 2 half way through the appear";
    sticky->Advance(0.5f);
    EXPECT_NEAR(StickyScale(), 2.0f, 1e-4f);
    sticky->Advance(1.0f);
    EXPECT_NEAR(StickyScale(), 1.6f, 1e-4f) << "down to rest x 0.8";
    sticky->Advance(1.0f);
    EXPECT_NEAR(StickyScale(), 2.0f, 1e-4f) << "back to rest";
    // This step uses up the pause between bounces, so the second after it is exactly the downward
    // half of the next one.
    sticky->Advance(10.0f);
    sticky->Advance(1.0f);
    EXPECT_NEAR(StickyScale(), 1.6f, 1e-4f) << "the next bounce after the interval";

    // Shown again while shown, it keeps its rest scale (not the bounced one).
    sticky->Advance(0.5f);
    // Half a second after the lowest point the scale is between 1.6 and 2. If that were taken as
    // the rest scale, the button would settle below the 2 expected next.
    view->ShowSticky();
    sticky->Advance(1.0f);
    EXPECT_NEAR(StickyScale(), 2.0f, 1e-4f);
    view->HideSticky();
    EXPECT_FALSE(sticky->IsShown());
    EXPECT_NEAR(StickyScale(), 2.0f, 1e-4f) << "hidden at its rest scale";
}

} // namespace
} // namespace Corvella::Tillora
