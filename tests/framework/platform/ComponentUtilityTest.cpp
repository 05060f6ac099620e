/*
 * Checks when a delayed call runs, how often, and what ends it early. The parameterized suite
 * measures the delay in frames from inside an Update, using Scheduler. The other tests start calls
 * directly on an owner and then step frames, because nothing fires until the engine advances.
 */
#include "framework/platform/ComponentUtility.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Time.h"

#include <stdexcept>

namespace Corvella {
namespace {

using Engine::Behaviour;
using Engine::GameObject;
using Engine::LogType;
using Engine::Time;

// Schedules one delayed call from its first Update, so that "next frame" is measured from inside a frame.
class Scheduler : public Behaviour {
public:
    explicit Scheduler(float delay) : delay_(delay) {}
    std::vector<std::int64_t> calledAt;
    std::int64_t scheduledAt = 0;
    Engine::Coroutine handle;

protected:
    // Zero in scheduledAt means that nothing is scheduled yet. It keeps later updates from adding
    // further calls, provided the first one runs at a nonzero frame count.
    void Update() override {
        if (scheduledAt == 0) {
            scheduledAt = Time::FrameCount();
            handle = ComponentUtility::DelayedCall(*this, delay_, [this] { calledAt.push_back(Time::FrameCount()); });
        }
    }

private:
    float delay_;
};

struct DelayCase {
    const char* name;
    float delay;
    std::int64_t framesLater;
};

class ComponentUtilityDelayTest : public Engine::Testing::EngineTest,
                                  public ::testing::WithParamInterface<DelayCase> {};

TEST_P(ComponentUtilityDelayTest, CallsBackOnceAfterTheDelay) {
    auto* s = GameObject::Create("s")->AddComponent<Scheduler>(GetParam().delay);
    // At 0.1 s a frame, 0.25 s is passed on the third frame (0.3 s). Zero and negative delays wait
    // for the next frame instead of running in place. The frames left over would expose a repeated
    // call.
    Frames(10, 0.1f);
    ASSERT_EQ(s->calledAt.size(), 1u);
    EXPECT_EQ(s->calledAt[0] - s->scheduledAt, GetParam().framesLater);
}

INSTANTIATE_TEST_SUITE_P(Delays, ComponentUtilityDelayTest,
                         ::testing::Values(DelayCase{"Zero", 0.0f, 1}, DelayCase{"Negative", -1.0f, 1},
                                           DelayCase{"QuarterSecond", 0.25f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

class ComponentUtilityTest : public Engine::Testing::EngineTest {
protected:
    // Any Behaviour would do as owner; the delay of 100 s keeps its own call out of the few frames
    // stepped here.
    Behaviour* owner = GameObject::Create("owner")->AddComponent<Scheduler>(100.0f);
};

TEST_F(ComponentUtilityTest, MissingOrFailingCallbacks_EndQuietlyOrOnTheConsole) {
    auto empty = ComponentUtility::DelayedCall(*owner, 0.0f, nullptr);
    int calls = 0;
    ComponentUtility::DelayedCall(*owner, 0.0f, [&] {
        ++calls;
        throw std::runtime_error("callback failed");
    });
    Frames(3);
    EXPECT_FALSE(empty.IsRunning());
    EXPECT_EQ(calls, 1);
    // The single logged exception belongs to the throwing callback, so the null one ended without
    // logging.
    EXPECT_EQ(log->Count(LogType::Exception), 1u);
    EXPECT_TRUE(log->Contains(LogType::Exception, "callback failed"));
}

TEST_F(ComponentUtilityTest, StoppedOrDeactivatedOwner_NeverCallsBack) {
    bool called = false;
    auto stopped = ComponentUtility::DelayedCall(*owner, 0.0f, [&] { called = true; });
    owner->StopCoroutine(stopped);
    ComponentUtility::DelayedCall(*owner, 0.2f, [&] { called = true; });
    // Lets the second call begin its wait, so that deactivation interrupts a coroutine already
    // under way.
    Frame();
    owner->GetGameObject()->SetActive(false);
    // Activating the object again must not revive the coroutine that deactivation ended.
    owner->GetGameObject()->SetActive(true);
    Frames(5);
    EXPECT_FALSE(called);
}

} // namespace
} // namespace Corvella
