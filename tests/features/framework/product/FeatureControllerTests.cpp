// The feature view controller on the engine stand-in: when the view is refreshed (view loaded, enabled, the
// feature changed, the timed refresh) and what the feature lookup answers.

#include "features/framework/product/FeatureController.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace Corvella::Tillora {
namespace {

class ShownView final : public Engine::Behaviour {};

class FakeFeature final : public INotifyChanged {
public:
    bool enabled = true;
    bool IsInitializedAndEnabled() const { return enabled; }
    Event<>& Changed() override { return changed; }
    Event<> changed;
};

// Exposes what the base class does through its two overrides: made counts requests for the
// feature, updates counts refreshes of the view.
class ShownController final : public FeatureController<FakeFeature, ShownView> {
public:
    ShownController(std::shared_ptr<FakeFeature> feature, float interval) : feature_(std::move(feature)) {
        SetUpdateInterval(interval);
    }
    int made = 0;
    int updates = 0;
    using FeatureController::UpdateStateTimer;

protected:
    std::shared_ptr<FakeFeature> InitFeature() override {
        ++made;
        return feature_;
    }
    void UpdateState() override { ++updates; }

private:
    std::shared_ptr<FakeFeature> feature_;
};

class FeatureControllerTest : public Engine::Testing::EngineTest {
protected:
    // The default negative interval leaves the timed refresh off, so tests that use it count only
    // refreshes caused by loading, enabling or a change.
    ShownController* Make(std::shared_ptr<FakeFeature> feature, float interval = -1.0f, bool withView = true) {
        auto* go = Engine::GameObject::Create("controller");
        if (withView) {
            // The view goes on before the controller, since adding the controller already loads
            // the view and enables it: updates is 2 as soon as Make returns.
            go->AddComponent<ShownView>();
        }
        return go->AddComponent<ShownController>(std::move(feature), interval);
    }
    std::shared_ptr<FakeFeature> feature = std::make_shared<FakeFeature>();
};

TEST_F(FeatureControllerTest, TheViewIsRefreshedWhenItLoadsWhenEnabledAndWhenTheFeatureChanges) {
    auto* controller = Make(feature);
    EXPECT_EQ(controller->updates, 2) << "the view loaded, then the controller was enabled";
    feature->changed.Raise();
    EXPECT_EQ(controller->updates, 3) << "the feature changed";
    // Switching off must not refresh; only switching back on takes the count from 3 to 4.
    controller->GetGameObject()->SetActive(false);
    controller->GetGameObject()->SetActive(true);
    EXPECT_EQ(controller->updates, 4) << "enabled again";
    Frames(30);
    EXPECT_EQ(controller->updates, 4) << "no timed refresh without an interval";

    Engine::Object::Destroy(controller->GetGameObject());
    // Lets the destruction finish before the raise. The fixture still holds the feature, so a
    // handler left subscribed would run on a destroyed controller.
    Frame();
    feature->changed.Raise(); // nothing listens any more
    SUCCEED();
}

TEST_F(FeatureControllerTest, WithoutAViewNothingIsRefreshed) {
    auto* controller = Make(feature, 0.5f, false);
    feature->changed.Raise();
    // Twenty quarter-second frames make five seconds, ten times the interval, so a running timer
    // would have shown itself.
    Frames(20, 0.25f);
    EXPECT_EQ(controller->updates, 0);
}

TEST_F(FeatureControllerTest, TheFeatureIsMadeOnceAndItsStateDecidesWhetherItIsEnabled) {
    auto* controller = Make(feature);
    EXPECT_TRUE(controller->IsFeatureEnabled());
    feature->enabled = false;
    EXPECT_FALSE(controller->IsFeatureEnabled());
    EXPECT_EQ(controller->made, 1);

    auto* without = Make(nullptr);
    EXPECT_FALSE(without->IsFeatureEnabled());
    EXPECT_FALSE(without->IsFeatureEnabled());
    // The null answer is remembered too: two queries still leave a single request.
    EXPECT_EQ(without->made, 1) << "a feature that is not there is not asked for again";
}

TEST_F(FeatureControllerTest, AnIntervalStartsTheTimerWithinItAndRefreshesOnceASecond) {
    auto* controller = Make(feature, 2.0f);
    const float start = controller->UpdateStateTimer();
    EXPECT_GE(start, 0.0f);
    EXPECT_LE(start, 2.0f);

    // Frames of a quarter second add up exactly: until the first refresh, then one every fifth frame (the
    // sum must pass one second).
    int frames = 0;
    ASSERT_EQ(controller->updates, 2);
    // The limit of 100 frames ends the loop if no refresh comes, and the assertion after it then
    // fails.
    while (controller->updates == 2 && frames < 100) {
        Frame(0.25f);
        ++frames;
    }
    ASSERT_EQ(controller->updates, 3);
    // Starting at 0, four frames reach exactly 1.0, which does not pass a second, and the fifth
    // reaches 1.25. A later start needs fewer: from 1.5 the first frame is enough.
    EXPECT_LE(frames, 5);
    Frames(15, 0.25f);
    // Fifteen frames at one refresh per five add three to the count of 3.
    EXPECT_EQ(controller->updates, 6);
}

} // namespace
} // namespace Corvella::Tillora
