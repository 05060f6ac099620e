// The five in-level boosters on the small board of the level-screen tests:
//   c a t
//   . . o
//   . . p
// what each needs to be used and what it charges, the cells it reveals and when, the level it completes
// (once, after its delay), and the errors of a move the model refuses.

#include "HintTestSupport.h"

#include "wordgame/hints/BombHint.h"
#include "wordgame/hints/FireworksHint.h"
#include "wordgame/hints/HammerHint.h"
#include "wordgame/hints/MagicWandHint.h"
#include "wordgame/hints/WoodpeckerHint.h"

#include "framework/core/Exceptions.h"
#include "wordgame/screen/LetterUI.h"

namespace Corvella::Lexiweave::Testing {
namespace {

// Make readies a booster and listens for its end; the test then taps or steps and compares times.
// Ends come from the booster's own event, completions from two sources: the placements in raised,
// which show how often, and completedAt, which shows when the game first said so.
class BoosterTest : public HintTest {
protected:
    // Init comes before the subscription and before any use. Each call starts a fresh ended list
    // but leaves endTimes as it is, so endTimes adds up over all boosters made in a test.
    template <typename THint, typename... Args> std::shared_ptr<THint> Make(Args&&... args) {
        auto hint = std::make_shared<THint>(manager, std::forward<Args>(args)...);
        hint->Init();
        ended = std::make_shared<std::vector<std::string>>();
        hintEnd = hint->HintEnded().Subscribe([this](SkuId sku) {
            ended->push_back(ToString(sku) + " at " + std::to_string(Now()));
            endTimes.push_back(Now());
        });
        return hint;
    }

    // Taps the wheel letter of that text.
    void TapLetter(const std::string& text) {
        for (const auto& letter : wheel->LetterUIs()) {
            // Get may give null, so it is checked before the text is read. The first match is
            // tapped and the loop left, so of two equal letters one is tapped.
            if (Presentation::LetterUI* ui = letter.Get(); ui && ui->Text() == text) {
                ui->LetterClicked().Raise(ui);
                return;
            }
        }
        ADD_FAILURE() << "no letter " << text;
    }

    // The times the level was completed (won).
    std::vector<double> Completions() const {
        // Counts raised placements rather than asking the game, whose yes-or-no answer could not
        // show a level completed twice.
        std::vector<double> times;
        for (const auto& placement : raised) {
            if (placement.name == "LevelCompleted") {
                times.push_back(placement.time);
            }
        }
        return times;
    }

    // Steps frames of 25 ms, noting when the level screen completed the level.
    void StepWatching(float seconds) {
        // The margin absorbs the rounding that builds up in t: 4.0 seconds must give 160 frames,
        // and a sum ending just under 4.0 would otherwise add one more.
        for (float t = 0; t < seconds - 1e-4f; t += 0.025f) {
            Step(0.025f);
            // Only the first sighting is kept. It is made after a frame, so it can be up to 0.025
            // s late, which the 0.03 tolerance of the tests covers.
            if (completedAt < 0 && game->IsLevelCompleted()) {
                completedAt = Now();
            }
        }
    }

    // Runs out of turns (one move, one wrong word), so that the model refuses every booster move.
    void RunOutOfTurns() {
        // "cot" is no word of the board, so it costs the single move and the model ends the level.
        // A failing ASSERT below leaves only this helper; the calling test goes on.
        StartLevel({.moves = 1});
        game->PlayWord("cot");
        ASSERT_TRUE(game->GetWordPuzzleGame()->IsCompleted());
    }

    // Negative means not seen yet. If the level is not completed, the later comparisons with an
    // expected delay fail on it.
    double completedAt = -1;
    std::shared_ptr<std::vector<std::string>> ended;
    std::vector<double> endTimes;
    EventSubscription hintEnd;
};

// --- hammer ---

TEST_F(BoosterTest, HammerWaitsOverARevealedCellAndRevealsTheHiddenOneItIsGiven) {
    StartLevel();
    // Opens the top row, t at (2, 0) included, and leaves o at (2, 1) and p at (2, 2) hidden.
    game->PlayWord("cat");
    Give(SkuId::Hammer, 1);
    auto hammer = Make<HammerHint>();

    hammer->Use(nullptr);
    ASSERT_TRUE(controller->PlayerSelectingHammerHint());
    Tap(0, 0);
    EXPECT_TRUE(controller->PlayerSelectingHammerHint());
    EXPECT_EQ(Balance(SkuId::Hammer), 1);
    EXPECT_TRUE(Contains(Logged(Logging::LogLevel::Trace), "Cell (x = 0, y = 0) is already revealed."));

    const double blow = Now();
    // Tap takes the row first, while Revealed and CellView take x first: this hits the cell at x =
    // 2, y = 1, the o.
    Tap(1, 2);
    EXPECT_TRUE(Revealed(2, 1));
    EXPECT_EQ(CellView(2, 1)->CurrentState(), WordBoardCellState::HintLetterTarget);
    EXPECT_FALSE(controller->PlayerSelectingHammerHint());
    EXPECT_EQ(Balance(SkuId::Hammer), 0);
    EXPECT_EQ(EventTexts("hint_used"), std::vector<std::string>{"hint_used(sku_id=Hammer, game_mode=)"});
    EXPECT_TRUE(std::any_of(sounds->played.begin(), sounds->played.end(),
                            [](const auto& sound) { return sound.id == Audio::AudioIndex::booster_hammer; }));

    StepFor(1.6f, 0.025f);
    ASSERT_EQ(endTimes.size(), 1u);
    EXPECT_NEAR(endTimes[0] - blow, 1.5, 0.05);
    EXPECT_TRUE(Contains(*journal, "characters: valid"));
    EXPECT_TRUE(Completions().empty());
}

TEST_F(BoosterTest, HammerOnTheLastCellCompletesTheLevelOnceAfterItsDelay) {
    StartLevel();
    game->PlayWord("cat");
    Give(SkuId::Hammer, 2);
    auto hammer = Make<HammerHint>();
    hammer->Use(nullptr);
    Tap(1, 2);
    // Allows the next use at once instead of waiting for the first to end. Both blows are then
    // under way together, and the level must still be completed just once, timed from the second.
    hammer->SetIsAbleToUse(true);
    hammer->Use(nullptr);
    const double blow = Now();
    Tap(2, 2);
    StepWatching(4.0f);
    EXPECT_EQ(Completions().size(), 1u);
    EXPECT_NEAR(completedAt - blow, 1.125, 0.03);
}

// --- magic wand ---

TEST_F(BoosterTest, WandWaitsOverALetterWithNothingLeftAndRevealsTheLetterItIsGiven) {
    StartLevel();
    game->PlayWord("cat");
    Give(SkuId::MagicWand, 1);
    auto wand = Make<MagicWandHint>();

    wand->Use(nullptr);
    ASSERT_TRUE(controller->PlayerSelectingMagicWandHint());
    // The only c is already open, so the wand stays armed and keeps its stock.
    TapLetter("c");
    EXPECT_TRUE(wand->WaitsForLetter());
    EXPECT_TRUE(controller->PlayerSelectingMagicWandHint());
    EXPECT_EQ(Balance(SkuId::MagicWand), 1);
    EXPECT_TRUE(Contains(Logged(Logging::LogLevel::Information), "Nothing was revealed. Waiting for next letter."));

    TapLetter("o");
    EXPECT_TRUE(Revealed(2, 1));
    EXPECT_FALSE(Revealed(2, 2));
    EXPECT_EQ(Balance(SkuId::MagicWand), 0);
    EXPECT_FALSE(controller->PlayerSelectingMagicWandHint());
    EXPECT_EQ(wheel->CurrentState(), Presentation::LetterWheel::State::Idle);
    EXPECT_EQ(CellView(2, 1)->CurrentState(), WordBoardCellState::HintLetterTarget);
    // No view listens to AnimStartEvent here, so the letter lands by the next frame instead of
    // waiting for a callback.
    Step(0.02f);
    EXPECT_EQ(CellView(2, 1)->CurrentState(), WordBoardCellState::Found);
    StepFor(1.1f);
    EXPECT_EQ(endTimes.size(), 1u);
    EXPECT_FALSE(wand->WaitsForLetter());
}

TEST_F(BoosterTest, WandRevealsThroughItsViewsCallbackAndCompletesTheLevelOnce) {
    StartLevel();
    game->PlayWord("cat");
    Give(SkuId::MagicWand, 2);
    auto wand = Make<MagicWandHint>();
    std::function<void()> land;
    std::vector<WordBoardCell*> flown;
    // The test stands in for the view: it keeps the callback and decides when the letter lands.
    auto view = wand->AnimStartEvent().Subscribe([&](std::function<void()> done, std::vector<WordBoardCell*> cells) {
        land = std::move(done);
        flown = std::move(cells);
    });
    wand->Use(nullptr);
    TapLetter("o");
    wand->SetIsAbleToUse(true);
    // Drops the first landing uncalled. The ASSERT below then proves that the second use raised
    // the event again, and the level completes though the o has not landed.
    land = nullptr;
    wand->Use(nullptr);
    TapLetter("p");
    ASSERT_TRUE(land);
    EXPECT_EQ(flown, std::vector<WordBoardCell*>{CellView(2, 2)});
    // Half a second passes without the callback and the cell stays a target: the landing, not
    // time, moves it on, and the 1.5 s below count from there.
    StepFor(0.5f);
    EXPECT_EQ(CellView(2, 2)->CurrentState(), WordBoardCellState::HintLetterTarget);
    const double landed = Now();
    land();
    StepWatching(3.0f);
    EXPECT_EQ(Completions().size(), 1u);
    EXPECT_NEAR(completedAt - landed, 1.5, 0.03);
}

// --- fireworks ---

TEST_F(BoosterTest, FireworksRevealFourCellsAndWithFewerLeftRevealThemAndCompleteOnce) {
    StartLevel();
    Give(SkuId::Fireworks, 2);
    auto fireworks = Make<FireworksHint>();
    fireworks->Use(nullptr);
    // Five cells less the four of one use leave one, which is fewer than the next use could open.
    EXPECT_EQ(game->GetWordPuzzleGame()->Grid().GetUnrevealedCells().size(), 1u);
    EXPECT_EQ(Balance(SkuId::Fireworks), 1);
    Step(0.02f);
    EXPECT_EQ(endTimes.size(), 1u);

    fireworks->SetIsAbleToUse(true);
    fireworks->Use(nullptr);
    const double fired = Now();
    EXPECT_TRUE(game->GetWordPuzzleGame()->Grid().GetUnrevealedCells().empty());
    StepWatching(3.0f);
    EXPECT_EQ(Completions().size(), 1u);
    // The reveal waits one frame for the missing rocket view.
    EXPECT_NEAR(completedAt - fired, 1.125 + 0.025, 0.03);
}

// --- woodpecker ---

TEST_F(BoosterTest, WoodpeckerIgnoresAPressWhileItsPeckerWorksAndRevealsAfterOnePecking) {
    StartLevel();
    game->PlayWord("cat");
    Give(SkuId::InGamePecker, 2);
    auto pecker = Make<WoodpeckerHint>();
    // Set before Use, so that the first target mark falls within the 0.25 s stepped below.
    pecker->startDelay = 0.2f;

    pecker->Use(nullptr);
    EXPECT_EQ(Balance(SkuId::InGamePecker), 1);
    EXPECT_TRUE(pecker->IsAnimating());
    // Lifts the general guard so that the second press gets as far as the pecker's own check,
    // whose warning is expected below.
    pecker->SetIsAbleToUse(true);
    pecker->Use(nullptr);
    EXPECT_EQ(Balance(SkuId::InGamePecker), 1);
    EXPECT_TRUE(Contains(Logged(Logging::LogLevel::Warning), "Current pecker object is alive. Exiting."));

    const float peck = pecker->PeckDuration();
    StepFor(0.25f, 0.025f);
    const bool oPecked = CellView(2, 1)->CurrentState() == WordBoardCellState::HintLetterTarget;
    const bool pPecked = CellView(2, 2)->CurrentState() == WordBoardCellState::HintLetterTarget;
    // The pecker may pick either of the two hidden cells, so the test accepts o or p but not both
    // or neither, and follows the one picked.
    EXPECT_NE(oPecked, pPecked);
    StepFor(peck, 0.025f);
    // Both candidates lie in column 2; only the row depends on the pick: 1 for o, 2 for p.
    EXPECT_EQ(CellView(oPecked ? 2 : 2, oPecked ? 1 : 2)->CurrentState(), WordBoardCellState::Found);
    StepFor(peck, 0.025f);
    EXPECT_EQ(endTimes.size(), 1u);
    EXPECT_FALSE(pecker->IsAnimating());
}

TEST_F(BoosterTest, WoodpeckerOnTheLastCellCompletesOneSecondAfterItsPeckerLeaves) {
    StartLevel();
    game->PlayWord("cat");
    Give(SkuId::Hammer, 1);
    Give(SkuId::InGamePecker, 1);
    auto hammer = Make<HammerHint>();
    hammer->Use(nullptr);
    Tap(1, 2);
    auto pecker = Make<WoodpeckerHint>();
    const double used = Now();
    pecker->Use(nullptr);
    // Completion is due at two peck durations plus one second, so this runs one second beyond it.
    StepWatching(2 * pecker->PeckDuration() + 2.0f);
    EXPECT_EQ(Completions().size(), 1u);
    EXPECT_NEAR(completedAt - used, 2 * pecker->PeckDuration() + 1.0, 0.03);
}

TEST_F(BoosterTest, AWoodpeckerWithoutStockDoesNothing) {
    StartLevel();
    auto pecker = Make<WoodpeckerHint>();
    pecker->Use(nullptr);
    EXPECT_FALSE(pecker->IsAnimating());
    EXPECT_EQ(game->GetWordPuzzleGame()->Grid().GetUnrevealedCells().size(), 5u);
    EXPECT_TRUE(Contains(Logged(Logging::LogLevel::Warning), "Booster is unavailable. Exiting."));
}

// --- bomb ---

TEST_F(BoosterTest, BombRevealsAWholeHiddenWordSeventyMillisecondsApart) {
    StartLevel();
    Give(SkuId::Bomb, 1);
    auto bomb = Make<BombHint>();
    bomb->Use(nullptr);
    EXPECT_EQ(Balance(SkuId::Bomb), 0);
    std::vector<WordBoardCell*> cells;
    // Each cell of the board once; (2, 0) belongs to both words. Nothing was open before, so the
    // open cells are just the bombed word, whichever of the two it was.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}) {
        if (Revealed(x, y)) {
            cells.push_back(CellView(x, y));
        }
    }
    ASSERT_EQ(cells.size(), 3u);
    // Each cell turns found at the end of its own dynamite effect, which starts 0.07 s after the one before.
    std::vector<double> found(cells.size(), -1);
    const double start = Now();
    for (int frame = 0; frame < 500; ++frame) {
        // Frames of 5 ms keep the reading error of a gap well below its 12 ms tolerance; 500 of
        // them cover 2.5 s.
        Step(0.005f);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (found[i] < 0 && cells[i]->CurrentState() == WordBoardCellState::Found) {
                found[i] = Now() - start;
            }
        }
    }
    // The list follows the board, not the order of the blasts. Sorting also brings a cell that
    // stayed at -1 to the front, so the next line proves that all three were found.
    std::sort(found.begin(), found.end());
    ASSERT_GE(found.front(), 0);
    EXPECT_NEAR(found[1] - found[0], 0.07, 0.012);
    EXPECT_NEAR(found[2] - found[1], 0.07, 0.012);
}

TEST_F(BoosterTest, BombOnTheLastWordEndsAfterTwoSecondsAndCompletesOnceAfterThree) {
    StartLevel();
    game->PlayWord("cat");
    Give(SkuId::Bomb, 1);
    auto bomb = Make<BombHint>();
    const double used = Now();
    bomb->Use(nullptr);
    StepWatching(4.0f);
    ASSERT_EQ(endTimes.size(), 1u);
    EXPECT_NEAR(endTimes[0] - used, 2.0, 0.03);
    EXPECT_EQ(Completions().size(), 1u);
    EXPECT_NEAR(completedAt - used, 3.0, 0.03);
}

// What ends the level the bomb was fired in before its completion is due: a quit, or the next level started.
class BoosterLevelGone : public BoosterTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BoosterLevelGone, ADelayedCompletionNeverReachesAQuitOrANewLevel) {
    StartLevel();
    game->PlayWord("cat");
    Give(SkuId::Bomb, 1);
    auto bomb = Make<BombHint>();
    bomb->Use(nullptr);
    // Well before the 3 s at which the completion would be due; the 4 s stepped below run past
    // that moment.
    StepFor(0.5f);
    if (std::string(GetParam()) == "Quit") {
        game->QuitLevel(false);
    } else {
        StartLevel();
    }
    StepFor(4.0f);
    EXPECT_TRUE(Completions().empty());
    EXPECT_FALSE(game->IsLevelCompleted());
}

INSTANTIATE_TEST_SUITE_P(Cases, BoosterLevelGone, ::testing::Values("Quit", "NextLevel"),
                         [](const auto& info) { return std::string(info.param); });

// A level started while the fireworks fly or the wand is in the air: the landing belongs to the level the
// booster was fired in, so the new level's board shows nothing of it (its cells were the old game's); the
// booster still ends.
class BoosterLandingAfterANewLevel : public BoosterTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BoosterLandingAfterANewLevel, RevealsNothingOnTheNewBoard) {
    StartLevel();
    game->PlayWord("cat");
    std::function<void()> land;
    // The branches hold the booster only in a local variable. This pointer and the subscription
    // after it outlast them, so both are still there when land is called.
    std::shared_ptr<AHint> hint;
    EventSubscription view;
    if (std::string(GetParam()) == "Fireworks") {
        Give(SkuId::Fireworks, 1);
        auto fireworks = Make<FireworksHint>();
        view = fireworks->AnimStartEvent().Subscribe([&](std::function<void()> done) { land = std::move(done); });
        fireworks->Use(nullptr);
        hint = fireworks;
    } else {
        Give(SkuId::MagicWand, 1);
        auto wand = Make<MagicWandHint>();
        view = wand->AnimStartEvent().Subscribe(
            [&](std::function<void()> done, std::vector<WordBoardCell*>) { land = std::move(done); });
        wand->Use(nullptr);
        TapLetter("p");
        hint = wand;
    }
    ASSERT_TRUE(land);
    StepFor(0.2f);
    StartLevel();
    const std::vector<std::pair<int, int>> cells{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
    std::vector<WordBoardCellState> before;
    for (const auto& [x, y] : cells) {
        ASSERT_NE(CellView(x, y), nullptr);
        // Taken after the new level has started, so the comparison covers only what the late
        // landing changes.
        before.push_back(CellView(x, y)->CurrentState());
    }
    land();
    StepWatching(3.0f);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(CellView(cells[i].first, cells[i].second)->CurrentState(), before[i]) << i;
    }
    EXPECT_TRUE(Completions().empty());
    EXPECT_EQ(endTimes.size(), 1u) << "the booster ends all the same";
}

INSTANTIATE_TEST_SUITE_P(Boosters, BoosterLandingAfterANewLevel, ::testing::Values("Fireworks", "MagicWand"),
                         [](const auto& info) { return std::string(info.param); });

// --- what each booster needs ---

struct AvailabilityCase {
    const char* name;
    SkuId sku;
    std::int64_t owned;
    // Above 0, the price of an active booster put into inGameBoosters; 0 leaves that map without
    // one.
    std::int32_t instantPrice;
    bool free;
    // Cells revealed by one use.
    std::size_t revealed;
    std::int64_t coinsAfter;
};

class BoosterAvailability : public BoosterTest, public ::testing::WithParamInterface<AvailabilityCase> {
protected:
    // Returns the common base so that one test body serves the three boosters. An SKU without its
    // own case gets a bomb, so a new kind of booster in the table needs a case here.
    std::shared_ptr<AHint> MakeFor(SkuId sku) {
        switch (sku) {
        case SkuId::Fireworks:
            return Make<FireworksHint>();
        case SkuId::InGamePecker:
            return Make<WoodpeckerHint>();
        default:
            return Make<BombHint>();
        }
    }
};

TEST_P(BoosterAvailability, ABoosterActsWithStockAnInstantBuyOrAFreeUseAndChargesAccordingly) {
    const AvailabilityCase& c = GetParam();
    StartLevel();
    // Coins are there in every case, so an undue charge shows as well as a due one: 500 less 200
    // gives 300 for the instant fireworks.
    Give(SkuId::Coins, 500);
    if (c.owned > 0) {
        Give(c.sku, c.owned);
    }
    if (c.instantPrice > 0) {
        InGameBoosterType type{};
        ASSERT_TRUE(InGameBoosterTypes::TryFromSku(c.sku, type));
        inGameBoosters->active[c.sku] = InGameBooster(type, 1, 100, 0, c.instantPrice, false);
    }
    auto hint = MakeFor(c.sku);
    const HintOptions options{.IsFree = c.free};
    hint->Use(&options);
    // The subtraction is unsigned; it holds because at most five cells can be hidden. The model
    // has the reveal as soon as Use returns, so no frames are stepped.
    EXPECT_EQ(5 - game->GetWordPuzzleGame()->Grid().GetUnrevealedCells().size(), c.revealed);
    EXPECT_EQ(Balance(SkuId::Coins), c.coinsAfter);
    EXPECT_EQ(Balance(c.sku), 0);
}

// One use opens four cells with fireworks, one with the woodpecker and a three-letter word with
// the bomb. The hammer and the wand are not in the table: they reveal only on a later tap.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoosterAvailability,
    ::testing::Values(AvailabilityCase{"FireworksOwned", SkuId::Fireworks, 1, 0, false, 4, 500},
                      AvailabilityCase{"FireworksInstantBuy", SkuId::Fireworks, 0, 200, false, 4, 300},
                      AvailabilityCase{"FireworksFree", SkuId::Fireworks, 0, 0, true, 4, 500},
                      AvailabilityCase{"FireworksNone", SkuId::Fireworks, 0, 0, false, 0, 500},
                      AvailabilityCase{"WoodpeckerOwned", SkuId::InGamePecker, 1, 0, false, 1, 500},
                      AvailabilityCase{"WoodpeckerInstantBuy", SkuId::InGamePecker, 0, 120, false, 1, 380},
                      AvailabilityCase{"WoodpeckerFree", SkuId::InGamePecker, 0, 0, true, 1, 500},
                      AvailabilityCase{"BombOwned", SkuId::Bomb, 1, 0, false, 3, 500},
                      AvailabilityCase{"BombInstantBuy", SkuId::Bomb, 0, 250, false, 3, 250},
                      AvailabilityCase{"BombNone", SkuId::Bomb, 0, 0, false, 0, 500}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a move the model refuses ---

TEST_F(BoosterTest, EveryBoosterFailsWithItsTextWhenTheModelRefusesItsMove) {
    RunOutOfTurns();
    Give(SkuId::Hammer, 1);
    Give(SkuId::MagicWand, 1);
    Give(SkuId::Fireworks, 1);
    Give(SkuId::InGamePecker, 1);
    Give(SkuId::Bomb, 1);
    // Turns the error into its text. Another exception type is not caught here and fails the test;
    // the text "no error" makes a quiet success fail the comparison.
    const auto failure = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const InvalidOperationException& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };

    auto hammer = Make<HammerHint>();
    hammer->Use(nullptr);
    // Use only arms the hammer; the model is asked at the tap, so the error comes from there. The
    // selection must be over even so.
    EXPECT_EQ(failure([&] { Tap(1, 2); }), "Unexpected status after the PlayHammer was retrieved. InvalidState");
    EXPECT_FALSE(controller->PlayerSelectingHammerHint());

    auto wand = Make<MagicWandHint>();
    wand->Use(nullptr);
    EXPECT_EQ(failure([&] { wand->PlayMagicWand("o"); }),
              "Unexpected status after the PlayMagicWand was retrieved. InvalidState");
    EXPECT_FALSE(controller->PlayerSelectingMagicWandHint());

    auto fireworks = Make<FireworksHint>();
    // Fireworks need no target, so Use itself asks the model and throws. The woodpecker and the
    // bomb below do the same.
    EXPECT_EQ(failure([&] { fireworks->Use(nullptr); }),
              "Unexpected status after the PlayFireworks was retrieved. InvalidState");
    // Each booster but the magic wand ends before it fails.
    EXPECT_EQ(endTimes.size(), 2u);

    auto pecker = Make<WoodpeckerHint>();
    EXPECT_EQ(failure([&] { pecker->Use(nullptr); }),
              "Unexpected status after the PlayWoodpecker was retrieved. InvalidState");

    auto bomb = Make<BombHint>();
    EXPECT_EQ(failure([&] { bomb->Use(nullptr); }), "Unexpected status after the PlayBomb was retrieved. InvalidState");
    EXPECT_EQ(endTimes.size(), 4u);

    // One of each was given, and a refused move costs nothing, so all five are left.
    EXPECT_EQ(Balance(SkuId::Hammer) + Balance(SkuId::MagicWand) + Balance(SkuId::Fireworks) +
                  Balance(SkuId::InGamePecker) + Balance(SkuId::Bomb),
              5);
}

} // namespace
} // namespace Corvella::Lexiweave::Testing
