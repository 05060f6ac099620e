// The game's ad views built from their layouts: which format gets which view, the dismissible view's countdown,
// buttons and single dismissal, a disposal from a worker thread, and the spinner.

#include "ads/core/AdsCoreSupport.h"

#include "ads/core/NullAdView.h"
#include "ads/views/CanvasAdViews.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/ui/UITestSupport.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace Corvella::Ads::Testing {
namespace {

// Builds the views from the two layout files and moves them on by frames. What the factory returns
// is a handle or the null view, and the component behind a handle has to be reached through a
// cast.
class CanvasAdViewsTest : public Engine::UI::Testing::UITest {
protected:
    CanvasAdViewsTest() {
        SyncContextUtility::Initialize();
        // Registered before the templates are loaded, so that the loader can build the ad view
        // components which the tests later cast to.
        RegisterAdViewComponents(loader);
        const std::filesystem::path layouts = std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts";
        factory = canvasObject->AddComponent<CanvasAdViewFactory>();
        factory->DismissibleTemplate.Reset(loader.LoadTemplate(layouts / "ad_dismissible_view.json"));
        factory->NonDismissibleTemplate.Reset(loader.LoadTemplate(layouts / "ad_spinner_view.json"));
        factory->CustomAdUnits = {"HouseVideo"};
    }
    // Gives null for the null view and for the spinner, so a caller checks the result or knows
    // that its unit gets a dismissible view.
    CanvasDismissibleAdView* Dismissible(const std::shared_ptr<IAdView>& view) {
        auto* handle = dynamic_cast<CanvasAdViewHandle*>(view.get());
        return handle ? dynamic_cast<CanvasDismissibleAdView*>(handle->View()) : nullptr;
    }
    static bool Shown(const Engine::ObjectPtr<Engine::UI::Button>& button) {
        return button && button->GetGameObject()->ActiveSelf();
    }

    Engine::UI::UILayoutLoader loader;
    // Not owned here: the component belongs to canvasObject, which is also the parent of the views
    // it creates.
    CanvasAdViewFactory* factory = nullptr;
};

// The format's name and the placement decide together: an MRec gets a view in full screen alone, a
// name listed in CustomAdUnits gets the dismissible one, and an unlisted AppOpen gets none even in
// full screen.
TEST_F(CanvasAdViewsTest, EachFormatGetsItsView) {
    struct Case {
        std::shared_ptr<FakeAdUnit> Unit;
        bool FullScreen;
        const char* View;
    };
    auto custom = std::make_shared<FakeAdUnit>("HouseVideo", "house-0", 0, AdUnitFlags{});
    auto other = std::make_shared<FakeAdUnit>("AppOpen", "open-0", 0, AdUnitFlags{});
    auto mrec = std::make_shared<FakeAdUnit>("MRec", "mrec-0", 0, AdUnitFlags{});
    const Case cases[] = {
        {mrec, false, "none"},
        {mrec, true, "dismissible"},
        {FakeAdUnit::Interstitial(), false, "spinner"},
        {FakeAdUnit::RewardedVideo(), true, "spinner"},
        {FakeAdUnit::Banner(), false, "none"},
        {custom, false, "dismissible"},
        {other, true, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Unit->AdUnitName() + (c.FullScreen ? " full screen" : ""));
        const auto view = factory->CreateView(*c.Unit, AdPlacement("LevelEnd", c.FullScreen));
        const auto* handle = dynamic_cast<CanvasAdViewHandle*>(view.get());
        const std::string kind = !handle                                                             ? "none"
                                 : dynamic_cast<CanvasDismissibleAdView*>(handle->View()) != nullptr ? "dismissible"
                                                                                                     : "spinner";
        EXPECT_EQ(kind, c.View);
        if (handle) {
            EXPECT_EQ(handle->View()->GetGameObject()->Name(), "LevelEnd");
            EXPECT_EQ(handle->View()->GetGameObject()->GetTransform()->Parent(), canvasObject->GetTransform());
        } else {
            // Having no view is told by the shared NullAdView and not by a null pointer, so the
            // result can be used without a check.
            EXPECT_EQ(view, NullAdView::Instance());
        }
    }
    // A missing template is an error, not a reason to fall back to the null view.
    factory->NonDismissibleTemplate.Reset();
    EXPECT_THROW(factory->CreateView(*FakeAdUnit::Interstitial(), AdPlacement("LevelEnd")), InvalidOperationException);
}

TEST_F(CanvasAdViewsTest, TheCountdownEndsInTheSkipButtonAndADismissalHappensOnce) {
    const auto view = factory->CreateView(*FakeAdUnit::RewardedVideo(), AdPlacement("x"));
    auto custom = std::make_shared<FakeAdUnit>("HouseVideo", "house-0", 0, AdUnitFlags{});
    const auto handle = factory->CreateView(*custom, AdPlacement("Skip"));
    CanvasDismissibleAdView* dismissible = Dismissible(handle);
    ASSERT_NE(dismissible, nullptr);
    dismissible->SetDismissTimer(std::chrono::seconds(5));
    int dismissed = 0;
    const EventSubscription subscription = handle->SubscribeDismissed([&] { ++dismissed; });
    // A frame of no length lets the view write its first text before time passes. Each round then
    // reads the text and runs ten frames of 0.1 s, one second, so the number falls from 5 to 1.
    Frame(0.0f);
    std::vector<std::string> texts;
    for (int i = 0; i < 5; ++i) {
        texts.push_back(dismissible->CountdownTextLabel->Text());
        EXPECT_FALSE(Shown(dismissible->DismissButton));
        Frames(10, 0.1f);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Skip in 5", "Skip in 4", "Skip in 3", "Skip in 2", "Skip in 1"}));
    // Fifty steps of 0.1 s in floating point may end a hair short of five seconds; one more frame
    // takes the countdown past zero.
    Frame(0.1f);
    EXPECT_FALSE(dismissible->Countdown->ActiveSelf());
    ASSERT_TRUE(Shown(dismissible->DismissButton));
    EXPECT_EQ(dismissible->DismissTextLabel->Text(), "Skip Ad");
    EXPECT_FALSE(Shown(dismissible->DismissXButton));
    EXPECT_TRUE(handle->CanBeDismissed());

    dismissible->DismissButton->OnClick().Invoke();
    // A second dismissal by another way must not reach the subscribers again, or they would be
    // told twice of one ad's end.
    dismissible->InvokeDismissed();
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(handle->CanBeDismissed());
    // After a further frame the view behind the handle is gone; the handle itself stays usable and
    // answers null.
    Frame(0.1f);
    EXPECT_EQ(dynamic_cast<CanvasAdViewHandle*>(handle.get())->View(), nullptr) << "disposed with its dismissal";
    view->Dispose();
}

TEST_F(CanvasAdViewsTest, AnEmptyDismissTextShowsTheXAndAutoDismissClosesAtZero) {
    auto custom = std::make_shared<FakeAdUnit>("HouseVideo", "house-0", 0, AdUnitFlags{});
    const auto plain = factory->CreateView(*custom, AdPlacement("X"));
    CanvasDismissibleAdView* x = Dismissible(plain);
    x->SetDismissText("");
    Frames(2);
    EXPECT_TRUE(Shown(x->DismissXButton));
    EXPECT_FALSE(Shown(x->DismissButton));

    const auto automatic = factory->CreateView(*custom, AdPlacement("Auto"));
    CanvasDismissibleAdView* view = Dismissible(automatic);
    view->SetAutoDismiss(true);
    view->SetDismissTimer(std::chrono::seconds(1));
    int dismissed = 0;
    const EventSubscription subscription = automatic->SubscribeDismissed([&] { ++dismissed; });
    // Five frames stop short of the one-second timer; the seven after them pass it, and the view
    // closes without a click.
    Frames(5);
    EXPECT_EQ(dismissed, 0);
    EXPECT_FALSE(Shown(view->DismissButton));
    Frames(7);
    EXPECT_EQ(dismissed, 1);
}

TEST_F(CanvasAdViewsTest, ADisposalFromAWorkerIsPostedToTheMainThread) {
    const auto view = factory->CreateView(*FakeAdUnit::Interstitial(), AdPlacement("Worker"));
    auto* handle = dynamic_cast<CanvasAdViewHandle*>(view.get());
    ASSERT_NE(handle->View(), nullptr);
    std::thread worker([&] { view->Dispose(); });
    // Joined before the check, so Dispose has returned by then, and the view is still there
    // because its removal waits for a frame on this thread.
    worker.join();
    EXPECT_NE(handle->View(), nullptr) << "nothing is destroyed off the main thread";
    Frames(2);
    EXPECT_EQ(handle->View(), nullptr);
    view->Dispose();
    Frames(1);
}

TEST_F(CanvasAdViewsTest, TheSpinnerTurnsClockwiseOnUnscaledTime) {
    const auto view = factory->CreateView(*FakeAdUnit::RewardedVideo(), AdPlacement("Spin"));
    auto* spinner = dynamic_cast<CanvasNonDismissibleAdView*>(dynamic_cast<CanvasAdViewHandle*>(view.get())->View());
    ASSERT_NE(spinner, nullptr);
    Frame(0.0f);
    Frames(10, 0.1f);
    // Ten frames of 0.1 s make one second: a turn of -288 degrees, which reads as 360 - 288 = 72.
    // The tolerance takes up the rounding of the ten steps.
    EXPECT_NEAR(spinner->Spinner->LocalRotationZ(), 72.0f, 0.01f) << "-288 degrees a second";
    EXPECT_FALSE(view->CanBeDismissed());
}

} // namespace
} // namespace Corvella::Ads::Testing
