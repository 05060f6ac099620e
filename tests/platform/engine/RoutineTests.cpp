/*
 * Checks when engine coroutines resume, stop and fail, by running frames by hand and keeping frame
 * counts or step counters. The fixture makes one host component that owns the routines; a test
 * starts them on it, advances time with Frame or Frames, and compares the record. A routine runs
 * up to its first wait inside StartCoroutine, so a count taken before the first frame already
 * includes that step. Later steps need a frame, and within it the routine started earlier resumes
 * first.
 */
#include "EngineTestSupport.h"

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Time.h"

#include <functional>
#include <stdexcept>

namespace Corvella::Engine::Testing {
namespace {

using ::testing::ElementsAre;

class Host : public Behaviour {};

class RoutineTest : public EngineTest {
protected:
    // The base fixture is constructed before this initializer runs, so the runtime that
    // GameObject::Create needs is already there.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::int64_t> resumedAt;
};

// One wait, and the frame on which the routine resumed after it.
struct WaitCase {
    const char* name;
    float timeScale;
    // A factory, since the cases are built when the tests are registered; the wait itself is made
    // only inside the running routine, after the time scale is set.
    std::function<RoutineAwaitable()> makeWait;
    std::int64_t expectedFrame; // 0: never within the ten frames
};

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesOnTheExpectedFrame) {
    const auto& param = GetParam();
    Frame(); // frame 1: the routine starts between frames 1 and 2
    runtime->SetTimeScale(param.timeScale);
    bool done = false;
    host->StartCoroutine([&]() -> Routine {
        co_await param.makeWait();
        resumedAt.push_back(Time::FrameCount());
        done = true;
    });
    // Runs frames 2 to 11 at most. At half speed each frame adds 0.05 s of game time, so 0.25 s is
    // reached after five frames, in frame 6; at scale 0 game time stands still and the loop runs
    // out with nothing recorded.
    for (int i = 0; i < 10 && !done; ++i) {
        Frame(0.1f);
    }
    if (param.expectedFrame == 0) {
        EXPECT_TRUE(resumedAt.empty());
    } else {
        EXPECT_THAT(resumedAt, ElementsAre(param.expectedFrame));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    ::testing::Values(
        WaitCase{"NextFrame", 1.0f, [] { return RoutineAwaitable(NextFrame{}); }, 2},
        WaitCase{"ZeroSecondsWaitsAFrame", 1.0f, [] { return RoutineAwaitable(WaitForSeconds{0}); }, 2},
        // Game time reaches 0.25 s after 3 frames of 0.1 s.
        WaitCase{"ScaledSeconds", 1.0f, [] { return RoutineAwaitable(WaitForSeconds{0.25f}); }, 4},
        WaitCase{"ScaledSecondsAtHalfSpeed", 0.5f, [] { return RoutineAwaitable(WaitForSeconds{0.25f}); }, 6},
        WaitCase{"ScaledSecondsFrozen", 0.0f, [] { return RoutineAwaitable(WaitForSeconds{0.25f}); }, 0},
        WaitCase{"RealtimeIgnoresTimeScale", 0.0f, [] { return RoutineAwaitable(WaitForSecondsRealtime{0.25f}); }, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, PredicateAndOperationWaits_AreTestedOncePerFrame) {
    bool ready = false;
    int checks = 0;
    auto operation = std::make_shared<AsyncOperation>();
    std::vector<std::string> steps;
    host->StartCoroutine([&]() -> Routine {
        co_await WaitUntil([&] {
            ++checks;
            return ready;
        });
        steps.push_back("until@" + std::to_string(Time::FrameCount()));
        co_await WaitForOperation(operation);
        steps.push_back("operation@" + std::to_string(Time::FrameCount()));
    });
    // Two frames give two tests of the predicate, so starting the routine does not test it. Once
    // ready is set, frame 3 resumes the routine and it begins to wait for the operation; progress
    // of 0.5 is not completion, so that wait ends only in frame 5.
    Frames(2);
    EXPECT_EQ(checks, 2);
    ready = true;
    Frame(); // 3
    operation->SetProgress(0.5f);
    Frame(); // 4
    operation->Complete();
    Frame(); // 5
    EXPECT_THAT(steps, ElementsAre("until@3", "operation@5"));
}

TEST_F(RoutineTest, Stopping_EndsRoutinesWithoutFurtherSteps) {
    int steps = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    };
    auto first = host->StartCoroutine(forever);
    EXPECT_EQ(steps, 1); // the first step runs at once
    Frames(2);
    EXPECT_EQ(steps, 3);
    host->StopCoroutine(first);
    EXPECT_FALSE(first.IsRunning());
    Frames(2);
    EXPECT_EQ(steps, 3);

    host->StartCoroutine(forever);
    host->StartCoroutine(forever);
    // Starting two routines took steps from 3 to 5 at once; the frame after the stop must add
    // nothing. The next start makes it 6.
    host->StopAllCoroutines();
    Frame();
    EXPECT_EQ(steps, 5);

    // Deactivating stops them too, and a later activation does not bring them back.
    host->StartCoroutine(forever);
    host->GetGameObject()->SetActive(false);
    host->GetGameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(runtime->Routines().RunningCount(), 0u);

    // An inactive object cannot start one.
    host->GetGameObject()->SetActive(false);
    EXPECT_FALSE(host->StartCoroutine(forever));
    EXPECT_TRUE(log->Contains(LogType::Error, "Coroutine couldn't be started"));
}

struct Probe {
    explicit Probe(int* counter) : destroyed(counter) {}
    ~Probe() { ++*destroyed; }
    int* destroyed;
};

TEST_F(RoutineTest, DestroyedOwner_StopsTheRoutineAndReleasesItsState) {
    int destroyed = 0;
    bool resumed = false;
    // Captures of a coroutine lambda live in the closure, not in the coroutine's own frame, so
    // whoever runs the routine has to keep the closure until it ends. The shared pointer makes the
    // count reach 1 only when the last copy of that closure is gone.
    host->StartCoroutine([&, probe = std::make_shared<Probe>(&destroyed)]() -> Routine {
        co_await WaitForSeconds{1.0f};
        resumed = probe != nullptr;
    });
    Object::Destroy(host->GetGameObject());
    Frames(20);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RoutineTest, FailingRoutine_IsLoggedAndOthersGoOn) {
    int other = 0;
    // Started first, so its exception in frame 1 comes before the counting routine's turn; other
    // reaching 3 after three frames shows that no turn was lost.
    host->StartCoroutine([]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    });
    auto counting = host->StartCoroutine([&]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++other;
        }
    });
    Frames(3);
    EXPECT_EQ(other, 3);
    EXPECT_TRUE(counting.IsRunning());
    EXPECT_TRUE(log->Contains(LogType::Exception, "routine failed"));
}

TEST_F(RoutineTest, WaitForRoutine_ResumesAfterTheOtherEnds) {
    std::vector<std::string> steps;
    auto inner = host->StartCoroutine([&]() -> Routine {
        co_await WaitForSeconds{0.15f};
        steps.push_back("inner@" + std::to_string(Time::FrameCount()));
    });
    host->StartCoroutine([&, inner]() -> Routine {
        co_await WaitForRoutine(inner);
        steps.push_back("outer@" + std::to_string(Time::FrameCount()));
    });
    Frames(4);
    // The outer routine is resumed in the frame the inner ends, since it comes later in the list.
    EXPECT_THAT(steps, ElementsAre("inner@2", "outer@2"));
}

} // namespace
} // namespace Corvella::Engine::Testing
