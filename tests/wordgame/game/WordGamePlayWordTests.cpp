// Playing a word on the level screen: the reaction to each move status, the wrong-word count behind the
// "WrongWord" placement, the end of the board, the highlight of the last word and the moves bought.

#include "WordGameTestSupport.h"

#include "platform/ui/TextLabel.h"
#include "ui/widgets/WordHintAnimation.h"

namespace Corvella::Tillora::Testing {
namespace {

using Audio::AudioIndex;

// The word sounds the level screen plays (the board's own sounds left out), as "<sound>/<max>".
std::vector<std::string> WordSounds(const SoundLog& log) {
    // Keeps the order of play and filters on the numeric id, both bounds included. The rows
    // further down expect ids 45 to 48, written for example as "46/1". A sound with an id outside
    // the bounds is dropped, so it can't disturb the comparison.
    std::vector<std::string> played;
    for (const auto& sound : log.played) {
        const auto id = static_cast<std::int32_t>(sound.id);
        if (id >= static_cast<std::int32_t>(AudioIndex::word_already_found) &&
            id <= static_cast<std::int32_t>(AudioIndex::word_invalid)) {
            played.push_back(std::to_string(id) + "/" + std::to_string(sound.maxSounds));
        }
    }
    return played;
}

// One row of the status table. The name becomes the end of the test's name, so it may hold only
// letters, digits and underscores and must be unique in the table.
struct StatusCase {
    const char* name;
    std::vector<std::string> before;
    std::string word;
    bool bonusWords;
    // The word sound as "<AudioIndex>/<max instances>", or empty for none.
    std::string sound;
    // The in-level characters' reaction, or empty.
    std::string characters;
    // The wrong-word count after the word, when it was 1 before.
    std::int32_t wrongWords;
};

// Also serves the plain TEST_F below, where GetParam() has no value, so the fixture itself must
// not read the parameter.
class WordGamePlayWordStatus : public WordGameTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(WordGamePlayWordStatus, EachMoveStatusHasItsScreenReaction) {
    const StatusCase& c = GetParam();
    // Must be set before the word is played: for the extra word "act" this flag alone decides
    // between no sound and "47/-1".
    features->bonusWords = c.bonusWords;
    Start({.configId = 3});
    for (const auto& word : c.before) {
        game->PlayWord(word);
    }
    // A wrong word brings the count to 1, which keeps three outcomes apart: 0 is a reset, 1 is
    // untouched, 2 is counted. It comes after the words in "before", because an accepted word
    // there would set the count back to 0.
    game->PlayWord("cot");
    ASSERT_EQ(game->WrongWordCounter(), 1);
    // From here on the sounds and the journal hold only the reaction to the word under test, not
    // that of the words played to prepare it.
    sounds->played.clear();
    journal->clear();

    game->OnWordSelectedEvent(c.word);

    EXPECT_EQ(WordSounds(*sounds), c.sound.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sound});
    EXPECT_EQ(Contains(*journal, "characters: valid"), c.characters == "valid");
    EXPECT_EQ(Contains(*journal, "characters: invalid"), c.characters == "invalid");
    EXPECT_EQ(game->WrongWordCounter(), c.wrongWords);
    EXPECT_TRUE(Contains(Logged(Logging::LogLevel::Information), "OnWordSelectedEvent with word \"" + c.word + "\""));
}

// The default board of MakeGame holds "cat" and "top" with "act" as an extra word. "pot" can be
// spelled from the wheel but is on neither list, so it counts as wrong and takes the count from 1
// to 2. A found extra word resets the count like a board word, while a repeated word leaves it at
// 1.
INSTANTIATE_TEST_SUITE_P(Statuses, WordGamePlayWordStatus,
                         ::testing::Values(StatusCase{"InvalidInput", {}, "ca", false, "45/-1", "", 1},
                                           StatusCase{"CellsRevealed", {}, "cat", false, "46/1", "valid", 0},
                                           StatusCase{"WordAlreadyFound", {"cat"}, "cat", false, "45/-1", "", 1},
                                           StatusCase{"ExtraWordFound", {}, "act", false, "", "", 0},
                                           StatusCase{"ExtraWordFoundWithBonusWords", {}, "act", true, "47/-1", "", 0},
                                           StatusCase{"ExtraWordAlreadyFound", {"act"}, "act", false, "45/-1", "", 1},
                                           StatusCase{"WrongWord", {}, "pot", false, "48/-1", "invalid", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordGamePlayWordStatus, AWordIntoAModelThatWasNeverStartedIsAnError) {
    // Without lives the start stops before the model is started, so the word meets a puzzle that
    // is still only created.
    lives->canPlay = false;
    Start({.configId = 2});
    try {
        game->PlayWord("cat");
        FAIL() << "no error";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Unexpected status after the PlayWord was retrieved. InvalidState");
    }
}

class WordGamePlayWord : public WordGameTest {};

TEST_F(WordGamePlayWord, WrongWordsCountUpUntilOneTurnIsLeftAndAnAcceptedWordResetsTheCount) {
    // Each of the six words below uses one move: 7 moves become 6, 5, 4, 3, 2 and finally 1 after
    // "pat".
    Start({.configId = 3, .moves = 7});
    game->PlayWord("cot");
    game->PlayWord("pot");
    game->PlayWord("cop");
    EXPECT_EQ(Raised("WrongWord"), (std::vector<std::string>{"1", "2", "3"}));
    // "cat" sets the count from 3 back to 0, so the wrong "tap" raises the placement with 1 and
    // not with 4.
    game->PlayWord("cat");
    game->PlayWord("tap");
    EXPECT_EQ(Raised("WrongWord"), (std::vector<std::string>{"1", "2", "3", "1"}));
    // Clearing first lets the whole event list be compared, which also proves that "pat" sends
    // exactly one event.
    analytics->Clear();

    // One turn left after this word: no placement, the count stays, the analytics event still goes.
    game->PlayWord("pat");
    EXPECT_EQ(Raised("WrongWord"), (std::vector<std::string>{"1", "2", "3", "1"}));
    EXPECT_EQ(game->WrongWordCounter(), 1);
    // "top" is the only word left because "cat" has been found. The difficulty 4 and the funnel id
    // come from the fixed values in MakeGame.
    EXPECT_EQ(analytics->EventTexts(),
              std::vector<std::string>{"wrong_word(level_config_id=3, level_id=test, level_df=4, remaining_moves=1, "
                                       "remaining_words=top, word=pat, game_funnel_id=game-1)"});
}

TEST_F(WordGamePlayWord, TheWordThatFillsTheBoardCompletesTheLevelHalfASecondLater) {
    Start({.configId = 3});
    game->PlayWord("cat");
    game->PlayWord("top");
    // The game stops being in progress at once, while IsLevelCompleted turns true only after the
    // delay. The checks at 0.4 s and 0.6 s enclose the half second.
    EXPECT_FALSE(game->GameInProgress());
    EXPECT_TRUE(Contains(messages->sent, "BoardCompletedMessage"));
    StepFor(0.4f);
    EXPECT_FALSE(game->IsLevelCompleted());
    StepFor(0.2f);
    EXPECT_TRUE(game->IsLevelCompleted());
    EXPECT_EQ(profile.profile->LastLevelWon(), 3);
    EXPECT_TRUE(popupShower->shown.empty());
}

TEST_F(WordGamePlayWord, TheAcceptedWordThatUsesTheLastTurnOpensTheOutOfMovesPopupInstead) {
    // "cat" is accepted but takes the only move while "top" is still hidden, so the level has
    // failed although the word was right.
    Start({.configId = 3, .moves = 1});
    game->PlayWord("cat");
    EXPECT_TRUE(game->IsLevelFailed());
    StepFor(0.4f);
    EXPECT_TRUE(popupShower->shown.empty());
    StepFor(0.2f);
    ASSERT_EQ(popupShower->shown.size(), 1u);
    EXPECT_EQ(popupShower->shown[0].id, Popups::PopupID::out_of_moves);
    EXPECT_EQ(popupShower->shown[0].inData, nullptr);
    EXPECT_EQ(popupShower->shown[0].eventData->Name, "out_of_moves");
    EXPECT_EQ(popupShower->shown[0].eventData->TriggerPlace, "WordGame::CheckLevelFailed");
    // Waits well past the half second after which a won level completes, to show that no
    // completion follows the popup.
    StepFor(1.0f);
    EXPECT_FALSE(game->IsLevelCompleted());
}

TEST_F(WordGamePlayWord, AWrongWordOnTheLastTurnOpensTheOutOfMovesPopup) {
    // "cot" leaves one move and "pot" takes it. The popup is looked for at 0.6 s, past the same
    // half second as above.
    Start({.configId = 3, .moves = 2});
    game->PlayWord("cot");
    game->PlayWord("pot");
    StepFor(0.6f);
    ASSERT_EQ(popupShower->shown.size(), 1u);
    EXPECT_EQ(popupShower->shown[0].id, Popups::PopupID::out_of_moves);
}

TEST_F(WordGamePlayWord, AnAcceptedWordRevealsItsCellsAndLightsTheLastWordASecondLater) {
    tutorials->required = {"Dictionary"};
    features->excellentFrom = 3;
    Start({.configId = 2});
    game->PlayWord("cat");
    EXPECT_TRUE(Contains(*journal, "tutorial Dictionary"));
    EXPECT_TRUE(Contains(*journal, "excellent Excellent!"));
    StepFor(0.5f);
    // In the text "_" is a hidden letter and "." a place without a cell. The "t" in the corner
    // belongs to both words, so only "o" and "p" of "top" are still hidden.
    EXPECT_EQ(board->PresentText(), (std::vector<std::string>{"c a t", ". . _", ". . _"}));
    EXPECT_TRUE(Contains(*journal, "tutorial action done"));
    EXPECT_FALSE(CellAt(2, 1)->IsLastWordPulsing());
    // Brings the time since the word to 1.1 s. The two cells under the shared "t" pulse by then,
    // while the first letter of "cat", which is already solved, must not.
    StepFor(0.6f);
    EXPECT_TRUE(CellAt(2, 1)->IsLastWordPulsing());
    EXPECT_TRUE(CellAt(2, 2)->IsLastWordPulsing());
    EXPECT_FALSE(CellAt(0, 0)->IsLastWordPulsing());
    EXPECT_EQ(moves->shown.back(), 19);
}

TEST_F(WordGamePlayWord, TheDailyChaseTutorialHoldsBackALevelWordItDoesNotAllowYet) {
    gameManager->dailyChase = true;
    // "top" is a word of the board, so only this list can hold it back. It is refused before it
    // reaches the model, which is why the history stays empty. "cat" is not listed and makes the
    // first entry.
    dailyChase->blockedWords = {"top"};
    auto puzzle = Start({.configId = 3, .type = LevelType::DailyChase});
    game->PlayWord("top");
    EXPECT_TRUE(puzzle->History().empty());
    EXPECT_TRUE(Contains(Logged(Logging::LogLevel::Warning), "The level tutorial is not passed. Exiting."));
    game->PlayWord("cat");
    EXPECT_EQ(puzzle->History().size(), 1u);
}

TEST_F(WordGamePlayWord, AddMovesLeavesExactlyTheBoughtMovesAfterADeficit) {
    auto puzzle = Start({.configId = 3, .moves = 3});
    game->PlayWord("cot");
    game->PlayWord("pot");
    // Two words are already played, so a maximum of 1 leaves 1 - 2 = -1 turns.
    puzzle->SetMaxTurns(1);
    ASSERT_EQ(puzzle->TurnsLeft(), -1);
    // The deficit is made up as well: the result is 5, not -1 + 5 = 4. Without a deficit the next
    // purchase simply adds up, 5 + 2 = 7.
    game->AddMoves(5);
    EXPECT_EQ(puzzle->TurnsLeft(), 5);
    EXPECT_EQ(moves->shown.back(), 5);
    game->AddMoves(2);
    EXPECT_EQ(puzzle->TurnsLeft(), 7);
}

// Every played word that uses a move shows the moves left at once, not only an accepted one.
TEST_F(WordGamePlayWord, TheMovesCounterFollowsEveryPlayedWord) {
    auto puzzle = Start({.configId = 3, .moves = 13});
    // Mixes wrong words, a board word, an extra word, repeats of both and an input that is too
    // short, so the counter is checked after each kind of answer.
    for (const char* word : {"pot", "cot", "cat", "cat", "act", "act", "ca", "pot"}) {
        SCOPED_TRACE(word);
        game->PlayWord(word);
        ASSERT_FALSE(moves->shown.empty());
        EXPECT_EQ(moves->shown.back(), std::max(0, puzzle->TurnsLeft()));
    }
    // Proves that moves were used at all. Without it the loop would also pass if the count stood
    // still at 13.
    EXPECT_LT(puzzle->TurnsLeft(), 13);
}

// Bought moves reopen a finished game: its save must know them, or a restart restores it finished and failed.
TEST_F(WordGamePlayWord, AddMovesSavesTheGame) {
    // "saved" makes MakeGame add the save plugin, without which no "save" line could reach the
    // journal. The single move makes "cot" finish the game.
    auto puzzle = Start({.configId = 3, .moves = 1, .saved = true});
    game->PlayWord("cot");
    ASSERT_TRUE(puzzle->IsCompleted());
    // Drops the saves made by the start and by "cot", so that the count of 1 below belongs to
    // AddMoves alone.
    journal->clear();
    game->AddMoves(5);
    EXPECT_EQ(puzzle->TurnsLeft(), 5);
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "save 0"), 1);
}

TEST_F(WordGamePlayWord, TheBoardShakesAWordAlreadyFound) {
    Start({.configId = 3});
    game->PlayWord("cat");
    // Leaves the first "cat" a second to play out before the rest position is read, so that a
    // movement seen later comes from the repeated word.
    StepFor(1.0f);
    const Engine::Vector3 rest = CellAt(0, 0)->GetTransform()->LocalPosition();
    game->PlayWord("cat");
    bool moved = false;
    // Looks at six frames over 0.12 s and remembers any difference, because a shaking cell can be
    // back at its rest position in a single frame.
    for (int i = 0; i < 6; ++i) {
        Step(0.02f);
        moved = moved || CellAt(0, 0)->GetTransform()->LocalPosition() != rest;
    }
    EXPECT_TRUE(moved) << "the found word did not shake";
}

// A wrong word shows the letters of the first word still hidden one after another, on levels 1 to 5 only.
struct HintCase {
    std::int32_t level;
    bool shown;
};

class WordGameHint : public WordGameTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(WordGameHint, ShowsOnTheFirstFiveLevelsOnly) {
    // The cells' letter copy that plays the hint; with a stagger step of 1 s a copy's start delay is its index.
    Engine::GameObject* hint = Stretch("Hint", board->wordBoardCellPrefab->GetGameObject());
    hint->SetActive(false);
    auto* animation = hint->AddComponent<Widgets::WordHintAnimation>();
    animation->text.Reset(hint->AddComponent<Engine::UI::TextLabel>());
    animation->delay = 1;
    // Set on the prefab before Start, so that the cells built for this level carry the hint.
    board->wordBoardCellPrefab->_animatedLetterText.Reset(hint);
    Start({.configId = GetParam().level});
    game->PlayWord("pot");
    std::vector<std::string> hinted;
    for (const Widgets::WordHintAnimation* copy :
         board->GetGameObject()->GetComponentsInChildren<Widgets::WordHintAnimation>()) {
        ASSERT_TRUE(copy->text) << "the copy shows the letter on its own label";
        // Joins letter and start delay, so one list checks both the text and the order: for "cat"
        // the delays 0, 1 and 2 give "c0", "a1" and "t2".
        hinted.push_back(copy->text->Text() + std::to_string(static_cast<int>(copy->delay)));
    }
    EXPECT_EQ(hinted, GetParam().shown ? (std::vector<std::string>{"c0", "a1", "t2"}) : std::vector<std::string>{});
}

// Levels 5 and 6 stand on the two sides of the limit. The level number forms the test name, so a
// level may appear only once.
INSTANTIATE_TEST_SUITE_P(Levels, WordGameHint,
                         ::testing::Values(HintCase{1, true}, HintCase{5, true}, HintCase{6, false},
                                           HintCase{12, false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// A word typed on a text screen waits until the level can play it: not while the board is being set up, and not
// once the level is over.
TEST_F(WordGamePlayWord, TheWheelTakesSwipesOnlyWhileTheLevelCanPlayAWord) {
    // Starts by hand, because Start() steps frames until the board is ready and would skip the
    // state checked here: the start's task is finished but the board is not.
    flow->games.push_back(MakeGame({.configId = 3}));
    Task<> start = game->StartLevelAsync(LevelType::Main, 3, true, false);
    ASSERT_TRUE(start.IsCompleted());
    ASSERT_FALSE(board->IsReadyToUse());
    EXPECT_FALSE(wheel->TakesSwipes());
    StepFor(2.0f);
    ASSERT_TRUE(board->IsReadyToUse());
    EXPECT_TRUE(wheel->TakesSwipes());
    game->PlayWord("cat");
    game->PlayWord("top");
    EXPECT_FALSE(wheel->TakesSwipes());
}

TEST_F(WordGamePlayWord, TheMovesCounterNeverShowsANegativeCount) {
    auto puzzle = Start({.configId = 3, .moves = 3});
    game->PlayWord("cot");
    game->PlayWord("pot");
    // Changes the model directly to reach 1 - 2 = -1 turns, then asks the screen for a refresh,
    // which must show 0.
    puzzle->SetMaxTurns(1);
    game->UpdateRemainingMovesUI();
    EXPECT_EQ(moves->shown.back(), 0);
}

} // namespace
} // namespace Corvella::Tillora::Testing
