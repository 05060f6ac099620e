/*
 * Plays a word from the wheel on the model and shows the outcome on the screen. PlayWord makes the
 * move, branches on its status and hands accepted and wrong words to their own methods, then
 * refreshes the moves counter. When the model reports the game as completed, a fully revealed grid
 * leads to CompleteLevel and one with hidden cells to RunLevelFailed. wrongWordCounter_ runs
 * through all of this: wrong words raise it, accepted and extra words set it back to 0, and
 * repeated words leave it alone.
 */
#include "wordgame/game/WordGame.h"
#include "wordgame/game/WordGameDetail.h"
#include "wordgame/screen/WordBoardGrid.h"

#include "wordgame/game/LevelPopupData.h"
#include "wordgame/game/WordGameLevelFlow.h"

#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Routine.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/ScreenText.h"
#include "player/skus/SkuId.h"
#include "puzzle/engine/WordPuzzleGameStatus.h"
#include "puzzle/engine/WordPuzzleGameWord.h"
#include "puzzle/engine/WordPuzzlePlayer.h"
#include "puzzle/game/WordGameMessages.h"
#include "puzzle/plugins/WordGameAnalyticsPlugin.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"
#include "puzzle/plugins/WordPuzzleGameSavePlugin.h"
#include "story/characters/InGameCharactersController.h"
#include "ui/popups/actions/GameTooltipOrderInData.h"

#include <algorithm>
#include <charconv>
#include <exception>

// WordGame: a word played from the wheel (accepted, extra, repeated or wrong), the moves, the hints.

namespace Corvella::Tillora {

using namespace WordGameDetail;

void WordGame::OnWordSelectedEvent(const std::string& word) {
    if (Logger()) {
        Logger()->LogInformation("{0} with word \"{1}\"", "OnWordSelectedEvent", word);
    }
    PlayWord(word);
}

// An empty word, a missing game or a finished one is ignored before the model is touched, so none
// of these plays a move. An unexpected status throws after the move has been played, and the
// counter is then not refreshed.
void WordGame::PlayWord(const std::string& word) {
    if (Logger()) {
        Logger()->LogInformation("{0} with word \"{1}\"", "PlayWord", word);
    }
    if (word.empty() || !wordPuzzleGame_ || wordPuzzleGame_->IsCompleted()) {
        return;
    }
    WordPuzzle::WordPuzzleGame& game = *wordPuzzleGame_;
    // In a daily chase a word of the level is refused until its tutorial is passed. This comes
    // before the move, so the refused word changes nothing in the model. Both sides are
    // upper-cased by the game's culture, so case does not matter. Words that are not in the level
    // go through.
    if (IsDailyChaseActive() && services_.DailyChaseController) {
        bool isLevelWord = false;
        for (const WordPuzzleGameWord& levelWord : game.Words()) {
            isLevelWord = isLevelWord || game.Culture()->ToUpper(levelWord.WordStr()) == game.Culture()->ToUpper(word);
        }
        if (isLevelWord && !services_.DailyChaseController->IsWordTutorialPassed(word)) {
            if (Logger()) {
                Logger()->LogWarning("The level tutorial is not passed. Exiting.");
            }
            return;
        }
    }

    const WordPuzzleMoveResult result = game.PlayWord(word);
    if (Logger()) {
        Logger()->LogTrace("Model result: {0}", result.ToString());
    }
    WordBoardGrid* board = wordBoardGrid.Get();
    Presentation::SelectedLetters* letters = selectedLetters.Get();
    // The selected letters follow the height of the board's cells, which has to be set before the
    // branches below animate them.
    if (letters && board) {
        letters->SetSelectedLettersScale(board->CellSizeY());
    }

    switch (result.Status()) {
    case WordPuzzleMoveResultStatus::InvalidInput:
        Engine::UI::ScreenNotices::Post("! Not a word");
        if (letters) {
            letters->SetAlreadyFound(false);
        }
        PlaySound(Audio::AudioIndex::word_already_found);
        break;
    case WordPuzzleMoveResultStatus::CellsRevealed:
        PlayAcceptedWord(result);
        break;
    case WordPuzzleMoveResultStatus::WordAlreadyFound:
        Engine::UI::ScreenNotices::Post("! Already found");
        if (letters) {
            letters->SetAlreadyFound(false);
        }
        if (board && result.Word()) {
            board->ShakeWord(*result.Word());
        }
        PlaySound(Audio::AudioIndex::word_already_found);
        ShowWordHint();
        break;
    // An extra word clears the selected letters here only while bonus words are disabled. With
    // them enabled the sound is played and the letters are left alone.
    case WordPuzzleMoveResultStatus::ExtraWordFound:
        Engine::UI::ScreenNotices::Post("+ Extra word");
        OnExtraWordFound();
        if (services_.Features->IsBonusWordsEnabled()) {
            PlaySound(Audio::AudioIndex::word_extra);
        } else if (letters) {
            letters->ClearSelectedLetters();
        }
        ShuffleCollectableItems();
        wrongWordCounter_ = 0;
        break;
    case WordPuzzleMoveResultStatus::ExtraWordAlreadyFound:
        Engine::UI::ScreenNotices::Post("! Already found");
        if (letters) {
            letters->SetAlreadyFound(false);
        }
        // The running shake is stopped and the handle emptied, so no ended tween is kept.
        _shakeTween.Kill();
        _shakeTween = Engine::Tween();
        PlaySound(Audio::AudioIndex::word_already_found);
        ShowWordHint();
        break;
    case WordPuzzleMoveResultStatus::WrongWord:
        Engine::UI::ScreenNotices::Post("! Not a word");
        PlayWrongWord(word, result);
        break;
    case WordPuzzleMoveResultStatus::None:
    case WordPuzzleMoveResultStatus::InvalidState:
    default:
        throw InvalidOperationException("Unexpected status after the PlayWord was retrieved. " +
                                        WordPuzzle::ToString(result.Status()));
    }
    // A wrong word uses a move too: the counter shows what is left after every played word.
    UpdateRemainingMovesUI();
}

// Shows a word that the model has already accepted: reveals the cells, moves the letters to the
// board and ends the level if this was the last move. It uses wordPuzzleGame_ without a test,
// which PlayWord has made.
void WordGame::PlayAcceptedWord(const WordPuzzleMoveResult& result) {
    WordPuzzle::WordPuzzleGame& game = *wordPuzzleGame_;
    WordBoardGrid* board = wordBoardGrid.Get();
    Presentation::SelectedLetters* letters = selectedLetters.Get();
    const bool gameCompleted = result.GameStatus() == WordPuzzleGameStatus::Completed;
    Engine::ObjectPtr<WordGame> self(this);

    if (board) {
        const auto& cells = result.CellsRevealed();
        // The cells appear one after another, 0.05 seconds apart: the first at 0, the second at
        // 0.05, the third at 0.1.
        for (std::size_t i = 0; i < cells.size(); ++i) {
            board->ShowLetterForHint(*cells[i], false, static_cast<float>(i) * 0.05f, false, true, true);
        }
    }
    const std::shared_ptr<IWordGameTutorials> tutorials = services_.Tutorials;
    // Holds the tutorial service itself, so the call does not depend on the screen half a second
    // later.
    DelayedCall(0.5f, [tutorials] { tutorials->OnTutorialActionDone(); });
    HighlightLastWordOnBoard();
    if (gameCompleted) {
        if (board) {
            board->SendBoardCompletedMessage();
        }
        gameInProgress_ = false;
        // Only a fully revealed grid completes the level here. A game that ended with hidden cells
        // is handled further down by RunLevelFailed, so just one of the two is started. The delay
        // leaves time for the reveal to be seen.
        if (game.Grid().IsRevealed()) {
            DelayedCall(0.5f, [self] {
                if (WordGame* screen = self.Get()) {
                    screen->CompleteLevel(false);
                }
            });
        }
    }
    if (services_.Tutorials->IsTutorialRequired(DictionaryTutorial) && LevelNumber() == 2) {
        services_.Tutorials->TutorialStart(DictionaryTutorial);
    }

    WordPuzzleGameWord* word = result.Word();
    if (letters && board && word) {
        // For a Chinese culture with an alternative form of the word, that form is shown at the
        // word's centre. In all other cases each letter moves to its own cell.
        if (ContainsIgnoringCase(game.Culture()->Name(), "zh") && !word->WordAlt().empty()) {
            letters->SetCorrectChinese(word->WordAlt(), board->GetWordCenter(*word));
        } else {
            std::vector<Engine::Transform*> targets;
            targets.reserve(word->Cells().size());
            for (const WordPuzzle::WordPuzzleCell* cell : word->Cells()) {
                WordBoardCell* view = board->GetWordBoardCell(*cell);
                // A cell without a view or text still adds a null entry. Leaving it out would
                // shift the later targets onto the wrong letters.
                targets.push_back(view && view->letterText ? view->letterText->GetTransform() : nullptr);
            }
            letters->SetCorrectCharacterTargets(targets, board->CellSizeY());
            letters->PlayCorrectCharactersToBoard();
        }
    }
    UpdateRemainingMovesUI();
    Story::InGameCharactersController::ValidWordEnteredHandler();
    PlaySound(Audio::AudioIndex::word_correct, 1);
    ShuffleCollectableItems();
    wrongWordCounter_ = 0;

    // Congratulations are shown only while no Brilliance Points campaign is running. The length is
    // counted in code points, so an accented letter stored in several bytes counts once.
    if (!services_.Features->HasBrilliancePointsCampaign() && word) {
        std::string congratulation;
        if (services_.Features->TryGetExcellentWordCongratulation(CodePointCount(word->WordStr()), congratulation)) {
            services_.Hud->ShowExcellentWord(congratulation);
        }
    }
    if (gameCompleted) {
        gameInProgress_ = false;
        if (!game.Grid().IsRevealed()) {
            RunLevelFailed();
        }
    }
    if (board) {
        board->OnWordRevealed(gameCompleted);
    }
}

// Shows a wrong word, logs it and checks whether it used up the last move. The model has already
// played the word, so TurnsLeft is the number after it.
void WordGame::PlayWrongWord(const std::string& word, const WordPuzzleMoveResult& result) {
    WordPuzzle::WordPuzzleGame& game = *wordPuzzleGame_;
    if (Presentation::SelectedLetters* letters = selectedLetters.Get()) {
        letters->SetWrong();
    }
    ShuffleCollectableItems();
    Story::InGameCharactersController::NonValidWordEnteredHandler();

    // With 2 moves left after the word the counter rises and the placement is raised, with 1 or 0
    // left neither happens. The placement receives the number of wrong words since the last
    // accepted or extra one.
    if (game.TurnsLeft() >= 2) {
        ++wrongWordCounter_;
        RaisePlacement("WrongWord", std::make_shared<PlacementArgs>(wrongWordCounter_));
    }
    LogEvent("wrong_word", {Int("level_config_id", LevelNumber()), Text("level_id", game.Level().LevelId()),
                            Int("level_df", WordPuzzleGameConfigExtensions::GetConfigDifficulty(game)),
                            Int("remaining_moves", game.TurnsLeft()),
                            Text("remaining_words", WordPuzzleGameExtensions::GetRemainingWordsAsString(game)),
                            Text("word", word), Text("game_funnel_id", game.Id())});
    PlaySound(Audio::AudioIndex::word_invalid);
    ShowWordHint();
    // A wrong word can end the game by taking the last move while cells are still hidden. That is
    // offered as out of moves, as in PlayAcceptedWord.
    if (result.GameStatus() == WordPuzzleGameStatus::Completed && IsLevelFailed()) {
        RunLevelFailed();
    }
}

void WordGame::ShuffleCollectableItems() {
    if (WordBoardGrid* board = wordBoardGrid.Get()) {
        board->ShuffleCollectableItems();
    }
}

void WordGame::OnSelectedLettersUpdated(const std::string& letters) {
    Presentation::SelectedLetters* strip = selectedLetters.Get();
    if (!strip) {
        return;
    }
    strip->SetSelectedLetters(letters);
    if (WordBoardGrid* board = wordBoardGrid.Get()) {
        strip->SetSelectedLettersScale(board->CellSizeY());
    }
}

// The number is read from the model and not counted up here, so it cannot drift from the words the
// game has recorded.
void WordGame::OnExtraWordFound() {
    if (setExtraWordsText && extraWords && wordPuzzleGame_) {
        extraWords->SetNumExtraWordsFound(WordPuzzleGameExtensions::GetCountOfExtraWords(*wordPuzzleGame_));
    }
}

// TurnsLeft can be negative, and AddMoves reckons with that. The player sees 0 in such a case.
void WordGame::UpdateRemainingMovesUI() {
    if (movesController_ && wordPuzzleGame_) {
        movesController_->SetMovesText(std::max(0, wordPuzzleGame_->TurnsLeft()));
    }
}

// Gives the player the full amount even when the turns are overdrawn. With -2 left and 5 added,
// the limit rises by 7 and 5 moves remain. With 3 left it rises by 5 and 8 remain. The limit
// belongs to the active player, or to the master if there is none.
void WordGame::AddMoves(std::int32_t amount) {
    if (!wordPuzzleGame_) {
        return;
    }
    WordPuzzle::WordPuzzleGame& game = *wordPuzzleGame_;
    const std::int32_t deficit = game.TurnsLeft() < 0 ? -game.TurnsLeft() : 0;
    WordPuzzle::WordPuzzlePlayer& player = game.ActivePlayer() ? *game.ActivePlayer() : game.Master();
    player.Cheats().IncreaseMaxTurns(amount + deficit);
    // The moves reopen a finished game outside a move, which no plugin hears of: its save is written now, or a
    // restart would restore it finished with its old turn limit.
    WordPuzzleGameSaveExtensions::SaveNow(game);
    UpdateRemainingMovesUI();
}

// The words are examined when the second is over and not now, so words found in the meantime are
// taken into account.
void WordGame::HighlightLastWordOnBoard() {
    if (!wordPuzzleGame_) {
        return;
    }
    Engine::ObjectPtr<WordGame> self(this);
    DelayedCall(1.0f, [self] {
        if (WordGame* screen = self.Get()) {
            screen->HighlightLastWords();
        }
    });
}

// Highlights the last word, or the last two if a crossing cell ties them together. Three or more
// hidden words, or none, highlight nothing. It runs from a delayed call, so an exception is logged
// here and goes no further.
void WordGame::HighlightLastWords() {
    try {
        WordBoardGrid* board = wordBoardGrid.Get();
        if (!board || !wordPuzzleGame_) {
            return;
        }
        WordPuzzle::WordPuzzleGame& game = *wordPuzzleGame_;
        const std::vector<WordPuzzleGameWord*> unrevealed = game.Words().GetUnrevealedWords();
        if (unrevealed.size() == 1) {
            board->HighlightWord(*unrevealed.front());
            return;
        }
        if (unrevealed.size() != 2) {
            return;
        }
        // Gives a word's hidden cell if it is the only one and lies on a crossing, otherwise null.
        const auto crossingCell = [](const WordPuzzleGameWord& word) -> WordPuzzle::WordPuzzleCell* {
            const std::vector<WordPuzzle::WordPuzzleCell*> hidden = word.GetUnrevealedCells();
            return hidden.size() == 1 && WordPuzzleGameCellExtensions::IsCross(*hidden.front()) ? hidden.front()
                                                                                                : nullptr;
        };
        const std::int32_t hiddenCells = game.Grid().UnrevealedCellCount();
        // Two unfinished words with one hidden cell between them must share it. Revealing it
        // finishes both, so highlighting one is enough.
        if (hiddenCells == 1) {
            const std::vector<WordPuzzle::WordPuzzleCell*> hidden = game.Grid().GetUnrevealedCells();
            if (!hidden.empty() && WordPuzzleGameCellExtensions::IsCross(*hidden.front())) {
                board->HighlightWord(*unrevealed.front());
            }
        } else if (hiddenCells >= 2) {
            // Suppose one word lacks only its crossing cell and the other lacks that cell and two
            // more. Then 3 cells are hidden, the first word yields the crossing, and both words
            // through it are highlighted. The second word has three hidden cells and yields none.
            for (WordPuzzleGameWord* word : unrevealed) {
                if (WordPuzzle::WordPuzzleCell* cell = crossingCell(*word)) {
                    board->HighlightWord(*cell->HorizontalWord());
                    board->HighlightWord(*cell->VerticalWord());
                }
            }
        }
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

// Helps on levels 1 to 5 only, after a wrong or repeated word, by pointing at the first word still
// hidden.
void WordGame::ShowWordHint() {
    if (!wordPuzzleGame_ || LevelNumber() >= 6) {
        return;
    }
    const std::vector<WordPuzzleGameWord*> unrevealed = wordPuzzleGame_->Words().GetUnrevealedWords();
    if (unrevealed.empty()) {
        if (Logger()) {
            Logger()->LogTrace("Trying to show hint animations, but all words are found on the board");
        }
        return;
    }
    if (WordBoardGrid* board = wordBoardGrid.Get()) {
        board->HighlightAnyNotFoundWord(*unrevealed.front());
    }
}

// The same test CompleteLevel makes without forceFail: the game is over but cells are still
// hidden. False without a game.
bool WordGame::IsLevelFailed() const {
    return wordPuzzleGame_ && wordPuzzleGame_->IsCompleted() && !wordPuzzleGame_->Grid().IsRevealed();
}

} // namespace Corvella::Tillora
