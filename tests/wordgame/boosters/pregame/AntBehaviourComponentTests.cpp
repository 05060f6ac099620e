// An ant's walk: with lifetime 2 it turns for 0.2 s, walks in for 0.8 s, turns back for 0.2 s while its letter
// shrinks and walks out for 0.8 s, then dies once; the start delay waits on the scheduler it is handed; with
// isTTLused an ant alive past its lifetime dies at once.

#include "PreGameTestSupport.h"

#include "wordgame/boosters/pregame/AntBehaviourComponent.h"

namespace Corvella::Lexiweave::Testing {
namespace {

// Builds one ant with a letter and a target cell under the real ants' parent. Send starts a walk
// and remembers its starting point, Phases steps the frames and records the changes, and died
// collects every death callback, so a second death would show up as a second entry.
class AntBehaviourComponentTest : public PreGameTest {
protected:
    AntBehaviourComponentTest() {
        Engine::GameObject* antObject =
            Rect("Ant", holder->AntsParent()->GetGameObject(), {0, 0}, {20, 20})->GetGameObject();
        // The ant starts inactive, so the later check that it is active proves that sending it
        // switches it on.
        antObject->SetActive(false);
        ant = antObject->AddComponent<AntBehaviourComponent>();
        Engine::GameObject* letter = Rect("Letter", antObject, {0, 0}, {10, 10})->GetGameObject();
        // The letter begins at scale zero. It is expected at full size when the ant reaches the
        // cell and back at zero once the ant has died.
        letter->GetTransform()->SetLocalScale({0, 0, 0});
        ant->letterGO.Reset(letter);
        ant->letterText.Reset(letter->AddComponent<Engine::UI::TextLabel>());
        target = Rect("Cell", holder->AntsParent()->GetGameObject(), {100, 100}, {10, 10});
    }

    void Send(float lifetime, float delay = 0.0f, AntBehaviourComponent::DelayScheduler scheduler = nullptr) {
        start = holder->LeftSpawnPoint()->Position();
        // The start is passed both as the origin and as the way out, so a finished walk must end
        // where it began. The callback of this overload receives the object by reference, while
        // the one on the interface receives a pointer.
        ant->SetAntToHisDestiny(
            start, target, start, lifetime, "c", [this](Engine::GameObject& object) { died.push_back(&object); }, delay,
            std::move(scheduler), logger);
    }

    // The phase after each `step` seconds until it is dead (at most `limit` seconds).
    std::vector<std::pair<float, AntBehaviourComponent::Phase>> Phases(float step, float limit) {
        // The list opens with the phase at time 0, before any frame has run, and after that only
        // changes are added. The phase is read once per step, so one that begins and ends within a
        // single step would not be recorded.
        std::vector<std::pair<float, AntBehaviourComponent::Phase>> changes{{0.0f, ant->CurrentPhase()}};
        // Adding a float step repeatedly drifts a little, and the small margin keeps that drift
        // from dropping the last step at the limit. Reaching Dead ends the loop early.
        for (float t = step; t <= limit + 1e-4f && ant->CurrentPhase() != AntBehaviourComponent::Phase::Dead;
             t += step) {
            Step(step);
            if (ant->CurrentPhase() != changes.back().second) {
                changes.emplace_back(t, ant->CurrentPhase());
            }
        }
        return changes;
    }

    Engine::ObjectPtr<AntBehaviourComponent> ant;
    Engine::UI::RectTransform* target = nullptr;
    Engine::Vector3 start{};
    std::vector<Engine::GameObject*> died;
};

TEST_F(AntBehaviourComponentTest, WithLifetimeTwoItTurnsWalksTurnsAndWalksOutInTheSharesOfItsLifetime) {
    Send(2.0f);
    EXPECT_TRUE(ant->isAlive);
    EXPECT_TRUE(ant->GetGameObject()->ActiveSelf());
    EXPECT_EQ(ant->letterText->Text(), "c");

    const auto phases = Phases(0.05f, 3.0f);

    using P = AntBehaviourComponent::Phase;
    // The times are running totals of the shares of 2 s: 0.2, then 0.2 + 0.8 = 1.0, then 1.0 + 0.2
    // = 1.2, then 1.2 + 0.8 = 2.0.
    const std::vector<std::pair<float, P>> expected{
        {0.0f, P::TurningIn}, {0.2f, P::WalkingIn}, {1.0f, P::TurningOut}, {1.2f, P::WalkingOut}, {2.0f, P::Dead}};
    ASSERT_EQ(phases.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(phases[i].second, expected[i].second);
        // A change is noticed only at the end of a step, so rounding can move it by one step of
        // 0.05 s. The tolerance is that step plus a little slack.
        EXPECT_NEAR(phases[i].first, expected[i].first, 0.051f) << "phase " << i;
    }
    EXPECT_EQ(died, std::vector<Engine::GameObject*>{ant->GetGameObject()});
    EXPECT_FALSE(ant->isAlive);
    const Engine::Vector3 at = ant->GetGameObject()->GetTransform()->Position();
    EXPECT_NEAR(at.x, start.x, 0.01f);
    EXPECT_NEAR(at.y, start.y, 0.01f);
    EXPECT_NEAR(ant->letterGO->GetTransform()->LocalScale().x, 0.0f, 1e-4f);
}

TEST_F(AntBehaviourComponentTest, ItReachesTheCellsPositionTakenAtTheStart) {
    Send(2.0f);
    const Engine::Vector3 cell = target->Position();
    // One second covers the first turn (0.2 s) and the walk in (0.8 s), so the ant should now be
    // standing at the cell with its letter at full size.
    StepFor(1.0f, 0.05f);
    const Engine::Vector3 at = ant->GetGameObject()->GetTransform()->Position();
    EXPECT_NEAR(at.x, cell.x, 0.5f);
    EXPECT_NEAR(at.y, cell.y, 0.5f);
    EXPECT_NEAR(ant->letterGO->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(ant->Angle(), AntBehaviourComponent::AngleTowards(cell, start), 1e-3f);
}

TEST_F(AntBehaviourComponentTest, TheStartDelayWaitsOnTheScheduler) {
    std::vector<std::pair<float, std::function<void()>>> scheduled;
    // This scheduler only stores the action, so the test decides when the delay is over and no
    // frames are needed.
    Send(2.0f, 1.0f, [&scheduled](float seconds, std::function<void()> action) {
        scheduled.emplace_back(seconds, std::move(action));
    });
    EXPECT_EQ(ant->CurrentPhase(), AntBehaviourComponent::Phase::Waiting);
    // A waiting ant does not count as alive yet; that changes when the delayed action runs.
    EXPECT_FALSE(ant->isAlive);
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_FLOAT_EQ(scheduled[0].first, 1.0f);

    scheduled[0].second();
    EXPECT_EQ(ant->CurrentPhase(), AntBehaviourComponent::Phase::TurningIn);
    EXPECT_TRUE(ant->isAlive);
}

TEST_F(AntBehaviourComponentTest, AWalkSentAgainMakesTheEarlierOnesDelayDoNothing) {
    std::vector<std::function<void()>> scheduled;
    // The scheduler is copied into each Send, but the capture by reference makes both copies fill
    // the same list, in the order of sending.
    auto scheduler = [&scheduled](float, std::function<void()> action) { scheduled.push_back(std::move(action)); };
    Send(2.0f, 1.0f, scheduler);
    Send(2.0f, 1.0f, scheduler);
    ASSERT_EQ(scheduled.size(), 2u);
    // The first action belongs to a walk that the second Send has replaced. If it still took
    // effect, the ant would set off before its own delay was over.
    scheduled[0]();
    EXPECT_EQ(ant->CurrentPhase(), AntBehaviourComponent::Phase::Waiting);
    scheduled[1]();
    EXPECT_EQ(ant->CurrentPhase(), AntBehaviourComponent::Phase::TurningIn);
}

TEST_F(AntBehaviourComponentTest, WithTheTtlAnAntStillAlivePastItsLifetimeDiesAtOnce) {
    ant->isTTLused = true;
    Send(2.0f);
    // Its moves were timed for 2 s; it may live 0.5 + 0.2 s.
    ant->lifetime = 0.5f;
    // At 0.65 s the ant is still under the 0.7 s limit. The next 0.1 s brings it to 0.75 s and
    // over it.
    StepFor(0.65f, 0.05f);
    EXPECT_TRUE(ant->isAlive);
    StepFor(0.1f, 0.05f);
    EXPECT_FALSE(ant->isAlive);
    EXPECT_EQ(died.size(), 1u);
    EXPECT_EQ(Logged(Logging::LogLevel::Error), std::vector<std::string>{AntBehaviourComponent::OutByTtlError});
    // The moves it no longer makes do not call back again.
    StepFor(2.0f, 0.1f);
    EXPECT_EQ(died.size(), 1u);
}

TEST_F(AntBehaviourComponentTest, TheAntsHintDrivesItThroughItsInterface) {
    IAntBehaviour& behaviour = *ant;
    std::vector<Engine::GameObject*> gone;
    const Engine::Vector3 from = holder->TopSpawnPoint()->Position();
    // The call through the interface takes no scheduler and no logger, and with a delay of 0 the
    // walk has to start at once.
    behaviour.SetAntToHisDestiny(
        from, target, from, 2.0f, "t", [&gone](Engine::GameObject* o) { gone.push_back(o); }, 0.0f);
    EXPECT_EQ(ant->CurrentPhase(), AntBehaviourComponent::Phase::TurningIn);
    // Slightly more than the 2 s lifetime, so that rounding in the summed steps cannot leave the
    // ant just short of its end.
    StepFor(2.1f, 0.05f);
    EXPECT_EQ(gone, std::vector<Engine::GameObject*>{ant->GetGameObject()});
}

TEST(AntBehaviourComponentAngle, TheTurnFacesTheTargetAndNoneForAPointOnTheSpot) {
    // Angles are in degrees, counter-clockwise from the positive x axis, and straight down is -90
    // rather than 270.
    const struct {
        Engine::Vector3 to;
        float degrees;
    } cases[] = {
        {{1, 0, 0}, 0.0f}, {{0, 1, 0}, 90.0f}, {{-1, 0, 0}, 180.0f}, {{0, -1, 0}, -90.0f}, {{0.000001f, 0, 0}, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(AntBehaviourComponent::AngleTowards({0, 0, 0}, c.to), c.degrees, 1e-3f);
    }
}

} // namespace
} // namespace Corvella::Lexiweave::Testing
