/*
 * Steps a 600 by 500 word board through time and checks what its cells show and raise: hinted and
 * found letters, shaken and pulsing words, the hammer and bomb timelines, tile colours, long
 * presses and reward items. Apart from the reward item test, each test calls Build, starts an
 * effect through the board or straight on a cell, and then runs frames to moments just before and
 * just after the expected change. Tests that need a tile feature put it into `services` before
 * Build. The slot for the pressed cell is shared by all cells, so presses on different cells
 * affect each other.
 */
#include "BoardTestSupport.h"

#include "ui/popups/shared/TilesStylePopupInData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Corvella::Tillora {
namespace {

using Testing::BoardTest;
using WordPuzzle::Testing::H;
using WordPuzzle::Testing::MakeLevel;
using WordPuzzle::Testing::SquareLevel;
using WordPuzzle::Testing::StartedGame;
using State = WordBoardCell::State;

class BoardCellTest : public BoardTest {
protected:
    // A board showing "cat" over "pup" (SquareLevel), set up.
    void Build() {
        MakeBoard(600, 500);
        game = StartedGame(SquareLevel());
        SetUp(game);
    }
    // Searches the started game by the word's text. The reference points into `game`, so it must
    // not be kept across another Build. An unknown text throws, which fails the test at once.
    const WordPuzzle::WordPuzzleGameWord& Word(const std::string& text) const {
        for (const auto& entry : game->Words().Words()) {
            if (entry.second->WordStr() == text) {
                return *entry.second;
            }
        }
        throw std::runtime_error("no word " + text);
    }
    // Runs frames of `step` until `seconds` have passed since `start`.
    void RunUntil(double start, double seconds, float step = 0.01f) {
        // Successive calls measure from the same `start`, so checkpoints such as 0.45 and 0.65 are
        // absolute times and overshoot does not add up. The tolerance stops a clock that reads
        // 0.4499999 instead of 0.45 from costing one more frame.
        while (Now() - start < seconds - 1e-6) {
            Frame(step);
        }
    }
    // Counts the letter-appear sounds recorded since `sounds->played` was last cleared, and checks
    // the limit of each one on the way.
    std::int32_t Appears() const {
        std::int32_t n = 0;
        for (const auto& s : sounds->played) {
            if (s.id == Audio::AudioIndex::game_letter_appear) {
                EXPECT_EQ(s.maxSounds, 1) << "the letter-appear sound plays one at a time";
                ++n;
            }
        }
        return n;
    }

    // Kept for the whole test, because Word returns references into it and the tests hand its grid
    // cells to the board.
    std::shared_ptr<WordPuzzle::WordPuzzleGame> game;
};

TEST_F(BoardCellTest, ABlankCellFoundWithAnimationStaysInvisibleHalfASecondThenFadesIn) {
    Build();
    // Drops whatever the set-up may have played, so that Appears counts only the sounds of the
    // hints below.
    sounds->played.clear();
    WordBoardCell* cell = CellAt(0, 0);
    const double start = Now();
    board->ShowLetterForHint(*game->Grid().GetCellAt(0, 0), false, 0, false, true, true);
    EXPECT_EQ(cell->CurrentState(), State::Found);
    EXPECT_EQ(Appears(), 1);
    // The checkpoints bracket the timeline: nothing at 0.45 s, partly faded in at 0.65 s, complete
    // by 0.9 s. The fade may therefore be retimed a little without breaking the test, but the half
    // second of waiting may not shrink below 0.45 s.
    RunUntil(start, 0.45);
    EXPECT_FLOAT_EQ(cell->letterText->GetColor().a, 0);
    EXPECT_FLOAT_EQ(cell->letterBackground->GetColor().a, 0);
    RunUntil(start, 0.65);
    const float midway = cell->letterText->GetColor().a;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1);
    RunUntil(start, 0.9);
    EXPECT_FLOAT_EQ(cell->letterText->GetColor().a, 1);
    EXPECT_FLOAT_EQ(cell->letterBackground->GetColor().a, 1);

    const Engine::Color shown = cell->letterText->GetColor();
    // Differs from the first call only in its fifth argument. The cell is already Found, so the
    // call must neither play a second sound nor touch the alpha.
    board->ShowLetterForHint(*game->Grid().GetCellAt(0, 0), false, 0, false, false, true);
    EXPECT_EQ(cell->CurrentState(), State::Found) << "a found cell is not hinted again";
    EXPECT_EQ(Appears(), 1);
    EXPECT_FLOAT_EQ(cell->letterText->GetColor().a, shown.a);
}

TEST_F(BoardCellTest, AHintedCellThatIsFoundFadesItsColourFromNormalToFoundAfterHalfASecond) {
    Build();
    WordBoardCell* cell = CellAt(1, 0);
    // White and blue share a blue channel of 1, so only red and green move in the fade. Red is the
    // one followed below: 1 while waiting, between 0 and 1 at 0.75 s, and 0 by 1.05 s.
    cell->normalTextColor = {1, 1, 1, 1};
    cell->foundTextColor = {0, 0, 1, 1};
    board->ShowLetterForHint(*game->Grid().GetCellAt(1, 0), false, 0, false, false, false);
    EXPECT_EQ(cell->CurrentState(), State::Hint);
    EXPECT_TRUE(cell->letterText->GetGameObject()->ActiveSelf());
    const double start = Now();
    board->ShowLetterForHint(*game->Grid().GetCellAt(1, 0), false, 0, false, true, true);
    EXPECT_FLOAT_EQ(cell->letterText->GetColor().b, 1);
    EXPECT_FLOAT_EQ(cell->letterText->GetColor().r, 1) << "starts from the normal colour";
    RunUntil(start, 0.45);
    EXPECT_FLOAT_EQ(cell->letterText->GetColor().r, 1);
    RunUntil(start, 0.75);
    EXPECT_GT(cell->letterText->GetColor().r, 0);
    EXPECT_LT(cell->letterText->GetColor().r, 1);
    RunUntil(start, 1.05);
    EXPECT_FLOAT_EQ(cell->letterText->GetColor().r, 0);
}

// What a cell must look like right after SetState, with no frame run in between.
struct LookCase {
    State state;
    bool backgroundEnabled;
    float letterAlpha;
    bool tileShown;
};

TEST_F(BoardCellTest, EachStateHasItsLook) {
    Build();
    const LookCase cases[] = {
        {State::Blank, true, 0, false},   {State::Hint, true, 1, true},  {State::Showed, true, 1, false},
        {State::Exposed, false, 1, true}, {State::Found, true, 1, true},
    };
    // One cell goes through all the rows, so each state must also undo the one before it: Showed
    // hides the tile that Hint put up, and Found switches the background on again after Exposed
    // switched it off.
    WordBoardCell* cell = CellAt(0, 2);
    for (const LookCase& c : cases) {
        cell->SetState(c.state, false);
        EXPECT_EQ(cell->CurrentState(), c.state);
        EXPECT_EQ(cell->letterBackground->Enabled(), c.backgroundEnabled) << static_cast<int>(c.state);
        EXPECT_FLOAT_EQ(cell->letterText->GetColor().a, c.letterAlpha) << static_cast<int>(c.state);
        EXPECT_EQ(cell->_tile->View()->GetGameObject()->ActiveSelf(), c.tileShown) << static_cast<int>(c.state);
    }
    // The last row left the cell in Found. With the letter gone, SetState(Hint) must return
    // without storing Hint, so Found is still read.
    cell->letterText.Reset(nullptr);
    cell->SetState(State::Hint, false);
    EXPECT_EQ(cell->CurrentState(), State::Found) << "without its letter the state is not stored";
}

TEST_F(BoardCellTest, AShakenHorizontalWordSwingsItsCellsUpAndDownAndEndsAtRest) {
    Build();
    board->ShakeWord(Word("cat"));
    std::vector<float> peaks;
    for (int f = 0; f < 40; ++f) {
        Frame(0.01f);
        const float y0 = RectOf(CellAt(0, 0))->AnchoredPosition().y;
        // The direction alternates along the word: cells 0 and 2 move together while cell 1
        // mirrors them.
        EXPECT_FLOAT_EQ(RectOf(CellAt(1, 0))->AnchoredPosition().y, -y0) << "neighbours swing apart";
        EXPECT_FLOAT_EQ(RectOf(CellAt(2, 0))->AnchoredPosition().y, y0);
        EXPECT_FLOAT_EQ(RectOf(CellAt(0, 0))->AnchoredPosition().x, 0) << "only across the word";
        // Several frames in a row can lie near the same peak, so a value is recorded only when it
        // differs from the last one. For example 9.995 and then 10 both round to 10 and give one
        // entry, and the next entry comes when the swing reaches -10. Two full swings thus give
        // four entries within the 0.4 s run.
        if (std::fabs(y0) > 9.99f && (peaks.empty() || peaks.back() != std::round(y0))) {
            peaks.push_back(std::round(y0));
        }
    }
    EXPECT_EQ(peaks, (std::vector<float>{10, -10, 10, -10}));
    for (std::int32_t x = 0; x < 3; ++x) {
        EXPECT_FLOAT_EQ(RectOf(CellAt(x, 0))->AnchoredPosition().y, 0);
    }
}

TEST_F(BoardCellTest, TheHammerAt30FramesPerSecondFollowsItsTimeline) {
    Build();
    WordBoardCell* cell = CellAt(2, 2);
    // The found colour is opaque green and the letter starts as transparent red, so a green and an
    // alpha of 1 later prove that the hammer set both.
    cell->foundTextColor = {0, 1, 0, 1};
    cell->letterText->SetColor({1, 0, 0, 0});
    int finished = 0;
    auto s = cell->OnHintAnimationFinished().Subscribe([&](const void* sender) {
        EXPECT_EQ(sender, cell);
        ++finished;
    });
    const double start = Now();
    // With no completion action the cell marks itself Found when the animation finishes; the next
    // test covers the other case.
    cell->AnimateHammer(nullptr);
    Engine::Transform* tile = cell->_tile->GetTransform();
    EXPECT_FLOAT_EQ(cell->HammerAnimTime(), 25.0f / 30.0f);
    EXPECT_FLOAT_EQ(tile->LocalScale().x, 0);
    EXPECT_EQ(cell->_hammerDirector->Plays(), 1);

    // The timeline counts frames at 30 per second. The hit at frame 25 falls at 0.833 s, between
    // the checks at 0.8 and 0.86. The tilt starts 0.55 * 25 = 13.75 frames later, at about 1.292
    // s, between 1.27 and 1.32. The tile pops in from frame 40, at 1.333 s, so it is still at
    // scale 0 at 1.32.
    RunUntil(start, 0.8);
    EXPECT_FLOAT_EQ(cell->letterText->GetColor().g, 0) << "not yet found-coloured";
    RunUntil(start, 0.86);
    EXPECT_FLOAT_EQ(cell->letterText->GetColor().g, 1);
    EXPECT_FLOAT_EQ(cell->letterText->GetColor().a, 1);
    RunUntil(start, 1.27);
    EXPECT_FLOAT_EQ(tile->LocalRotationZ(), 0) << "the tilt waits 0.55 of 25 frames";
    RunUntil(start, 1.32);
    EXPECT_GT(tile->LocalRotationZ(), 0);
    EXPECT_FLOAT_EQ(tile->LocalScale().x, 0) << "the tile pops in after 40 frames";
    RunUntil(start, 1.45);
    EXPECT_GT(tile->LocalScale().x, 0);
    RunUntil(start, 2.2);
    EXPECT_EQ(finished, 0);
    EXPECT_NE(cell->CurrentState(), State::Found);
    RunUntil(start, 2.32);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(cell->CurrentState(), State::Found);
    EXPECT_TRUE(cell->_hammerGO->ActiveSelf());
    // Frame 78 is 2.6 s, so the hammer object outlives the finish event checked at 2.32 s and must
    // be gone by 2.7 s.
    RunUntil(start, 2.7);
    EXPECT_FALSE(cell->_hammerGO->ActiveSelf()) << "put away after 78 frames";
    EXPECT_FLOAT_EQ(tile->LocalScale().x, 1);
}

TEST_F(BoardCellTest, AHammerWithACompletionActionRunsItOnceInsteadOfFinding) {
    Build();
    WordBoardCell* cell = CellAt(2, 2);
    int completed = 0, finished = 0;
    auto s = cell->OnHintAnimationFinished().Subscribe([&](const void*) { ++finished; });
    cell->AnimateHammer([&](const void*) { ++completed; });
    // Three seconds, longer than the 2.6 s until the hammer is put away, so a second call of
    // either handler within the timeline would be counted. The finish event still fires, but the
    // state is left to the action, hence Blank.
    Frames(300, 0.01f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(cell->CurrentState(), State::Blank);
}

TEST_F(BoardCellTest, TheLastWordPulsesEachCellAfterItsDelayUntilTurnedOff) {
    Build();
    board->HighlightWord(Word("cat"));
    EXPECT_TRUE(CellAt(2, 0)->IsLastWordPulsing());
    // At 0.15 s the first cell is already shrinking while the third is still waiting; at 0.3 s the
    // third has started too.
    Frames(15, 0.01f);
    EXPECT_LT(CellAt(0, 0)->GetTransform()->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(CellAt(2, 0)->GetTransform()->LocalScale().x, 1) << "the third cell waits 0.2 s";
    Frames(15, 0.01f);
    EXPECT_LT(CellAt(2, 0)->GetTransform()->LocalScale().x, 1);
    // No frame runs after this call, so switching off must put the scale back to 1 at once rather
    // than ease it there.
    CellAt(2, 0)->HighlightCell(false, false, 0);
    EXPECT_FALSE(CellAt(2, 0)->IsLastWordPulsing());
    EXPECT_FLOAT_EQ(CellAt(2, 0)->GetTransform()->LocalScale().x, 1);
}

// Adds a tile style feature, without which a long press opens nothing. The constructor sets it so
// that it is in place before a test calls Build.
class LongPressTest : public BoardCellTest {
protected:
    LongPressTest() { services->tileFeature = std::make_shared<Presentation::LocalTileFeature>(Testing::TwoStyles()); }
    void Press(WordBoardCell* cell) { cell->OnPointerDown(data); }
    void Release(WordBoardCell* cell) { cell->OnPointerUp(data); }
    Engine::UI::PointerEventData data;
};

// The "held second" is a length of time. The first cell is held for 0.5 + 0.6 = 1.1 s and passes
// it; the other press begins while the slot is taken and is not timed. Both handlers write to one
// list, so an event from the wrong cell would show up in it.
TEST_F(LongPressTest, OnlyTheFirstOfTwoPressesIsTimedAndAHeldSecondOpensTheTileStylePopupOnce) {
    Build();
    std::vector<std::pair<int, int>> pressed;
    auto a = CellAt(0, 0)->CellLongPressed().Subscribe([&](int r, int c) { pressed.emplace_back(r, c); });
    auto b = CellAt(2, 2)->CellLongPressed().Subscribe([&](int r, int c) { pressed.emplace_back(r, c); });
    int opened = 0;
    auto o = board->TileStylePopupOpen().Subscribe([&] { ++opened; });
    Press(CellAt(0, 0));
    Frame(0.5f);
    Press(CellAt(2, 2));
    Frames(6, 0.1f);
    Release(CellAt(2, 2));
    Release(CellAt(0, 0));
    EXPECT_EQ(pressed, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(opened, 1);
    // ASSERT rather than EXPECT, because the lines below index the first popup and would read past
    // the end of an empty list.
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].id, Popups::PopupID::tiles_style_popup);
    EXPECT_TRUE(popups->shown[0].allowClosure);
    auto* inData = dynamic_cast<TilesStylePopupInData*>(popups->shown[0].inData.get());
    ASSERT_NE(inData, nullptr);
    EXPECT_EQ(inData->ChangeSource, "InGame");
    EXPECT_EQ(popups->shown[0].eventData->Name, "tiles_style_popup");
    EXPECT_EQ(popups->shown[0].eventData->TriggerPlace, "todo");
    EXPECT_EQ(popups->shown[0].eventData->Trigger, "todo");
    EXPECT_EQ(analytics->EventTexts(), std::vector<std::string>{"tile_clicked(is_first_time=True)"});
}

TEST_F(LongPressTest, AfterSeveralLevelsAPressOpensThePopupOnceAndLaterPressesAreNotFirst) {
    Build();
    // Cells are reused from level to level. If each set-up added one more long-press handler to
    // them, the single press below would open the popup three times.
    SetUp(StartedGame(SquareLevel()));
    SetUp(StartedGame(SquareLevel()));
    Press(CellAt(1, 0));
    Frames(11, 0.1f);
    Release(CellAt(1, 0));
    // Pressed and released without a frame in between, so no time is counted and neither a popup
    // nor an analytics event results. The later full press must start again from zero.
    Press(CellAt(1, 2));
    Release(CellAt(1, 2));
    EXPECT_EQ(popups->shown.size(), 1u) << "a release before the second ends the press";
    Press(CellAt(1, 2));
    Frames(11, 0.1f);
    Release(CellAt(1, 2));
    EXPECT_EQ(popups->shown.size(), 2u);
    EXPECT_EQ(analytics->EventTexts(),
              (std::vector<std::string>{"tile_clicked(is_first_time=True)", "tile_clicked(is_first_time=False)"}));
}

TEST_F(LongPressTest, ACellThatGoesInactiveWhilePressedGivesThePressSlotBack) {
    Build();
    Press(CellAt(0, 0));
    Frame(0.2f);
    // The new level needs only three cells, so the held one is deactivated without ever getting
    // its OnPointerUp. It has to clear the shared slot itself, or the press on the next cell would
    // be ignored.
    SetUp(StartedGame(MakeLevel(3, 1, 10, {{"dog", 0, 0, H}})));
    EXPECT_EQ(WordBoardCell::PressedCell(), nullptr) << "the pressed cell went back to the pool";
    Press(CellAt(2, 0));
    Frames(11, 0.1f);
    Release(CellAt(2, 0));
    EXPECT_EQ(popups->shown.size(), 1u);
}

// Built on BoardCellTest and not on LongPressTest, so the test sets no tile feature. The press
// lasts the same 1.1 s that opens the popup elsewhere.
TEST_F(BoardCellTest, WithoutTheTileStyleFeatureALongPressOpensNothing) {
    Build();
    Engine::UI::PointerEventData data;
    CellAt(0, 0)->OnPointerDown(data);
    Frames(11, 0.1f);
    CellAt(0, 0)->OnPointerUp(data);
    EXPECT_TRUE(popups->shown.empty());
    EXPECT_TRUE(analytics->EventTexts().empty());
}

} // namespace
} // namespace Corvella::Tillora

namespace Corvella::Tillora {
namespace {

using State = WordBoardCell::State;

// Builds the same board as BoardCellTest, for the bomb, tile colour and reward item effects.
class BoardEffectsTest : public Testing::BoardTest {
protected:
    void Build() {
        MakeBoard(600, 500);
        game = WordPuzzle::Testing::StartedGame(WordPuzzle::Testing::SquareLevel());
        SetUp(game);
    }
    std::shared_ptr<WordPuzzle::WordPuzzleGame> game;
};

TEST_F(BoardEffectsTest, AWordTargetWaitsItsDelayThenExplodesAndIsFoundAtFrame44) {
    Build();
    WordBoardCell* cell = CellAt(0, 0);
    int finished = 0;
    auto s = cell->OnHintAnimationFinished().Subscribe([&](const void*) { ++finished; });
    const double start = Now();
    board->ShowLetterForHint(*game->Grid().GetCellAt(0, 0), true, 0.5f, false, false, true);
    EXPECT_EQ(cell->CurrentState(), State::HintWordTarget);
    // 0.45 s is still inside the 0.5 s delay; ten more frames bring the clock to 0.55 s, when the
    // bomb is running and the tile has shrunk to 0.
    Frames(45, 0.01f);
    EXPECT_FALSE(cell->IsTNTAnimating()) << "the bomb waits its delay";
    Frames(10, 0.01f);
    EXPECT_TRUE(cell->IsTNTAnimating());
    EXPECT_EQ(cell->_bombExplosionDirector->Plays(), 1);
    EXPECT_FLOAT_EQ(cell->_tile->GetTransform()->LocalScale().x, 0);
    // Frame 44 at 30 per second is 1.467 s, so the finish is due at 1.967 s with the delay. The
    // loop stops about 0.05 s before that, and the ten frames after it carry the clock past it.
    while (Now() - start < 0.5 + 44.0 / 30.0 - 0.05) {
        Frame(0.01f);
    }
    EXPECT_EQ(finished, 0);
    Frames(10, 0.01f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(cell->CurrentState(), State::Found);
    EXPECT_FLOAT_EQ(cell->_tile->GetTransform()->LocalScale().x, 1);
    // Frame 82 falls at 0.5 + 2.733 = 3.233 s; these 1.5 s end at about 3.5 s.
    Frames(150, 0.01f);
    EXPECT_FALSE(cell->IsTNTAnimating()) << "put away at frame 82";
}

// The two flags given to SetTile and the background and letter colours that must follow from them.
struct TileColourCase {
    const char* name;
    bool red, text;
    Engine::Color background;
    Engine::Color found;
};

TEST_F(BoardEffectsTest, TheTileColoursFollowTheHighlightAndTheSelectedStyle) {
    auto feature = std::make_shared<Presentation::LocalTileFeature>(Testing::TwoStyles());
    services->tileFeature = feature;
    Build();
    const Engine::Color classic = Testing::TwoStyles()[0].TextColor;
    const TileColourCase cases[] = {
        {"plain", false, false, Engine::Color::White(), classic},
        {"red", true, false, {1, 0.15f, 0, 0.5f}, Engine::Color::White()},
        {"red with white text", true, true, {1, 0.15f, 0, 0.5f}, Engine::Color::White()},
        {"white text", false, true, {0, 0, 0, 0}, Engine::Color::White()},
    };
    WordBoardCell* cell = CellAt(2, 0);
    for (const TileColourCase& c : cases) {
        // A grey that no row expects, so a colour left over from the previous row cannot pass for
        // a new one.
        cell->foundTextColor = {0.3f, 0.3f, 0.3f, 1};
        cell->SetTile(0, c.red, c.text);
        EXPECT_EQ(cell->backgroundColor, c.background) << c.name;
        EXPECT_EQ(cell->foundTextColor, c.found) << c.name;
        EXPECT_FLOAT_EQ(cell->letterText->GetColor().r, c.found.r) << c.name;
    }
    cell->SetTile(-1, false, false);
    cell->SetState(State::Blank, false);
    // Selects the second style. The cell must pick up its colour and sprite from the feature's
    // change alone, with no new set-up or SetTile call.
    feature->SetSelectedTile(3, "shop", false, 0);
    const Engine::Color wood = Testing::TwoStyles()[1].TextColor;
    EXPECT_EQ(cell->foundTextColor, wood) << "a style change recolours every cell";
    // Recolouring has to keep the alpha of 0, or a style change would reveal the letters not yet
    // found.
    EXPECT_EQ(cell->letterText->GetColor(), wood.WithAlpha(0)) << "a blank cell stays invisible";
    EXPECT_EQ(cell->tileBackground->Sprite(), "tiles/wood.png");
}

TEST_F(BoardEffectsTest, ARewardItemIsMadeOnceShownAndFliesToTheWeeklyTargetWhenCollected) {
    // A level screen with two separate targets, so the test can tell which one was chosen, and a
    // list of the weekly items passed to it.
    class Targets final : public IBoardLevelScreen {
    public:
        Engine::Transform* sku = nullptr;
        Engine::Transform* collectables = nullptr;
        std::vector<SkuItem> weekly;
        bool IsDailyChaseActive() const override { return false; }
        Engine::Transform* CollectableItemsTarget() const override { return collectables; }
        Engine::Transform* SkuItemTarget() const override { return sku; }
        void AddWeeklyBonusItem(const SkuItem& item) override { weekly.push_back(item); }
    };
    auto targets = std::make_shared<Targets>();
    targets->sku = Rect("SkuTarget", nullptr, {0, 900}, {10, 10});
    targets->collectables = Rect("Collectables", nullptr, {300, 900}, {10, 10});
    Engine::GameObject* cellObject = Rect("Cell", nullptr, {0, 0}, {100, 100})->GetGameObject();
    auto* reward = cellObject->AddComponent<InGameRewardItemController>();
    Engine::GameObject* templ = Rect("SkuTemplate", cellObject, {0, 0}, {50, 50})->GetGameObject();
    templ->SetActive(false);
    reward->_uICellSkuItem.Reset(templ->AddComponent<UICellSkuItemView>());
    reward->SetLevelScreen(targets);

    reward->CollectSkuItem(SkuItem(1, 5), false);
    EXPECT_EQ(reward->CurrentuICellSkuItemView(), nullptr) << "nothing to collect before an item is set";
    reward->SetCollectableSkuItem(SkuItem(1, 5), "coins.png");
    UICellSkuItemView* view = reward->CurrentuICellSkuItemView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CustomIconUrl(), "coins.png");
    EXPECT_FLOAT_EQ(view->GetTransform()->LocalScale().x, 0);
    // 1.2 s is enough for the view to grow from scale 0 to 1.
    Frames(12, 0.1f);
    EXPECT_FLOAT_EQ(view->GetTransform()->LocalScale().x, 1);
    reward->SetCollectableSkuItem(SkuItem(1, 6));
    EXPECT_EQ(reward->CurrentuICellSkuItemView(), view) << "made once, restarted after";

    // With true the item flies to the collectables target and is added to the weekly list,
    // carrying the amount 6 of the latest item set; with false it flies to the other target.
    reward->CollectSkuItem(SkuItem(1, 6), true);
    EXPECT_EQ(view->CollectTarget(), targets->collectables);
    ASSERT_EQ(targets->weekly.size(), 1u);
    EXPECT_EQ(targets->weekly[0].Amount, 6);
    reward->CollectSkuItem(SkuItem(1, 6), false);
    EXPECT_EQ(view->CollectTarget(), targets->sku);
    reward->DisableView();
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(view->GetTransform()->LocalScale().x, 0);
}

} // namespace
} // namespace Corvella::Tillora
