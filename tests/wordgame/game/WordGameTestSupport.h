/*
 * Lets a test run a whole level in process and read back what the level screen asked of its
 * surroundings. The fakes answer from public fields that a test sets and record calls in public
 * containers, in the shared journal or in both; as many fakes append to that one list, the order
 * of calls to different collaborators can be checked with IndexOf. The WordGameTest fixture holds
 * them all, and a test normally sets answers, calls Start, plays words, steps time and then reads
 * the records. The fakes carry little logic of their own, so state such as an open popup is moved
 * by the test.
 */
#pragma once

// The level screen built in code on the UI stand-in: the real board, letter wheel and selected letters under a
// WordGame, fakes for its seams that write what they are told into one journal, a real player profile and
// placement collection, and the puzzles the tests play (with the config, letters and save plugins and a
// plugin that records the level screen's hooks). Time moves only through Step: frames of the engine, with the
// placements stepped after each. What is not a template or a one-line body is compiled once, in
// WordGameTestSupport.cpp (test_wordgame_game_support); each fake declares its destructor here so that its
// vtable is emitted there.

#include "wordgame/screen/BoardTestSupport.h"

#include "features/framework/FrameworkTestSupport.h"
#include "player/profile/ProfileTestSupport.h"
#include "puzzle/engine/PuzzleTestSupport.h"

#include "events/saga/actions/SagaPopupActions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "puzzle/plugins/WordPuzzleGameSavePlugin.h"
#include "puzzle/plugins/WordPuzzleLetterWheelPlugin.h"
#include "puzzle/plugins/WordPuzzleLevelConfigPlugin.h"
#include "story/characters/InGameCharactersController.h"
#include "wordgame/game/LevelPopupData.h"
#include "wordgame/game/WordGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

using Journal = std::shared_ptr<std::vector<std::string>>;

// Matches whole lines only: "save 0" is not found in a journal that holds just "delete save 0".
inline bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
// Gives the first match when a line occurs more than once, and lines.size() when it does not
// occur. An absent line therefore compares as later than every present one, so a check that a
// comes before b also needs Contains for b.
inline std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

// Records the level screen's hooks; throws from the hook named in failOn.
class HookRecorder final : public TilloraPuzzlePlugin {
public:
    ~HookRecorder() override;
    HookRecorder(std::string id, Journal journal, std::string failOn = {})
        : TilloraPuzzlePlugin(std::move(id)), journal_(std::move(journal)), failOn_(std::move(failOn)) {}
    void OnBoardSetup(WordPuzzleGame&, IWordBoardGrid* board) override { Note("OnBoardSetup", board != nullptr); }
    // The funnel is dereferenced unchecked, so it must not be null; a funnel without a trigger
    // leaves the line ending at the colon. The board is not looked at here, so a null board leaves
    // no mark, unlike in OnBoardSetup.
    void OnLevelQuit(WordPuzzleGame&, IWordBoardGrid*, const FunnelPtr& funnel) override {
        Note("OnLevelQuit:" + funnel->Trigger().value_or(""), true);
    }
    void OnLevelComplete(WordPuzzleGame&, IWordBoardGrid*, const FunnelPtr& funnel) override {
        Note("OnLevelComplete:" + funnel->Trigger().value_or(""), true);
    }

private:
    void Note(const std::string& hook, bool withBoard) {
        // Written before the throw, so that a hook that fails still shows in the journal. With the
        // id "a", a board setup without its board reads "a.OnBoardSetup without board".
        journal_->push_back(Id() + "." + hook + (withBoard ? "" : " without board"));
        // rfind at position 0 is a prefix test. It lets failOn "OnLevelQuit" hit
        // "OnLevelQuit:menu", trigger included; a shorter "OnLevel" would fail both the quit and
        // the completion hooks.
        if (!failOn_.empty() && hook.rfind(failOn_, 0) == 0) {
            throw InvalidOperationException(Id() + " failed");
        }
    }
    Journal journal_;
    std::string failOn_;
};

class FakeWordGameSaves final : public IWordGameSaves {
public:
    ~FakeWordGameSaves() override;
    explicit FakeWordGameSaves(Journal journal) : journal_(std::move(journal)) {}
    // The journal gets the enum's number, not its name, so expected lines depend on the numeric
    // values of LevelType. Nothing is stored.
    void SaveState(LevelType type, WordPuzzle::WordPuzzleGame&) override {
        journal_->push_back("save " + std::to_string(static_cast<int>(type)));
    }
    void DeleteSave(LevelType type) override {
        journal_->push_back("delete save " + std::to_string(static_cast<int>(type)));
    }

private:
    Journal journal_;
};

// The puzzle source: the queued games in order, or a pending start the test finishes.
class FakeLevelFlow final : public IWordGameLevelFlow {
public:
    ~FakeLevelFlow() override;
    explicit FakeLevelFlow(Journal journal) : journal_(std::move(journal)) {}

    Task<std::shared_ptr<WordPuzzle::WordPuzzleGame>> GetLevelData(LevelType type, std::int32_t index) override;
    void CountLevelStart() override { ++starts; }
    // imageUrl is overwritten even when the answer is false; an empty background then leaves it
    // empty.
    bool TryGetCurrentBackground(std::string& imageUrl) const override {
        imageUrl = background;
        return !background.empty();
    }
    void ChooseLevelSettings() override { journal_->push_back("ChooseLevelSettings"); }
    bool LevelCoinsRewardEnabled() override { return coinsEnabled; }
    bool IsUsingSaves() const override { return usingSaves; }
    // Reads and clears the flag in one step: after a test sets it, the first call gets true and
    // later ones false, so only one level start can see it. TakeSkipPreLevelAds works the same
    // way.
    bool WordGameStartedWithSession() override { return std::exchange(startedWithSession, false); }
    bool TakeSkipPreLevelAds() override { return std::exchange(skipPreLevelAds, false); }

    std::vector<std::shared_ptr<WordPuzzle::WordPuzzleGame>> games;
    std::optional<TaskCompletionSource<std::shared_ptr<WordPuzzle::WordPuzzleGame>>> pending;
    std::exception_ptr failWith;
    std::string background;
    bool coinsEnabled = true;
    bool usingSaves = false;
    bool startedWithSession = false;
    bool skipPreLevelAds = false;
    int starts = 0;

private:
    Journal journal_;
};

// The mode, the saga flag and the daily chase flag are three separate fields. Setting mode alone
// raises neither flag, so a test has to keep them in step.
class FakeGameManager final : public IGameManager {
public:
    ~FakeGameManager() override;
    explicit FakeGameManager(Journal journal) : journal_(std::move(journal)) {}
    GameMode CurrentGameMode() const override { return mode; }
    bool IsDailyChaseActive() const override { return dailyChase; }
    bool IsSagaActive() const override { return saga; }
    GameMode PreviousGameMode() const override { return previous; }
    void SwitchGameMode(GameMode next, const GameModeSwitch& flags) override;
    GameMode mode = GameMode::Word;
    GameMode previous = GameMode::Vistara;
    bool dailyChase = false;
    bool saga = false;
    std::vector<GameMode> switches;

private:
    Journal journal_;
};

class FakeApplication final : public IWordGameApplication {
public:
    ~FakeApplication() override;
    std::string GameFunnelId() const override { return funnelId; }
    void SetGameFunnelId(std::string id) override { funnelId = std::move(id); }
    bool ExternalGameFunnelId() const override { return false; }
    void SetExternalGameFunnelId(bool) override {}
    void LogErrorEvent(std::int32_t code, const std::string& message) override {
        errors.push_back(std::to_string(code) + " " + message);
    }
    void SetWordGameWord(std::optional<std::string> word) override { wordGameWord = std::move(word); }
    std::string CurrentScreenId() const override { return screenId; }
    void SaveAndPushToCloud() override { ++cloudSaves; }

    std::string funnelId = "game-1";
    std::vector<std::string> errors;
    // Starts with a value so that a reset to nullopt can be told from a word that was never
    // touched.
    std::optional<std::string> wordGameWord = std::string("stale");
    std::string screenId = "game";
    int cloudSaves = 0;
};

class FakePopups final : public IWordGamePopups {
public:
    ~FakePopups() override;
    // One popup as it was asked for. The entry shares ownership of the event data, so a test can
    // still use it after Show has returned.
    struct Shown {
        Popups::PopupID id;
        Popups::PopupDataPtr inData;
        std::shared_ptr<Popups::PopupEventData> eventData;
    };
    explicit FakePopups(Journal journal) : journal_(std::move(journal)) {}
    // Answers true for every popup and leaves active as it is: HasActivePopup reports an open
    // popup only when the test sets active.
    bool Show(Popups::PopupID id, Popups::PopupDataPtr inData,
              std::shared_ptr<Popups::PopupEventData> eventData) override {
        journal_->push_back("popup " + Popups::PopupIDs::ToString(id));
        shown.push_back({id, std::move(inData), std::move(eventData)});
        return true;
    }
    bool HasActivePopup() const override { return active; }
    void CloseActivePopup() override { journal_->push_back("close popup"); }
    void ForceCloseAllPopups() override { journal_->push_back("force close popups"); }
    void ShowNextLevelLoadingErrorPopup() override { journal_->push_back("popup loading error"); }

    std::vector<Shown> shown;
    bool active = false;

private:
    Journal journal_;
};

// Counts no lives. Taking or refilling one changes neither canPlay nor canAdd, so a test that
// needs the lives to run out clears canPlay itself.
class FakeLives final : public IWordGameLives {
public:
    ~FakeLives() override;
    explicit FakeLives(Journal journal) : journal_(std::move(journal)) {}
    bool CanPlay() override { return canPlay; }
    void LooseOneLife() override { journal_->push_back("life taken"); }
    bool CanAddLives() const override { return canAdd; }
    // Each flag brings its own spacing into the text: "life refilled add reset" for both, two
    // spaces before "reset" for the timer alone, and a trailing space after "refilled" for
    // neither.
    void RefillOneLife(bool add, bool resetTimer) override {
        journal_->push_back(std::string("life refilled ") + (add ? "add" : "") + (resetTimer ? " reset" : ""));
    }
    bool canPlay = true;
    bool canAdd = false;

private:
    Journal journal_;
};

class FakeHud final : public IWordGameHud {
public:
    ~FakeHud() override;
    // The runtime is kept by reference and has to outlive this object.
    FakeHud(Journal journal, const Engine::EngineRuntime& runtime);
    bool HasHud() const override { return hasHud; }
    void ShowHud() override { Note("hud shown"); }
    void HideHud() override { Note("hud hidden"); }
    void InitializeBoosterBar(WordGame&) override { Note("booster bar"); }
    void OnPreGameBoostersGameStarted() override { Note("pre-game boosters"); }
    void RunFlyingGift() override { Note("flying gift"); }
    bool ShowExcellentWord(const std::string& text) override {
        Note("excellent " + text);
        return true;
    }
    void AddWeeklyBonusItem(const SkuItem&) override {}
    void CompleteLevelSkip() override { Note("hud skip"); }

    bool hasHud = true;
    // The in-level characters' reactions go into the journal too.
    EventSubscription validWord;
    EventSubscription invalidWord;
    // The unscaled time of each call, by its text.
    std::map<std::string, double> times;

private:
    void Note(const std::string& what);
    Journal journal_;
    const Engine::EngineRuntime& runtime_;
};

// Starting a tutorial only notes it: active stays as it was, and a name in required stays required
// until the test erases it. The test plays the tutorial's progress through these two fields.
class FakeTutorials final : public IWordGameTutorials {
public:
    ~FakeTutorials() override;
    explicit FakeTutorials(Journal journal) : journal_(std::move(journal)) {}
    void CheckTutorials() override { journal_->push_back("CheckTutorials"); }
    bool IsTutorialRequired(const std::string& name) const override { return required.contains(name); }
    void TutorialStart(const std::string& name) override { journal_->push_back("tutorial " + name); }
    void OnTutorialActionDone() override { journal_->push_back("tutorial action done"); }
    bool IsTutorialActive() const override { return !active.empty(); }
    std::string ActiveTutorialName() const override { return active; }
    std::set<std::string> required;
    std::string active;

private:
    Journal journal_;
};

class FakeFeatures final : public IInLevelFeatures {
public:
    ~FakeFeatures() override;
    explicit FakeFeatures(Journal journal) : journal_(std::move(journal)) {}
    bool HasBrilliancePointsCampaign() const override { return brilliance; }
    void BrilliancePointsLevelBegins(const FunnelPtr&) override { journal_->push_back("brilliance begins"); }
    void BrilliancePointsEndLevel(bool won, const FunnelPtr&) override {
        journal_->push_back(std::string("brilliance ends ") + (won ? "won" : "lost"));
    }
    void DisableBrilliancePointsLobbyUpdates() override { journal_->push_back("brilliance bar frozen"); }
    void ResetSeasonalQuestRewardedVideoProgress() override { journal_->push_back("seasonal reset"); }
    void CommitSeasonalQuestProgress() override { journal_->push_back("seasonal commit"); }
    // A Sku of 0 stands for no reward and leaves the bundle untouched. The reward is not used up
    // by being taken, so a second call adds it again and a double payment would show in the
    // balance.
    bool TryTakeEndLevelReward(SkuBundle& reward) override {
        if (endLevelReward.Sku == 0) {
            return false;
        }
        reward.Add(endLevelReward);
        return true;
    }
    bool TryGetVipExtraReward(const SkuBundle&, const FunnelPtr&, SkuBundle&) override { return false; }
    // The limit is inclusive: with excellentFrom at 3, "cat" with its three letters is praised.
    // The default of 100 is far beyond the words of the test boards, so praise stays off unless a
    // test lowers it. On false the text is left alone.
    bool TryGetExcellentWordCongratulation(std::int32_t length, std::string& text) const override {
        if (length < excellentFrom) {
            return false;
        }
        text = "Excellent!";
        return true;
    }
    bool IsBonusWordsEnabled() const override { return bonusWords; }
    void CountCompletedLevel() override { journal_->push_back("attribution"); }

    bool brilliance = false;
    bool bonusWords = false;
    std::int32_t excellentFrom = 100;
    SkuItem endLevelReward;

private:
    Journal journal_;
};

// One object plays all four roles, so a test sets campaign, rewards and view through a single set
// of fields.
class FakeDailyChase final : public IDailyChaseFeature,
                             public IDailyChaseCampaign,
                             public IDailyChaseRewards,
                             public IDailyChaseLevelView {
public:
    ~FakeDailyChase() override;
    explicit FakeDailyChase(Journal journal) : journal_(std::move(journal)) {}
    bool TryGetCampaign(std::shared_ptr<IDailyChaseCampaign>& campaign) const override;
    bool IsLevelDataLoaded() const override { return levelDataLoaded; }
    std::int32_t CollectedItemsCount() const override { return 0; }
    std::int32_t MaxItemsToCollect() const override { return 0; }
    void ResetCollectedItems(std::int32_t, std::int32_t) override {}
    void CollectItem() override {}
    std::int32_t FreeBeesAmount() const override { return 0; }
    std::string LevelFileName() const override { return "chase.json"; }
    void UnlockMilestonesExtraReward() override {}

    bool IsTutorialLevelCompleted() const override { return tutorialDone; }
    bool TryCollectReward(IDailyChaseCampaign&, SkuBundle& bundle) override {
        if (reward.Sku == 0) {
            return false;
        }
        bundle.Add(reward);
        return true;
    }

    void Init(std::shared_ptr<IDailyChaseCampaign>) override { journal_->push_back("daily chase view init"); }
    // One null among the three is enough for the line to end in " partial".
    void InitTutorial(Presentation::SelectedLetters* letters, WordBoardGrid* board,
                      Presentation::LetterWheel* wheel) override {
        journal_->push_back(std::string("daily chase tutorial init") + (letters && board && wheel ? "" : " partial"));
    }
    bool IsWordTutorialPassed(const std::string& word) const override { return !blockedWords.contains(word); }

    bool running = true;
    bool tutorialDone = true;
    bool levelDataLoaded = true;
    SkuItem reward;
    std::set<std::string> blockedWords;

private:
    Journal journal_;
};

class FakeSagaProgress final : public ISagaLevelProgress {
public:
    ~FakeSagaProgress() override;
    std::int32_t StoredLevel() const override { return stored; }
    // Only a level above the stored one counts. From stored 0, completing level 3 stores 3, adds
    // the reward if one is set and returns true; completing 3 again, or 2, returns false and adds
    // nothing. True therefore means new progress, with or without a reward.
    bool CompleteLevel(std::int32_t level, const std::shared_ptr<const Funnel>&, SkuBundle& bundle) override {
        if (level <= stored) {
            return false;
        }
        stored = level;
        if (reward.Sku != 0) {
            bundle.Add(reward);
        }
        return true;
    }
    std::int32_t stored = 0;
    SkuItem reward;
};

// Has no journal, so it tells how often and with what numbers it was called, but not when relative
// to the other fakes.
class FakeMovesCounter final : public IMovesCounter {
public:
    ~FakeMovesCounter() override;
    void SetMovesText(std::int32_t moves) override { shown.push_back(moves); }
    void DisableMoves() override { disabled = true; }
    void CompleteLevelSkip() override { ++skips; }
    void AnimateConvertExtraMovesToCoins() override { ++conversions; }
    std::vector<std::int32_t> shown;
    int skips = 0;
    int conversions = 0;
    bool disabled = false;
};

// Keeps the text form of every message sent, in order.
class MessageLog final : public IMessenger {
public:
    ~MessageLog() override;
    explicit MessageLog(Journal journal) : journal_(std::move(journal)) {}
    // Registrations are dropped and this reports none, so no message reaches a receiver: a test
    // sees what was sent, not what a handler would do with it.
    bool IsRegistered(std::type_index, const void*, const std::string&) override { return false; }
    void Register(MessageRegistration, const std::string&) override {}
    void UnregisterAll(const void*) override {}
    void Unregister(std::type_index, const void*, const std::string&) override {}
    // The text goes to sent for checks on messages alone, and to the journal for their place among
    // the other calls. The second argument is ignored.
    void Send(const MessageEnvelope& message, const std::string&) override {
        sent.push_back(message.ToString());
        journal_->push_back(message.ToString());
    }
    void Reset() override {}
    std::vector<std::string> sent;

private:
    Journal journal_;
};

class FakeSkuCosts final : public ISkuCostProvider {
public:
    ~FakeSkuCosts() override;
    // Every item has a price, so the answer is true throughout: 900 for RefillLives and 0 for the
    // rest.
    bool TryGetCost(SkuItem item, std::int64_t& cost) const override {
        cost = item.Sku == static_cast<std::uint16_t>(SkuId::RefillLives) ? 900 : 0;
        return true;
    }
};

// The in-game boosters campaign: the active boosters the test sets.
class FakeInGameBoosters final : public IInGameBoostersFeature {
public:
    ~FakeInGameBoosters() override;
    bool TryGetCampaign(std::shared_ptr<const InGameBoostersCampaign>& campaign) const override {
        campaign = nullptr;
        return false;
    }
    // Reports whether the booster is in active and changes nothing, so one entry can be activated
    // any number of times. The test puts entries in and takes them out.
    bool TryActivateBooster(SkuId sku, std::int32_t) override { return active.contains(sku); }
    bool TryGetActiveBooster(SkuId sku, InGameBooster& booster) const override {
        const auto found = active.find(sku);
        if (found == active.end()) {
            return false;
        }
        booster = found->second;
        return true;
    }
    bool TryInstantBuyBooster(SkuId) const override { return false; }
    std::map<SkuId, InGameBooster> active;
};

// What a level of the tests is made of.
struct LevelSetup {
    // The defaults make an unsaved main level with twenty moves. Tests name just what differs, as
    // in {.moves = 1}, and designated initialisers must follow the declaration order, so moving a
    // field can break the callers.
    std::int32_t configId = 3;
    LevelType type = LevelType::Main;
    std::int32_t coins = 10;
    std::int32_t shovels = 2;
    std::int32_t moves = 20;
    bool saved = false;
    // A third word, "pot", across the bottom from the end of "top" (the board is then 5 x 3).
    bool withPot = false;
    // The definition text the level gives "cat" (the plain board only).
    std::optional<std::string> catDefinition = std::nullopt;
};

class WordGameTest : public BoardTest {
protected:
    struct RaisedPlacement {
        std::string name;
        std::int32_t intParam;
        double time;
        FunnelPtr funnel;
        std::shared_ptr<WordGameResult> result;
    };
    WordGameTest();
    ~WordGameTest() override;

    // cat over the top row, top down the last column:
    //   c a t
    //   . . o
    //   . . p
    // with the extra word "act".
    std::shared_ptr<WordPuzzle::WordPuzzleGame> MakeGame(const LevelSetup& setup = {});

    static std::shared_ptr<const WordPuzzle::WordPuzzleLevel> MakeDefinedLevel(std::int32_t moves,
                                                                               const std::string& catDefinition);

    // Queues a game made to this setup and starts it as the shell would, then runs frames until the board is ready.
    std::shared_ptr<WordPuzzle::WordPuzzleGame> Start(const LevelSetup& setup = {}, bool doesCostLife = true);

    // One frame, then the placements.
    void Step(float seconds = 0.1f);
    // A test sees the state only between frames, so a measured time can be late by up to one
    // frame. Tests of short delays pass a smaller frame, such as 0.025.
    void StepFor(float seconds, float frame = 0.05f);

    void Give(SkuId sku, std::int64_t amount);

    // Frames without stepping the placements (queued actions stay where they were put).
    void FramesFor(float seconds, float frame = 0.05f);
    const RaisedPlacement* Last(const std::string& name) const;
    // The actions waiting on the default queue that are a T.
    template <typename T> std::vector<std::shared_ptr<T>> Queued() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& action : placements->DefaultQueue()->ToArray()) {
            // A dynamic cast also accepts types derived from T. Actions are only read here, not
            // taken from the queue, and keep their order.
            if (auto typed = std::dynamic_pointer_cast<T>(action)) {
                found.push_back(typed);
            }
        }
        return found;
    }
    std::vector<std::string> Raised(const std::string& name) const;
    std::vector<std::string> Logged(Logging::LogLevel level) const;
    std::int64_t Balance(SkuId sku) const;

    Engine::GameObject* screenObject = nullptr;
    Presentation::LetterWheel* wheel = nullptr;
    Presentation::SelectedLetters* strip = nullptr;
    WordGame* game = nullptr;
    std::string failingHook;

    // Made, in this order, by the constructor.
    Journal journal;
    ProfileFixture profile;
    // Members are initialised in declaration order, whatever an initialiser list says. The journal
    // stands above every fake that is handed it; moving it below one would pass on a pointer that
    // does not exist yet. Destruction runs the other way round.
    std::shared_ptr<FakeLevelFlow> flow;
    std::shared_ptr<FakeGameManager> gameManager;
    std::shared_ptr<FakeApplication> application;
    std::shared_ptr<FakeAppInfo> appInfo;
    std::shared_ptr<PlacementCollection> placements;
    std::shared_ptr<FakePopups> popupShower;
    std::shared_ptr<FakeLives> lives;
    std::shared_ptr<MessageLog> messages;
    std::shared_ptr<Cloud::CrashReporting> crashLog;
    std::shared_ptr<Presentation::Testing::MapConfiguration> configuration;
    std::shared_ptr<Features::Testing::FakeSegments> segments;
    std::shared_ptr<FakeDailyChase> dailyChase;
    std::shared_ptr<FakeSagaProgress> saga;
    std::shared_ptr<FakeInGameBoosters> inGameBoosters;
    std::shared_ptr<FakeTutorials> tutorials;
    std::shared_ptr<FakeHud> hud;
    std::shared_ptr<FakeFeatures> features;
    std::shared_ptr<FakeWordGameSaves> saves;
    std::shared_ptr<FakeMovesCounter> moves;
    // Declared before the logger, whose initialiser sets it.
    std::shared_ptr<Logging::ILoggerFactory> loggerFactory_;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<Logging::ILogger> logger;
    // A vector may move its entries when it grows, so a pointer or reference to one must not be
    // kept across steps that can raise another placement.
    std::vector<RaisedPlacement> raised;

private:
    // Runs while the fixture is still being built. It may use loggerFactory_ and whatever stands
    // above logger, but not raised, which is constructed later.
    std::shared_ptr<Logging::ILogger> MakeLogger();
};

} // namespace Corvella::Tillora::Testing
