/*
 * Drives a letter wheel through simulated presses, moves, releases and frames and checks what it
 * hands on: selection texts, finished words, sounds, letter positions, line points and effects.
 * The fixture builds a wheel and records two of its events in lists, and the tests compare those
 * lists in order. Layout rows, prefab fields and linked objects are set before the wheel is set
 * up, because set-up is where the tests expect them to take effect. Time moves only when a test
 * asks for frames, so each animation check depends on the seconds stepped so far. The overlay
 * tests at the end extend the same fixture.
 */
#include "ScreenTestSupport.h"

#include "platform/engine/Debug.h"
#include "wordgame/screen/LetterWheelRemoteConfig.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Presentation {
namespace {

using Audio::AudioIndex;
using Engine::Vector2;
using ::testing::ElementsAre;
using Testing::MapConfiguration;
using Testing::ScreenTest;

// Both event lists start empty for each test, since gtest builds a new fixture object every time.
// A test that presses letters merely to reach a state must clear the lists itself before comparing
// them.
class LetterWheelTest : public ScreenTest {
protected:
    LetterWheelTest() {
        wheel = MakeWheel();
        words = wheel->WordSelected().Subscribe([this](const std::string& word) { selected.push_back(word); });
        changes =
            wheel->SelectedLettersChanged().Subscribe([this](const std::string& text) { changed.push_back(text); });
    }

    // The index names a letter, not a place on the wheel: after a shuffle the same index gives the
    // new position of the same letter. The cast result is used unchecked, so every letter must
    // have a RectTransform.
    Vector2 Anchored(std::size_t i) const {
        return dynamic_cast<Engine::UI::RectTransform*>(wheel->LetterUIs()[i]->GetTransform())->AnchoredPosition();
    }

    // Not deleted here; a wheel goes away with its game object, as the threshold test does by
    // destroying that object.
    LetterWheel* wheel = nullptr;
    std::vector<std::string> selected;
    // Holds the whole selected text after each change, so a step back adds a shorter entry instead
    // of removing one.
    std::vector<std::string> changed;
    // The subscriptions are declared after the lists their handlers write to. Members are
    // destroyed in reverse order, so the lists outlive the subscriptions.
    EventSubscription words;
    EventSubscription changes;
};

TEST_F(LetterWheelTest, FourLettersSitOnASquareWheelOfSide400StartingAtTheTopCounterClockwise) {
    Activate(wheel, {"A", "B", "C", "D"});
    ASSERT_EQ(wheel->LetterUIs().size(), 4u);
    // Half of side 400 is the radius 200, and four letters stand 90 degrees apart: top, left,
    // bottom, right. The comparison has a tolerance because the coordinates need not come out as
    // exact floats.
    const Vector2 expected[] = {{0, 200}, {-200, 0}, {0, -200}, {200, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(Anchored(i).x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(Anchored(i).y, expected[i].y, 1e-3f) << i;
        EXPECT_EQ(wheel->LetterUIs()[i]->Text(), std::string(1, static_cast<char>('A' + i)));
    }
}

// The scale also identifies the row that was used, because the test gives each row a scale of its
// letter count divided by ten.
struct RowCase {
    std::size_t letters;
    float expectedScale;
};

TEST_F(LetterWheelTest, TheLayoutRowIsTheOneForTheLetterCountOrElseTheLastRow) {
    wheel->scaleInfos.clear();
    for (std::int32_t count = 3; count <= 8; ++count) {
        ScaleInfo row = Row(count);
        row.letterScale = static_cast<float>(count) / 10;
        // Size and scale both derive from the count, so one expected value checks both: row 6 has
        // scale 0.6 and size 360, which equals 300 + 0.6 * 100.
        row.rectTransformSize = 300 + static_cast<float>(count) * 10;
        wheel->scaleInfos.push_back(row);
    }
    wheel->GetGameObject()->SetActive(true);
    wheel->Initialize();
    // The table covers 3 to 8. Counts 9 and 2 have no row, so both take the last one, 0.8, even
    // though 2 lies below the table. The cases share one wheel, so each set-up also has to replace
    // the letters of the case before.
    for (const RowCase c : {RowCase{3, 0.3f}, RowCase{6, 0.6f}, RowCase{9, 0.8f}, RowCase{2, 0.8f}}) {
        wheel->Setup(std::vector<std::string>(c.letters, "X"), false, false);
        ASSERT_EQ(wheel->LetterUIs().size(), c.letters);
        EXPECT_FLOAT_EQ(wheel->LetterUIs()[0]->GetTransform()->LocalScale().x, c.expectedScale) << c.letters;
        EXPECT_FLOAT_EQ(wheelRect->Size().x, 300 + c.expectedScale * 100) << c.letters;
    }
}

TEST_F(LetterWheelTest, ADragSelectsStepsBackOneLetterAtATimeAndReleasesOneWord) {
    Activate(wheel, {"A", "B", "C", "D"});
    Down(LetterAt(wheel, 0));
    EXPECT_EQ(wheel->CurrentState(), LetterWheel::State::Selecting);
    EXPECT_FALSE(shuffle->GetGameObject()->ActiveSelf()) << "the shuffle button hides while letters are chosen";
    Move(LetterAt(wheel, 1));
    Move(LetterAt(wheel, 2));
    Move(LetterAt(wheel, 1) + Vector2{30, 0}); // back onto B, within reach: C goes
    Move(LetterAt(wheel, 1));                  // resting on the last letter changes nothing
    Move(LetterAt(wheel, 0));                  // back onto A: B goes
    Move(LetterAt(wheel, 2));                  // C again
    // Seven inputs give six entries, because resting on B raises no event. The list is compared
    // before the release, so it says nothing about what the release itself reports.
    EXPECT_THAT(changed, ElementsAre("A", "AB", "ABC", "AB", "A", "AC"));
    // The sound depends on the length of the selection after the change, not on the direction: the
    // lengths run 1, 2, 3, 2, 1, 2.
    EXPECT_THAT(sounds->played,
                ElementsAre(AudioIndex::first_letter, AudioIndex::second_letter, AudioIndex::third_letter,
                            AudioIndex::second_letter, AudioIndex::first_letter, AudioIndex::second_letter));
    EXPECT_TRUE(selected.empty()) << "nothing is handed on before the release";

    Up(LetterAt(wheel, 2));
    // The word is what is selected at release, so the B and C that were taken back on the way
    // leave no trace in it.
    EXPECT_THAT(selected, ElementsAre("AC"));
    EXPECT_EQ(wheel->CurrentState(), LetterWheel::State::Idle);
    EXPECT_TRUE(wheel->SelectedLetterUIs().empty());
    EXPECT_TRUE(shuffle->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(wheel->uiLine->LinePoints().empty());
    for (const auto& letter : wheel->LetterUIs()) {
        EXPECT_FALSE(letter->Selected());
    }
}

TEST_F(LetterWheelTest, SevenOrMoreLettersPlayTheSeventhSoundAndReleasingNothingRaisesNoWord) {
    Activate(wheel, {"A", "B", "C", "D", "E", "F", "G", "H"});
    Down(At({0, 0})); // the middle of the wheel is out of every letter's reach
    Up(At({0, 0}));
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(sounds->played.empty());

    Down(LetterAt(wheel, 0));
    for (std::size_t i = 1; i < 8; ++i) {
        // Passing through the middle reaches no letter and leaves the selection alone, so the drag
        // neither adds nor drops anything between two neighbours.
        Move(At({0, 0}));
        Move(LetterAt(wheel, i));
    }
    Up(LetterAt(wheel, 7));
    EXPECT_THAT(selected, ElementsAre("ABCDEFGH"));
    ASSERT_EQ(sounds->played.size(), 8u);
    // Index 6 is the seventh letter, the first to use this sound; index 7 shows that the eighth
    // repeats it.
    EXPECT_EQ(sounds->played[6], AudioIndex::seventh_letter);
    EXPECT_EQ(sounds->played[7], AudioIndex::seventh_letter);
}

// The distance is measured from the second last selected letter, which is the one the finger must
// come near to take back the last.
struct BackTrackCase {
    const char* name;
    std::map<std::string, std::string, std::less<>> configuration;
    float distanceFromSecondLast;
    bool removesLast;
};

TEST_F(LetterWheelTest, SteppingBackFollowsTheConfiguredThresholds) {
    const BackTrackCase cases[] = {
        {"default: within 120", {}, 80, true},
        {"unselect threshold on: 80 is too far", {{"letterwheel_unselect_threshold_enabled", "true"}}, 80, false},
        {"unselect threshold on: within 50", {{"letterwheel_unselect_threshold_enabled", "true"}}, 50, true},
        {"select threshold 60: 80 is too far", {{"letterwheel_select_threshold", "60"}}, 80, false},
        {"select threshold 60: within it", {{"letterwheel_select_threshold", "60"}}, 55, true},
    };
    // Each case selects A, B and C, then moves near B at (-200, 0). At distance 80 the finger is
    // at (-200, 80), about 233 from A and 344 from C, so only the distance to B can decide. The
    // case at exactly 50 shows that the limit itself still counts as within reach.
    for (const BackTrackCase& c : cases) {
        auto configuration = std::make_shared<MapConfiguration>();
        configuration->values = c.configuration;
        LetterWheel* w = MakeWheel();
        w->SetConfiguration(configuration);
        Activate(w, {"A", "B", "C", "D"});
        Down(LetterAt(w, 0));
        Move(LetterAt(w, 1));
        Move(LetterAt(w, 2));
        // Towards A's side of B: C stays out of reach.
        Move(LetterAt(w, 1) + Vector2{0, c.distanceFromSecondLast});
        // Two letters left means C was taken back; three means the finger was too far from B and
        // the selection stayed.
        EXPECT_EQ(w->SelectedLetterUIs().size(), c.removesLast ? 2u : 3u) << c.name;
        Up(LetterAt(w, 1));
        // The pointer is released and the wheel destroyed at once, so neither a held press nor an
        // old wheel is left to react to the next case's input.
        Engine::Object::DestroyImmediate(w->GetGameObject());
    }
}

TEST_F(LetterWheelTest, WithoutConfigurationTheThresholdsAreTheDefaults) {
    EXPECT_EQ(LetterWheelRemoteConfig::GetLetterWheelSelectThreshold(nullptr), 120);
    EXPECT_FALSE(LetterWheelRemoteConfig::GetLetterWheelUnselectThresholdEnabled(nullptr));
    MapConfiguration bad;
    // A value that cannot be read counts as missing: "far" is no number and gives 120, and "yes"
    // does not count as true.
    bad.values = {{"letterwheel_select_threshold", "far"}, {"letterwheel_unselect_threshold_enabled", "yes"}};
    EXPECT_EQ(LetterWheelRemoteConfig::GetLetterWheelSelectThreshold(&bad), 120);
    EXPECT_FALSE(LetterWheelRemoteConfig::GetLetterWheelUnselectThresholdEnabled(&bad));
    Activate(wheel, {"A", "B", "C"});
    EXPECT_EQ(wheel->SelectThreshold(), 120);
}

TEST_F(LetterWheelTest, EveryShuffleOfTwoLettersSwapsThem) {
    Activate(wheel, {"A", "B"});
    const Vector2 top = Anchored(0);
    const Vector2 bottom = Anchored(1);
    // A fair random order of two letters would leave them in place half the time, so twenty swaps
    // in a row by luck would have a chance of about one in a million.
    for (int round = 0; round < 20; ++round) {
        const Vector2 before = Anchored(0);
        wheel->Scramble(false);
        // No frame runs between the shuffle and this check, so a shuffle without animation must
        // place the letters immediately.
        EXPECT_EQ(Anchored(0), before == top ? bottom : top) << round;
        EXPECT_EQ(Anchored(1), before == top ? top : bottom) << round;
    }
}

TEST_F(LetterWheelTest, AShuffleIsRefusedWhileSelectingOrMovingButItsButtonStillSounds) {
    Activate(wheel, {"A", "B", "C", "D"});
    Down(LetterAt(wheel, 0));
    // The press on A has already played its own sound; clearing the list leaves just what the
    // shuffle button adds.
    sounds->played.clear();
    wheel->Scramble();
    EXPECT_EQ(Anchored(0), (Vector2{0, 200}));
    EXPECT_THAT(sounds->played, ElementsAre(AudioIndex::game_shuffle));
    Up(LetterAt(wheel, 0));
    selected.clear();

    // An animated shuffle moves the letters for 0.35 s, during which input and further shuffles wait.
    wheel->Scramble(true);
    EXPECT_TRUE(wheel->IsAnimatingLetters());
    Frame(0.1f);
    const Vector2 moving = Anchored(1);
    wheel->Scramble(true);
    Down(LetterAt(wheel, 1));
    EXPECT_TRUE(wheel->SelectedLetterUIs().empty());
    Up(LetterAt(wheel, 1));
    // With the first frame this makes 0.4 s, past the 0.35 s of the shuffle. Had the second
    // shuffle restarted the movement at 0.1 s, it would run until 0.45 s and the next check would
    // fail.
    Frames(3, 0.1f);
    EXPECT_FALSE(wheel->IsAnimatingLetters());
    EXPECT_NE(Anchored(1), moving);
    // The order after a shuffle is not fixed, so each letter is checked against the whole set of
    // places rather than one expected position.
    const std::vector<Vector2> homes = wheel->HomePlaces(4);
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector2 p = Anchored(i);
        EXPECT_TRUE(std::any_of(homes.begin(), homes.end(), [&](Vector2 h) { return Vector2::Distance(h, p) < 1e-3f; }))
            << "every letter ends on a home place";
    }
    Down(LetterAt(wheel, 1));
    EXPECT_EQ(wheel->SelectedLetterUIs().size(), 1u);
}

TEST_F(LetterWheelTest, InClickModeAPressSelectsNothingAndATapRaisesOnlyThatLettersClick) {
    Activate(wheel, {"A", "B", "C", "D"});
    std::vector<std::string> clicked;
    std::vector<EventSubscription> clicks;
    for (const auto& letter : wheel->LetterUIs()) {
        // The handlers keep a reference to the clicked list, which is declared before the
        // subscriptions and so is destroyed after them.
        clicks.push_back(letter->LetterClicked().Subscribe([&clicked](LetterUI* l) { clicked.push_back(l->Text()); }));
        EXPECT_FALSE(letter->button->Enabled());
    }
    wheel->SetState(LetterWheel::State::TrackClick);
    for (const auto& letter : wheel->LetterUIs()) {
        EXPECT_TRUE(letter->button->Enabled());
    }
    ui->Events().Click(LetterAt(wheel, 2));
    // This press starts on A and ends on B, so it is a click on neither; outside click mode the
    // same movement would have selected "AB".
    Down(LetterAt(wheel, 0));
    Move(LetterAt(wheel, 1));
    Up(LetterAt(wheel, 1));
    EXPECT_THAT(clicked, ElementsAre("C"));
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(sounds->played.empty());
    wheel->Scramble(false);
    EXPECT_EQ(Anchored(0), (Vector2{0, 200})) << "no shuffle in click mode";

    // Leaving click mode restores dragging and silences the letter buttons: the press on A now
    // gives a word, while the click list still holds just C.
    wheel->SetState(LetterWheel::State::Idle);
    Down(LetterAt(wheel, 0));
    Up(LetterAt(wheel, 0));
    EXPECT_THAT(selected, ElementsAre("A"));
    EXPECT_THAT(clicked, ElementsAre("C"));
}

TEST_F(LetterWheelTest, TurningOffInteractionClearsTheSelectionAndIgnoresInput) {
    auto* effect = AddProbe("interactable");
    wheel->wheelInteractebleEffect.Reset(effect);
    Activate(wheel, {"A", "B", "C"});
    Down(LetterAt(wheel, 0));
    Move(LetterAt(wheel, 1));
    wheel->InretactTrue();
    EXPECT_EQ(wheel->SelectedLetterUIs().size(), 2u) << "InretactTrue keeps the selection";
    // The pointer is still down here. Turning interaction off drops A and B without handing on a
    // word, and the rest of the same drag must not start a new selection.
    wheel->InretactFalse();
    EXPECT_TRUE(wheel->SelectedLetterUIs().empty());
    Move(LetterAt(wheel, 2));
    Up(LetterAt(wheel, 2));
    EXPECT_TRUE(selected.empty());
    // Exactly two calls also means that activating the wheel did not play this effect. The check
    // comes before SetInteractable(true), so whatever that call plays is not counted.
    EXPECT_THAT(Calls("interactable"), ElementsAre("Play(true)", "Play(false)"));
    wheel->SetInteractable(true);
    Down(LetterAt(wheel, 2));
    Up(LetterAt(wheel, 2));
    EXPECT_THAT(selected, ElementsAre("C"));
}

struct LookCase {
    const char* text;
    bool saga;
};

TEST_F(LetterWheelTest, ALetterOfTwoUnitsTakesTheSagaLookWithASmallerBackground) {
    // Row 1 is the row for four letters, and it has to be changed before set-up applies it to the
    // letters.
    wheel->scaleInfos[1].letterBgScale = 2;
    // "IJ" is a connected pair; U+1D49C is one character written as two UTF-16 units.
    Activate(wheel, {"A", "IJ", "\xF0\x9D\x92\x9C", "\xC3\x84"});
    // The count is in UTF-16 units, not bytes: the last text takes two bytes in UTF-8 but is one
    // unit, so it keeps the normal look.
    const LookCase cases[] = {{"A", false}, {"IJ", true}, {"\xF0\x9D\x92\x9C", true}, {"\xC3\x84", false}};
    for (std::size_t i = 0; i < 4; ++i) {
        const LetterUI& letter = *wheel->LetterUIs()[i];
        EXPECT_EQ(letter.SagaLetter(), cases[i].saga) << cases[i].text;
        EXPECT_EQ(letter.sagaTileText->GetGameObject()->ActiveSelf(), cases[i].saga) << cases[i].text;
        EXPECT_EQ(letter.tileText->GetGameObject()->ActiveSelf(), !cases[i].saga) << cases[i].text;
        const Engine::UI::Image& background = cases[i].saga ? *letter.sagaLetterImage : *letter.tileImage;
        // With a row scale of 2 the normal background gets 2.0 and the saga background 1.4.
        EXPECT_FLOAT_EQ(background.GetTransform()->LocalScale().x, cases[i].saga ? 1.4f : 2.0f) << cases[i].text;
        const Engine::UI::TextLabel& shown = cases[i].saga ? *letter.sagaTileText : *letter.tileText;
        EXPECT_EQ(shown.Text(), cases[i].text);
    }
}

TEST_F(LetterWheelTest, SelectingALetterLightsItsHighlightInItsSelectedColourAndMaterials) {
    // The materials go on the prefab before activation because the wheel's letters are made from
    // it.
    wheel->letterUIPrefab->letterSelectedMaterial = "LetterBold";
    wheel->letterUIPrefab->letterNormalMaterial = "LetterPlain";
    wheel->letterUIPrefab->sagaLetterSelectedImageMaterial = "SagaGlow";
    Activate(wheel, {"A", "PQ", "C"});
    LetterUI& a = *wheel->LetterUIs()[0];
    LetterUI& pq = *wheel->LetterUIs()[1];
    EXPECT_FALSE(a.tileImage->Enabled());
    EXPECT_EQ(a.tileText->GetColor(), Engine::Color::White());
    EXPECT_EQ(a.tileText->MaterialName(), "LetterPlain");
    Down(LetterAt(wheel, 0));
    Move(LetterAt(wheel, 1));
    EXPECT_TRUE(a.Selected());
    EXPECT_TRUE(a.tileImage->Enabled());
    EXPECT_EQ(a.tileText->GetColor(), (Engine::Color{1, 235.0f / 255, 4.0f / 255, 1}));
    EXPECT_EQ(a.tileText->MaterialName(), "LetterBold");
    EXPECT_EQ(pq.sagaLetterImage->MaterialName(), "SagaGlow");
    Up(LetterAt(wheel, 1));
    EXPECT_FALSE(a.tileImage->Enabled());
    EXPECT_EQ(pq.sagaLetterImage->MaterialName(), "");
}

TEST_F(LetterWheelTest, TheLineRunsThroughTheSelectedLettersAndOnToAFarFinger) {
    wheel->lineFollowsFinger = true;
    wheel->letterOffsetX = 5;
    wheel->letterOffsetY = -5;
    Activate(wheel, {"A", "B", "C", "D"});
    Down(LetterAt(wheel, 0));
    EXPECT_EQ(wheel->uiLine->LinePoints(), (std::vector<Vector2>{{5, 195}})) << "a finger on the letter adds no tail";
    // The finger is 180 from A and at least 200 from the other letters, so nothing is in reach and
    // the line gets a tail. The tail ends at the finger itself; the offset of (5, -5) applies to
    // letter points alone, as in (0, 200) becoming (5, 195).
    Move(At({0, 20}));
    EXPECT_EQ(wheel->uiLine->LinePoints(), (std::vector<Vector2>{{5, 195}, {0, 20}}));
    Move(LetterAt(wheel, 1));
    EXPECT_EQ(wheel->uiLine->LinePoints(), (std::vector<Vector2>{{5, 195}, {-195, -5}}));
    Up(LetterAt(wheel, 1));
    EXPECT_TRUE(wheel->uiLine->LinePoints().empty());
}

TEST_F(LetterWheelTest, SetUpKeepsTheSelectedLettersPanelWhereItIsSideways) {
    // A panel off the canvas centre: its anchored x is its own space, not the world's.
    Engine::UI::RectTransform* panelRect = Rect("Panel", nullptr, {-120, 0}, {300, 100});
    // Taken before set-up, so that the final check can tell whether the panel moved sideways.
    // Writing this world x into the anchored x would shift a panel that is off the centre.
    const float worldX = panelRect->WorldRect().Center().x;
    wheel->selectedLettersRectTransform.Reset(panelRect);
    wheel->scaleInfos[0].selectedLettersY = 340;
    Activate(wheel, {"A", "B", "C"});
    EXPECT_EQ(panelRect->AnchoredPosition(), (Vector2{-120, 340}));
    EXPECT_FLOAT_EQ(panelRect->WorldRect().Center().x, worldX);
}

TEST_F(LetterWheelTest, AnEmptyLayoutTableOrLetterListLeavesTheWheelAsItWas) {
    Activate(wheel, {"A", "B", "C"});
    wheel->Setup({}, false, false);
    EXPECT_EQ(wheel->LetterUIs().size(), 3u);
    wheel->scaleInfos.clear();
    // Four new letters are passed while three are shown, so a set-up that went ahead in spite of
    // the empty table would show in both the count and the first text.
    wheel->Setup({"X", "Y", "Z", "W"}, false, false);
    EXPECT_EQ(wheel->LetterUIs().size(), 3u);
    EXPECT_EQ(wheel->LetterUIs()[0]->Text(), "A");
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "layout table is empty"));
}

TEST_F(LetterWheelTest, TheTunerWritesTheRowOfItsLetterCountAndIgnoresCountsOutsideTheTable) {
    ScaleInfo tuned = Row(4);
    tuned.letterCount = 4;
    tuned.distance = 0.5f;
    tuned.letterBgScale = 3;
    wheel->UpdateLetterwheelScaleInfosDEBUG(tuned);
    EXPECT_EQ(wheel->scaleInfos[1], tuned) << "row 1 holds 4 letters";
    EXPECT_EQ(wheel->scaleInfos[0], Row(3));
    // A full copy of the table, so a write to any row would be noticed, not just one to the row
    // nearest the refused count. Unlike set-up, the tuner does not fall back to the last row.
    const std::vector<ScaleInfo> before = wheel->scaleInfos;
    for (std::int32_t count : {2, 6}) {
        tuned.letterCount = count;
        wheel->UpdateLetterwheelScaleInfosDEBUG(tuned);
        EXPECT_EQ(wheel->scaleInfos, before) << count;
    }
}

TEST_F(LetterWheelTest, LettersComeFromThePoolAndAreReusedByTheNextSetUp) {
    Activate(wheel, {"A", "B", "C", "D", "E"});
    const LetterUI* first = wheel->LetterUIs()[0].Get();
    wheel->Setup({"X", "Y", "Z"}, false, false);
    // The second set-up needs three letters and five exist, so nothing new is made: three are used
    // again and two stay idle.
    EXPECT_EQ(wheel->LetterUIPool()->InstantiatedObjects().size(), 5u);
    EXPECT_EQ(wheel->LetterUIs()[0].Get(), first);
    std::size_t idle = 0;
    for (const auto& made : wheel->LetterUIPool()->InstantiatedObjects()) {
        idle += made->ActiveSelf() ? 0 : 1;
    }
    EXPECT_EQ(idle, 2u);
    // The idle letters are also moved under the pool's own object, which keeps them apart from the
    // letters in use.
    EXPECT_EQ(container->GetGameObject()->FindChild("pool_container")->ChildCount(), 2u);
}

TEST_F(LetterWheelTest, AppearAndLeaveEffectsAreStaggeredPerLetter) {
    LetterUI* prefab = wheel->letterUIPrefab.Get();
    // Probes placed on the prefab are carried by each letter made from it. The copies share a
    // name, so the calls of all letters add up under it.
    prefab->StartEffect.Reset(AddProbe("start", prefab->GetGameObject()));
    prefab->EndEffect.Reset(AddProbe("end", prefab->GetGameObject()));
    wheel->GetGameObject()->SetActive(true);
    wheel->Initialize();
    wheel->Setup({"A", "B", "C"}, true, false);
    for (std::size_t i = 0; i < 3; ++i) {
        // Appearing starts after 2 s and leaving at once, both 0.1 s apart: the third letter has
        // 2.2 s and 0.2 s.
        EXPECT_FLOAT_EQ(wheel->LetterUIs()[i]->StartEffect->Delay(), 2 + 0.1f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(wheel->LetterUIs()[i]->EndEffect->Delay(), 0.1f * static_cast<float>(i));
    }
    EXPECT_EQ(Calls("start").size(), 3u);
    EXPECT_TRUE(Calls("end").empty());
    wheel->SetLevelCompleted();
    EXPECT_EQ(Calls("end").size(), 3u);
}

TEST_F(LetterWheelTest, TurningTheWheelTurnsTheLettersBackAndReportsOnce) {
    Activate(wheel, {"A", "B", "C"});
    int done = 0;
    wheel->RotateLetterWheel(90, 1, 0.5f, [&done] { ++done; });
    Frames(16, 0.1f);
    EXPECT_NEAR(container->LocalRotationZ(), 90, 1e-3f);
    for (const auto& letter : wheel->LetterUIs()) {
        // The letters turn with their container, so a local -90 against its 90 keeps them upright.
        EXPECT_NEAR(letter->GetTransform()->LocalRotationZ(), -90, 1e-3f);
    }
    EXPECT_EQ(done, 1);
}

// The base constructor runs first, so the wheel already exists when the overlay objects are linked
// to it.
class SagaOverlayTest : public LetterWheelTest {
protected:
    SagaOverlayTest() {
        Engine::UI::RectTransform* root = Rect("Saga", nullptr, {0, 0}, {1000, 2000});
        background = Rect("Dim", root->GetGameObject(), {0, 0}, {1000, 2000})
                         ->GetGameObject()
                         ->AddComponent<Engine::UI::Image>();
        tooltip = Rect("Tooltip", root->GetGameObject(), {0, 500}, {600, 200});
        Engine::GameObject* closeObject = Rect("Close", root->GetGameObject(), {0, -500}, {200, 100})->GetGameObject();
        closeObject->AddComponent<Engine::UI::Image>();
        close = closeObject->AddComponent<Engine::UI::Button>();
        // The overlay starts hidden, so the test can see that showing the tutorial is what
        // activates it.
        root->GetGameObject()->SetActive(false);
        wheel->sagaTutorialRoot.Reset(root->GetGameObject());
        wheel->sagaTutorialBG.Reset(background);
        wheel->sagaTutorialTooltip.Reset(tooltip);
        wheel->sagaTutorialButton.Reset(close);
    }
    Engine::UI::Image* background = nullptr;
    Engine::UI::RectTransform* tooltip = nullptr;
    Engine::UI::Button* close = nullptr;
};

TEST_F(SagaOverlayTest, TheOverlayDimsPopsInAndOnCloseFadesAwayCompletely) {
    Activate(wheel, {"AB", "C", "DE"});
    int closed = 0;
    auto subscription = wheel->SagaTutorialClosed().Subscribe([&closed] { ++closed; });
    wheel->ShowSagaTutorial();
    EXPECT_TRUE(wheel->sagaTutorialRoot->ActiveSelf());
    // Checked before any frame runs: the start values must be set straight away, or the overlay
    // would flash at full strength before its animation begins.
    EXPECT_FLOAT_EQ(background->Alpha(), 0);
    EXPECT_FLOAT_EQ(tooltip->LocalScale().x, 0);
    // "AB" and "DE" have two units each and count as saga letters, while "C" does not. Overriding
    // the sorting lets a letter be drawn above the dimming.
    EXPECT_TRUE(wheel->LetterUIs()[0]->LetterCanvas()->OverrideSorting());
    EXPECT_FALSE(wheel->LetterUIs()[1]->LetterCanvas()->OverrideSorting()) << "only saga letters are lifted";
    Frames(5, 0.1f);
    EXPECT_NEAR(background->Alpha(), 0.8f, 1e-3f);
    // By now 1.5 s have passed since the overlay was shown, enough for the tooltip and then the
    // button to reach full size, so the click below has a real area to hit.
    Frames(10, 0.1f);
    EXPECT_NEAR(tooltip->LocalScale().x, 1, 1e-3f);
    EXPECT_NEAR(close->GetTransform()->LocalScale().x, 1, 1e-3f);

    ui->Events().Click(close->RectT()->WorldRect().Center());
    Frames(10, 0.1f); // both pops out (0.16 + 0.33 s), then the dimming fades
    // The pops out take 0.49 s of these 1.5 s, which leaves about one second for the fade; the
    // overlay is expected to be inactive by then.
    Frames(5, 0.1f);
    EXPECT_NEAR(background->Alpha(), 0, 1e-3f) << "the dimming goes away instead of darkening again";
    EXPECT_FALSE(wheel->sagaTutorialRoot->ActiveSelf());
    EXPECT_FALSE(wheel->LetterUIs()[0]->LetterCanvas()->OverrideSorting());
    EXPECT_EQ(closed, 1);
}

} // namespace
} // namespace Corvella::Tillora::Presentation
