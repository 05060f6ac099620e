// The beetle booster's flights on the small board of the level-screen tests:
//   c a t
//   . . o
//   . . p
// with the plain panel template: the panel slides in for 0.66 s, beetles leave 0.5 s apart and land after
// their 0.5 s flight, revealing the first cell of their word; the caller's `finished` runs once, after the last
// landing, and also when there is no panel to fly from.

#include "PreGameHintTestSupport.h"

#include "wordgame/hints/pregame/BeetleHint.h"
#include "wordgame/hints/pregame/InGameBoosterBeeFlyView.h"
#include "wordgame/hints/pregame/PreGameHints.h"

#include "framework/core/Exceptions.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/MoveByArcEffect.h"

namespace Corvella::Lexiweave::Testing {
namespace {

// Plays beetle runs on a running level board and checks when cells open, where the beetles fly and
// how often an end is reported. MakeBeetle builds the hint and hangs its panel under `parent`,
// Word turns board coordinates into a target, and Finished supplies the callback that counts into
// `finished`, while the inherited Watch collects the hint's own ends in `ends`. StartLevel has to
// come before Word, which takes its cell views from the current board. Time moves through Step and
// StepFor, so most checks sit just before or just after a computed moment.
class BeetleTest : public PreGameHintTest {
protected:
    // The setup carries the game manager alone, so durations come from the default tuning.
    std::shared_ptr<BeetleHint> MakeBeetle() {
        PreGameHintsSetup setup;
        setup.GameManager = manager;
        auto beetle = CreateBeetleHint(setup);
        parent = Rect("BeetleParent", nullptr, {0, 0}, {1000, 2000});
        // Starts inactive so that a test can see PlayBeetleAnimation switch it on.
        parent->GetGameObject()->SetActive(false);
        // The hint asks for its parent through a function, which lets a test replace it with one
        // that returns null after the hint is made.
        beetle->BeetleParent = [this]() -> Engine::Transform* { return parent; };
        Watch(*beetle);
        return beetle;
    }

    // The order of the cells matters: a landing reveals the first one, and the direction from
    // first to last decides the exit side. {{2, 0}, {2, 1}, {2, 2}} opens the "t" and points down.
    Tillora::BeetleTargetWordData Word(std::vector<std::pair<int, int>> cells) {
        Tillora::BeetleTargetWordData word;
        for (auto [x, y] : cells) {
            word.Cells.push_back(CellView(x, y));
        }
        return word;
    }

    // Counts into the fixture and never resets, so a test that loops over several runs sets
    // `finished` to 0 itself.
    std::function<void()> Finished() {
        return [this] { ++finished; };
    }

    static float PanelX(const InGameBoosterBeeFlyView& view) { return view._viewMover->AnchoredPosition().x; }

    Engine::UI::RectTransform* parent = nullptr;
    int finished = 0;
};

// Three words are passed with a count of 5: the number on the panel starts from the count and
// drops by one per departure, ending at 2 and not at 0.
TEST_F(BeetleTest, ThreeBeetlesLandHalfASecondApartAndFinishOnceAfterTheThird) {
    StartLevel();
    auto beetle = MakeBeetle();
    std::vector<SkuId> used;
    auto usedSubscription = beetle->HintUsed().Subscribe([&](SkuId sku) { used.push_back(sku); });

    beetle->PlayBeetleAnimation(
        {Word({{0, 0}, {1, 0}, {2, 0}}), Word({{2, 0}, {2, 1}, {2, 2}}), Word({{2, 2}, {2, 1}})}, 5, Finished(), false);
    InGameBoosterBeeFlyView* view = beetle->FlyView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetGameObject()->Parent(), parent->GetGameObject());
    EXPECT_TRUE(parent->GetGameObject()->ActiveSelf());
    EXPECT_EQ(used, std::vector<SkuId>{SkuId::Beetle});
    EXPECT_EQ(beetle->FlyingBeetlesCount(), 3);
    EXPECT_FLOAT_EQ(PanelX(*view), InGameBoosterBeeFlyView::OutX);
    EXPECT_EQ(view->_counter->Text(), "5");

    StepFor(0.7f, 0.02f);
    EXPECT_FLOAT_EQ(PanelX(*view), InGameBoosterBeeFlyView::InX);
    EXPECT_EQ(view->_counter->Text(), "4") << "the first beetle leaves as the panel arrives";
    StepFor(0.42f, 0.02f);
    // At 1.12 s the first beetle, gone since 0.66 s, is 0.04 s short of its landing at 1.16 s. At
    // 1.22 s its cell is open and the second beetle has left.
    EXPECT_NE(CellView(0, 0)->CurrentState(), WordBoardCellState::Found);
    StepFor(0.1f, 0.02f);
    EXPECT_EQ(CellView(0, 0)->CurrentState(), WordBoardCellState::Found);
    EXPECT_EQ(beetle->FlyingBeetlesCount(), 2);
    EXPECT_EQ(view->_counter->Text(), "3");

    // Reaches 1.72 s, past the second landing and the third departure at 1.66 s. One beetle is
    // still in the air, so neither the callback nor the hint's end may have come yet.
    StepFor(0.5f, 0.02f);
    EXPECT_EQ(CellView(2, 0)->CurrentState(), WordBoardCellState::Found);
    EXPECT_EQ(view->_counter->Text(), "2");
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(ends.empty());

    StepFor(0.5f, 0.02f);
    EXPECT_EQ(CellView(2, 2)->CurrentState(), WordBoardCellState::Found);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ends, std::vector<SkuId>{SkuId::Beetle});
    EXPECT_EQ(view->BeetlesLeftToFly(), 0);

    // The panel leaves 0.5 s after the third departure (at 1.66 s), in 0.66 s.
    EXPECT_LT(PanelX(*view), 50.0f);
    // The panel sets off at 1.66 + 0.5 = 2.16 s and arrives at 2.82 s: at 2.78 s it is still short
    // of OutX, at 2.90 s it rests there.
    StepFor(0.56f, 0.02f);
    EXPECT_LT(PanelX(*view), InGameBoosterBeeFlyView::OutX);
    StepFor(0.12f, 0.02f);
    EXPECT_FLOAT_EQ(PanelX(*view), InGameBoosterBeeFlyView::OutX);
    // The beetles come back to the pool once their flights out end.
    StepFor(5.0f, 0.05f);
    EXPECT_FALSE(view->_bettleIdle->ActiveSelf());
    EXPECT_EQ(view->IdleBeetles(), 3u);
    // Checked again after the flights out, because a beetle's return to the pool must not report a
    // second end.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ends.size(), 1u);
}

// One pooled beetle serves all three runs. Were its duration divided in place, it would be a half
// of the tuned value in the first run and a quarter in the second; each run has to start again
// from the tuned value.
TEST_F(BeetleTest, AReusedBeetleFliesAtTheSpeedOfEachRun) {
    StartLevel();
    auto beetle = MakeBeetle();
    beetle->SetSpeed(2.0f);
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        finished = 0;
        beetle->PlayBeetleAnimation({Word({{0, 0}, {1, 0}})}, 1, Finished(), false);
        InGameBoosterBeeFlyView* view = beetle->FlyView();
        ASSERT_EQ(view->Beetles().size(), 1u);
        BeetleFlyItem* item = view->Beetles().front().Get();
        // Panel 0.33 s, flight 0.25 s.
        StepFor(0.56f, 0.02f);
        EXPECT_FLOAT_EQ(item->FXIn->Duration(), PreGameHintsTuning{}.beetleFlightSeconds / 2);
        EXPECT_FLOAT_EQ(item->FXOut->Duration(), PreGameHintsTuning{}.beetleFlightSeconds / 2);
        EXPECT_FLOAT_EQ(item->SpeedModifier(), 2.0f);
        EXPECT_EQ(finished, 0);
        // The landing is due at 0.33 + 0.25 = 0.58 s, between the checks at 0.56 s and 0.62 s.
        StepFor(0.06f, 0.02f);
        EXPECT_EQ(finished, 1);
        StepFor(3.0f, 0.05f);
        ASSERT_EQ(view->IdleBeetles(), 1u);
    }
}

TEST_F(BeetleTest, WithoutAPanelTheTargetsAreRevealedAndTheCallerFinishes) {
    struct Case {
        const char* name;
        bool parent;
        bool panelTemplate;
    };
    // Each case takes away one of the two pieces and leaves the other in place, so both ways of
    // having no panel are covered.
    for (const Case c : {Case{"no panel parent", false, true}, Case{"no panel template", true, false}}) {
        SCOPED_TRACE(c.name);
        StartLevel();
        auto beetle = MakeBeetle();
        if (!c.parent) {
            beetle->BeetleParent = [] { return static_cast<Engine::Transform*>(nullptr); };
        }
        if (!c.panelTemplate) {
            beetle->beetlePrefab.Reset(nullptr);
        }
        finished = 0;
        beetle->PlayBeetleAnimation({Word({{0, 0}, {1, 0}}), Word({{2, 1}, {2, 2}})}, 2, Finished(), false);
        // Read before any step: the callback and the hint's end both come from inside the
        // PlayBeetleAnimation call.
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(ends, std::vector<SkuId>{SkuId::Beetle});
        EXPECT_EQ(beetle->FlyView(), nullptr);
        Step(0.02f);
        EXPECT_EQ(CellView(0, 0)->CurrentState(), WordBoardCellState::Found);
        EXPECT_EQ(CellView(2, 1)->CurrentState(), WordBoardCellState::Found);
        EXPECT_NE(CellView(1, 0)->CurrentState(), WordBoardCellState::Found) << "only the first cell of a word";
    }
}

TEST_F(BeetleTest, ABeetleLeavesTowardsTheSideItsWordPoints) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> cells;
        const char* exit;
        bool mirrored;
    };
    const Case cases[] = {
        {"left to right", {{0, 0}, {1, 0}, {2, 0}}, "ExitRight", true},
        {"right to left", {{2, 0}, {1, 0}, {0, 0}}, "ExitLeft", false},
        {"top to bottom", {{2, 0}, {2, 1}, {2, 2}}, "ExitDown", true},
        {"bottom to top", {{2, 2}, {2, 1}, {2, 0}}, "ExitTop", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel();
        auto beetle = MakeBeetle();
        beetle->PlayBeetleAnimation({Word(c.cells)}, 1, Finished(), false);
        InGameBoosterBeeFlyView* view = beetle->FlyView();
        // 1.2 s is just past the landing at 1.16 s, when the flight out already has its anchors.
        StepFor(1.2f, 0.02f);
        ASSERT_EQ(view->Beetles().size(), 1u);
        BeetleFlyItem* item = view->Beetles().front().Get();
        ASSERT_NE(item->FXOut->EndAnchor(), nullptr);
        EXPECT_EQ(item->FXOut->EndAnchor()->GetGameObject()->Name(), c.exit);
        // The way out begins at the last cell of the word, although the beetle landed on the
        // first.
        EXPECT_EQ(item->FXOut->StartAnchor(), CellView(c.cells.back().first, c.cells.back().second)->GetTransform());
        EXPECT_EQ(item->_root->LocalScale().x < 0, c.mirrored);
        StepFor(4.0f, 0.05f);
        EXPECT_EQ(item->_root->LocalScale().x, 1.0f) << "the mirror is undone when the beetle is back";
    }
}

// Hiding the panel does not change the schedule: the landing is still within 0.66 + 0.5 = 1.16 s,
// before the last check at 1.2 s.
TEST_F(BeetleTest, ABonusWordRunHidesThePanelAndStartsFromTheBonusAnchor) {
    StartLevel();
    auto beetle = MakeBeetle();
    beetle->PlayBeetleAnimation({Word({{0, 0}, {1, 0}})}, 1, Finished(), true);
    InGameBoosterBeeFlyView* view = beetle->FlyView();
    EXPECT_FALSE(view->_viewMover->GetGameObject()->ActiveSelf());
    ASSERT_EQ(view->Beetles().size(), 1u);
    BeetleFlyItem* item = view->Beetles().front().Get();
    EXPECT_EQ(item->GetGameObject()->Parent()->Name(), "BonusPool");
    StepFor(0.7f, 0.02f);
    EXPECT_EQ(item->FXIn->StartAnchor()->GetGameObject()->Name(), "BonusStart");
    StepFor(0.5f, 0.02f);
    EXPECT_EQ(finished, 1);
}

// Drives a BeetleFlyItem by itself, with no level and no hint, so the walk is timed from the
// MoveBeetleAndRevealCoins call.
TEST_F(BeetleTest, ABeetleWalksItsWordPoppingTheCoinsInTurnAndLeavesAtItsEnd) {
    Engine::UI::RectTransform* start = Rect("Start", nullptr, {-150, 0}, {10, 10});
    Engine::UI::RectTransform* end = Rect("End", nullptr, {150, 0}, {10, 10});
    Engine::UI::RectTransform* first = Rect("Coin0", nullptr, {-150, 0}, {10, 10});
    Engine::UI::RectTransform* third = Rect("Coin2", nullptr, {150, 0}, {10, 10});
    // Coins begin at scale zero because a pop is read from the scale growing to 1.
    first->SetLocalScale({0, 0, 0});
    third->SetLocalScale({0, 0, 0});
    Engine::UI::RectTransform* body = Rect("Beetle", nullptr, {-150, 0}, {10, 10});
    auto* item = body->GetGameObject()->AddComponent<BeetleFlyItem>();
    item->_moveDuration = 0.004f;
    int ended = 0;
    auto endFly = item->EndFly().Subscribe([&] { ++ended; });

    // 300 pixels: a 1.2 s walk after 0.1 s; three entries, so a coin every 1.2 / 3 + 0.1 = 0.5 s, the empty
    // middle one skipped; each coin pops in 0.2 s after its turn.
    item->MoveBeetleAndRevealCoins(*start, *end, {first, nullptr, third});
    // The first coin's turn comes at 0.5 s and it is full size by 0.7 s; the third's comes at 1.5
    // s, so it is still zero at 0.9 s and at 1.2 s.
    StepFor(0.9f, 0.02f);
    EXPECT_NEAR(first->LocalScale().x, 1.0f, 0.01f);
    EXPECT_EQ(third->LocalScale().x, 0.0f);
    StepFor(0.3f, 0.02f);
    EXPECT_EQ(third->LocalScale().x, 0.0f);
    EXPECT_EQ(ended, 0);
    StepFor(0.15f, 0.02f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(body->GetGameObject()->ActiveSelf());
    // The walk ends at 0.1 + 1.2 = 1.3 s and switches the beetle off, yet the third coin pops at
    // 1.5 s. Its animation therefore must not depend on the beetle's object staying active.
    StepFor(0.5f, 0.02f);
    EXPECT_NEAR(third->LocalScale().x, 1.0f, 0.01f);
}

// A run needs target words, which PlayBeetleAnimation receives and Use has no way to pass, so Use
// throws.
TEST_F(BeetleTest, TheBeetleIsNeverFiredFromAButton) {
    StartLevel();
    auto beetle = MakeBeetle();
    EXPECT_THROW(beetle->Use(nullptr), NotImplementedException);
}

} // namespace
} // namespace Corvella::Lexiweave::Testing
