#include "wordgame/game/WordGame.h"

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
#include "ui/popups/actions/GameTooltipOrderInData.h"

#include <algorithm>
#include <charconv>
#include <exception>

namespace Corvella::Tillora {

namespace {

using WordPuzzle::WordPuzzleGameStatus;
using WordPuzzle::WordPuzzleGameWord;
using WordPuzzle::WordPuzzleMoveResult;
using WordPuzzle::WordPuzzleMoveResultStatus;

constexpr const char* SettingsBlockedText = "The game is not active. Settings is blocked. Exiting.";
constexpr const char* LevelQuitPlacement = "LevelQuit";
constexpr const char* LevelQuitSegmentsKey = "level_quit_inter_segments";
constexpr const char* PreLevelPlacement = "PreLevelStarted";
constexpr const char* DictionaryTutorial = "Dictionary";

// The code points of a UTF-8 text (a lead byte starts each one).
std::int32_t CodePointCount(const std::string& text) {
    return static_cast<std::int32_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool ContainsIgnoringCase(std::string text, std::string part) {
    const auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    };
    lower(text);
    lower(part);
    return text.find(part) != std::string::npos;
}

Analytics::AnalyticsParameter Int(const char* name, std::int64_t value) {
    return Analytics::AnalyticsParameter{name, value};
}
Analytics::AnalyticsParameter Text(const char* name, std::string value) {
    return Analytics::AnalyticsParameter{name, std::move(value)};
}

} // namespace

WordGame::~WordGame() = default;

void WordGame::SetServices(WordGameServices services) {
    services_ = std::move(services);
    if (!services_.Ads) {
        services_.Ads = std::make_shared<NoWordGameAds>();
    }
    if (!services_.Tutorials) {
        services_.Tutorials = std::make_shared<NoWordGameTutorials>();
    }
    if (!services_.Hud) {
        services_.Hud = std::make_shared<PlainWordGameHud>();
    }
    if (!services_.Features) {
        services_.Features = std::make_shared<NoInLevelFeatures>();
    }
    if (!services_.WordDefinitions) {
        services_.WordDefinitions = std::make_shared<NoWordDefinitions>();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Starting a level
// ---------------------------------------------------------------------------------------------------------

Task<> WordGame::StartLevelAsync(LevelType levelType, std::int32_t levelIndex, bool doesCostLife, bool showHud) {
    if (startLevelInProgress_) {
        return Task<>::FromException(
            std::make_exception_ptr(InvalidOperationException("StartLevelAsync is already running.")));
    }
    startLevelInProgress_ = true;
    return StartLevelRoutine(Engine::ObjectPtr<WordGame>(this), levelType, levelIndex, doesCostLife, showHud);
}

Task<> WordGame::StartLevelRoutine(Engine::ObjectPtr<WordGame> self, LevelType levelType, std::int32_t levelIndex,
                                   bool doesCostLife, bool showHud) {
    // The flag goes down however the start ends, unless the screen went first.
    struct ClearStartFlag {
        Engine::ObjectPtr<WordGame> screen;
        ~ClearStartFlag() {
            if (WordGame* game = screen.Get()) {
                game->startLevelInProgress_ = false;
            }
        }
    } clearStartFlag{self};

    const std::string typeName = ToString(levelType);
    self->CrashLog("WordGame.StartLevel starting - t=" + typeName + " l=" + std::to_string(levelIndex));

    if (Presentation::UIController* ui = self->_UIController.Get()) {
        if (levelType != LevelType::Saga) {
            std::string background;
            if (self->services_.LevelFlow && self->services_.LevelFlow->TryGetCurrentBackground(background)) {
                ui->SetBackground(background);
            }
        } else {
            ui->SetSagaBackground();
        }
    }
    self->Initialize();
    if (!self->services_.Hud->HasHud()) {
        if (self->Logger()) {
            self->Logger()->LogWarning("uIGameplayHUD is null");
        }
    } else if (showHud || levelType == LevelType::Saga) {
        self->services_.Hud->ShowHud();
    }
    self->gameInProgress_ = true;

    std::exception_ptr failure;
    try {
        if (!self->services_.LevelFlow) {
            throw InvalidOperationException("The level flow is missing.");
        }
        Task<GamePtr> loading = self->services_.LevelFlow->GetLevelData(levelType, levelIndex);
        GamePtr game = co_await loading;
        WordGame* screen = self.Get();
        if (screen == nullptr) {
            co_return;
        }
        screen->StartLevel(std::move(game), doesCostLife && levelType != LevelType::Saga);
        screen->CrashLog("WordGame.StartLevel done - t=" + typeName + " l=" + std::to_string(levelIndex));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (WordGame* screen = self.Get()) {
            screen->OnStartFailed(levelType, levelIndex, failure);
        }
    }
}

void WordGame::OnStartFailed(LevelType levelType, std::int32_t levelIndex, const std::exception_ptr& error) {
    try {
        if (Logger()) {
            Logger()->LogError(error, "Unable to create word puzzle game for t={0}, l={1}. Exiting to Vistara.",
                               ToString(levelType), levelIndex);
        }
        SwitchGameMode(GameMode::Vistara);
        if (services_.Application) {
            services_.Application->LogErrorEvent(LevelNotLoadedErrorCode, LevelNotLoadedErrorMessage);
        }
        if (services_.PopupShower) {
            services_.PopupShower->ShowNextLevelLoadingErrorPopup();
        }
    } catch (...) {
        if (Logger()) {
            Logger()->LogError(std::current_exception(), "Unable to leave a level that did not start.");
        }
    }
}

Task<> WordGame::PlayLevel() {
    if (wordPuzzleGame_ && WordPuzzleGameConfigExtensions::GetLevelType(*wordPuzzleGame_) != LevelType::Main) {
        return Task<>::FromException(std::make_exception_ptr(
            InvalidOperationException("The next level functionality is available only in main levels.")));
    }
    return StartLevelAsync(LevelType::Main, LastLevelWon() + 1, true, true);
}

Task<> WordGame::ShowPreLevelInterstitialsAsync(LevelType levelType, const WordGameServices& services) {
    Logging::ILogger* logger = services.Logger.get();
    const std::shared_ptr<IWordGameAds> ads = services.Ads;
    const std::string placement = PreLevelPlacement;
    if (!ads || !ads->HasAdsData(placement)) {
        if (logger) {
            logger->LogTrace("No ads data for a " + placement + ". Skipping.");
        }
        return Task<>::CompletedTask();
    }
    if (levelType == LevelType::DailyChase &&
        !(services.DailyChaseRewards && services.DailyChaseRewards->IsTutorialLevelCompleted())) {
        if (logger) {
            logger->LogTrace("The tutorial for a {0} is not finished. Skipping the {1} ads.", ToString(levelType),
                             placement);
        }
        return Task<>::CompletedTask();
    }
    if (services.LevelFlow && services.LevelFlow->TakeSkipPreLevelAds()) {
        if (logger) {
            logger->LogTrace("Start from word game action. Skipping the " + placement + " ads.");
        }
        return Task<>::CompletedTask();
    }
    return ads->ShowInterstitialAsync(placement);
}

void WordGame::Initialize() {
    if (isInited_) {
        return;
    }
    isInited_ = true;
    if (Presentation::LetterWheel* wheel = letterWheel.Get()) {
        Engine::ObjectPtr<WordGame> self(this);
        wheelSubscriptions_.push_back(wheel->WordSelected().Subscribe([self](const std::string& word) {
            if (WordGame* game = self.Get()) {
                game->OnWordSelectedEvent(word);
            }
        }));
        wheelSubscriptions_.push_back(wheel->SelectedLettersChanged().Subscribe([self](const std::string& letters) {
            if (WordGame* game = self.Get()) {
                game->OnSelectedLettersUpdated(letters);
            }
        }));
        // A word typed on a text screen waits until the level can play it: its board set up for input.
        wheel->SetSwipeGate([self] {
            const WordGame* game = self.Get();
            return game != nullptr && game->IsLevelInProgress();
        });
    }
    if (WordBoardGrid* board = wordBoardGrid.Get()) {
        board->Initialize();
    }
    if (Presentation::LetterWheel* wheel = letterWheel.Get()) {
        wheel->Initialize();
    }
    services_.Hud->InitializeBoosterBar(*this);
}

void WordGame::StartLevel(GamePtr game, bool doesCostLife) {
    outOfMovesCounter_ = 0;
    wordPuzzleGame_ = std::move(game);
    if (WordBoardGrid* board = wordBoardGrid.Get()) {
        board->SetWordGame(wordPuzzleGame_);
    }
    const bool started = StartLevelCore(doesCostLife);
    if (Presentation::WordGameCoinsCounter* coins = _coinsCounter.Get()) {
        coins->SetPauseUpdate(false);
        coins->UpdateCoinsText(false);
    }
    if (started) {
        RunGameTooltip();
    }
}

void WordGame::StartLevel(bool doesCostLife) {
    StartLevelCore(doesCostLife);
}

bool WordGame::StartLevelCore(bool doesCostLife) {
    if (!wordPuzzleGame_) {
        throw InvalidOperationException("There is no word puzzle game to start.");
    }
    WordPuzzle::WordPuzzleGame& game = *wordPuzzleGame_;
    if (services_.LevelFlow) {
        services_.LevelFlow->CountLevelStart();
    }
    levelCompleted_ = false;
    wrongWordCounter_ = 0;
    outOfMovesCounter_ = 0;
    if (Presentation::SelectedLetters* letters = selectedLetters.Get()) {
        letters->GetGameObject()->SetActive(true);
    }

    if (doesCostLife && LevelNumber() >= 2) {
        if (services_.Lives && !services_.Lives->CanPlay()) {
            ShowPopup(Popups::PopupID::out_of_lives, std::make_shared<OutOfLivesPopupInData>(ScreenSource::Game),
                      "WordGame::StartLevel");
            return false;
        }
        if (services_.LevelFlow) {
            services_.LevelFlow->ChooseLevelSettings();
        }
        if (services_.Lives) {
            services_.Lives->LooseOneLife();
        }
    }

    services_.Features->ResetSeasonalQuestRewardedVideoProgress();
    if (services_.Application) {
        services_.Application->SetWordGameWord(std::nullopt);
    }
    if (services_.Features->HasBrilliancePointsCampaign()) {
        services_.Features->BrilliancePointsLevelBegins(Funnel::CreateDefault());
    }

    std::vector<std::string> words;
    for (const WordPuzzleGameWord& word : game.Words()) {
        words.push_back(word.WordStr());
    }
    services_.WordDefinitions->Request(words, services_.PlayerProfile ? services_.PlayerProfile->LanguageCode()
                                                                      : std::string());

    if (WordBoardGrid* board = wordBoardGrid.Get()) {
        const std::shared_ptr<IWordGameTutorials> tutorials = services_.Tutorials;
        board->Setup([tutorials] { tutorials->CheckTutorials(); });
    }

    if (Presentation::SelectedLetters* letters = selectedLetters.Get()) {
        letters->ClearSelectedLetters();
    }
    OnExtraWordFound();
    if (Presentation::LetterWheel* wheel = letterWheel.Get()) {
        wheel->Setup(WordPuzzleGameLetterWheelExtensions::GetLevelLetters(game), true, !IsSagaActive());
    }

    if (services_.PopupShower && services_.PopupShower->HasActivePopup()) {
        services_.PopupShower->CloseActivePopup();
    }
    if (Presentation::UIController* ui = _UIController.Get()) {
        ui->OnNewLevelStarted();
    }
    UpdateRemainingMovesUI();

    SendMessage(LevelStartedMessage(LastLevelWon() + 1, game.Level().LevelId(), CreateFunnel("LevelStarted")));
    LogEvent("level_x_dialog_ok", {Int("level_config_id", LevelNumber())});

    std::shared_ptr<IDailyChaseCampaign> campaign;
    if (services_.DailyChaseFeature && services_.DailyChaseFeature->TryGetCampaign(campaign) && campaign &&
        campaign->IsLevelDataLoaded() && IsDailyChaseActive()) {
        if (services_.Placements && services_.Placements->IsBusy()) {
            services_.Placements->Cancel();
        }
        if (services_.DailyChaseController) {
            services_.DailyChaseController->Init(campaign);
            services_.DailyChaseController->InitTutorial(selectedLetters.Get(), wordBoardGrid.Get(), letterWheel.Get());
        }
    }

    if (services_.LevelFlow && services_.LevelFlow->WordGameStartedWithSession()) {
        LogEvent("start_from_level", {Text("session_id", services_.AppInfo ? services_.AppInfo->SessionId() : ""),
                                      Text("game_funnel_id", game.Id())});
    }

    if (game.State() == WordPuzzleGameStatus::Created) {
        game.Start(0);
    }

    if (GetGameObject()->ActiveInHierarchy()) {
        Engine::ObjectPtr<WordGame> self(this);
        StartCoroutine([self]() -> Engine::Routine {
            Engine::WaitForSeconds beforeGift(0.5f);
            co_await beforeGift;
            if (WordGame* screen = self.Get()) {
                screen->services_.Hud->RunFlyingGift();
            }
            Engine::WaitForSeconds beforePlacement(1.5f);
            co_await beforePlacement;
            if (WordGame* screen = self.Get()) {
                screen->RaisePlacement("LevelStarted");
            }
        });
    }
    return true;
}

void WordGame::RunGameTooltip() {
    WordPuzzle::WordPuzzleGame& game = *wordPuzzleGame_;
    const std::int32_t tooltipLevel = ConfigurationInt("game_tooltip_level", 0);
    const std::int32_t shown = Engine::PlayerPrefs::GetInt(GAME_TOOLTIP_SHOW_COUNTER_KEY, 0);
    if (LastLevelWon() + 1 != tooltipLevel || shown >= ConfigurationInt("game_tooltip_show_count", 0)) {
        return;
    }
    std::vector<std::string> texts;
    std::vector<WordPuzzleGameWord*> words;
    for (WordPuzzleGameWord& word : game.Words()) {
        texts.push_back(word.WordStr());
        words.push_back(&word);
    }
    if (!words.empty() && !words.front()->IsRevealed()) {
        game.PlayWord(words.front()->WordStr());
    }
    if (!words.empty() && !words.back()->IsRevealed()) {
        game.PlayWord(words.back()->WordStr());
    }
    if (words.size() > 1 && !words[1]->IsRevealed()) {
        HighlightLastWordOnBoard();
    }
    ShowPopup(Popups::PopupID::game_tooltip_popup, std::make_shared<Popups::GameTooltipOrderInData>(texts),
              "WordGame::StartLevel");
    Engine::PlayerPrefs::SetInt(GAME_TOOLTIP_SHOW_COUNTER_KEY, shown + 1);
}

void WordGame::OnBoardSetupFinished() {
    if (!wordPuzzleGame_) {
        return;
    }
    levelStarted_.Raise(LevelNumber());
    try {
        TilloraPuzzlePluginHooks::OnBoardSetup(*wordPuzzleGame_, wordBoardGrid.Get());
    } catch (...) {
        if (Logger()) {
            Logger()->LogError(std::current_exception(), "Error occurred during execution of OnBoardSetup of plugins.");
        }
    }
    services_.Hud->OnPreGameBoostersGameStarted();
    if (wordPuzzleGame_->IsCompleted()) {
        Engine::ObjectPtr<WordGame> self(this);
        DelayedCall(0.5f, [self] {
            if (WordGame* screen = self.Get()) {
                screen->CompleteLevel(false);
            }
        });
    }
}

void WordGame::ShowHud() {
    if (Presentation::LetterWheel* wheel = letterWheel.Get()) {
        wheel->GetGameObject()->SetActive(true);
    }
    if (services_.Hud->HasHud()) {
        services_.Hud->ShowHud();
    }
}

void WordGame::HideGameHUD() {
    if (services_.Hud->HasHud()) {
        services_.Hud->HideHud();
    }
}

void WordGame::SetCoinsPanelOverAll(bool overAll) {
    if (Engine::UI::Canvas* canvas = _coinPanelCanvas.Get()) {
        canvas->SetOverrideSorting(overAll);
    }
}

void WordGame::UpdateQuitAdsBadge() {
    if (Engine::UI::Image* badge = _quitAdsBadge.Get()) {
        badge->GetGameObject()->SetActive(SegmentGateOpen(LevelQuitSegmentsKey));
    }
}

bool WordGame::IsPlayerSegmentAny(const std::string& segmentsText, const Segments::ISegmentQuery& segments) {
    return IsInAnySegmentOf(segments, segmentsText);
}

// ---------------------------------------------------------------------------------------------------------
// Playing a word
// ---------------------------------------------------------------------------------------------------------

void WordGame::OnWordSelectedEvent(const std::string& word) {
    if (Logger()) {
        Logger()->LogInformation("{0} with word \"{1}\"", "OnWordSelectedEvent", word);
    }
    PlayWord(word);
}

void WordGame::PlayWord(const std::string& word) {
    if (Logger()) {
        Logger()->LogInformation("{0} with word \"{1}\"", "PlayWord", word);
    }
    if (word.empty() || !wordPuzzleGame_ || wordPuzzleGame_->IsCompleted()) {
        return;
    }
    WordPuzzle::WordPuzzleGame& game = *wordPuzzleGame_;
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

void WordGame::PlayAcceptedWord(const WordPuzzleMoveResult& result) {
    WordPuzzle::WordPuzzleGame& game = *wordPuzzleGame_;
    WordBoardGrid* board = wordBoardGrid.Get();
    Presentation::SelectedLetters* letters = selectedLetters.Get();
    const bool gameCompleted = result.GameStatus() == WordPuzzleGameStatus::Completed;
    Engine::ObjectPtr<WordGame> self(this);

    if (board) {
        const auto& cells = result.CellsRevealed();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            board->ShowLetterForHint(*cells[i], false, static_cast<float>(i) * 0.05f, false, true, true);
        }
    }
    const std::shared_ptr<IWordGameTutorials> tutorials = services_.Tutorials;
    DelayedCall(0.5f, [tutorials] { tutorials->OnTutorialActionDone(); });
    HighlightLastWordOnBoard();
    if (gameCompleted) {
        if (board) {
            board->SendBoardCompletedMessage();
        }
        gameInProgress_ = false;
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
        if (ContainsIgnoringCase(game.Culture()->Name(), "zh") && !word->WordAlt().empty()) {
            letters->SetCorrectChinese(word->WordAlt(), board->GetWordCenter(*word));
        } else {
            std::vector<Engine::Transform*> targets;
            targets.reserve(word->Cells().size());
            for (const WordPuzzle::WordPuzzleCell* cell : word->Cells()) {
                WordBoardCell* view = board->GetWordBoardCell(*cell);
                targets.push_back(view && view->letterText ? view->letterText->GetTransform() : nullptr);
            }
            letters->SetCorrectCharacterTargets(targets, board->CellSizeY());
            letters->PlayCorrectCharactersToBoard();
        }
    }
    UpdateRemainingMovesUI();
    services_.Hud->OnValidWordEntered();
    PlaySound(Audio::AudioIndex::word_correct, 1);
    ShuffleCollectableItems();
    wrongWordCounter_ = 0;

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

void WordGame::PlayWrongWord(const std::string& word, const WordPuzzleMoveResult& result) {
    WordPuzzle::WordPuzzleGame& game = *wordPuzzleGame_;
    if (Presentation::SelectedLetters* letters = selectedLetters.Get()) {
        letters->SetWrong();
    }
    ShuffleCollectableItems();
    services_.Hud->OnInvalidWordEntered();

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

void WordGame::OnExtraWordFound() {
    if (setExtraWordsText && extraWords && wordPuzzleGame_) {
        extraWords->SetNumExtraWordsFound(WordPuzzleGameExtensions::GetCountOfExtraWords(*wordPuzzleGame_));
    }
}

void WordGame::UpdateRemainingMovesUI() {
    if (movesController_ && wordPuzzleGame_) {
        movesController_->SetMovesText(std::max(0, wordPuzzleGame_->TurnsLeft()));
    }
}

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
        const auto crossingCell = [](const WordPuzzleGameWord& word) -> WordPuzzle::WordPuzzleCell* {
            const std::vector<WordPuzzle::WordPuzzleCell*> hidden = word.GetUnrevealedCells();
            return hidden.size() == 1 && WordPuzzleGameCellExtensions::IsCross(*hidden.front()) ? hidden.front()
                                                                                                : nullptr;
        };
        const std::int32_t hiddenCells = game.Grid().UnrevealedCellCount();
        if (hiddenCells == 1) {
            const std::vector<WordPuzzle::WordPuzzleCell*> hidden = game.Grid().GetUnrevealedCells();
            if (!hidden.empty() && WordPuzzleGameCellExtensions::IsCross(*hidden.front())) {
                board->HighlightWord(*unrevealed.front());
            }
        } else if (hiddenCells >= 2) {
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

bool WordGame::IsLevelFailed() const {
    return wordPuzzleGame_ && wordPuzzleGame_->IsCompleted() && !wordPuzzleGame_->Grid().IsRevealed();
}

// ---------------------------------------------------------------------------------------------------------
// Completing, failing and quitting
// ---------------------------------------------------------------------------------------------------------

void WordGame::FailLevel() {
    if (wordPuzzleGame_) {
        CompleteLevel(true);
    }
}

void WordGame::RunLevelFailed() {
    const std::shared_ptr<IWordGamePopups> popups = services_.PopupShower;
    DelayedCall(delayToFailScreen, [popups] {
        if (!popups) {
            return;
        }
        auto eventData = std::make_shared<Popups::PopupEventData>();
        eventData->Name = "out_of_moves";
        eventData->IsInapp = false;
        eventData->TriggerPlace = "WordGame::CheckLevelFailed";
        popups->Show(Popups::PopupID::out_of_moves, nullptr, std::move(eventData));
    });
}

void WordGame::CompleteLevel(bool forceFail) {
    if (levelCompleted_) {
        Engine::Debug::LogWarning("Level already completed", this);
        return;
    }
    if (!wordPuzzleGame_) {
        return;
    }
    WordPuzzle::WordPuzzleGame& game = *wordPuzzleGame_;
    const bool failed = forceFail || (game.IsCompleted() && !game.Grid().IsRevealed());
    const FunnelPtr funnel = CreateFunnel(failed ? "LevelFailed" : "LevelCompleted");

    if (IsDailyChaseActive()) {
        SendLevelCompletedMessage(funnel);
        levelCompleted_ = true;
        SkuBundle reward;
        std::shared_ptr<IDailyChaseCampaign> campaign;
        const bool rewarded = services_.DailyChaseFeature && services_.DailyChaseFeature->TryGetCampaign(campaign) &&
                              campaign && services_.DailyChaseRewards &&
                              services_.DailyChaseRewards->TryCollectReward(*campaign, reward) && !reward.IsEmpty();
        if (rewarded && services_.Placements) {
            services_.Placements->Invoke(std::make_shared<DailyChasePopupAction>(
                                             Popups::PopupID::daily_chase_reward,
                                             std::make_shared<DailyChaseInGameRewardInData>(reward), nullptr, funnel),
                                         0);
        }
        // Every completion reaches the plugins, so that the save plugin deletes the finished game's save.
        RunLevelCompleteHooks(funnel);
        if (!rewarded) {
            SwitchGameMode(GameMode::Vistara);
        }
        return;
    }

    if (IsSagaActive()) {
        CompleteSagaLevel(funnel);
        return;
    }

    if (Presentation::WordGameCoinsCounter* coins = _coinsCounter.Get()) {
        coins->SetPauseUpdate(true);
    }
    levelCompleted_ = true;
    bool lost = false;
    std::int32_t coinsEarned = 0;
    std::int32_t shovelsEarned = 0;
    isCompletedLevelWon_ = IsCompletedLevelWon(lost, forceFail, funnel, coinsEarned, shovelsEarned);

    Engine::Debug::Log("<color=green>LevelComplete: Start Show LevelCompletePopup!</color>", this);
    Engine::ObjectPtr<WordGame> self(this);
    CallAfterOnApplication(0.05f, [self] {
        if (WordGame* screen = self.Get()) {
            screen->ShowLevelCompletePopup();
        }
    });

    if (isCompletedLevelWon_ && services_.PlayerProfile) {
        services_.PlayerProfile->SetLastLevelWon(LevelNumber());
        services_.PlayerProfile->SetLevelsPassedInARow(services_.PlayerProfile->LevelsPassedInARow() + 1);
    }
    if (isCompletedLevelWon_) {
        CommitWordGameRelatedFeaturesTransactions(funnel);
    }
    if (Presentation::LetterWheel* wheel = letterWheel.Get()) {
        wheel->SetLevelCompleted();
    }
    InvokeLevelComplete(funnel, coinsEarned, shovelsEarned);
    outOfMovesCounter_ = 0;
    if (services_.Application) {
        services_.Application->SaveAndPushToCloud();
    }
    if (lost) {
        CompletedLevelFailed();
        if (services_.Features->HasBrilliancePointsCampaign()) {
            services_.Features->BrilliancePointsEndLevel(false, funnel);
        }
    }
    if (isCompletedLevelWon_ && !game.IsCompleted()) {
        Engine::Debug::LogException(
            std::make_exception_ptr(InvalidOperationException("The new model state is not completed on level won.")),
            this);
    }
}

bool WordGame::IsCompletedLevelWon(bool& failed, bool forceFail, const FunnelPtr& funnel, std::int32_t& coinsEarned,
                                   std::int32_t& shovelsEarned) {
    coinsEarned = 0;
    shovelsEarned = 0;
    if (!wordPuzzleGame_) {
        failed = true;
        return false;
    }
    WordPuzzle::WordPuzzleGame& game = *wordPuzzleGame_;
    failed = forceFail || (game.IsCompleted() && !game.Grid().IsRevealed());
    const bool won = !failed;
    levelCoinsReward_ = 0;
    multipliedLevelCoinsReward_ = 0;
    if (failed && services_.PlayerProfile) {
        services_.PlayerProfile->SetLevelsPassedInARow(0);
    }
    const std::string sender = GetGameObject() ? GetGameObject()->Name() : std::string();
    const auto pay = [&](SkuId sku, std::int32_t amount) {
        const SkuItem item(static_cast<std::uint16_t>(sku), amount);
        if (services_.PlayerProfile) {
            services_.PlayerProfile->UserInventory().Add(item, "EarnedInGame", sender, funnel,
                                                         SkuTransactionFlags::None, 0);
        }
        SendMessage(LevelRewardCollectedMessage(std::make_shared<const SkuBundle>(item), funnel));
    };
    if (won) {
        const std::int32_t shovels = WordPuzzleGameConfigExtensions::GetConfigShovels(game);
        shovelsEarned = shovels != 0 ? shovels : defaultScreenShovels;
        pay(SkuId::Shovel, shovelsEarned);

        const std::int32_t configured = WordPuzzleGameConfigExtensions::GetConfigLevelCoins(game);
        coinsEarned = std::max(configured != 0 ? configured : defaultScreenCoins, 5);
        if (services_.LevelFlow && !services_.LevelFlow->LevelCoinsRewardEnabled()) {
            coinsEarned = 0;
        }
        levelCoinsReward_ = coinsEarned;
        multipliedLevelCoinsReward_ = coinsEarned;
        pay(SkuId::Coins, coinsEarned);
    }

    WordGameResult result;
    result.levelConfigId = LevelNumber();
    result.wasLevelCompleted = won;
    result.failed = failed;
    const std::int64_t balance =
        services_.PlayerProfile ? services_.PlayerProfile->UserInventory().GetSkuAmount(SkuId::Coins) : 0;
    result.orininalCoinsAmount = static_cast<std::int32_t>(balance - multipliedLevelCoinsReward_);
    result.levelCoinsAmount = levelCoinsReward_;
    result.multipliedLevelCoinReward = multipliedLevelCoinsReward_;
    result.shovelsReward = shovelsEarned;
    WordPuzzleGameWord* lastWord = nullptr;
    if (WordPuzzleGameExtensions::TryGetLastPlayedWord(game, lastWord) && lastWord) {
        result.lastFoundWord = game.Culture()->ToUpper(lastWord->WordStr());
        std::string definition;
        if (services_.WordDefinitions->TryGetDefinition(lastWord->WordStr(), definition)) {
            result.lastFoundWordDefinition = definition;
        }
    }
    if (won) {
        const SkuBundle levelReward{SkuItem(static_cast<std::uint16_t>(SkuId::Shovel), shovelsEarned),
                                    SkuItem(static_cast<std::uint16_t>(SkuId::Coins), coinsEarned)};
        SkuBundle extra;
        if (services_.Features->TryGetVipExtraReward(levelReward, funnel, extra)) {
            result.additionalRewardBundle = std::make_shared<SkuBundle>(extra);
        }
    }
    wordGameResult_ = std::move(result);
    lastLevelCompleted_ = won;
    return won;
}

void WordGame::InvokeLevelComplete(const FunnelPtr& funnel, std::int32_t coinsEarned, std::int32_t shovelsEarned) {
    if (!wordPuzzleGame_) {
        return;
    }
    std::shared_ptr<WordGameAnalyticsPlugin> analytics;
    if (WordPuzzle::Extensions::WordPuzzleGameExtensions::TryGetPlugin(*wordPuzzleGame_, analytics) && analytics) {
        analytics->SetEarnings(coinsEarned, shovelsEarned);
    }
    RunLevelCompleteHooks(funnel);
}

void WordGame::RunLevelCompleteHooks(const FunnelPtr& funnel) {
    // Every plugin is called; a failing one must not keep the rest of the completion (the save above all) from
    // running.
    try {
        TilloraPuzzlePluginHooks::OnLevelComplete(*wordPuzzleGame_, wordBoardGrid.Get(), funnel);
    } catch (...) {
        if (Logger()) {
            Logger()->LogError(std::current_exception(),
                               "Error occurred during execution of OnLevelComplete of plugins.");
        }
    }
}

void WordGame::SendLevelCompletedMessage(const FunnelPtr& funnel) {
    if (Presentation::SelectedLetters* letters = selectedLetters.Get()) {
        letters->ClearSelectedLetters();
        letters->GetGameObject()->SetActive(false);
    }
    if (!wordPuzzleGame_) {
        return;
    }
    SendMessage(LevelCompletedMessage(LevelNumber(), wordPuzzleGame_->Level().LevelId(), funnel));
    services_.Features->CountCompletedLevel();
    if (WordPuzzleGameExtensions::GetCountOfWrongWords(*wordPuzzleGame_) == 0) {
        SendMessage(LevelCompletedWithoutMistakesMessage());
    }
}

void WordGame::CommitWordGameRelatedFeaturesTransactions(const FunnelPtr& funnel) {
    if (services_.Features->HasBrilliancePointsCampaign()) {
        services_.Features->DisableBrilliancePointsLobbyUpdates();
        services_.Features->BrilliancePointsEndLevel(true, funnel);
    }
    services_.Features->CommitSeasonalQuestProgress();
}

void WordGame::CompletedLevelFailed() {
    if (HasMoreLives()) {
        return;
    }
    std::int64_t cost = 0;
    if (services_.SkuCosts) {
        services_.SkuCosts->TryGetCost(SkuItem(static_cast<std::uint16_t>(SkuId::RefillLives), 1), cost);
    }
    std::vector<Analytics::AnalyticsParameter> parameters{Text("sku_id", "RefillLives"), Int("sku_cost", cost),
                                                          Int("sku_amount", 1)};
    if (services_.Application && services_.Application->CurrentScreenId() == "game" && wordPuzzleGame_) {
        parameters.push_back(Int("level_config_id", LevelNumber()));
        parameters.push_back(Text("level_id", wordPuzzleGame_->Level().LevelId()));
        parameters.push_back(Int("remaining_moves", wordPuzzleGame_->TurnsLeft()));
        parameters.push_back(Text("game_funnel_id", services_.Application->GameFunnelId()));
    }
    LogEvent("out_of_lives", std::move(parameters));
}

void WordGame::ShowLevelCompletePopup() {
    if (!wordPuzzleGame_ || !wordGameResult_) {
        return;
    }
    const std::string gameFunnel = wordPuzzleGame_->Id();
    const FunnelPtr funnel = CreateFunnel("auto_opened");
    WordGameResult& result = *wordGameResult_;

    SkuBundle reward;
    if (services_.Features->TryTakeEndLevelReward(reward) && !reward.IsEmpty()) {
        const std::string sender = GetGameObject() ? GetGameObject()->Name() : std::string();
        if (services_.PlayerProfile) {
            services_.PlayerProfile->UserInventory().Add(reward, "EndLevelReward", sender, funnel,
                                                         SkuTransactionFlags::None, 0);
        }
        SendMessage(LevelRewardCollectedMessage(std::make_shared<const SkuBundle>(reward), funnel));
        if (result.additionalRewardBundle) {
            result.additionalRewardBundle->Add(reward);
        } else {
            result.additionalRewardBundle = std::make_shared<SkuBundle>(reward);
        }
        SkuBundle extra;
        if (services_.Features->TryGetVipExtraReward(reward, funnel, extra)) {
            result.additionalRewardBundle->Add(extra);
        }
    }

    std::string placement;
    if (result.failed) {
        if (services_.PopupShower) {
            services_.PopupShower->ForceCloseAllPopups();
        }
        placement = "LevelFailed";
    } else {
        if (movesController_) {
            movesController_->DisableMoves();
        }
        if (services_.Lives && services_.Lives->CanAddLives()) {
            services_.Lives->RefillOneLife(true, false);
        }
        if (services_.PopupShower && !(services_.Placements && services_.Placements->IsBusy())) {
            services_.PopupShower->ForceCloseAllPopups();
        }
        SendLevelCompletedMessage(funnel);
        placement = "LevelCompleted";
    }
    const std::shared_ptr<IGameManager> gameManager = services_.GameManager;
    const std::shared_ptr<IWordGameApplication> application = services_.Application;
    RaisePlacement(placement, std::make_shared<PlacementArgs>(std::make_shared<WordGameResult>(result), funnel),
                   [gameManager, application, gameFunnel](bool) {
                       if (!gameManager) {
                           return;
                       }
                       const auto mode = static_cast<std::int32_t>(gameManager->CurrentGameMode());
                       const bool inWord = (mode & static_cast<std::int32_t>(GameMode::Word)) != 0;
                       if (inWord && application && application->GameFunnelId() == gameFunnel) {
                           gameManager->SwitchGameMode(GameMode::Vistara, GameModeSwitch{});
                       }
                   });
}

void WordGame::CompleteSagaLevel(const FunnelPtr& funnel) {
    levelCompleted_ = true;
    if (Presentation::WordGameCoinsCounter* coins = _coinsCounter.Get()) {
        coins->SetPauseUpdate(true);
    }
    if (Presentation::LetterWheel* wheel = letterWheel.Get()) {
        wheel->SetLevelCompleted();
    }
    const std::int32_t level = LevelNumber();
    const bool isLastSagaLevel = services_.Saga && services_.Saga->StoredLevel() < level;
    std::int32_t coinsEarned = 0;
    std::int32_t shovelsEarned = 0;
    std::shared_ptr<const SkuBundle> extraReward;
    if (isLastSagaLevel) {
        services_.Saga->StoreLevel(level);
        bool failed = false;
        IsCompletedLevelWon(failed, false, funnel, coinsEarned, shovelsEarned);
        SkuBundle reward;
        if (services_.Saga->TryCollectLevelReward(level, funnel, reward)) {
            extraReward = std::make_shared<const SkuBundle>(reward);
        }
    }
    CommitWordGameRelatedFeaturesTransactions(funnel);
    HideGameHUD();

    Engine::ObjectPtr<WordGame> self(this);
    if (GetGameObject()->ActiveInHierarchy()) {
        StartCoroutine([self, isLastSagaLevel, extraReward, funnel]() -> Engine::Routine {
            Engine::WaitForSeconds beforePopup(2.3f);
            co_await beforePopup;
            if (WordGame* screen = self.Get()) {
                screen->ShowSagaLevelCompletedPopup(isLastSagaLevel, extraReward, funnel);
            }
        });
    }
    InvokeLevelComplete(funnel, coinsEarned, shovelsEarned);
}

void WordGame::ShowSagaLevelCompletedPopup(bool isLastSagaLevel, std::shared_ptr<const SkuBundle> extraReward,
                                           const FunnelPtr& funnel) {
    if (services_.PopupShower) {
        services_.PopupShower->ForceCloseAllPopups();
    }
    SendLevelCompletedMessage(funnel);
    SkuBundle levelReward;
    if (isLastSagaLevel && wordGameResult_) {
        levelReward.Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), wordGameResult_->multipliedLevelCoinReward));
        levelReward.Add(SkuItem(static_cast<std::uint16_t>(SkuId::Shovel), wordGameResult_->shovelsReward));
        if (wordGameResult_->additionalRewardBundle) {
            levelReward.Add(*wordGameResult_->additionalRewardBundle);
        }
    }
    if (services_.Placements) {
        auto inData = std::make_shared<SagaMainPopupInData>(std::move(levelReward), std::move(extraReward),
                                                            isLastSagaLevel, LevelNumber(), funnel);
        services_.Placements->Invoke(std::make_shared<SagaMainPopupAction>(std::move(inData), nullptr, funnel),
                                     std::numeric_limits<std::int32_t>::min());
    }
}

void WordGame::QuitLevel(bool isSeasonalTransition) {
    const FunnelPtr funnel = CreateFunnel("LevelFailed");
    if (services_.Features->HasBrilliancePointsCampaign()) {
        services_.Features->BrilliancePointsEndLevel(false, funnel);
    }
    SendMessage(LevelQuitMessage());
    bool dailyChaseLevel = false;
    if (wordPuzzleGame_) {
        const std::vector<WordPuzzleGameWord*> unrevealed = wordPuzzleGame_->Words().GetUnrevealedWords();
        if (services_.Application) {
            services_.Application->SetWordGameWord(
                unrevealed.empty() ? std::nullopt : std::optional<std::string>(unrevealed.front()->WordStr()));
        }
        const std::shared_ptr<Logging::ILogger> logger =
            services_.Logger ? services_.Logger : Logging::NullLogger::Instance();
        TilloraPuzzlePluginHooks::OnLevelQuit(*wordPuzzleGame_, wordBoardGrid.Get(), funnel, *logger);
        dailyChaseLevel = WordPuzzleGameConfigExtensions::GetLevelType(*wordPuzzleGame_) == LevelType::DailyChase;
    }
    SwitchGameMode(isSeasonalTransition && !dailyChaseLevel ? GameMode::SeasonRoom : GameMode::Vistara);
}

void WordGame::BackButtonDailyChase() {
    if (!IsLevelInProgress()) {
        if (Logger()) {
            Logger()->LogInformation(SettingsBlockedText);
        }
        return;
    }
    const bool seasonal = services_.GameManager && services_.GameManager->PreviousGameMode() == GameMode::SeasonRoom;
    if (SegmentGateOpen(LevelQuitSegmentsKey) && services_.Ads->CanShowInterstitial(LevelQuitPlacement)) {
        Engine::ObjectPtr<WordGame> self(this);
        RaisePlacement(LevelQuitPlacement, nullptr, [self, seasonal](bool) {
            if (WordGame* screen = self.Get()) {
                screen->QuitLevel(seasonal);
            }
        });
        return;
    }
    if (WordPuzzleGameSaveExtensions::IsSavingEnabled(*wordPuzzleGame_)) {
        QuitLevel(seasonal);
        return;
    }
    if (services_.Placements) {
        services_.Placements->Invoke(std::make_shared<DailyChasePopupAction>(Popups::PopupID::are_you_sure_popup,
                                                                             nullptr, nullptr, Funnel::CreateDefault()),
                                     0);
    }
}

void WordGame::ShowLevelSettings() {
    if (!IsLevelInProgress()) {
        if (Logger()) {
            Logger()->LogInformation(SettingsBlockedText);
        }
        return;
    }
    ShowPopup(Popups::PopupID::settings_game, nullptr, "WordGame::LevelSettings", "icon_clicked");
}

bool WordGame::IsFirstLevel() const {
    return wordPuzzleGame_ && LevelNumber() == 1;
}

// ---------------------------------------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------------------------------------

bool WordGame::IsLevelInProgress() const {
    const WordBoardGrid* board = wordBoardGrid.Get();
    return wordPuzzleGame_ && wordPuzzleGame_->State() == WordPuzzleGameStatus::Started && board &&
           board->IsReadyToUse();
}

bool WordGame::IsLevelStarted() const {
    const WordBoardGrid* board = wordBoardGrid.Get();
    return wordPuzzleGame_ && wordPuzzleGame_->State() > WordPuzzleGameStatus::Created && board &&
           board->IsReadyToUse();
}

bool WordGame::IsGameActive() const {
    return GetGameObject() && GetGameObject()->ActiveInHierarchy();
}

bool WordGame::HasRemainingWords() const {
    return wordPuzzleGame_ && !wordPuzzleGame_->Words().GetUnrevealedWords().empty();
}

bool WordGame::HasMoreLives() {
    return !services_.Lives || services_.Lives->CanPlay();
}

std::int32_t WordGame::NextLevelIndex() const {
    return services_.PlayerProfile ? services_.PlayerProfile->NextLevelIndex() : 1;
}

float WordGame::CellSizeY() const {
    const WordBoardGrid* board = wordBoardGrid.Get();
    return board ? board->CellSizeY() : 0.0f;
}

std::int32_t WordGame::LevelNumber() const {
    return wordPuzzleGame_ ? WordPuzzleGameConfigExtensions::GetConfigId(*wordPuzzleGame_) : 0;
}

Engine::Transform* WordGame::CoinsPanel() const {
    const Presentation::WordGameCoinsCounter* coins = _coinsCounter.Get();
    return coins ? coins->GetTransform() : nullptr;
}

std::optional<Presentation::ILevelScreen::LevelText> WordGame::CurrentLevel() const {
    if (!wordPuzzleGame_) {
        return std::nullopt;
    }
    LevelText text;
    text.configId = LevelNumber();
    text.difficulty = WordPuzzleGameConfigExtensions::GetConfigDifficulty(*wordPuzzleGame_);
    text.difficultyGroup = services_.PlayerProfile ? services_.PlayerProfile->DiffGroup() : std::string();
    return text;
}

bool WordGame::IsDailyChaseActive() const {
    return services_.GameManager && services_.GameManager->IsDailyChaseActive();
}

std::int32_t WordGame::LastLevelWon() const {
    return services_.PlayerProfile ? services_.PlayerProfile->LastLevelWon() : 0;
}

void WordGame::OpenPopup(const Presentation::LevelScreenPopup& popup) {
    if (!services_.PopupShower) {
        return;
    }
    auto eventData = std::make_shared<Popups::PopupEventData>();
    eventData->Name = popup.name;
    eventData->IsInapp = popup.isInapp;
    eventData->TriggerPlace = popup.triggerPlace;
    Popups::PopupDataPtr inData;
    if (popup.id == Popups::PopupID::out_of_lives) {
        inData = std::make_shared<OutOfLivesPopupInData>(popup.source);
    }
    services_.PopupShower->Show(popup.id, std::move(inData), std::move(eventData));
}

std::string WordGame::WordGameBackground() const {
    std::string background;
    if (services_.LevelFlow && services_.LevelFlow->TryGetCurrentBackground(background)) {
        return background;
    }
    return {};
}

void WordGame::AddWeeklyBonusItem(const SkuItem& item) {
    services_.Hud->AddWeeklyBonusItem(item);
}

// ---------------------------------------------------------------------------------------------------------
// Lifecycle
// ---------------------------------------------------------------------------------------------------------

void WordGame::OnEnable() {
    Engine::ObjectPtr<WordGame> self(this);
    if (Engine::UI::Button* settings = settingsButton.Get()) {
        buttonSubscriptions_.push_back(settings->OnClick().Subscribe([self] {
            if (WordGame* screen = self.Get()) {
                screen->ShowLevelSettings();
            }
        }));
    }
    if (Engine::UI::Button* back = backButton.Get()) {
        buttonSubscriptions_.push_back(back->OnClick().Subscribe([self] {
            if (WordGame* screen = self.Get()) {
                screen->BackButtonDailyChase();
            }
        }));
    }
    if (settingsButton && backButton) {
        const bool useBack = IsDailyChaseActive() || (services_.LevelFlow && services_.LevelFlow->IsUsingSaves());
        backButton->GetGameObject()->SetActive(useBack);
        settingsButton->GetGameObject()->SetActive(!useBack);
    }
    if (WordBoardGrid* board = wordBoardGrid.Get()) {
        boardSubscriptions_.push_back(board->BoardSetupStarted().Subscribe([self] {
            if (WordGame* screen = self.Get()) {
                screen->boardSetupStarted_.Raise();
            }
        }));
        boardSubscriptions_.push_back(board->BoardSetupFinished().Subscribe([self] {
            if (WordGame* screen = self.Get()) {
                screen->OnBoardSetupFinished();
            }
        }));
    }
    if (!_coinPanelCanvas && _coinsCounter) {
        _coinPanelCanvas.Reset(_coinsCounter->GetGameObject()->GetComponent<Engine::UI::Canvas>());
    }
    UpdateQuitAdsBadge();
}

void WordGame::OnDisable() {
    boardSubscriptions_.clear();
    buttonSubscriptions_.clear();
}

void WordGame::OnDestroy() {
    _shakeTween.Kill();
    _shakeTween = Engine::Tween();
    wheelSubscriptions_.clear();
}

void WordGame::OnApplicationFocus(bool hasFocus) {
    std::shared_ptr<WordGameAnalyticsPlugin> analytics;
    if (wordPuzzleGame_ &&
        WordPuzzle::Extensions::WordPuzzleGameExtensions::TryGetPlugin(*wordPuzzleGame_, analytics) && analytics) {
        analytics->OnApplicationFocus(hasFocus);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------------------------------------

void WordGame::RaisePlacement(const std::string& placement, std::shared_ptr<PlacementArgs> args,
                              PlacementCollection::CompletionCallback callback) {
    if (services_.Placements) {
        services_.Placements->Invoke(placement, std::move(args), std::move(callback));
    }
}

void WordGame::SwitchGameMode(GameMode mode) {
    if (services_.GameManager) {
        services_.GameManager->SwitchGameMode(mode, GameModeSwitch{});
    }
}

void WordGame::ShowPopup(Popups::PopupID id, Popups::PopupDataPtr inData, const std::string& triggerPlace,
                         std::optional<std::string> trigger) {
    if (!services_.PopupShower) {
        return;
    }
    auto eventData = std::make_shared<Popups::PopupEventData>();
    eventData->Name = Popups::PopupIDs::ToString(id);
    eventData->IsInapp = false;
    eventData->TriggerPlace = triggerPlace;
    if (trigger) {
        eventData->Trigger = *trigger;
    }
    services_.PopupShower->Show(id, std::move(inData), std::move(eventData));
}

void WordGame::PlaySound(Audio::AudioIndex id, std::int32_t maxSounds) {
    if (services_.Sounds) {
        services_.Sounds->PlaySound(id, false, 1, maxSounds);
    }
}

void WordGame::LogEvent(const std::string& name, std::vector<Analytics::AnalyticsParameter> parameters) {
    if (services_.AnalyticsProvider) {
        services_.AnalyticsProvider->LogEvent(name, parameters);
    }
}

void WordGame::CrashLog(const std::string& line) {
    if (!services_.CrashLog) {
        return;
    }
    try {
        services_.CrashLog->Log(line);
    } catch (const std::exception& error) {
        if (Logger()) {
            Logger()->LogWarning(std::string("The crash log refused a line: ") + error.what());
        }
    }
}

FunnelPtr WordGame::CreateFunnel(const std::string& trigger) const {
    std::optional<std::string> source = services_.AppInfo ? services_.AppInfo->GameModeId() : std::nullopt;
    return Funnel::Create(std::move(source), trigger, std::string("WordGame"));
}

void WordGame::DelayedCall(float seconds, std::function<void()> callback) {
    // Run at once, a delayed call would run inside the step that asked for it (the level-complete popup
    // inside CompleteLevel, before its rewards and save).
    if (!Engine::EngineTweens::IsInstalled()) {
        throw InvalidOperationException("A delayed call of the level screen needs the engine's tweens.");
    }
    Engine::EngineTweens::Manager().DelayedCall(seconds, std::move(callback), true);
}

void WordGame::CallAfterOnApplication(float seconds, std::function<void()> callback) {
    if (services_.Coroutines) {
        services_.Coroutines->CallAfter(seconds, std::move(callback));
    } else {
        DelayedCall(seconds, std::move(callback));
    }
}

bool WordGame::IsSagaActive() const {
    return services_.GameManager && services_.GameManager->IsSagaActive();
}

bool WordGame::SegmentGateOpen(const std::string& key) const {
    if (!services_.SegmentQueries) {
        return false;
    }
    const std::string text = ConfigurationText(key);
    if (text.empty()) {
        return false;
    }
    const std::shared_ptr<const Segments::ISegmentQuery> query = services_.SegmentQueries->Query();
    return query && IsPlayerSegmentAny(text, *query);
}

std::string WordGame::ConfigurationText(const std::string& key) const {
    std::string value;
    if (services_.Configuration && services_.Configuration->TryGetValue(key, value)) {
        return value;
    }
    return {};
}

std::int32_t WordGame::ConfigurationInt(const std::string& key, std::int32_t fallback) const {
    const std::string text = ConfigurationText(key);
    std::int32_t value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

} // namespace Corvella::Tillora
