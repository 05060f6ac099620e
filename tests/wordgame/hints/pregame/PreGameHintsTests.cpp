// The boosters picked before a level, on the small board of the level-screen tests:
//   c a t
//   . . o
//   . . p
// when they act, what they charge (nothing while their unlimited timer runs), what they reveal, and how the
// ants and the wand reach the board.

#include "PreGameHintTestSupport.h"

#include "wordgame/hints/pregame/AntHint.h"
#include "wordgame/hints/pregame/PreGameFireworksHint.h"
#include "wordgame/hints/pregame/PreGameHints.h"
#include "wordgame/hints/pregame/PreGameMagicWandHint.h"
#include "wordgame/hints/pregame/PreGameWoodpeckerHint.h"

#include "framework/core/Random.h"
#include "wordgame/screen/ObjectPool.h"

#include <algorithm>

namespace Corvella::Lexiweave::Testing {
namespace {

// Runs the pre-level boosters against a running board and a currency balance, checking each one
// just before and just after the moment it should act. A test starts the level, gives the booster,
// builds the hint, calls Use and then steps time; Hidden shows what the puzzle has opened, the
// cell views show what the player sees, and `ends` shows when the hint reported itself done. The
// puzzle may open a cell well before its view does, so the two are checked separately. MakeAnts
// leaves its recorded walks in `antTrips`, which the fake ants fill without moving.
class PreGameBoosterTest : public PreGameHintTest {
protected:
    // An ant template and a parent for the ants, with spawn lines x -400 / 400 and y 900 (top) / -900.
    std::shared_ptr<AntHint> MakeAnts(std::shared_ptr<IRandom> random) {
        auto ants = std::make_shared<AntHint>(manager, std::move(random));
        Engine::GameObject* prefab = Engine::GameObject::CreateTemplate("Ant");
        // A copied FakeAnt shares the `trips` pointer, so ants cloned from this template record
        // into the one list kept here.
        antTrips = prefab->AddComponent<FakeAnt>()->trips;
        ants->antPrefab.Reset(prefab);
        antParent = Rect("Ants", nullptr, {0, 0}, {1000, 2000});
        // Inactive at first, so a test can tell that the hint shows the parent for the walk and
        // hides it afterwards.
        antParent->GetGameObject()->SetActive(false);
        ants->InitHint(antParent, -400, 400, 900, -900);
        Watch(*ants);
        return ants;
    }

    std::shared_ptr<std::vector<AntTrip>> antTrips;
    Engine::UI::RectTransform* antParent = nullptr;
};

// --- ants ---

struct AntCase {
    const char* name;
    bool unlimited;
    float speed;
    // Balance expected after the run, which starts from exactly one ant.
    std::int64_t antsLeft;
    // Walk time each ant is given, in seconds: 2 at normal speed, 2 / 2 = 1 at twice the speed.
    float lifetime;
};

// The wait before the ants open a word is not shortened by the speed: the case at speed 2 must
// also show no ants at 0.95 s.
TEST_F(PreGameBoosterTest, AntsOpenAWordOneSecondAfterUseAndRevealItOneSecondLater) {
    const AntCase cases[] = {
        {"paid", false, 1.0f, 0, 2.0f},
        {"twice the speed", false, 2.0f, 0, 1.0f},
        {"unlimited timer", true, 1.0f, 1, 2.0f},
    };
    for (const AntCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel();
        // Brings the balance to exactly 1 whatever the case before left: 0 ants give 1 more, 1 ant
        // gives none. The unlimited case stands last so that its timer cannot cover a paid one.
        Give(SkuId::Ant, 1 - Balance(SkuId::Ant));
        if (c.unlimited) {
            Give(SkuId::AntUnlimited, 30);
        }
        auto ants = MakeAnts(std::make_shared<SequenceRandom>());
        ants->SetSpeed(c.speed);

        ants->Use(nullptr);
        StepFor(0.95f, 0.05f);
        EXPECT_TRUE(antTrips->empty());
        EXPECT_EQ(Hidden(), 5u);

        StepFor(0.1f, 0.05f);
        // The one word with nothing shown is opened: "cat" or "top", three cells.
        ASSERT_EQ(antTrips->size(), 3u);
        // "cat" and "top" share the "t", so the board has 3 + 3 - 1 = 5 cells and opening either
        // word leaves 2. The puzzle counts them as open now, while their views stay marked as
        // targets until the ants' time is up.
        EXPECT_EQ(Hidden(), 2u);
        EXPECT_EQ(Balance(SkuId::Ant), c.antsLeft);
        EXPECT_TRUE(antParent->GetGameObject()->ActiveSelf());
        std::string letters;
        for (const AntTrip& trip : *antTrips) {
            letters += trip.letter;
            EXPECT_FLOAT_EQ(trip.lifetime, c.lifetime);
            EXPECT_EQ(trip.startDelay, 0.0f);
            EXPECT_EQ(trip.start, trip.dying) << "an ant leaves the way it came";
            ASSERT_NE(trip.target, nullptr);
            auto* cell = trip.target->GetGameObject()->GetComponent<WordBoardCell>();
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->CurrentState(), WordBoardCellState::HintWordTarget);
        }
        EXPECT_TRUE(letters == "cat" || letters == "top") << letters;
        EXPECT_TRUE(ends.empty());

        StepFor(1.0f, 0.05f);
        EXPECT_EQ(ends, std::vector<SkuId>{SkuId::Ant});
        EXPECT_FALSE(antParent->GetGameObject()->ActiveSelf());
        // The fake ants never walk, so the test makes the call that a real ant would make at its
        // end.
        for (const AntTrip& trip : *antTrips) {
            trip.die(trip.ant);
            EXPECT_FALSE(trip.ant->ActiveSelf()) << "a dead ant is back in the pool";
        }
        // The pool hands the same ants out again.
        EXPECT_EQ(ants->AntsPool()->InstantiatedObjects().size(), 3u);
        antTrips->clear();
    }
}

// A fixed seed makes the 300 draws repeatable; `sides` records left, right and top, and all three
// must turn up.
TEST_F(PreGameBoosterTest, AntsNeverComeFromTheBottom) {
    StartLevel();
    auto ants = MakeAnts(std::make_shared<SeededRandom>(7));
    bool sides[3] = {false, false, false};
    for (int i = 0; i < 300; ++i) {
        const Engine::Vector3 spawn = ants->DrawRandomSpawnPosition();
        EXPECT_EQ(spawn.z, 0.0f);
        if (spawn.x == -400.0f) {
            sides[0] = true;
        } else if (spawn.x == 400.0f) {
            sides[1] = true;
        } else {
            // A point on neither side line has to lie on the top line; a bottom spawn between the
            // sides would fail here.
            ASSERT_EQ(spawn.y, 900.0f) << "only the top line is left";
            sides[2] = true;
        }
        // Side spawns may reach the bottom corner, so y = -900 itself passes.
        EXPECT_GT(spawn.y, -900.0f - 1e-3f);
        EXPECT_LE(spawn.y, 900.0f);
        EXPECT_GE(spawn.x, -400.0f);
        EXPECT_LE(spawn.x, 400.0f);
    }
    EXPECT_TRUE(sides[0] && sides[1] && sides[2]);
}

// With "cat" played, the two lower cells of "top" remain, and the ants take them as the last move.
TEST_F(PreGameBoosterTest, AntsOnTheLastWordCompleteTheLevelThreeSecondsAfterTheirRevealWithoutABoardMessage) {
    StartLevel();
    game->PlayWord("cat");
    Give(SkuId::Ant, 1);
    auto ants = MakeAnts(std::make_shared<SequenceRandom>());
    // Drops whatever playing "cat" sent, so the check at the end sees messages from the ants' run
    // alone.
    messages->sent.clear();
    ants->Use(nullptr);
    StepFor(1.0f, 0.025f);
    EXPECT_EQ(Hidden(), 0u) << "the move";
    StepFor(1.0f, 0.025f);
    const double revealed = Now();
    double completedAt = -1;
    // Gives up after 200 * 0.025 = 5 s; `completedAt` then stays -1 and the comparison fails. The
    // tolerance of 0.06 s covers the 0.025 s step.
    for (int i = 0; i < 200 && completedAt < 0; ++i) {
        Step(0.025f);
        if (game->IsLevelCompleted()) {
            completedAt = Now();
        }
    }
    EXPECT_NEAR(completedAt - revealed, 3.0, 0.06);
    EXPECT_TRUE(std::none_of(messages->sent.begin(), messages->sent.end(),
                             [](const std::string& m) { return m.find("BoardCompleted") != std::string::npos; }));
}

// With no word left to open the ant is not charged, but the end still has to be reported.
TEST_F(PreGameBoosterTest, AntsWithNothingLeftToOpenEndQuietly) {
    StartLevel();
    game->PlayWord("cat");
    game->PlayWord("top");
    Give(SkuId::Ant, 1);
    auto ants = MakeAnts(std::make_shared<SequenceRandom>());
    ants->Use(nullptr);
    StepFor(1.1f);
    EXPECT_EQ(ends, std::vector<SkuId>{SkuId::Ant});
    EXPECT_TRUE(antTrips->empty());
    EXPECT_EQ(Balance(SkuId::Ant), 1);
}

// --- magic wand ---

class PreGameWandTest : public PreGameBoosterTest {
protected:
    // `random` returns 0 on every draw, which makes the wand's choice the first candidate and the
    // expected cells predictable.
    std::shared_ptr<PreGameMagicWandHint> MakeWand() {
        auto wand = std::make_shared<PreGameMagicWandHint>(manager, random);
        Engine::GameObject* star = Engine::GameObject::CreateTemplate("Star");
        star->AddComponent<Engine::UI::RectTransform>();
        wand->_starPrefab.Reset(star);
        // Half a second of flight is what the landing checks below count on.
        wand->_starFlyDuration = 0.5f;
        wand->Init();
        wand->InitHint();
        Watch(*wand);
        return wand;
    }
};

TEST_F(PreGameWandTest, EndsAtOnceWithoutChargingWhenEveryLettersCellsAreRevealed) {
    StartLevel();
    game->PlayWord("cat");
    game->PlayWord("top");
    Give(SkuId::PreGameMagicWand, 1);
    auto wand = MakeWand();
    wand->Use(nullptr);
    // No step comes between Use and this check, so the end is raised inside the call and nothing
    // is left scheduled.
    EXPECT_EQ(ends, std::vector<SkuId>{SkuId::PreGameMagicWand});
    EXPECT_EQ(Balance(SkuId::PreGameMagicWand), 1);
    EXPECT_EQ(wand->PendingSteps(), 0u);
}

TEST_F(PreGameWandTest, ChoosesItsLetterAgainAfterTheSpinAndRevealsWhenTheStarsLand) {
    StartLevel();
    Give(SkuId::PreGameMagicWand, 1);
    auto wand = MakeWand();
    // At use the first candidate is "c"; the player finds "cat" during the spin, so "o" is the first left.
    wand->Use(nullptr);
    StepFor(1.0f);
    game->PlayWord("cat");
    StepFor(1.95f);
    EXPECT_EQ(Balance(SkuId::PreGameMagicWand), 1);
    StepFor(0.1f);
    EXPECT_EQ(Balance(SkuId::PreGameMagicWand), 0);
    EXPECT_TRUE(Revealed(2, 1));
    EXPECT_FALSE(Revealed(2, 2));
    EXPECT_EQ(wand->FlyingStars(), 1u);
    EXPECT_EQ(CellView(2, 1)->CurrentState(), WordBoardCellState::HintLetterTarget) << "shown once its star lands";

    // The star lands 0.5 s after the reveal and the end follows a second later, so the hint is
    // still running at the first check of `ends`.
    StepFor(0.55f);
    EXPECT_EQ(wand->FlyingStars(), 0u);
    Step(0.02f);
    EXPECT_EQ(CellView(2, 1)->CurrentState(), WordBoardCellState::Found);
    EXPECT_TRUE(ends.empty());
    StepFor(1.05f);
    EXPECT_EQ(ends, std::vector<SkuId>{SkuId::PreGameMagicWand});
}

// No wand is given, so the balance is 0 throughout and the timer alone lets the hint act.
TEST_F(PreGameWandTest, IsFreeWhileItsUnlimitedTimerRuns) {
    StartLevel();
    Give(SkuId::PreGameMagicWandUnlimited, 30);
    auto wand = MakeWand();
    wand->Use(nullptr);
    StepFor(3.1f);
    EXPECT_EQ(Hidden(), 4u) << "the cells of \"c\"";
    EXPECT_TRUE(Revealed(0, 0));
    EXPECT_EQ(Balance(SkuId::PreGameMagicWand), 0);
    StepFor(1.6f);
    EXPECT_EQ(ends.size(), 1u);
}

// --- fireworks ---

TEST_F(PreGameBoosterTest, FireworksFireOneSecondAfterUseAndChargeThePreGameBooster) {
    struct Case {
        const char* name;
        bool unlimited;
        // Pre-game balance expected after the run, from a start of one.
        std::int64_t left;
    };
    for (const Case c : {Case{"paid", false, 0}, Case{"unlimited timer", true, 1}}) {
        SCOPED_TRACE(c.name);
        StartLevel();
        Give(SkuId::PreGameFireworks, 1 - Balance(SkuId::PreGameFireworks));
        // The in-level booster is stocked as well, so a charge to the wrong one would show as 0
        // instead of 1.
        Give(SkuId::Fireworks, 1 - Balance(SkuId::Fireworks));
        if (c.unlimited) {
            Give(SkuId::PreGameFireworksUnlimited, 30);
        }
        auto fireworks = std::make_shared<PreGameFireworksHint>(manager);
        fireworks->Init();
        Watch(*fireworks);
        fireworks->Use(nullptr);
        StepFor(0.95f);
        EXPECT_EQ(Hidden(), 5u);
        StepFor(0.1f);
        // Four of the five cells open in one go.
        EXPECT_EQ(Hidden(), 1u);
        EXPECT_EQ(Balance(SkuId::PreGameFireworks), c.left);
        EXPECT_EQ(Balance(SkuId::Fireworks), 1) << "the in-level fireworks are not touched";
        Step(0.02f);
        EXPECT_EQ(ends, std::vector<SkuId>{SkuId::PreGameFireworks});
    }
}

// --- woodpecker ---

TEST_F(PreGameBoosterTest, ThePreGameWoodpeckerShowsItsParentWhileItPecks) {
    // The holder follows the hint's life: hidden during the one-second wait, shown from the first
    // peck, hidden again at the end.
    StartLevel();
    Give(SkuId::Pecker, 1);
    auto pecker = std::make_shared<PreGameWoodpeckerHint>(manager);
    Engine::GameObject* holder = Rect("Woodpecker", nullptr, {0, 0}, {100, 100})->GetGameObject();
    holder->SetActive(false);
    pecker->InitHint(holder);
    Watch(*pecker);
    pecker->Use(nullptr);
    StepFor(0.95f);
    EXPECT_FALSE(holder->ActiveSelf());
    StepFor(0.1f);
    EXPECT_TRUE(holder->ActiveSelf());
    EXPECT_EQ(Balance(SkuId::Pecker), 0);
    // Waits by the hint's own peck length, so a different length does not upset the test.
    StepFor(2 * pecker->PeckDuration() + 0.05f);
    EXPECT_EQ(ends, std::vector<SkuId>{SkuId::Pecker});
    EXPECT_FALSE(holder->ActiveSelf());
}

// --- the factory ---

TEST_F(PreGameBoosterTest, TheFactoryMakesThePreGameBoostersInStartOrderEachPreparedByTheHolder) {
    // The order of the list is part of the contract, as callers may pick a hint by its position.
    // The beetle comes from its own factory call and is not in the list.
    PreGameHintsSetup setup;
    setup.GameManager = manager;
    setup.Random = random;
    const auto hints = CreatePreGameHints(setup);
    std::vector<SkuId> skus;
    for (const auto& hint : hints) {
        skus.push_back(hint->Data().hintType);
        EXPECT_NE(dynamic_cast<IPreGameBoosterHint*>(hint.get()), nullptr);
    }
    EXPECT_EQ(skus, (std::vector<SkuId>{SkuId::Ant, SkuId::Pecker, SkuId::PreGameMagicWand, SkuId::PreGameFireworks}));
    EXPECT_EQ(CreateBeetleHint(setup)->Data().hintType, SkuId::Beetle);
    // An empty setup has no game manager, and the factory refuses it at once.
    EXPECT_THROW(CreatePreGameHints({}), ArgumentNullException);
}

} // namespace
} // namespace Corvella::Lexiweave::Testing
