// The hint controller: the two waiting modes and their cancel, the notices of a booster's use with the
// out-of-boosters check, the idle accent, and the definition shown for a found word tapped on the board.

#include "HintTestSupport.h"

#include "platform/ui/TouchInput.h"

namespace Corvella::Lexiweave::Testing {
namespace {

// Starting a mode while the other one waits leaves things as they were: the first mode stays on
// and the wheel keeps its state. The test runs this in both orders, so a guard in only one of the
// two toggles would not pass.
TEST_F(HintTest, EachWaitingModeRefusesToStartWhileTheOtherWaits) {
    StartLevel();
    Give(SkuId::Hammer, 1);
    Give(SkuId::MagicWand, 1);

    controller->TogglePlayerSelectingHint(nullptr);
    controller->TogglePlayerSelectingMagicWandHint(nullptr);
    EXPECT_TRUE(controller->PlayerSelectingHammerHint());
    EXPECT_FALSE(controller->PlayerSelectingMagicWandHint());
    // The wheel tells the modes apart. It stays Idle while the hammer waits and goes to TrackClick
    // for the wand, so Idle here also shows that the refused wand toggle did not touch it.
    EXPECT_EQ(wheel->CurrentState(), Presentation::LetterWheel::State::Idle);

    // The hammer has to be ended first, or the wand toggle below would be refused just like the
    // one above.
    controller->EndPlayerSelectingHint(false);
    controller->TogglePlayerSelectingMagicWandHint(nullptr);
    controller->TogglePlayerSelectingHint(nullptr);
    EXPECT_TRUE(controller->PlayerSelectingMagicWandHint());
    EXPECT_FALSE(controller->PlayerSelectingHammerHint());
    EXPECT_EQ(wheel->CurrentState(), Presentation::LetterWheel::State::TrackClick);
}

// Each toggle is its own cancel: the second call in a row ends the mode, raises HintCanceled and
// hides the tooltip. One round per mode gives two cancels and two hidden tooltips, and the wheel
// must be back at Idle after the wand.
TEST_F(HintTest, ASecondPressCancelsTheWaitingBoosterHidingTheTooltip) {
    StartLevel();
    Give(SkuId::Hammer, 1);
    Give(SkuId::MagicWand, 1);
    int canceled = 0;
    auto subscription = controller->HintCanceled().Subscribe([&] { ++canceled; });

    controller->TogglePlayerSelectingHint(nullptr);
    controller->TogglePlayerSelectingHint(nullptr);
    EXPECT_FALSE(controller->PlayerSelectingHammerHint());
    controller->TogglePlayerSelectingMagicWandHint(nullptr);
    controller->TogglePlayerSelectingMagicWandHint(nullptr);
    EXPECT_FALSE(controller->PlayerSelectingMagicWandHint());
    EXPECT_EQ(wheel->CurrentState(), Presentation::LetterWheel::State::Idle);

    EXPECT_EQ(canceled, 2);
    EXPECT_EQ(popups->hidden, (std::vector<std::string>{"booster_tooltip canceled", "booster_tooltip canceled"}));
}

// No stock is given in this test, so each opening comes from the options or from the in-game
// offer. Null options and IsFree = false are both refused, and IsFree = true opens the mode.
TEST_F(HintTest, AModeOpensOnlyWithStockAnInstantBuyOrAFreeUse) {
    StartLevel();
    controller->TogglePlayerSelectingHint(nullptr);
    EXPECT_FALSE(controller->PlayerSelectingHammerHint());

    const HintOptions paid{.IsFree = false};
    controller->TogglePlayerSelectingHint(&paid);
    EXPECT_FALSE(controller->PlayerSelectingHammerHint());

    const HintOptions free{.IsFree = true};
    controller->TogglePlayerSelectingHint(&free);
    EXPECT_TRUE(controller->PlayerSelectingHammerHint());
    // Without this the mode would still be waiting, and the toggle below would cancel it instead
    // of testing the in-game booster.
    controller->EndPlayerSelectingHint(false);

    // An active in-game entry for the hammer is enough to open the mode, with null options and
    // still no stock.
    inGameBoosters->active[SkuId::Hammer] = InGameBooster(InGameBoosterType::Hammer, 1, 100, 0, 120, false);
    controller->TogglePlayerSelectingHint(nullptr);
    EXPECT_TRUE(controller->PlayerSelectingHammerHint());
}

// One notice has three effects, each expected exactly once: the HintUsed event, the hint_used
// analytics event and the hiding of the tooltip. The text gets " unlock" appended when the flag is
// true, so plain "Bomb" also proves that false was passed through.
TEST_F(HintTest, AUseIsReportedOnceWithItsSku) {
    StartLevel();
    std::vector<std::string> used;
    auto subscription = controller->HintUsed().Subscribe(
        [&](SkuId sku, bool unlock) { used.push_back(ToString(sku) + (unlock ? " unlock" : "")); });
    controller->NotifyHintUsed(SkuId::Bomb, false);
    EXPECT_EQ(used, std::vector<std::string>{"Bomb"});
    EXPECT_EQ(EventTexts("hint_used"), std::vector<std::string>{"hint_used(sku_id=Bomb, game_mode=)"});
    EXPECT_EQ(popups->hidden, std::vector<std::string>{"booster_tooltip canceled"});
}

// One use of a booster and the state around it when the delayed check falls due. With held set to
// None nothing is given; completeFirst finishes the level after the use but before the delay is
// over.
struct OutOfBoostersCase {
    const char* name;
    SkuId used;
    // A booster still held.
    SkuId held;
    bool completeFirst;
    bool raised;
};

class HintOutOfBoosters : public HintTest, public ::testing::WithParamInterface<OutOfBoostersCase> {};

// The steps bracket the two seconds: at 1.9 nothing may be raised yet, and at 2.1 the placement
// has been raised once or not at all. The pending count must be zero in either case, so a check
// that raises nothing is still used up.
TEST_P(HintOutOfBoosters, TwoSecondsAfterAnInLevelUseWithNoneLeftThePlacementIsRaised) {
    const OutOfBoostersCase& c = GetParam();
    StartLevel();
    if (c.held != SkuId::None) {
        Give(c.held, 1);
    }
    controller->NotifyHintUsed(c.used, false);
    // Played after the notice, so the check is already waiting when the level ends. "cat" and
    // "top" are the only words of the default level.
    if (c.completeFirst) {
        game->PlayWord("cat");
        game->PlayWord("top");
    }
    StepFor(1.9f);
    EXPECT_TRUE(Raised("OutOfBoostersExceptHose").empty());
    StepFor(0.2f);
    EXPECT_EQ(Raised("OutOfBoostersExceptHose").size(), c.raised ? 1u : 0u);
    EXPECT_EQ(controller->PendingOutOfBoostersChecks(), 0u);
}

// The last two cases differ only in the booster held: Fireworks counts as a booster left and keeps
// the placement back, while Ant does not and the placement is raised. Ant as the booster used
// raises nothing either, even with no stock at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, HintOutOfBoosters,
    ::testing::Values(OutOfBoostersCase{"LastInLevelBooster", SkuId::Hammer, SkuId::None, false, true},
                      OutOfBoostersCase{"PreGameBooster", SkuId::Ant, SkuId::None, false, false},
                      OutOfBoostersCase{"LevelCompletedMeanwhile", SkuId::Bomb, SkuId::None, true, false},
                      OutOfBoostersCase{"AnotherInLevelBoosterLeft", SkuId::Hammer, SkuId::Fireworks, false, false},
                      OutOfBoostersCase{"OnlyAPreGameBoosterLeft", SkuId::Hammer, SkuId::Ant, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixture sets the idle time to 3 seconds, so nothing plays at 2.9 and one accent has played
// by 3.1. The hammer is in stock but locked, which leaves the bomb as the one candidate.
TEST_F(HintTest, TheIdleAccentPlaysOnAnUnlockedBoosterAfterTheIdleTime) {
    StartLevel();
    Give(SkuId::Hammer, 1);
    Give(SkuId::Bomb, 1);
    bar->locked.insert(SkuId::Hammer);
    StepFor(2.9f);
    EXPECT_TRUE(bar->accents.empty());
    StepFor(0.2f);
    EXPECT_EQ(bar->accents, std::vector<SkuId>{SkuId::Bomb});
    // Then it waits the idle time again before counting anew.
    StepFor(5.5f);
    EXPECT_EQ(bar->accents.size(), 1u);
    StepFor(0.7f);
    EXPECT_EQ(bar->accents.size(), 2u);
}

// Both holds last 6 seconds, twice the idle time, so an accent that ignored either one would show
// up.
TEST_F(HintTest, ATouchHeldOrAnOpenPopupHoldsTheIdleAccent) {
    StartLevel();
    Give(SkuId::Hammer, 1);
    touching = true;
    StepFor(6.0f);
    EXPECT_TRUE(bar->accents.empty());
    touching = false;
    popups->active = true;
    StepFor(6.0f);
    EXPECT_TRUE(bar->accents.empty());
    popups->active = false;
    // One step of 0.05 is far below the 3 second idle time, so the accent can only play if the
    // count was already full when the popup closed. A popup therefore delays the accent without
    // restarting the count.
    Step(0.05f);
    EXPECT_EQ(bar->accents, std::vector<SkuId>{SkuId::Hammer});
}

// Without a touch source of its own the controller reads the engine's input: the level screen's.
TEST_F(HintTest, TheEnginesTouchesAndMouseHoldTheIdleAccent) {
    // Works on a copy of the current services and clears only the touch source, so the fixture's
    // other fakes stay in place.
    auto services = controller->Services();
    services.IsTouching = nullptr;
    controller->SetServices(std::move(services));
    StartLevel();
    Give(SkuId::Hammer, 1);
    Engine::UI::TouchInput::SetTouches({Engine::UI::Touch{}});
    StepFor(6.0f);
    EXPECT_TRUE(bar->accents.empty());
    // Clears the touch so that the next 6 seconds test the mouse alone.
    Engine::UI::TouchInput::Reset();
    Engine::UI::MouseState mouse;
    mouse.present = true;
    mouse.pressed = true;
    Engine::UI::TouchInput::SetMouse(mouse);
    StepFor(6.0f);
    EXPECT_TRUE(bar->accents.empty());
    // With neither touch nor mouse left, 3.1 seconds are enough for the first accent, which shows
    // that the silence before came from the input.
    Engine::UI::TouchInput::Reset();
    StepFor(3.1f);
    EXPECT_EQ(bar->accents, std::vector<SkuId>{SkuId::Hammer});
}

// --- the board-cell tap ---

struct TapCase {
    const char* name;
    std::vector<std::string> played;
    std::int32_t row;
    std::int32_t column;
    // "hammer" or "wand" waiting; "" none.
    std::string waiting;
    std::vector<std::string> shown;
};

class HintTap : public HintTest, public ::testing::WithParamInterface<TapCase> {};

// A tap shows a definition only for a fully found word and only while no booster waits, yet
// WordGridCellLicked must report the same row and column once in every case, even where there is
// no cell.
TEST_P(HintTap, AFoundWordTappedShowsItsDefinitionAndTheTapIsAlwaysPassedOn) {
    const TapCase& c = GetParam();
    StartLevel();
    // Both definitions are held and both boosters stocked for all cases, so an empty list of
    // popups comes from the tap rules and not from missing data.
    definitions->held = {{"cat", "a small animal"}, {"top", "the highest part"}};
    Give(SkuId::Hammer, 1);
    Give(SkuId::MagicWand, 1);
    for (const auto& word : c.played) {
        game->PlayWord(word);
    }
    if (c.waiting == "hammer") {
        controller->TogglePlayerSelectingHint(nullptr);
    } else if (c.waiting == "wand") {
        controller->TogglePlayerSelectingMagicWandHint(nullptr);
    }
    std::vector<std::string> taps;
    auto subscription = controller->WordGridCellLicked().Subscribe([&](std::int32_t row, std::int32_t column) {
        taps.push_back(std::to_string(row) + "," + std::to_string(column));
    });

    Tap(c.row, c.column);

    EXPECT_EQ(popups->shown, c.shown);
    EXPECT_EQ(taps, std::vector<std::string>{std::to_string(c.row) + "," + std::to_string(c.column)});
}

// In the first case the tapped T belongs to both words, but only TOP is found: CAT has just that
// one letter showing, so the tap must pass over it. Cell 1,2 is the O of TOP, still hidden when
// only CAT was played.
INSTANTIATE_TEST_SUITE_P(
    Cases, HintTap,
    ::testing::Values(
        TapCase{"HorizontalPartlyHiddenVerticalComplete", {"top"}, 0, 2, "", {"definition TOP: the highest part"}},
        TapCase{"HorizontalComplete", {"cat"}, 0, 0, "", {"definition CAT: a small animal"}},
        TapCase{"UnrevealedCell", {"cat"}, 1, 2, "", {}}, TapCase{"NoCellThere", {"cat"}, 2, 0, "", {}},
        TapCase{"HammerWaiting", {"cat"}, 0, 0, "hammer", {}}, TapCase{"WandWaiting", {"cat"}, 0, 0, "wand", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same tap on CAT shows its definition while words remain, so the silence here comes from the
// finished level. The ASSERT stops the test if the three words did not finish it.
TEST_F(HintTest, NoDefinitionAfterTheLastWordWasFound) {
    StartLevel({.withPot = true});
    definitions->held = {{"cat", "a small animal"}};
    game->PlayWord("cat");
    game->PlayWord("top");
    game->PlayWord("pot");
    ASSERT_FALSE(game->HasRemainingWords());
    Tap(0, 0);
    EXPECT_TRUE(popups->shown.empty());
}

// Only the ChangeTileInGame tutorial blocks the popup. The same tap under another active tutorial
// shows it, and the single entry proves that the first tap was dropped and not put off.
TEST_F(HintTest, TheTileTutorialWithholdsTheDefinition) {
    StartLevel();
    definitions->held = {{"cat", "a small animal"}};
    game->PlayWord("cat");
    tutorials->active = "ChangeTileInGame";
    Tap(0, 0);
    EXPECT_TRUE(popups->shown.empty());
    tutorials->active = "Dictionary";
    Tap(0, 0);
    EXPECT_EQ(popups->shown, std::vector<std::string>{"definition CAT: a small animal"});
}

TEST_F(HintTest, WithoutDefinitionsOfflineTheTapSaysThereIsNoConnection) {
    StartLevel();
    // Drops whatever starting the level may have recorded, so the last check covers the tap alone.
    definitions->fetches.clear();
    game->PlayWord("cat");
    Tap(0, 0);
    EXPECT_EQ(popups->shown, std::vector<std::string>{"definition CAT: No internet connection! Try later."});
    EXPECT_TRUE(definitions->fetches.empty());
}

// The tap opens a popup with empty word and text at once, and the answer then shows the real one.
// The request names all the level's words, including "top", which is not found yet.
TEST_F(HintTest, WithoutDefinitionsOnlineTheTapFetchesThemAndShowsTheWordsOnce) {
    StartLevel();
    definitions->fetches.clear();
    network->reachable = true;
    game->PlayWord("cat");
    Tap(0, 0);
    EXPECT_EQ(popups->shown, std::vector<std::string>{"definition : "});
    ASSERT_EQ(definitions->fetches.size(), 1u);
    EXPECT_EQ(definitions->fetches[0], (std::vector<std::string>{"cat", "top"}));
    definitions->Finish({{"cat", "a small animal"}});
    EXPECT_EQ(popups->shown, (std::vector<std::string>{"definition : ", "definition CAT: a small animal"}));
}

// The popup opened empty while the definitions are fetched never stays empty: an answer without the word closes
// it, and no answer at all (no address, a failed request) tells the player so.
struct FetchEndCase {
    const char* name;
    bool answered;
    std::vector<std::string> shown;
};

class HintFetchEnd : public HintTest, public ::testing::WithParamInterface<FetchEndCase> {};

// The empty popup is hidden exactly once in both cases. An answer holding only "top" shows nothing
// further for CAT, while a failed request is followed by a second popup with the connection
// message.
TEST_P(HintFetchEnd, TheEmptyDefinitionPopupClosesOrSaysThereIsNoConnection) {
    const FetchEndCase& c = GetParam();
    StartLevel();
    network->reachable = true;
    game->PlayWord("cat");
    Tap(0, 0);
    if (c.answered) {
        definitions->Finish({{"top", "the highest part"}});
    } else {
        definitions->Fail();
    }
    EXPECT_EQ(popups->hidden, std::vector<std::string>{"word_definition canceled"});
    EXPECT_EQ(popups->shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HintFetchEnd,
    ::testing::Values(FetchEndCase{"AnswerWithoutTheWord", true, {"definition : "}},
                      FetchEndCase{
                          "NoAnswer", false, {"definition : ", "definition CAT: No internet connection! Try later."}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChineseCase {
    const char* name;
    std::string definition;
    bool inSegment;
    std::vector<std::string> shown;
};

class HintChineseTap : public HintTest, public ::testing::WithParamInterface<ChineseCase> {};

// For zh-Hans the definition comes from the level data, and the fake's held list stays empty. The
// text is split at the bars: the first part becomes the header, the third the text and the second
// the alternative. Two parts, or a segment list without 512, show no popup at all.
TEST_P(HintChineseTap, AChineseDefinitionNeedsThreePartsAndTheSegment) {
    const ChineseCase& c = GetParam();
    profile.record->SetLanguage("zh-Hans");
    segments->members = {{c.inSegment ? 512 : 7, 0}};
    StartLevel({.catDefinition = c.definition});
    game->PlayWord("cat");
    Tap(0, 0);
    EXPECT_EQ(popups->shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, HintChineseTap,
                         ::testing::Values(ChineseCase{"ThreeParts",
                                                       "mao|cat|a small animal",
                                                       true,
                                                       {"word_definition_cn mao/a small animal/cat/Ok"}},
                                           ChineseCase{"TwoParts", "mao|cat", true, {}},
                                           ChineseCase{"OutsideTheSegment", "mao|cat|a small animal", false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Corvella::Lexiweave::Testing
