/*
 * Plays words on a strip of letter tiles and checks how each outcome ends: a flight to the board,
 * a shake, coins, a fade or one flying copy of a Chinese word. A test builds the strip, fills it
 * with `SetSelectedLetters`, triggers the outcome and steps the clock by fixed frames, since the
 * delays and tweens run on frame time. Results are read from the tiles, the panel's alpha, the
 * recorded sounds and the messenger's list of shown flags. That list also collects the flags of
 * the fill, so tests that care about the outcome clear it in between. The last test covers two
 * small views that follow their references.
 */
#include "ScreenTestSupport.h"

#include "framework/globalization/Culture.h"
#include "platform/ui/SafeArea.h"
#include "support/MapLocalization.h"
#include "ui/effects/UIAnimation.h"
#include "wordgame/screen/SelectedLettersEffectScale.h"
#include "wordgame/screen/WordGameTopPanelView.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Presentation {
namespace {

using Audio::AudioIndex;
using ::testing::ElementsAre;
using Testing::ScreenTest;

class SelectedLettersTest : public ScreenTest {
protected:
    // A board cell's text object at `x` on the board row above the strip.
    Engine::Transform* Cell(float x) { return Rect("Cell", nullptr, {x, 700}, {63, 63}); }

    // The unscaled time at which each tile's look first turned transparent, -1 when it did not.
    std::vector<double> VanishTimes(const SelectedLetters& letters, int frames, float step) {
        // -1 stands for "not seen yet" and lets only the first transparent moment be stored. The
        // look is sampled before each step, so a change made during a frame is stored in the next
        // round with the clock still at that frame. A change during the very last frame is not
        // seen, so ask for a few more frames than needed.
        std::vector<double> at(letters.LetterObjects.size(), -1);
        for (int f = 0; f < frames; ++f) {
            for (std::size_t i = 0; i < at.size(); ++i) {
                if (at[i] < 0 && letters.LetterObjects[i]->mainCanvasGroup->Alpha() == 0) {
                    at[i] = Now();
                }
            }
            Frame(step);
        }
        return at;
    }
};

// One fill of the strip: `shown` lists the expected texts in tile order, and `name` appears in the
// failure message.
struct FillCase {
    const char* name;
    const char* culture;
    std::string text;
    std::vector<std::string> shown;
};

TEST_F(SelectedLettersTest, TheStripShowsOneTilePerUnitReversedForRightToLeftLanguagesAndCutAtTheTiles) {
    // The Hebrew letters take two bytes each in UTF-8, so a split by bytes would give six pieces
    // instead of three. In the long case F and G find no tile and are dropped.
    const FillCase cases[] = {
        {"left to right", "en", "CAT", {"C", "A", "T"}},
        {"right to left", "he", "\xD7\xA9\xD7\x9C\xD7\x9D", {"\xD7\x9D", "\xD7\x9C", "\xD7\xA9"}},
        {"longer than the tiles", "en", "ABCDEFG", {"A", "B", "C", "D", "E"}},
        {"a character of two units takes two tiles",
         "en",
         "A\xF0\x9D\x92\x9C"
         "B",
         {"A", "\xF0\x9D\x92\x9C", "B"}},
    };
    for (const FillCase& c : cases) {
        SelectedLetters* letters = MakeStrip(5);
        letters->SetLocalization(
            std::make_shared<Corvella::Testing::MapLocalization>(Globalization::Culture::Get(c.culture)));
        letters->SetSelectedLetters(c.text);
        EXPECT_EQ(ShownTiles(*letters), c.shown) << c.name;
        // Removed at once so that the next case starts with its own strip as the only one in the
        // scene.
        Engine::Object::DestroyImmediate(letters->GetGameObject());
    }
}

TEST_F(SelectedLettersTest, FillingShowsThePanelAndEmptyingHidesEveryTileAndSaysSo) {
    SelectedLetters* letters = MakeStrip(5);
    // Starts from a hidden panel, so the alpha of 1 below can only come from the fill.
    panel->SetAlpha(0);
    letters->SetSelectedLetters("CA");
    EXPECT_FLOAT_EQ(panel->Alpha(), 1);
    EXPECT_FLOAT_EQ(letters->LetterHeightStored(), 1) << "an unset cell height is recorded as 1";
    letters->SetSelectedLetters("CAT");
    EXPECT_THAT(ShownTiles(*letters), ElementsAre("C", "A", "T"));
    EXPECT_TRUE(letters->LetterObjects[2]->Enabled());
    EXPECT_FALSE(letters->LetterObjects[3]->Enabled());
    letters->SetSelectedLetters("");
    EXPECT_TRUE(ShownTiles(*letters).empty());
    EXPECT_FLOAT_EQ(panel->Alpha(), 0);
    // Three calls leave four flags, so calls and messages do not pair up one to one. What counts
    // for listeners is that the last flag is false once the strip is empty.
    EXPECT_THAT(messenger->shown, ElementsAre(true, true, true, false));
}

TEST_F(SelectedLettersTest, ACorrectWordFliesLetterByLetterAndThePanelFadesASecondLater) {
    SelectedLetters* letters = MakeStrip(5);
    letters->SetSelectedLetters("HOUSE");
    std::vector<Engine::Transform*> cells;
    for (int i = 0; i < 5; ++i) {
        // The five cells lie 100 apart around the middle: -200, -100, 0, 100 and 200.
        cells.push_back(Cell(-200.0f + 100.0f * static_cast<float>(i)));
    }
    letters->SetCorrectCharacterTargets(cells, 63);
    // The copy is the cell's size, scaled by the tile height it was designed for over the cell height.
    SelectedLettersToCellAnimation* copy = letters->LetterObjects[0]->CurrentAnimation();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->RectT()->Size(), (Engine::Vector2{63, 63}));
    // 126 / 63 = 2: drawn at twice the cell's size, the copy starts as tall as the tile it leaves.
    EXPECT_FLOAT_EQ(copy->GetTransform()->LocalScale().x, 2);
    EXPECT_EQ(copy->tileText->Text(), "H");
    EXPECT_FLOAT_EQ(copy->newScale, 1);

    const double start = Now();
    // Drops the flags of the fill, so that the list checked below holds only what the flight
    // sends.
    messenger->shown.clear();
    letters->PlayCorrectCharactersToBoard();
    for (std::size_t i = 0; i < 5; ++i) {
        // The flights start 0.04 s apart: 0, 0.04, 0.08, 0.12 and 0.16 s.
        EXPECT_FLOAT_EQ(letters->LetterObjects[i]->CurrentAnimation()->animationTextEffect->Delay(),
                        0.04f * static_cast<float>(i))
            << "flight " << i;
    }
    // 30 frames of 0.01 s reach well past the last start at 0.16 s. The tolerance of 0.011 below
    // is one frame and a little rounding.
    const std::vector<double> vanished = VanishTimes(*letters, 30, 0.01f);
    for (std::size_t i = 0; i < 5; ++i) {
        // A wait of 0 s still lasts until the next frame.
        EXPECT_NEAR(vanished[i] - start, std::max(0.01, 0.04 * static_cast<double>(i)), 0.011) << i;
    }
    // The clock stands at 0.3 s after the sampling above. These frames take it to 0.6 s, when the
    // flag must still be missing, and the next 45 to 1.05 s, just past the full second.
    Frames(30, 0.01f);
    EXPECT_TRUE(messenger->shown.empty());
    Frames(45, 0.01f);
    EXPECT_THAT(messenger->shown, ElementsAre(false));
    EXPECT_FLOAT_EQ(panel->Alpha(), 0);
}

TEST_F(SelectedLettersTest, EachCopyFliesToItsCellLeavesTheSceneOnArrivalAndServesTheNextWord) {
    SelectedLetters* letters = MakeStrip(3);
    letters->SetSelectedLetters("ABC");
    std::vector<Engine::Transform*> cells{Cell(-100), Cell(0), Cell(100)};
    letters->SetCorrectCharacterTargets(cells, 0);
    EXPECT_FLOAT_EQ(letters->LetterObjects[0]->CurrentAnimation()->GetTransform()->LocalScale().x, 1)
        << "without a cell height the copy keeps its designed size";
    // Held as ObjectPtr because such a pointer tests false once its object is destroyed; a raw
    // pointer could not tell a landed copy from a deleted one.
    std::vector<Engine::ObjectPtr<SelectedLettersToCellAnimation>> copies;
    for (const auto& tile : letters->LetterObjects) {
        copies.emplace_back(tile->CurrentAnimation());
    }
    letters->PlayCorrectCharactersToBoard();
    Frames(30, 0.01f); // 0.3 s: every flight is under way
    // By now the third copy, which started at 0.08 s, has flown for about 0.22 of its 0.5 s and
    // must be above its tile, as the cells lie higher than the strip.
    EXPECT_GT(copies[2]->GetTransform()->Position().y, letters->LetterObjects[2]->GetTransform()->Position().y);
    Frames(40, 0.01f); // every flight (0.5 s after its start) has ended
    for (const auto& copy : copies) {
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->GetGameObject()->ActiveSelf()) << "a copy leaves the scene when it arrives";
    }

    // The next word's copies are the landed ones, back at their tiles and aimed anew.
    letters->SetSelectedLetters("DOG");
    // The new cells are 50 to the right of the old ones. A reused copy that kept its old target
    // would miss by far more than the tolerance of 1 at the end.
    const std::vector<Engine::Transform*> next{Cell(-50), Cell(50), Cell(150)};
    letters->SetCorrectCharacterTargets(next, 63);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SelectedLettersToCellAnimation* copy = letters->LetterObjects[i]->CurrentAnimation();
        EXPECT_EQ(copy, copies[i].Get()) << i;
        EXPECT_TRUE(copy->GetGameObject()->ActiveSelf());
        EXPECT_EQ(copy->GetTransform()->LocalPosition(), Engine::Vector3::Zero());
        EXPECT_EQ(copy->RectT()->Size(), (Engine::Vector2{63, 63}));
        EXPECT_EQ(copy->tileText->Text(), std::string(1, "DOG"[i]));
    }
    letters->PlayCorrectCharactersToBoard();
    Frames(70, 0.01f);
    EXPECT_NEAR(copies[1]->GetTransform()->Position().x, next[1]->Position().x, 1)
        << "the reused copy flew to its new cell";
}

// A correct word while the strip shows no letters (a word played by a booster): its copies cannot set off
// and would never arrive, so none stays behind.
TEST_F(SelectedLettersTest, ACorrectWordOnAnEmptyStripLeavesNoCopyBehind) {
    SelectedLetters* letters = MakeStrip(3);
    letters->SetSelectedLetters("");
    letters->SetCorrectCharacterTargets({Cell(-100), Cell(0), Cell(100)}, 63);
    std::vector<Engine::ObjectPtr<SelectedLettersToCellAnimation>> copies;
    for (const auto& tile : letters->LetterObjects) {
        copies.emplace_back(tile->CurrentAnimation());
        // The copies must exist first; otherwise the check that they are gone would pass without
        // testing anything.
        ASSERT_TRUE(copies.back());
    }
    letters->PlayCorrectCharactersToBoard();
    // One frame lets a removal that is put off to the end of the frame take effect.
    Frame(0.01f);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        EXPECT_FALSE(copies[i]) << i;
        EXPECT_EQ(letters->LetterObjects[i]->CurrentAnimation(), nullptr);
    }
}

// The immediate rebuild is skipped only while nothing laid out changed: a tile moved or shown since is laid
// out again.
TEST_F(SelectedLettersTest, ARebuildLaysOutAgainWhateverChangedSinceTheLastOne) {
    SelectedLetters* letters = MakeStrip(3);
    letters->SetSelectedLetters("AB");
    auto* first = letters->LetterObjects[0]->RectT();
    const Engine::Vector2 placed = first->AnchoredPosition();
    // Moves the tile behind the strip's back, without a refill, so the rebuild has to notice the
    // change by itself.
    first->SetAnchoredPosition({placed.x + 300, placed.y});
    letters->UiRebuild();
    EXPECT_EQ(first->AnchoredPosition(), placed) << "a moved tile goes back to its place";

    auto* third = letters->LetterObjects[2]->RectT();
    // Shown directly and not through a fill, for the same reason: the strip is not told that a
    // third tile joined the layout.
    letters->LetterObjects[2]->GetGameObject()->SetActive(true);
    letters->UiRebuild();
    EXPECT_GT(third->AnchoredPosition().x, letters->LetterObjects[1]->RectT()->AnchoredPosition().x)
        << "a tile shown since is laid out beside the others";
}

TEST_F(SelectedLettersTest, MoreTargetsThanTilesAreIgnored) {
    SelectedLetters* letters = MakeStrip(2);
    letters->SetSelectedLetters("AB");
    std::vector<Engine::Transform*> cells{Cell(-100), Cell(0), Cell(100)};
    // Three cells for two tiles: the third has no tile to start from and must not be looked up
    // past the end of the list.
    letters->SetCorrectCharacterTargets(cells, 63);
    EXPECT_NE(letters->LetterObjects[1]->CurrentAnimation(), nullptr);
}

TEST_F(SelectedLettersTest, AWrongWordShakesTheStripBackToZeroAndBlanksItsTiles) {
    SelectedLetters* letters = MakeStrip(5);
    letters->SetSelectedLetters("XYZ");
    letters->SetWrong();
    auto* strip = dynamic_cast<Engine::UI::RectTransform*>(letters->container->GetTransform());
    EXPECT_TRUE(letters->LetterObjects[0]->wrongTileView->wrongTileRoot->ActiveSelf());
    // Both extremes start at the rest position 0 and are sampled once after each 0.01 s frame. A
    // coarser step could jump over the peaks at -10 and 10, which are checked to a thousandth. The
    // 0.3 s in total also cover the clear at 0.25 s.
    float leftMost = 0;
    float rightMost = 0;
    for (int f = 0; f < 30; ++f) {
        Frame(0.01f);
        leftMost = std::min(leftMost, strip->AnchoredPosition().x);
        rightMost = std::max(rightMost, strip->AnchoredPosition().x);
    }
    EXPECT_NEAR(leftMost, -10, 1e-3f);
    EXPECT_NEAR(rightMost, 10, 1e-3f);
    EXPECT_NEAR(strip->AnchoredPosition().x, 0, 1e-4f);
    EXPECT_TRUE(ShownTiles(*letters).empty()) << "0.25 s later the tiles are hidden";
    EXPECT_FALSE(letters->LetterObjects[0]->wrongTileView->wrongTileRoot->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->Alpha(), 0);
}

TEST_F(SelectedLettersTest, ARefillStopsAShakeAndPutsTheStripBack) {
    SelectedLetters* letters = MakeStrip(5);
    letters->SetSelectedLetters("XYZ");
    letters->SetWrong();
    // Stops at 0.03 s, in the middle of the shake, so the refill meets a strip that is away from
    // zero.
    Frames(3, 0.01f);
    letters->SetSelectedLetters("AB");
    auto* strip = dynamic_cast<Engine::UI::RectTransform*>(letters->container->GetTransform());
    EXPECT_EQ(strip->LocalPosition(), Engine::Vector3::Zero());
    // Runs past the time at which the old shake and its clear would have ended; a tween left alive
    // would move the strip again here.
    Frames(30, 0.01f);
    EXPECT_EQ(strip->LocalPosition(), Engine::Vector3::Zero());
}

TEST_F(SelectedLettersTest, EachRefillStopsTheShakeOrDelayedClearStartedSinceThePreviousRefill) {
    SelectedLetters* letters = MakeStrip(5);
    auto* strip = dynamic_cast<Engine::UI::RectTransform*>(letters->container->GetTransform());
    // Repeated so that stopping is also checked after earlier rounds have stopped routines of
    // their own, not only on a fresh strip.
    for (int round = 0; round < 3; ++round) {
        letters->SetSelectedLetters("XYZ");
        letters->SetSelectedLetters("XY"); // a refill with nothing of its own running
        letters->SetWrong();
        Frames(3, 0.01f);
        letters->SetSelectedLetters("AB");
        Frames(30, 0.01f);
        EXPECT_EQ(strip->LocalPosition(), Engine::Vector3::Zero()) << "round " << round;
    }
    // The bonus word's delayed clear is a routine of the strip too.
    letters->ShowBonusWordFoundEffect();
    letters->SetSelectedLetters("CDE");
    // Two seconds are well beyond the bonus clear, which comes at about 0.8 s in the coins test
    // below. A clear still pending would have emptied the three tiles.
    Frames(200, 0.01f);
    EXPECT_EQ(ShownTiles(*letters).size(), 3u);
}

TEST_F(SelectedLettersTest, ABonusWordSendsCoinsOutOfTheTilesAndClearsTheStripAfterwards) {
    SelectedLetters* letters = MakeStrip(4);
    std::vector<Widgets::DefaultFlySystem*> coins;
    for (const auto& tile : letters->LetterObjects) {
        // `MakeStrip` leaves the tiles without a coin animation, so the test gives each its own
        // and keeps the pointers to read their delays.
        auto* coin =
            Engine::GameObject::Create("Coin", tile->GetGameObject())->AddComponent<Widgets::DefaultFlySystem>();
        tile->coinAnimation.Reset(coin);
        coins.push_back(coin);
    }
    letters->SetSelectedLetters("WORD");
    messenger->shown.clear();
    letters->ShowBonusWordFoundEffect();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(coins[i]->Delay(), 0.08f * static_cast<float>(i));
    }
    // 79 frames end at 0.79 s with the word still shown, two more at 0.81 s with it gone, which
    // pins the clear to about 0.8 s.
    Frames(79, 0.01f);
    EXPECT_EQ(ShownTiles(*letters).size(), 4u);
    Frames(2, 0.01f);
    EXPECT_TRUE(ShownTiles(*letters).empty());
    EXPECT_THAT(messenger->shown, ElementsAre(false));
}

TEST_F(SelectedLettersTest, AWordAlreadyFoundFadesTheStripOrShakesThePiggyWithItsSound) {
    SelectedLetters* letters = MakeStrip(4);
    Engine::UI::RectTransform* piggy = Rect("Piggy", nullptr, {300, 300}, {100, 100});
    letters->ExtraWords.Reset(piggy->GetGameObject());
    letters->SetSelectedLetters("OLD");
    // With false the strip empties within the call and no sound plays; with true, further down,
    // the object in `ExtraWords` shakes and the sound is heard.
    letters->SetAlreadyFound(false);
    EXPECT_TRUE(ShownTiles(*letters).empty());
    EXPECT_TRUE(sounds->played.empty());

    letters->SetSelectedLetters("OLD");
    letters->SetAlreadyFound(true);
    EXPECT_THAT(sounds->played, ElementsAre(AudioIndex::word_already_found));
    EXPECT_TRUE(letters->ShakeTween().IsActive());
    // Half a second in, the shake is still running. The six frames after it bring the clock to 1.1
    // s, when the object must be back exactly where it began, so repeated shakes cannot drift.
    Frames(5, 0.1f);
    EXPECT_NE(piggy->AnchoredPosition().x, 300);
    EXPECT_EQ(piggy->AnchoredPosition().y, 300) << "the horizontal shake moves sideways only";
    Frames(6, 0.1f);
    EXPECT_EQ(piggy->AnchoredPosition(), (Engine::Vector2{300, 300}));

    // Each run adds to the same sound list: these two calls together account for the two
    // piggybank_shake entries after the earlier one.
    letters->ShakePigUp();
    letters->PlayExtraWordFoundSound();
    EXPECT_THAT(sounds->played,
                ElementsAre(AudioIndex::word_already_found, AudioIndex::piggybank_shake, AudioIndex::piggybank_shake));
}

TEST_F(SelectedLettersTest, AChineseWordFliesAsOneCopyOfTheStripThatIsGoneAtTheEnd) {
    SelectedLetters* letters = MakeStrip(4);
    letters->ChineseMoveTime = 0.5f;
    letters->SetSelectedLetters("AB");
    // The word replaces the AB of the fill, one character of three UTF-8 bytes per tile. The
    // target is in the space of `Position()`, against which 1700 is checked below.
    letters->SetCorrectChinese("\xE4\xB8\xAD\xE6\x96\x87", {500, 1700, 0});
    EXPECT_THAT(ShownTiles(*letters), ElementsAre("\xE4\xB8\xAD", "\xE6\x96\x87"));
    Engine::ObjectPtr<Engine::GameObject> copy(letters->ChineseSelectedObject());
    ASSERT_TRUE(copy);
    EXPECT_FLOAT_EQ(copy->GetTransform()->LocalScale().x, 1.5f);
    // One second covers the 0.9 s of wait and flight, so the copy has arrived but still exists; at
    // 1.6 s it must be destroyed.
    Frames(10, 0.1f); // 0.4 s wait and 0.5 s of flight
    EXPECT_NEAR(copy->GetTransform()->Position().y, 1700, 1);
    Frames(6, 0.1f);
    EXPECT_FALSE(copy);

    // A refill takes an earlier copy away at once.
    letters->SetCorrectChinese("\xE4\xB8\xAD", {500, 1700, 0});
    Engine::ObjectPtr<Engine::GameObject> second(letters->ChineseSelectedObject());
    letters->SetSelectedLetters("C");
    Frame(0.01f);
    EXPECT_FALSE(second);
}

TEST_F(SelectedLettersTest, EffectScaleAndTopPanelFollowTheirReferences) {
    Engine::UI::RectTransform* parent = Rect("Strip", nullptr, {0, 0}, {800, 500});
    Engine::GameObject* effect = Rect("Effect", parent->GetGameObject(), {0, 0}, {10, 10})->GetGameObject();
    // Kept inactive until `parent` is set, since the scale is expected right after activation,
    // with no frame in between. The top panel below is built in the same order.
    effect->SetActive(false);
    effect->AddComponent<SelectedLettersEffectScale>()->parent.Reset(parent);
    effect->SetActive(true);
    EXPECT_FLOAT_EQ(effect->GetTransform()->LocalScale().x, 2);

    auto* area = Rect("SafeArea", nullptr, {0, 0}, {1000, 2000})->GetGameObject()->AddComponent<Engine::UI::SafeArea>();
    Engine::UI::RectTransform* top = Rect("Top", area->GetGameObject(), {40, 75}, {1000, 200});
    Engine::UI::RectTransform* dropdown = Rect("Dropdown", area->GetGameObject(), {0, -240.7f}, {100, 100});
    top->GetGameObject()->SetActive(false);
    auto* view = top->GetGameObject()->AddComponent<WordGameTopPanelView>();
    view->safeArea.Reset(area);
    view->featuresDropdown.Reset(dropdown);
    top->GetGameObject()->SetActive(true);
    EXPECT_EQ(top->AnchoredPosition(), (Engine::Vector2{40, 0}));
    // -240.7 becomes -240: the fraction is cut off, whereas rounding to the nearest would give
    // -241. The panel keeps its x of 40 and loses only its y.
    EXPECT_EQ(dropdown->AnchoredPosition().y, -240);
    EXPECT_EQ(view->GetPanelOffset(), 0);
    // Both are pushed out of place first, so the values after the safe area changes show that the
    // view sets them again and returns the dropdown to -240, not to a value derived from the 10 it
    // found.
    top->SetAnchoredPosition({40, 90});
    dropdown->SetAnchoredPosition({0, 10});
    ui->SetSafeArea(Engine::Rect{0, 100, 1000, 1800});
    Frame(0.01f);
    EXPECT_EQ(top->AnchoredPosition(), (Engine::Vector2{40, 0}));
    EXPECT_EQ(dropdown->AnchoredPosition().y, -240);
}

} // namespace
} // namespace Corvella::Tillora::Presentation
