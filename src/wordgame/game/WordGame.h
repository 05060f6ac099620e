#pragma once

// The level screen's controller: one scene component that owns the letter wheel, the selected letters, the
// board and the HUD of a level, holds the running puzzle and drives the level from its start to its end.
//
// Building it: add it to the level screen's object, set the scene fields (the screen's parts), hand it its
// services (SetServices) and its moves counter, and activate the object. It is also the screen its frame
// (UIController::SetLevelScreen) and its board (WordBoardServices::levelScreen) ask; whoever builds the screen
// hands it to them. The level flow (WordGameLevelFlow) is made where the puzzle loader is, in a source that
// does not include this header (see the folder's README). The shell then starts a level with StartLevelAsync
// (not awaited). A start runs once at a time ("StartLevelAsync is already running."); a start that cannot get its
// puzzle sends the player back to the farm with error event 14 and the loading-error popup.
//
// Playing: the wheel's released word comes in through OnWordSelectedEvent; PlayWord answers it on the board.
// Ending: CompleteLevel when the board completes (won) or the turns ran out and the player declined more
// (failed, through FailLevel); QuitLevel when the player leaves. The level number used throughout is the
// running game's configuration id.
//
// Main thread only. Delayed steps run on the tween library's delayed calls that ignore the time scale, on
// routines of this component (they end with it) or on the application root's delayed calls (they outlive
// it), as each step says. The coroutines hold the component through an engine object pointer, never a bare
// pointer, so a screen destroyed mid-start is left alone.

#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/plugins/WordGameServices.h"
// IWordGameScreen.h names the puzzle model by a bare declaration in this namespace; it must come after the
// puzzle header that brings the model's own name here.
#include "wordgame/game/IWordGameScreen.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/common/Funnel.h"
#include "framework/core/Event.h"
#include "framework/core/Task.h"
#include "placements/PlacementArgs.h"
#include "placements/PlacementCollection.h"
#include "platform/engine/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "puzzle/engine/WordPuzzleMoveResult.h"
#include "puzzle/plugins/LevelType.h"
#include "wordgame/game/AGame.h"
#include "wordgame/game/TouchTimeTracker.h"
#include "wordgame/game/WordGameResult.h"
#include "wordgame/game/WordGameServices.h"
#include "wordgame/screen/ExtraWords.h"
#include "wordgame/screen/ILevelScreen.h"
#include "wordgame/screen/LetterWheel.h"
#include "wordgame/screen/SelectedLetters.h"
#include "wordgame/screen/UIController.h"
#include "wordgame/screen/WordBoardServices.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
class WordGameCoinsCounter;
}

namespace Corvella::Tillora {

class WordBoardGrid;

class WordGame : public AGame,
                 public IWordGameScreen,
                 public Presentation::ILevelScreen,
                 public IBoardLevelScreen,
                 public IWordGame {
public:
    using GamePtr = std::shared_ptr<WordPuzzle::WordPuzzleGame>;

    static constexpr const char* GAME_TOOLTIP_SHOW_COUNTER_KEY = "gameTooltipShowCount";
    // Error event of a level that could not be started.
    static constexpr std::int32_t LevelNotLoadedErrorCode = 14;
    static constexpr const char* LevelNotLoadedErrorMessage = "Level not loaded yet";

    WordGame() = default;
    WordGame(const WordGame&) = delete;
    WordGame& operator=(const WordGame&) = delete;
    ~WordGame() override;

    // --- scene set-up ---

    std::string backSceneOnComplete;
    Engine::ObjectPtr<WordBoardGrid> wordBoardGrid;
    Engine::ObjectPtr<Presentation::LetterWheel> letterWheel;
    Engine::ObjectPtr<Presentation::SelectedLetters> selectedLetters;
    Engine::ObjectPtr<Presentation::ExtraWords> extraWords;
    bool setExtraWordsText = true;
    std::int32_t defaultScreenShovels = 1;
    std::int32_t defaultScreenCoins = 5;
    Engine::ObjectPtr<Engine::UI::Button> settingsButton;
    Engine::ObjectPtr<Engine::UI::Button> backButton;
    Engine::ObjectPtr<Engine::Transform> _skuItemTarget;
    // Seconds before the out-of-moves popup opens.
    float delayToFailScreen = 0.5f;
    Engine::ObjectPtr<Presentation::UIController> _UIController;
    Engine::ObjectPtr<Presentation::WordGameCoinsCounter> _coinsCounter;
    // Taken from the coins counter's object when unset.
    Engine::ObjectPtr<Engine::UI::Canvas> _coinPanelCanvas;
    Engine::ObjectPtr<Engine::UI::Image> _quitAdsBadge;
    // The feature dropdown's main fly target: where collectable items fly to.
    Engine::ObjectPtr<Engine::Transform> _collectableItemsTarget;
    Engine::ObjectPtr<TouchTimeTracker> _touchTimeTracker;

    // Before the object is activated (or before the first start).
    void SetServices(WordGameServices services);
    const WordGameServices& Services() const noexcept { return services_; }

    // --- starting a level ---

    // Starts the level of the type and index. InvalidOperationException "StartLevelAsync is already running."
    // while a start runs. Other failures do not reach the task: they send the player to the farm.
    Task<> StartLevelAsync(LevelType levelType, std::int32_t levelIndex, bool doesCostLife, bool showHud) override;
    // The next main level (last level won + 1) at a life's cost, with the HUD. InvalidOperationException "The
    // next level functionality is available only in main levels." when the running game is not a main level.
    Task<> PlayLevel();
    // Plays `game` on this screen (the second half of a start, after the puzzle has been obtained).
    void StartLevel(GamePtr game, bool doesCostLife);
    // Resets the level state, charges the life, sets the board and the wheel up and sends the start messages.
    void StartLevel(bool doesCostLife);
    // Completes when the pre-level interstitial has been shown or skipped.
    static Task<> ShowPreLevelInterstitialsAsync(LevelType levelType, const WordGameServices& services);

    void Initialize();
    void ShowHud();
    void HideGameHUD();
    void SetCoinsPanelOverAll(bool overAll);
    void UpdateQuitAdsBadge();
    // The player is in any of the comma-separated segment ids (entries that are not integers are skipped).
    static bool IsPlayerSegmentAny(const std::string& segmentsText, const Segments::ISegmentQuery& segments);

    // --- playing a word ---

    void OnWordSelectedEvent(const std::string& word);
    void PlayWord(const std::string& word);
    void OnSelectedLettersUpdated(const std::string& letters);
    void OnExtraWordFound();
    void UpdateRemainingMovesUI();
    void AddMoves(std::int32_t amount) override;
    void HighlightLastWordOnBoard();
    void ShowWordHint();
    // The model is completed with hidden cells.
    bool IsLevelFailed() const;

    // --- completing, failing and quitting ---

    void CompleteLevel(bool forceFail);
    void FailLevel() override;
    void RunLevelFailed();
    bool IsCompletedLevelWon(bool& failed, bool forceFail, const FunnelPtr& funnel, std::int32_t& coinsEarned,
                             std::int32_t& shovelsEarned);
    void CompleteSagaLevel(const FunnelPtr& funnel);
    void InvokeLevelComplete(const FunnelPtr& funnel, std::int32_t coinsEarned, std::int32_t shovelsEarned);
    void SendLevelCompletedMessage(const FunnelPtr& funnel);
    void CommitWordGameRelatedFeaturesTransactions(const FunnelPtr& funnel);
    void CompletedLevelFailed();
    void ShowLevelCompletePopup();
    void ShowSagaLevelCompletedPopup(bool isLastSagaLevel, std::shared_ptr<const SkuBundle> extraReward,
                                     const FunnelPtr& funnel);
    void QuitLevel(bool isSeasonalTransition) override;
    void BackButtonDailyChase();
    void ShowLevelSettings();
    bool IsFirstLevel() const;

    // --- boosters and the services the screen offers around them (WordGameBoosters.cpp) ---

    static constexpr const char* BoosterUsedPlacement = "BoosterUsed";
    static constexpr const char* BoosterUsedEvent = "booster_used";
    static constexpr const char* BoosterUsageBonusType = "UsageInGame";
    static constexpr const char* BoosterUsageSender = "HintUsed";

    // Charges one use of the booster: one unit when the player holds one, else the coin price of the in-game
    // boosters campaign's instant buy, else nothing (the use is free); counts it in "used_boosters", sends
    // "booster_used" and (but for the beetle) BoosterUsedMessage. Callers check that the booster may be used.
    void ChargePlayerUnsafe(SkuId sku) override;
    // The coin cost of one unit (0 without prices).
    std::int64_t CalcHintCost(SkuId sku) const;
    // The first word not found yet, in the model's order; none when all are found or there is no game.
    std::optional<std::string> GetNextWord() const;
    // Fetches the definitions of the level's words (model order); onSuccess runs after a successful fetch,
    // onFailure after a failed one.
    void GetWordDefinitions(std::function<void()> onSuccess, std::function<void()> onFailure = {});
    IWordDefinitions& WordDefinitions() const { return *services_.WordDefinitions; }
    // The HUD stops showing the moves and the moves counter completes the skip.
    void CompleteLevelSkip();
    // When turns remain, after 0.8 s the moves counter turns them into coins with its animation.
    void CoinCounterAnimate();
    void LateResolutionChange() {}

    // IWordGame (the level plugins' view of the screen).
    void CompleteLevel(bool forceFail, std::chrono::duration<float> delay, bool cheatWin) override;
    void CallAfter(std::chrono::duration<float> delay, std::function<void()> action) override;
    std::shared_ptr<IDailyChaseController> DailyChaseController() override { return services_.DailyChaseItems; }
    std::shared_ptr<IBubbleGiftButtonController> BubbleGiftButtonController() override {
        return services_.BubbleGiftButton;
    }

    // --- debug hooks (not reachable from the shipped front ends) ---

    // Plays random unfound words until the board is complete; InvalidOperationException "Incorrectly
    // implemented win cheat." when the model is not completed afterwards.
    void WinGameCheat();
    // Plays one random unfound word.
    void CheatNextWord();
    // Starts levels of the running type (main or saga) from level 1 on until one has x wheel letters; after
    // one pass over the bank without one, logs an error and stops. InvalidOperationException "The start level
    // with x letters is only available in main or saga levels" for other level types.
    Task<> StartLevelWithXLetters(std::int32_t x);
    // The bank's last level number the search tries (the level flow's, else 10000).
    void SetLevelSearchLimit(std::int32_t limit) { levelSearchLimit_ = limit; }

    // --- state ---

    WordPuzzle::WordPuzzleGame* CurrentPuzzleGame() override { return wordPuzzleGame_.get(); }
    const GamePtr& GetWordPuzzleGame() const noexcept { return wordPuzzleGame_; }
    bool IsLevelInProgress() const override;
    bool IsLevelStarted() const;
    bool IsGameActive() const;
    bool HasRemainingWords() const;
    bool HasMoreLives();
    bool IsLastLevel() const { return false; }
    std::int32_t NextLevelIndex() const;
    float CellSizeY() const;
    std::int32_t OutOfMovesCounter() const override { return outOfMovesCounter_; }
    void SetOutOfMovesCounter(std::int32_t value) override { outOfMovesCounter_ = value; }
    bool IsLevelCompleted() const noexcept { return levelCompleted_; }
    // Changes when a level starts and when it is quit: a delayed step of one level compares it to know that
    // its level still runs.
    std::uint64_t LevelSession() const noexcept { return levelSession_; }
    bool IsStartLevelInProgress() const noexcept { return startLevelInProgress_; }
    std::int32_t WrongWordCounter() const noexcept { return wrongWordCounter_; }
    const std::optional<WordGameResult>& GetWordGameResult() const noexcept { return wordGameResult_; }
    std::int32_t LevelCoinsReward() const noexcept { return levelCoinsReward_; }
    std::int32_t MultipliedLevelCoinsReward() const noexcept { return multipliedLevelCoinsReward_; }
    bool IsCompletedLevelWonFlag() const noexcept { return isCompletedLevelWon_; }
    // The level number: the running game's configuration id (0 without a game).
    std::int32_t LevelNumber() const;
    // The moves counter the screen refreshes; may be null.
    void SetMovesController(std::shared_ptr<IMovesCounter> movesController) {
        movesController_ = std::move(movesController);
    }

    WordBoardGrid* GetWordBoardGrid() const { return wordBoardGrid.Get(); }
    Presentation::LetterWheel* GetLetterWheel() const { return letterWheel.Get(); }
    Presentation::SelectedLetters* GetSelectedLetters() const { return selectedLetters.Get(); }
    Presentation::UIController* UIController_Context() const { return _UIController.Get(); }
    IMovesCounter* MovesController_Context() const { return movesController_.get(); }
    IDailyChaseLevelView* DailyChaseController() const { return services_.DailyChaseController.get(); }
    TouchTimeTracker* GetTouchTimeTracker() const { return _touchTimeTracker.Get(); }
    Engine::Transform* CollectableItemsTransform() const { return _collectableItemsTarget.Get(); }
    const std::string& BackSceneOnComplete() const noexcept { return backSceneOnComplete; }
    Engine::Transform* CoinsPanel() const;

    // Raised when the board set-up has finished, with the level number.
    Event<std::int32_t>& LevelStarted() noexcept { return levelStarted_; }
    Event<>& BoardSetupStarted() noexcept { return boardSetupStarted_; }

    // --- the screen's frame (ILevelScreen) ---

    std::optional<LevelText> CurrentLevel() const override;
    bool CanPlay() override { return HasMoreLives(); }
    bool IsDailyChaseActive() const override;
    std::int32_t LastLevelWon() const override;
    void OpenPopup(const Presentation::LevelScreenPopup& popup) override;
    std::string WordGameBackground() const override;
    std::string SagaBackground() const override { return {}; }

    // --- the board's view of the screen (IBoardLevelScreen) ---

    Engine::Transform* CollectableItemsTarget() const override { return _collectableItemsTarget.Get(); }
    Engine::Transform* SkuItemTarget() const override { return _skuItemTarget.Get(); }
    void AddWeeklyBonusItem(const SkuItem& item) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    static Task<> StartLevelWithXLettersRoutine(Engine::ObjectPtr<WordGame> self, LevelType type, std::int32_t x);
    WordPuzzle::WordPuzzleGameWord* RandomUnrevealedWord() const;
    static Task<> StartLevelRoutine(Engine::ObjectPtr<WordGame> self, LevelType levelType, std::int32_t levelIndex,
                                    bool doesCostLife, bool showHud);
    void OnStartFailed(LevelType levelType, std::int32_t levelIndex, const std::exception_ptr& error);
    bool StartLevelCore(bool doesCostLife);
    void OnBoardSetupFinished();
    void RunGameTooltip();
    void PlayAcceptedWord(const WordPuzzle::WordPuzzleMoveResult& result);
    void PlayWrongWord(const std::string& word, const WordPuzzle::WordPuzzleMoveResult& result);
    void ShuffleCollectableItems();
    void RunLevelCompleteHooks(const FunnelPtr& funnel);
    void HighlightLastWords();
    void RaisePlacement(const std::string& placement, std::shared_ptr<PlacementArgs> args = nullptr,
                        PlacementCollection::CompletionCallback callback = nullptr);
    void SwitchGameMode(GameMode mode);
    void ShowPopup(Popups::PopupID id, Popups::PopupDataPtr inData, const std::string& triggerPlace,
                   std::optional<std::string> trigger = std::nullopt);
    void PlaySound(Audio::AudioIndex id, std::int32_t maxSounds = -1);
    void LogEvent(const std::string& name, std::vector<Analytics::AnalyticsParameter> parameters);
    void CrashLog(const std::string& line);
    template <typename TMessage> void SendMessage(TMessage message) {
        if (services_.Messenger) {
            MessengerExtensions::Send(*services_.Messenger, std::move(message));
        }
    }
    FunnelPtr CreateFunnel(const std::string& trigger) const;
    // After `seconds` on the tween library's clock, ignoring the time scale (at once without tweens).
    void DelayedCall(float seconds, std::function<void()> callback);
    // After `seconds` on the application root (outlives this screen).
    void CallAfterOnApplication(float seconds, std::function<void()> callback);
    bool IsSagaActive() const;
    bool SegmentGateOpen(const std::string& key) const;
    std::string ConfigurationText(const std::string& key) const;
    std::int32_t ConfigurationInt(const std::string& key, std::int32_t fallback) const;
    Logging::ILogger* Logger() const { return services_.Logger.get(); }

    WordGameServices services_;
    std::shared_ptr<IMovesCounter> movesController_;
    GamePtr wordPuzzleGame_;
    std::optional<WordGameResult> wordGameResult_;
    Engine::Tween _shakeTween;
    Event<std::int32_t> levelStarted_;
    Event<> boardSetupStarted_;
    std::vector<EventSubscription> wheelSubscriptions_;
    std::vector<EventSubscription> boardSubscriptions_;
    std::vector<EventSubscription> buttonSubscriptions_;
    std::int32_t outOfMovesCounter_ = 0;
    std::int32_t levelCoinsReward_ = 0;
    std::int32_t multipliedLevelCoinsReward_ = 0;
    std::int32_t wrongWordCounter_ = 0;
    bool levelCompleted_ = false;
    bool isInited_ = false;
    std::int32_t levelSearchLimit_ = 10000;
    std::uint64_t levelSession_ = 0;
    bool isCompletedLevelWon_ = false;
    bool startLevelInProgress_ = false;
};

} // namespace Corvella::Tillora
