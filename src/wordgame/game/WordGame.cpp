/*
 * Takes a level from the request to play until its board accepts input, and gives the screen
 * null-tolerant access to its services. A start loads the model through the level flow, hands it
 * to the board, charges a life where one is due, sets up the letters and starts the model; the
 * board's finished event then runs the plugin hooks. The model in wordPuzzleGame_ is the state
 * shared by these steps and is null before the first start. SetServices has to run before a start,
 * because the HUD, features and tutorials are called without a null check.
 */
#include "wordgame/game/WordGame.h"
#include "wordgame/game/WordGameDetail.h"
#include "wordgame/screen/WordBoardGrid.h"
#include "wordgame/screen/WordGameCoinsCounter.h"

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
#include "player/profile/Player.h"
#include "player/skus/SkuId.h"
#include "puzzle/engine/WordPuzzleGameStatus.h"
#include "puzzle/engine/WordPuzzleGameWord.h"
#include "puzzle/engine/WordPuzzlePlayer.h"
#include "puzzle/game/WordGameMessages.h"
#include "puzzle/plugins/WordGameAnalyticsPlugin.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"
#include "puzzle/plugins/WordPuzzleGameSavePlugin.h"
#include "ui/popups/actions/GameTooltipOrderInData.h"
#include "ui/popups/framework/PopupServices.h"

#include <algorithm>
#include <charconv>
#include <exception>

namespace Corvella::Tillora {

using namespace WordGameDetail;

WordGame::~WordGame() = default;

void WordGame::SetServices(WordGameServices services) {
    services_ = std::move(services);
    // These five services get a do-nothing or plain implementation when none is given, which is
    // what lets the code below call them unchecked. The other services may stay null and are
    // tested at each use.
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
    // A second request during a running start gets a failed task instead of a throw. The flag is
    // raised here, before the routine begins, and is lowered only by the routine's guard object.
    if (startLevelInProgress_) {
        return Task<>::FromException(
            std::make_exception_ptr(InvalidOperationException("StartLevelAsync is already running.")));
    }
    startLevelInProgress_ = true;
    return StartLevelRoutine(Engine::ObjectPtr<WordGame>(this), levelType, levelIndex, doesCostLife, showHud);
}

// Takes the screen as an engine pointer rather than using this, because the screen may be
// destroyed while the level loads. Loading errors end in OnStartFailed and the task still
// completes normally; an error raised before the try block, for example in Initialize, reaches
// whoever awaits the task.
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
            // When the level flow has no current background, the one on the screen stays as it is.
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
        // A saga level shows the HUD even if the caller passed false for showHud.
        self->services_.Hud->ShowHud();
    }
    self->gameInProgress_ = true;

    std::exception_ptr failure;
    try {
        // Thrown inside the try block, so a missing level flow takes the same way out as a level
        // that fails to load.
        if (!self->services_.LevelFlow) {
            throw InvalidOperationException("The level flow is missing.");
        }
        Task<GamePtr> loading = self->services_.LevelFlow->GetLevelData(levelType, levelIndex);
        GamePtr game = co_await loading;
        // The pointer has to be read again after the await; if the screen is gone, the loaded
        // model is dropped and no failure is reported.
        WordGame* screen = self.Get();
        if (screen == nullptr) {
            co_return;
        }
        // Saga levels never cost a life here, whatever the caller asked for.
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

// Leaves the level for the Vistara mode first and only then reports the error and opens the popup,
// so the popup request comes after the mode switch. The catch keeps a second error on this way out
// from escaping into the start task; it is logged instead.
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
    // With no model yet the check passes, so the first level can be started this way; once a model
    // is present it must be a main level.
    if (wordPuzzleGame_ && WordPuzzleGameConfigExtensions::GetLevelType(*wordPuzzleGame_) != LevelType::Main) {
        return Task<>::FromException(std::make_exception_ptr(
            InvalidOperationException("The next level functionality is available only in main levels.")));
    }
    // The level index follows the player's progress, not the model on the screen: with level 41 as
    // the last one won, level 42 starts. Without a player profile the last level won counts as 0
    // and level 1 starts.
    return StartLevelAsync(LevelType::Main, LastLevelWon() + 1, true, true);
}

// Decides whether the ads before a level are shown. It is not a coroutine: the checks run during
// the call itself, and each reason to skip returns a completed task, so the caller can await the
// result in the same way in either case.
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
    // Without a daily chase rewards service the tutorial counts as unfinished, so chase levels
    // then skip the ads.
    if (levelType == LevelType::DailyChase &&
        !(services.DailyChaseRewards && services.DailyChaseRewards->IsTutorialLevelCompleted())) {
        if (logger) {
            logger->LogTrace("The tutorial for a {0} is not finished. Skipping the {1} ads.", ToString(levelType),
                             placement);
        }
        return Task<>::CompletedTask();
    }
    // Asked last on purpose of order: a start that already skipped for missing ads data or an
    // unfinished tutorial does not reach this call.
    if (services.LevelFlow && services.LevelFlow->TakeSkipPreLevelAds()) {
        if (logger) {
            logger->LogTrace("Start from word game action. Skipping the " + placement + " ads.");
        }
        return Task<>::CompletedTask();
    }
    return ads->ShowInterstitialAsync(placement);
}

void WordGame::Initialize() {
    // Runs once in the life of the screen, although each level start calls it. A second pass would
    // subscribe to the wheel again, and each swiped word would then be handled twice. The wheel
    // subscriptions therefore stay through disabling and go only in OnDestroy.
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
    // The board must know the new model before StartLevelCore, which sets the board up.
    if (WordBoardGrid* board = wordBoardGrid.Get()) {
        board->SetWordGame(wordPuzzleGame_);
    }
    const bool started = StartLevelCore(doesCostLife);
    // The coins counter is released and refreshed even when the start was refused for lack of
    // lives.
    if (Presentation::WordGameCoinsCounter* coins = _coinsCounter.Get()) {
        coins->SetPauseUpdate(false);
        coins->UpdateCoinsText(false);
    }
    // The tooltip plays words on the model, so it waits until the start has gone through and the
    // model has been started.
    if (started) {
        RunGameTooltip();
    }
}

// Starts the model already in hand, without handing it to the board again, refreshing the coins or
// running the tooltip. It throws when there is no model.
void WordGame::StartLevel(bool doesCostLife) {
    StartLevelCore(doesCostLife);
}

bool WordGame::StartLevelCore(bool doesCostLife) {
    // Counted before any check, so a start that is refused or throws has a session number of its
    // own too.
    ++levelSession_;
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

    // The limit is the model's config id, not the player's progress. Id 1 starts without a lives
    // check; at id 2 CanPlay is asked first, and only after a yes are the level settings chosen
    // and one life taken.
    if (doesCostLife && LevelNumber() >= 2) {
        // A refusal comes before the board, the wheel and the model are set up: no life is taken,
        // the popup opens and false tells the caller to skip the tooltip. The level start has been
        // counted by then and the per-level counters are already reset.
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
    services_.WordDefinitions->GetWordDefinitions(words, {});

    if (WordBoardGrid* board = wordBoardGrid.Get()) {
        // The callback keeps the tutorials service alive by itself and does not touch the screen,
        // so it can still be called after the screen is destroyed or has been given other
        // services.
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

    // The message carries the player's next level by progress, while the event below carries the
    // config id of the model; the two can differ, for instance in a chase level.
    SendMessage(LevelStartedMessage(LastLevelWon() + 1, game.Level().LevelId(), CreateFunnel("LevelStarted")));
    LogEvent("level_x_dialog_ok", {Int("level_config_id", LevelNumber())});

    // A chase level in hand shows its bar also before the campaign's level data has arrived: a saved chase level
    // may resume from its save before the level data is checked.
    std::shared_ptr<IDailyChaseCampaign> campaign;
    if (services_.DailyChaseFeature && services_.DailyChaseFeature->TryGetCampaign(campaign) && campaign &&
        (campaign->IsLevelDataLoaded() ||
         WordPuzzleGameConfigExtensions::GetLevelType(game) == LevelType::DailyChase) &&
        IsDailyChaseActive()) {
        // A placement still running is cancelled before the chase controller is initialized, so
        // that the two do not overlap.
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

    // A model that arrives in a later state, such as one resumed from a save, keeps its state and
    // is not started twice. Swipes pass the wheel's gate only from the Started state on, so the
    // wheel has its letters by then.
    if (game.State() == WordPuzzleGameStatus::Created) {
        game.Start(0);
    }

    // On a screen that is not active in the hierarchy the level still starts, but without the
    // flying gift and the placement.
    if (GetGameObject()->ActiveInHierarchy()) {
        Engine::ObjectPtr<WordGame> self(this);
        StartCoroutine([self]() -> Engine::Routine {
            Engine::WaitForSeconds beforeGift(0.5f);
            co_await beforeGift;
            if (WordGame* screen = self.Get()) {
                screen->services_.Hud->RunFlyingGift();
            }
            // Counted from the end of the first wait, so the placement is raised about 2 seconds
            // after the start (0.5 + 1.5).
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
    // Both settings fall back to 0, and a show count of 0 already ends the method here. With a
    // show count of 2 the tooltip runs at stored counts 0 and 1 and stops at 2; replaying the
    // tooltip level is what uses up the second showing.
    if (LastLevelWon() + 1 != tooltipLevel || shown >= ConfigurationInt("game_tooltip_show_count", 0)) {
        return;
    }
    // The texts are gathered before any word is played, so the popup gets the whole list in the
    // model's order, including the words revealed below.
    std::vector<std::string> texts;
    std::vector<WordPuzzleGameWord*> words;
    for (WordPuzzleGameWord& word : game.Words()) {
        texts.push_back(word.WordStr());
        words.push_back(&word);
    }
    if (!words.empty() && !words.front()->IsRevealed()) {
        game.PlayWord(words.front()->WordStr());
    }
    // With a single word, front and back are the same entry; its state is read again here, after
    // the first play, so a word already revealed is not played twice.
    if (!words.empty() && !words.back()->IsRevealed()) {
        game.PlayWord(words.back()->WordStr());
    }
    // With two words, index 1 is the back word that was just played, so the highlight is asked for
    // only if that word is still unrevealed.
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
    // An error in a plugin is logged and goes no further; otherwise it would keep the boosters and
    // the completion check below from running.
    try {
        TilloraPuzzlePluginHooks::OnBoardSetup(*wordPuzzleGame_, wordBoardGrid.Get());
    } catch (...) {
        if (Logger()) {
            Logger()->LogError(std::current_exception(), "Error occurred during execution of OnBoardSetup of plugins.");
        }
    }
    services_.Hud->OnPreGameBoostersGameStarted();
    // A model can be complete before the player's first swipe, for example when it was resumed
    // that way. The state is read last, so it also reflects what the plugin hooks and boosters
    // did. Without this call such a level would wait for a word that cannot come.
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
    // The wheel is switched on whether or not there is a HUD. HideGameHUD has no matching step and
    // leaves the wheel as it is.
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
        // The badge shows only for players in a configured segment; with the setting empty it is
        // hidden.
        badge->GetGameObject()->SetActive(SegmentGateOpen(LevelQuitSegmentsKey));
    }
}

bool WordGame::IsPlayerSegmentAny(const std::string& segmentsText, const Segments::ISegmentQuery& segments) {
    return IsInAnySegmentOf(segments, segmentsText);
}

// ---------------------------------------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------------------------------------

bool WordGame::IsLevelInProgress() const {
    // True only while words can be played: the model alone is not enough, because the board
    // becomes ready later than the model starts. The wheel's swipe gate relies on this.
    const WordBoardGrid* board = wordBoardGrid.Get();
    return wordPuzzleGame_ && wordPuzzleGame_->State() == WordPuzzleGameStatus::Started && board &&
           board->IsReadyToUse();
}

bool WordGame::IsLevelStarted() const {
    const WordBoardGrid* board = wordBoardGrid.Get();
    // Unlike IsLevelInProgress this stays true after the level has ended, since it accepts each
    // status ordered after Created. It therefore depends on the order of the enum's values.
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
    // Without a lives service the player can always go on, in line with StartLevelCore, which then
    // charges nothing.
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
    // The config id of the model on the screen, or 0 without one. It says nothing about progress;
    // for that the code uses LastLevelWon.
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
    // Only the out-of-lives popup gets in-data here, the place it was opened from. The other ids
    // are shown with null in-data.
    if (popup.id == Popups::PopupID::out_of_lives) {
        inData = std::make_shared<OutOfLivesPopupInData>(popup.source);
    }
    services_.PopupShower->Show(popup.id, std::move(inData), std::move(eventData));
}

std::string WordGame::WordGameBackground() const {
    std::string background;
    // A failed lookup returns a fresh empty string, so nothing the lookup may have written to the
    // local gets out.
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
    // The button and board subscriptions are added on each enable and cleared in OnDisable, so
    // switching the screen off and on does not double them.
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
    // The two buttons take each other's place: back in a daily chase or when the level flow uses
    // saves, settings otherwise. If either is not assigned, both keep the state they have.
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
    // A canvas that is already assigned is kept; otherwise the one on the coins counter's own
    // object is used, which SetCoinsPanelOverAll needs to change the sorting.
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
    // The tween is stopped before its handle is emptied; the other way round there would be
    // nothing left to stop it with.
    _shakeTween.Kill();
    _shakeTween = Engine::Tween();
    wheelSubscriptions_.clear();
}

void WordGame::OnApplicationFocus(bool hasFocus) {
    std::shared_ptr<WordGameAnalyticsPlugin> analytics;
    // Before the first level there is no model to hold the analytics plugin, so a focus change is
    // then ignored.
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
    // Without a placement service the callback is dropped and not called, so a caller must not put
    // a step there that has to happen.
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
    // Does nothing without a popup service and tells the caller nothing about it. Popups opened
    // this way are marked as not in-app; OpenPopup takes that mark from its argument.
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
    // A crash log that throws a standard exception must not stop the level start, which writes a
    // line first and last; the refusal becomes a warning.
    try {
        services_.CrashLog->Log(line);
    } catch (const std::exception& error) {
        if (Logger()) {
            Logger()->LogWarning(std::string("The crash log refused a line: ") + error.what());
        }
    }
}

FunnelPtr WordGame::CreateFunnel(const std::string& trigger) const {
    // Without app info the funnel is still created, only with no source.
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
    // Prefers the application's coroutines, which are not tied to this screen. The fallback has
    // the precondition of DelayedCall and throws when the engine's tweens are not installed.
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
    // The gate stays closed unless everything is present: the segment service, a non-empty setting
    // and a query. An empty setting thus means nobody, not everybody.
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
    // The whole text has to be a number that fits 32 bits. "12" gives 12 and "-3" gives -3, while
    // "12a", "+5", "3000000000" and an empty text give the fallback. The end check matters for
    // "12a", where parsing succeeds and has already written 12 to value.
    return !text.empty() && error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

} // namespace Corvella::Tillora
