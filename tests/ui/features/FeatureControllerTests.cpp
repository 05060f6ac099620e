// The feature view controllers over the UI stand-in's feature button: binding to the feature, refreshing on
// its changes and on the timer, and the button's enabled and press behaviour.

#include "ui/features/FeatureButtonController.h"
#include "ui/features/FeatureController.h"

#include "platform/ui/UITestSupport.h"

#include "framework/app/ServiceRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/widgets/FeatureButtonView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Features {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct FakeCampaign {
    std::string name;
};

// A feature that offers one campaign or none and announces its changes.
class FakeFeature : public INotifyChanged {
public:
    Event<>& Changed() override { return changed; }
    // Overwrites the caller's pointer even when there is no campaign, so a false result also
    // leaves it null.
    bool TryGetCampaign(std::shared_ptr<FakeCampaign>& campaign) {
        campaign = current;
        return campaign != nullptr;
    }

    // Raised by hand. Assigning current does not raise it, which lets a test change the campaign
    // silently and see whether the timer or a press picks it up.
    Event<> changed;
    std::shared_ptr<FakeCampaign> current;
};

// The same shape, registered under its own type.
class OtherFeature final : public FakeFeature {};

// The controller under test with its hooks opened up: it records the campaigns pressed and counts
// refreshes, and leaves the refresh itself to the base class.
class DailyButtonController final
    : public FeatureButtonController<FakeFeature, FakeCampaign, Widgets::FeatureButtonView> {
public:
    explicit DailyButtonController(IServiceProvider* provider, float interval = -1.0f,
                                   std::shared_ptr<FakeFeature> fallback = nullptr)
        : provider_(provider), fallback_(std::move(fallback)) {
        // Goes through the setter so that the base's rule for zero and negative intervals applies;
        // the default of -1 ends up as one second.
        SetUpdateInterval(interval);
    }

    std::vector<std::string> pressed;
    int refreshes = 0;

protected:
    IServiceProvider* GetServiceProvider() override { return provider_; }
    // A fallback replaces the base lookup entirely, so the base's failure for a missing feature
    // cannot occur when one is given.
    std::shared_ptr<FakeFeature> InitializeFeature() override {
        return fallback_ ? fallback_ : FeatureButtonController::InitializeFeature();
    }
    // Reads the name without a null check, relying on the base to call this only with a campaign
    // in hand.
    void OnButtonPressed(const CampaignPtr& campaign) override { pressed.push_back(campaign->name); }
    void OnUpdateState() override {
        ++refreshes;
        FeatureButtonController::OnUpdateState();
    }

private:
    // Not owned; it points to a registry held by the fixture or by the test.
    IServiceProvider* provider_;
    std::shared_ptr<FakeFeature> fallback_;
};

class FeatureControllerTest : public Engine::UI::Testing::UITest {
protected:
    // Registers the feature before a test can build a button, since the controller looks it up
    // while it starts.
    FeatureControllerTest() { services.Add<FakeFeature>(feature); }

    // A lobby button: the view with its button on an object, the controller on the same object.
    DailyButtonController* MakeButton(float interval = -1.0f, IServiceProvider* provider = nullptr) {
        Engine::GameObject* go = Rect("daily", nullptr, {0, 0}, {100, 100})->GetGameObject();
        // The object stays inactive while it is put together, so the controller starts at
        // SetActive(true) and finds the view with its button already in place.
        go->SetActive(false);
        button = go->AddComponent<Engine::UI::Button>();
        view = go->AddComponent<Widgets::FeatureButtonView>();
        view->button.Reset(button);
        // A null provider stands for the fixture's own registry.
        auto* controller = go->AddComponent<DailyButtonController>(provider ? provider : &services, interval);
        go->SetActive(true);
        return controller;
    }

    ServiceRegistry services;
    std::shared_ptr<FakeFeature> feature = std::make_shared<FakeFeature>();
    // MakeButton overwrites this and view, so after several calls they refer to the last button
    // made.
    Engine::UI::Button* button = nullptr;
    Widgets::FeatureButtonView* view = nullptr;
};

TEST_F(FeatureControllerTest, AButtonWithoutCampaignIsDisabledAndIgnoresPressesUntilTheFeatureChanges) {
    auto* controller = MakeButton();
    EXPECT_EQ(controller->Feature(), feature);
    EXPECT_FALSE(view->Enabled());
    // Raises the view's event directly, past the disabled button, so it is the controller that has
    // to ignore the press.
    view->Pressed().Raise(view);
    EXPECT_THAT(controller->pressed, IsEmpty());

    feature->current = std::make_shared<FakeCampaign>(FakeCampaign{"spring"});
    feature->changed.Raise();
    EXPECT_TRUE(view->Enabled());
    button->Press();
    EXPECT_THAT(controller->pressed, ElementsAre("spring"));

    // The campaign goes without an announcement. The view is not refreshed yet, but the press asks
    // the feature again, finds nothing and adds no entry.
    feature->current = nullptr;
    button->Press();
    EXPECT_THAT(controller->pressed, ElementsAre("spring")) << "a press acts on the campaign offered now";
    feature->changed.Raise();
    EXPECT_FALSE(view->Enabled());
}

TEST_F(FeatureControllerTest, TheTimerRefreshesTheButtonAboutOncePerSecondByDefault) {
    // The controller sits above the view here, so that disabling the button leaves the controller running.
    Engine::GameObject* holder = Rect("holder", nullptr, {0, 0}, {100, 100})->GetGameObject();
    holder->SetActive(false);
    Engine::GameObject* child = Rect("daily", holder, {0, 0}, {100, 100})->GetGameObject();
    view = child->AddComponent<Widgets::FeatureButtonView>();
    auto* controller = holder->AddComponent<DailyButtonController>(&services);
    // The view sits on a child object here, so it is handed over explicitly, before activation
    // starts the controller.
    controller->SetView(view);
    holder->SetActive(true);
    ASSERT_FALSE(view->Enabled());
    EXPECT_FLOAT_EQ(controller->UpdateInterval(), 1.0f);

    feature->current = std::make_shared<FakeCampaign>(FakeCampaign{"quiet"}); // no change announced
    // 12 frames of 0.1 make 1.2 seconds, enough for one interval of 1 second to run out.
    Frames(12, 0.1f);
    EXPECT_TRUE(view->Enabled());
    const int refreshes = controller->refreshes;
    Frames(20, 0.1f);
    // Two seconds of frames hold one or two refreshes, depending on where in its interval the
    // timer stood and on rounding in the summed frame times.
    EXPECT_GE(controller->refreshes - refreshes, 1);
    EXPECT_LE(controller->refreshes - refreshes, 2);
}

TEST_F(FeatureControllerTest, AnIntervalOfZeroOrLessBecomesOneSecondAndAPositiveOneIsKept) {
    struct Case {
        float set;
        float expected;
    };
    for (const Case c : {Case{-1.0f, 1.0f}, Case{0.0f, 1.0f}, Case{0.5f, 0.5f}, Case{3.0f, 3.0f}}) {
        SCOPED_TRACE(c.set);
        EXPECT_FLOAT_EQ(MakeButton(c.set)->UpdateInterval(), c.expected);
    }
}

TEST_F(FeatureControllerTest, AFeatureRegisteredAsAnotherTypeCountsAsNone) {
    ServiceRegistry others;
    // The registry finds a service by the type it was added under. OtherFeature derives from
    // FakeFeature, yet a request for FakeFeature does not return it.
    others.Add<OtherFeature>(std::make_shared<OtherFeature>());
    auto fallback = std::make_shared<FakeFeature>();

    Engine::GameObject* go = Rect("fallback", nullptr, {0, 0}, {100, 100})->GetGameObject();
    go->SetActive(false);
    go->AddComponent<Widgets::FeatureButtonView>();
    auto* withFallback = go->AddComponent<DailyButtonController>(&others, -1.0f, fallback);
    go->SetActive(true);
    EXPECT_EQ(withFallback->Feature(), fallback);
    // Must come before the second controller is made, because that one does log an exception.
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u);

    auto* without = MakeButton(-1.0f, &others);
    EXPECT_EQ(without->Feature(), nullptr);
    // The failure arrives as a logged exception and not as one thrown into the test, so the
    // controller exists but has no feature.
    EXPECT_TRUE(log->Contains(Engine::LogType::Exception, "not implemented"))
        << "a controller without feature fails at creation";
}

TEST_F(FeatureControllerTest, ADestroyedControllerNoLongerAnswersTheFeatureOrTheButton) {
    feature->current = std::make_shared<FakeCampaign>(FakeCampaign{"spring"});
    auto* controller = MakeButton();
    ASSERT_TRUE(view->Enabled());
    // Immediate destruction removes the controller before the next lines run. The feature and the
    // button live on, so a subscription left on either would still be called.
    Engine::Object::DestroyImmediate(controller);
    feature->current = nullptr;
    EXPECT_NO_THROW(feature->changed.Raise());
    // The campaign is null by now, so a refresh would have disabled the view; still being enabled
    // proves that none took place.
    EXPECT_TRUE(view->Enabled()) << "nothing refreshed the view after the controller went";
    EXPECT_NO_THROW(button->Press());
}

} // namespace
} // namespace Corvella::Features
