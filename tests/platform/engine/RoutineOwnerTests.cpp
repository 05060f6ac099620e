// Stopping the routines of one owner: the scheduler keeps each owner's routines in a list of their own,
// which starts, ends, stops and the frame's resumptions must keep in step.

#include "EngineTestSupport.h"

#include "platform/engine/Time.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class OwnerHost : public Behaviour {};

// Runs a callback when the routine's frame (which holds it) is released.
struct OnRoutineRelease {
    explicit OnRoutineRelease(std::function<void()> callback) : callback_(std::move(callback)) {}
    OnRoutineRelease(OnRoutineRelease&& other) noexcept : callback_(std::exchange(other.callback_, nullptr)) {}
    OnRoutineRelease(const OnRoutineRelease&) = delete;
    ~OnRoutineRelease() {
        if (callback_) {
            callback_();
        }
    }
    std::function<void()> callback_;
};

class RoutineOwnerTest : public EngineTest {
protected:
    OwnerHost* NewOwner(const std::string& name) { return GameObject::Create(name)->AddComponent<OwnerHost>(); }

    // A routine that notes "<tag>@<frame>" at each of its steps, for ever.
    Coroutine Noting(OwnerHost& owner, std::string tag) {
        return owner.StartCoroutine([this, tag]() -> Routine {
            for (;;) {
                steps.push_back(tag + "@" + std::to_string(Time::FrameCount()));
                NextFrame wait{};
                co_await wait;
            }
        });
    }
    std::vector<std::string> StepsOfFrame(std::int64_t frame) const {
        std::vector<std::string> out;
        const std::string suffix = "@" + std::to_string(frame);
        for (const auto& s : steps) {
            if (s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0) {
                out.push_back(s.substr(0, s.size() - suffix.size()));
            }
        }
        return out;
    }

    std::vector<std::string> steps;
};

TEST_F(RoutineOwnerTest, AStopDuringTheFrameEndsTheOwnersRoutinesBeforeAndAfterTheCaller) {
    OwnerHost* a = NewOwner("a");
    OwnerHost* b = NewOwner("b");
    Frame(); // frame 1
    Noting(*b, "b1");
    // In frame 2 this one stops b's routines (b1 has had its step of the frame, b2 has not yet), and in
    // frame 3 its own (a2, after it in the frame, gets no step; it ends when its step returns).
    a->StartCoroutine([this, a, b]() -> Routine {
        NextFrame first{};
        co_await first;
        steps.push_back("a1@" + std::to_string(Time::FrameCount()));
        b->StopAllCoroutines();
        NextFrame second{};
        co_await second;
        steps.push_back("a1@" + std::to_string(Time::FrameCount()));
        a->StopAllCoroutines();
        NextFrame third{};
        co_await third;
        steps.push_back("a1 resumed after its stop");
    });
    Noting(*b, "b2");
    Noting(*a, "a2");
    Frames(3); // frames 2 to 4

    EXPECT_THAT(StepsOfFrame(2), ElementsAre("b1", "a1", "a2"));
    EXPECT_THAT(StepsOfFrame(3), ElementsAre("a1"));
    EXPECT_THAT(StepsOfFrame(4), IsEmpty());
    EXPECT_EQ(runtime->Routines().RunningCount(), 0u);
}

// Four routines of one owner, one of them stopped on its own; the others, and one started afterwards,
// go on in the order they were started, and stopping all of them then leaves none.
struct RoutineSingleStopCase {
    const char* name;
    std::size_t stopped;
};

class RoutineOwnerSingleStopTest : public RoutineOwnerTest,
                                   public ::testing::WithParamInterface<RoutineSingleStopCase> {};

TEST_P(RoutineOwnerSingleStopTest, TheOthersAndALaterOneGoOnAndStopAllEndsThemAll) {
    OwnerHost* host = NewOwner("host");
    const std::vector<std::string> tags{"r0", "r1", "r2", "r3"};
    std::vector<Coroutine> handles;
    for (const auto& tag : tags) {
        handles.push_back(Noting(*host, tag));
    }
    host->StopCoroutine(handles[GetParam().stopped]);
    Noting(*host, "later");
    Frame(); // frame 1

    std::vector<std::string> expected;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (i != GetParam().stopped) {
            expected.push_back(tags[i]);
        }
    }
    expected.push_back("later");
    EXPECT_THAT(StepsOfFrame(1), ElementsAreArray(expected));
    EXPECT_EQ(runtime->Routines().RunningCount(), 4u);

    host->StopAllCoroutines();
    Frame(); // frame 2
    EXPECT_THAT(StepsOfFrame(2), IsEmpty());
    EXPECT_EQ(runtime->Routines().RunningCount(), 0u);
    for (const auto& handle : handles) {
        EXPECT_FALSE(handle.IsRunning());
    }

    // The owner starts afresh after the stop.
    Noting(*host, "again");
    Frame(); // frame 3
    EXPECT_THAT(StepsOfFrame(3), ElementsAre("again"));
    host->GetGameObject()->SetActive(false);
    host->GetGameObject()->SetActive(true);
    Frame(); // frame 4
    EXPECT_THAT(StepsOfFrame(4), IsEmpty());
    Noting(*host, "after reactivation");
    Frame(); // frame 5
    EXPECT_THAT(StepsOfFrame(5), ElementsAre("after reactivation"));
}

INSTANTIATE_TEST_SUITE_P(Positions, RoutineOwnerSingleStopTest,
                         ::testing::Values(RoutineSingleStopCase{"First", 0}, RoutineSingleStopCase{"Second", 1},
                                           RoutineSingleStopCase{"Third", 2}, RoutineSingleStopCase{"Last", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineOwnerTest, StoppingSomeOwnersLeavesTheOthersRoutinesInTheirOrder) {
    // Six owners on three objects, two routines each, started round by round so that owners interleave.
    std::vector<OwnerHost*> owners;
    for (int object = 0; object < 3; ++object) {
        GameObject* go = GameObject::Create("object" + std::to_string(object));
        owners.push_back(go->AddComponent<OwnerHost>());
        owners.push_back(go->AddComponent<OwnerHost>());
    }
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < owners.size(); ++i) {
            Noting(*owners[i], "o" + std::to_string(i) + "r" + std::to_string(round));
        }
    }
    owners[1]->StopAllCoroutines();
    owners[4]->StopAllCoroutines();
    owners[3]->GetGameObject()->SetActive(false); // object 1: owners 2 and 3
    owners[3]->GetGameObject()->SetActive(true);
    Frame(); // frame 1

    EXPECT_THAT(StepsOfFrame(1), ElementsAre("o0r0", "o5r0", "o0r1", "o5r1"));
    EXPECT_EQ(runtime->Routines().RunningCount(), 4u);
    owners[0]->StopAllCoroutines();
    owners[4]->StopAllCoroutines(); // an owner with no routine left
    Frame();                        // frame 2
    EXPECT_THAT(StepsOfFrame(2), ElementsAre("o5r0", "o5r1"));
}

TEST_F(RoutineOwnerTest, ARoutineStartedByARoutineOfTheSameOwnerIsListedAfterItAndStopsWithIt) {
    OwnerHost* host = NewOwner("host");
    Coroutine inner;
    Coroutine outer = host->StartCoroutine([this, host, &inner]() -> Routine {
        NextFrame first{};
        co_await first;
        steps.push_back("outer@" + std::to_string(Time::FrameCount()));
        inner = Noting(*host, "inner"); // its first step runs here, inside this one
        NextFrame second{};
        co_await second;
        steps.push_back("outer@" + std::to_string(Time::FrameCount()));
        host->StopAllCoroutines();
        NextFrame third{};
        co_await third;
        steps.push_back("outer resumed after its stop");
    });
    Frames(3); // frames 1 to 3

    // Started during frame 1's resumptions, the inner routine waits for the next frame like any other.
    EXPECT_THAT(StepsOfFrame(1), ElementsAre("outer", "inner"));
    EXPECT_THAT(StepsOfFrame(2), ElementsAre("outer"));
    EXPECT_THAT(StepsOfFrame(3), IsEmpty());
    EXPECT_FALSE(outer.IsRunning());
    EXPECT_FALSE(inner.IsRunning());
    EXPECT_EQ(runtime->Routines().RunningCount(), 0u);
}

TEST_F(RoutineOwnerTest, AFrameReleasedByAStopMayStopAndStartRoutinesOfTheSameOwner) {
    OwnerHost* host = NewOwner("host");
    Coroutine second;
    Coroutine restarted;
    // Releasing the first routine's frame stops the second and starts a new one: the stop of all that
    // released it ends the third, and leaves the new one, started after it was called.
    host->StartCoroutine([this, guard = std::make_shared<OnRoutineRelease>([host, &second, &restarted, this] {
                                    host->StopCoroutine(second);
                                    restarted = Noting(*host, "restarted");
                                })]() -> Routine {
        (void)guard;
        for (;;) {
            steps.push_back("first@" + std::to_string(Time::FrameCount()));
            NextFrame wait{};
            co_await wait;
        }
    });
    second = Noting(*host, "second");
    Coroutine third = Noting(*host, "third");
    host->StopAllCoroutines();
    Frame(); // frame 1

    EXPECT_FALSE(second.IsRunning());
    EXPECT_FALSE(third.IsRunning());
    EXPECT_TRUE(restarted.IsRunning());
    EXPECT_THAT(StepsOfFrame(1), ElementsAre("restarted"));
    EXPECT_EQ(runtime->Routines().RunningCount(), 1u);
    host->StopAllCoroutines();
    EXPECT_EQ(runtime->Routines().RunningCount(), 0u);
}

TEST_F(RoutineOwnerTest, AnOwnerDestroyedDuringTheFrameGetsNoFurtherStepAndItsStateIsReleased) {
    OwnerHost* killer = NewOwner("killer");
    OwnerHost* victim = NewOwner("victim");
    OwnerHost* self = NewOwner("self");
    int released = 0;
    Frame(); // frame 1
    // In frame 2 the killer destroys the victim's object at once: the victim's later routine gets no step;
    // the self-destroying routine ends its own object in its step and is not resumed again.
    killer->StartCoroutine([this, victim]() -> Routine {
        NextFrame wait{};
        co_await wait;
        steps.push_back("killer@" + std::to_string(Time::FrameCount()));
        Object::DestroyImmediate(victim->GetGameObject());
    });
    self->StartCoroutine(
        [this, self, guard = std::make_shared<OnRoutineRelease>([&released] { ++released; })]() -> Routine {
            (void)guard;
            for (;;) {
                NextFrame wait{};
                co_await wait;
                steps.push_back("self@" + std::to_string(Time::FrameCount()));
                Object::DestroyImmediate(self->GetGameObject());
            }
        });
    Noting(*victim, "victim");
    Frames(3); // frames 2 to 4

    EXPECT_THAT(StepsOfFrame(1), ElementsAre("victim"));
    EXPECT_THAT(StepsOfFrame(2), ElementsAre("killer", "self"));
    EXPECT_THAT(StepsOfFrame(3), IsEmpty());
    EXPECT_EQ(released, 1);
    EXPECT_EQ(runtime->Routines().RunningCount(), 0u);

    // A new owner, perhaps where the old ones were, starts with no routine of theirs.
    OwnerHost* fresh = NewOwner("fresh");
    Noting(*fresh, "fresh");
    fresh->StopAllCoroutines();
    Frame();
    EXPECT_EQ(runtime->Routines().RunningCount(), 0u);
}

} // namespace
} // namespace Corvella::Engine::Testing
