/*
 * Lets end-of-level actions run with no real game behind them: the fakes answer questions from
 * public fields that a test sets, and write the commands they get as text into one journal.
 * EndLevelWorld owns them, puts them into the EndLevelServices an action is given, and shares the
 * game fake's calls vector with the others so that the order across services can be checked. RunOn
 * makes an action the queue's running one before a test drives it, and Queued then turns what
 * still waits into strings to compare.
 */
#pragma once

// The game around the end of a level, as fakes that record what is asked of them, and a placement queue on
// which an end-of-level action runs.

#include "player/tools/FakeSegmentQuery.h"

#include "placements/PlacementActionQueue.h"
#include "wordgame/endlevel/EndLevelBridgeActions.h"
#include "wordgame/endlevel/EndLevelServices.h"

#include "framework/core/TaskCompletionSource.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// The defaults describe a player for whom nothing stands in the way: lives to play, a level
// screen, an active farm and a farm switch. A test changes only the field its case is about.
// Questions leave no trace in the journal, only commands do.
class FakeEndLevelGame final : public IEndLevelGame {
public:
    std::int32_t LastLevelWon() const override { return lastWon; }
    std::int64_t CoinBalance() const override { return coins; }
    std::int64_t ShovelBalance() const override { return shovels; }
    void EndLevel() override { calls.push_back("end level"); }
    // Counts the asks since the last lobby visit. With backToLobbyAfterXLevels at 3, the first two
    // calls return false with the count at 1 and 2, and the third sets it back to 0 and returns
    // true. At 0 or below the first condition ends the test early, so the count doesn't move and
    // the answer stays false. skipAsked grows in either case.
    bool TrySkipLevelCompletePopup() override {
        ++skipAsked;
        if (backToLobbyAfterXLevels <= 0 || ++levelsSinceLobby < backToLobbyAfterXLevels) {
            return false;
        }
        levelsSinceLobby = 0;
        return true;
    }
    bool ShouldGoBackToLobbyWhenOutOfTasks() const override { return backToLobbyWhenOutOfTasks; }
    bool IsAbleToShowTasksInLevelCompletePopup() const override { return tasksAvailable; }
    bool HasLevelScreen() const override { return levelScreen; }
    void HideGameHud() override { calls.push_back("hide hud"); }
    // Writes its entry at once, but the returned task stays pending until a test calls
    // levelStarted.SetResult(). That gap is what lets a test look at the state between asking for
    // a level and its start.
    Task<> PlayLevel() override {
        calls.push_back("play level");
        return levelStarted.Task();
    }
    bool CanPlay() override { return canPlay; }
    bool IsPopupRegistered(Popups::PopupID popupId) const override {
        return std::find(registered.begin(), registered.end(), popupId) != registered.end();
    }
    bool HasSwitchController() const override { return switchController; }
    bool HasActiveFarm() const override { return activeFarm; }
    void SetSelectTaskState(bool selecting) override {
        calls.push_back(std::string("select task ") + (selecting ? "on" : "off"));
    }
    // Reads the task's name without a check, so the task must not be null.
    void CompleteTaskForShovels(const TasksInfoData::TaskPtr& task, const std::string& source) override {
        calls.push_back("task for shovels " + task->name + " from " + source);
    }
    void CompleteTaskForVideo(const TasksInfoData::TaskPtr& task, const std::string& source) override {
        calls.push_back("task for video " + task->name + " from " + source);
    }
    void SetShovelsText(std::int64_t value) override { calls.push_back("shovels text " + std::to_string(value)); }

    std::int32_t lastWon = 6;
    std::int64_t coins = 125;
    std::int64_t shovels = 13;
    std::int32_t backToLobbyAfterXLevels = 0;
    std::int32_t levelsSinceLobby = 0;
    std::int32_t skipAsked = 0;
    bool backToLobbyWhenOutOfTasks = false;
    bool tasksAvailable = true;
    bool levelScreen = true;
    bool canPlay = true;
    bool switchController = true;
    bool activeFarm = true;
    // Empty by default, so no popup counts as registered until a test lists it.
    std::vector<Popups::PopupID> registered;
    TaskCompletionSource<> levelStarted;
    std::vector<std::string> calls;
};

class FakeEndLevelGameManager final : public IGameManager {
public:
    GameMode CurrentGameMode() const override { return GameMode::Word; }
    bool IsDailyChaseActive() const override { return false; }
    GameMode PreviousGameMode() const override { return previous; }
    // Any mode other than the season room is written as "farm", so the journal can't tell the
    // remaining modes apart. A switch with runInApps false gets the ending " without in-apps".
    void SwitchGameMode(GameMode mode, const GameModeSwitch& flags) override {
        calls.push_back(std::string("switch to ") + (mode == GameMode::SeasonRoom ? "season room" : "farm") +
                        (flags.runInApps ? "" : " without in-apps"));
    }
    // Completes at once, so a caller that awaits it goes on to its next step in the same call.
    Task<> ChangeBackgroundsAsync(CancellationToken) override {
        calls.push_back("change backgrounds");
        return Task<>::CompletedTask();
    }

    // Anything but the season room here makes a return home a switch to the farm; the routing
    // tests set SeasonRoom to see the other way.
    GameMode previous = GameMode::Vistara;
    // A reference to the journal, not a copy: the vector's owner has to outlive this fake.
    std::vector<std::string>& calls;
    explicit FakeEndLevelGameManager(std::vector<std::string>& journal) : calls(journal) {}
};

class FakePreGame final : public IPreGameBoosterController {
public:
    explicit FakePreGame(std::vector<std::string>& journal) : calls(journal) {}
    bool IsPreGameBoosterActivated(SkuId) const override { return false; }
    std::shared_ptr<IBeetleAssetHandle> BeetleAsset() const override { return nullptr; }
    bool IsPreGameBoostersReady() const override { return ready; }
    void ActivateUnlimitedPregameBoosters() override { calls.push_back("unlimited boosters"); }

    // Off by default, so a level follows without a booster popup unless a test turns this on.
    bool ready = false;
    std::vector<std::string>& calls;
};

class FakeEndLevelAds final : public IWordGameAds {
public:
    explicit FakeEndLevelAds(std::vector<std::string>& journal) : calls(journal) {}
    bool HasAdsData(const std::string&) const override { return hasData; }
    Task<> ShowInterstitialAsync(const std::string& placement) override {
        calls.push_back("interstitial " + placement);
        return Task<>::CompletedTask();
    }
    bool CanShowInterstitial(const std::string&) const override { return hasData; }

    // One flag answers both questions for every placement, so having data and being able to show
    // can't differ in this fake.
    bool hasData = true;
    std::vector<std::string>& calls;
};

// The VIP benefits with an active campaign of these multipliers.
class FakeEndLevelVip final : public IVipBenefits {
public:
    // Reports success whatever the campaign holds; a test varies the multipliers, not whether a
    // campaign exists.
    bool TryGetActiveCampaign(VipCampaignBenefits& out) const override {
        out = campaign;
        return true;
    }
    VipCampaignBenefits campaign;
};

// One player (in segment 7) at the end of a won level, with every service of the end of a level faked.
struct EndLevelWorld {
    // Settings and segments are handed over as functions that read the members through this, so a
    // test can still change them after construction. It also ties the services to this very
    // object: a copied world would share services that read the first one's members.
    EndLevelWorld() {
        game->calls.clear();
        services->Game = game;
        services->Settings = [this] { return settings; };
        services->SegmentQuery = [this] { return segments; };
        services->GameManager = gameManager;
        services->PreGame = preGame;
        services->Ads = ads;
    }

    // The game's journal: the fakes share it, in call order.
    std::vector<std::string>& Calls() { return game->calls; }

    // Has to stay declared ahead of the other fakes: members are initialized in declaration order,
    // and the next three bind their journal to game->calls.
    std::shared_ptr<FakeEndLevelGame> game = std::make_shared<FakeEndLevelGame>();
    std::shared_ptr<FakeEndLevelGameManager> gameManager = std::make_shared<FakeEndLevelGameManager>(game->calls);
    std::shared_ptr<FakePreGame> preGame = std::make_shared<FakePreGame>(game->calls);
    std::shared_ptr<FakeEndLevelAds> ads = std::make_shared<FakeEndLevelAds>(game->calls);
    // The player's segment 7 is what a segment list such as "3,7" has to contain for a setting to
    // apply.
    std::shared_ptr<const Segments::ISegmentQuery> segments =
        std::make_shared<FakeSegmentQuery>(std::initializer_list<std::int32_t>{7});
    EndLevelSettings settings;
    std::shared_ptr<EndLevelServices> services = std::make_shared<EndLevelServices>();
    // Held by a shared_ptr because RunOn takes a weak pointer from the queue itself.
    std::shared_ptr<PlacementActionQueue> queue = std::make_shared<PlacementActionQueue>("LevelCompleted", nullptr);
};

// Puts the action on the queue as the queue's running action: bound to it, but no longer waiting.
inline void RunOn(PlacementActionQueue& queue, const std::shared_ptr<PlacementAction>& action) {
    queue.Add(action, 0);
    queue.Remove(UiActionPtr(action));
    // The action gets only a weak pointer, so it doesn't keep the queue alive. The queue must be
    // owned by a shared_ptr, or the action would be bound to nothing.
    action->SetActionQueue(queue.weak_from_this());
}

// The queue's waiting actions as "<what>@<priority>", in running order, leaving out the action under test.
inline std::vector<std::string> Queued(const PlacementActionQueue& queue, const UiActionPtr& except = nullptr) {
    std::vector<std::string> items;
    for (const auto& item : queue) {
        // With the default null nothing real is skipped; tests pass the action under test so that
        // only what it queued or left behind is compared.
        if (item.Action == except) {
            continue;
        }
        // Stays for an action of none of the kinds tested below, so an unexpected action still
        // shows up in the result instead of vanishing.
        std::string what = "other";
        if (dynamic_cast<const Popups::WaitAction*>(item.Action.get())) {
            what = "wait";
        } else if (dynamic_cast<const ReturnToLobbyAction*>(item.Action.get())) {
            what = "lobby";
        } else if (const auto* popup = dynamic_cast<const Popups::PopupAction*>(item.Action.get())) {
            what = popup->Tag();
        }
        // A popup action tagged out_of_shovels with priority -5 becomes "out_of_shovels@-5".
        items.push_back(what + "@" + std::to_string(item.Priority));
    }
    return items;
}

} // namespace Corvella::Tillora::Testing
