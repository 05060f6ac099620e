/*
 * Stands in for the campaign, board and level-screen interfaces with plain objects: a test sets
 * their public fields, runs a plugin against them, then reads back the recorded text, counters and
 * lists. FakeBoard owns one log and builds the cell views, which append to it in call order
 * together with their nested reward and gift views; the daily chase controller, bubble button and
 * beetle asset keep lists of their own. Nothing runs on a clock: FakeWordGame holds delayed
 * actions until RunDelayed, and the beetle asset keeps its completion callback for the test to
 * call. Several feature fakes are also their own campaign and hand out pointers to themselves that
 * own nothing, so such a fake must outlive whatever received it.
 */
#pragma once

// Fakes of what the item plugins use (every feature off or without a campaign until a test sets it up): the live-ops
// features (daily chase, in-level rewards, weekly bonus, saga, bubble gift, seasonal quest and its collectables,
// collection events), the level screen with its board and cell views, the beetle asset, and the word-game feature's
// beetle campaign. Views and controllers write every call they get into one shared log, as a line of text, so that a
// test can compare what the screen was told.

#include "player/skus/SkuBundle.h"
#include "player/skus/SkusExtensions.h"
#include "puzzle/plugins/IWordGameFeature.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "puzzle/plugins/WordGameServices.h"

#include "puzzle/engine/WordPuzzleCell.h"
#include "puzzle/engine/WordPuzzleGame.h"

#include "framework/app/IMessenger.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Event.h"
#include "framework/core/Exceptions.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Tillora::Testing {

using ViewLog = std::vector<std::string>;

// The fakes' functions are compiled once, in PluginTestSupport.cpp (each class's destructor keeps its virtual
// functions there).

// "(col,row)"; "(none)" for no cell.
std::string CellText(std::int32_t col, std::int32_t row);
std::string CellText(const IWordBoardCell* cell);
// "Coins=5"; "none" for the null item.
std::string SkuText(SkuItem item);

// --- board views ---

class FakeRewardView final : public IInGameRewardItemController {
public:
    ~FakeRewardView() override;
    // Keeps a reference to the log, not a copy, so the log must outlive the view. The cell text is
    // fixed here and becomes part of each line's prefix.
    FakeRewardView(ViewLog& log, std::string cell) : log_(log), cell_(std::move(cell)) {}
    // The icon part appears only when a URL is given: Coins=5 on cell (2,0) without one logs
    // "reward (2,0) show Coins=5".
    void SetCollectableSkuItem(SkuItem skuItem, const std::optional<std::string>& iconUrl) override {
        shown_ = skuItem;
        Note("show " + SkuText(skuItem) + (iconUrl ? " icon " + *iconUrl : std::string()));
    }
    void CollectSkuItem(SkuItem skuItem, bool isWeeklyBonusLetter) override {
        Note("collect " + SkuText(skuItem) + (isWeeklyBonusLetter ? " letter" : ""));
    }
    void HideCollectableSku() override { Note("hide"); }
    void UpdateJumps(std::int32_t jumpsLeft) override { Note("jumps " + std::to_string(jumpsLeft)); }
    void RunCollectSkuAnimation() override { Note("fly"); }
    void HideRewardItem() override { Note("hide-item"); }
    void PlayLoseItemAnimation() override { Note("lose"); }
    // The last item passed to SetCollectableSkuItem. Hiding, collecting or losing the item does
    // not reset it, so it tells what was set last and not whether it is still visible.
    SkuItem ShownSkuItem() const override { return shown_; }

private:
    void Note(const std::string& what) { log_.push_back("reward " + cell_ + " " + what); }
    ViewLog& log_;
    std::string cell_;
    SkuItem shown_;
};

// Logs under the same cell text as its cell view. Cell() is there for FakeBubbleButton, which uses
// it to name the view an animation starts from.
class FakeGiftView final : public IBubbleGiftItemView {
public:
    ~FakeGiftView() override;
    FakeGiftView(ViewLog& log, std::string cell) : log_(log), cell_(std::move(cell)) {}
    void EnableView() override { log_.push_back("gift " + cell_ + " on"); }
    void DisableView() override { log_.push_back("gift " + cell_ + " off"); }
    const std::string& Cell() const { return cell_; }

private:
    ViewLog& log_;
    std::string cell_;
};

// Holds its reward and gift views by value, so the pointers from RewardItemView and
// BubbleGiftItemView are never null and stay valid as long as the cell view does. All three write
// into the same log, which keeps the order of calls across them visible.
class FakeCellView final : public IWordBoardCell {
public:
    ~FakeCellView() override;
    FakeCellView(ViewLog& log, std::int32_t col, std::int32_t row)
        : log_(log), col_(col), row_(row), reward_(log, CellText(col, row)), gift_(log, CellText(col, row)) {}
    std::int32_t Row() const override { return row_; }
    std::int32_t Col() const override { return col_; }
    WordBoardCellState CurrentState() const override { return state_; }
    // Changes the same state_ as SetState but logs "state" where that one logs "look", so a test
    // can tell a bare state change from a visual one. The state is written as its enumerator's
    // number, so reordering WordBoardCellState changes the expected texts.
    void SetCurrentState(WordBoardCellState state) override {
        state_ = state;
        Note("state " + std::to_string(static_cast<int>(state)));
    }
    // The delay's length is not logged, only that it is not zero. An animated call with a delay of
    // 0.5 ends in " animated delayed", one without animation or delay in " at once".
    void SetState(WordBoardCellState state, bool animate, std::chrono::duration<float> delay) override {
        state_ = state;
        Note("look " + std::to_string(static_cast<int>(state)) + (animate ? " animated" : " at once") +
             (delay.count() != 0.0f ? " delayed" : ""));
    }
    // A null item means clearing the cell. The lose flag shows up in the log only in that case;
    // with an item it is ignored.
    void SetCollectableItem(const std::shared_ptr<const CollectableItem>& item, bool lose) override {
        collectableShown_ = item != nullptr;
        Note(item ? "quest item " + std::to_string(item->id) : std::string(lose ? "quest clear lose" : "quest clear"));
    }
    bool IsCollectableItemShown() const override { return collectableShown_; }
    // Drops the shown flag without checking that an item was there, so collecting from a cell
    // without one is logged the same way.
    void CollectItem() override {
        collectableShown_ = false;
        Note("quest collect");
    }
    IInGameRewardItemController* RewardItemView() override { return &reward_; }
    IBubbleGiftItemView* BubbleGiftItemView() override { return &gift_; }

    bool collectableShown_ = false;

private:
    void Note(const std::string& what) { log_.push_back("cell " + CellText(col_, row_) + " " + what); }
    ViewLog& log_;
    std::int32_t col_;
    std::int32_t row_;
    WordBoardCellState state_ = WordBoardCellState::Blank;
    FakeRewardView reward_;
    FakeGiftView gift_;
};

// A view for every cell with a letter.
class FakeBoard final : public IWordBoardGrid {
public:
    ~FakeBoard() override;
    // Views are keyed by the cell's index in the grid and get a reference to this board's log.
    // Cells are examined once, here: a cell that is empty at this moment gets no view later
    // either, and View returns null for it.
    explicit FakeBoard(WordPuzzle::WordPuzzleGame& game) {
        for (const auto& cell : game.Grid()) {
            if (!cell.IsEmpty()) {
                views_.emplace(cell.Index(), std::make_unique<FakeCellView>(log, cell.X(), cell.Y()));
            }
        }
    }
    IWordBoardCell* GetWordBoardCell(const WordPuzzle::WordPuzzleCell& cell) override { return View(cell.Index()); }
    // Null for an index without a view, which is also what plugins get from GetWordBoardCell for
    // an empty cell.
    FakeCellView* View(std::int32_t index) {
        const auto it = views_.find(index);
        return it != views_.end() ? it->second.get() : nullptr;
    }
    // The grid's answer is dereferenced unchecked, so the position must name a cell of the grid.
    // An empty cell is fine and gives null.
    FakeCellView* At(WordPuzzle::WordPuzzleGame& game, std::int32_t col, std::int32_t row) {
        return View(game.Grid().GetCellAt(col, row)->Index());
    }
    // The log so far; the log starts again empty.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    // Declared before views_ so that it is destroyed after them; the views hold references to it.
    // Take swaps the contents out and leaves this object in place, which keeps those references
    // valid.
    ViewLog log;

private:
    std::map<std::int32_t, std::unique_ptr<FakeCellView>> views_;
};

// --- the level screen ---

class FakeDailyChaseController final : public IDailyChaseController {
public:
    ~FakeDailyChaseController() override;
    void SetButtonViewActive(bool shown) override { calls.push_back(shown ? "button on" : "button off"); }
    void ShowCurrentItem(IWordBoardCell* cell) override { calls.push_back("current " + CellText(cell)); }
    void SetTutorialWord(const std::string& word) override { calls.push_back("tutorial " + word); }
    void UnlockAdditionalReward() override { calls.push_back("unlock"); }
    void ResetProgress(std::int32_t current, std::int32_t maximum) override {
        calls.push_back("progress " + std::to_string(current) + "/" + std::to_string(maximum));
    }
    // The logged order differs from the parameter order: maximum 5, previous 1, current 2 on cell
    // (3,0) gives "collect (3,0) 1->2/5".
    void CollectItem(IWordBoardCell* cell, std::int32_t maximum, std::int32_t previous, std::int32_t current) override {
        calls.push_back("collect " + CellText(cell) + " " + std::to_string(previous) + "->" + std::to_string(current) +
                        "/" + std::to_string(maximum));
    }
    void ShowNextItem(IWordBoardCell* cell) override { calls.push_back("next " + CellText(cell)); }
    // Cells are listed in the order given, a null one as "(none)". An empty list still leaves a
    // line, the bare word "additional".
    void ShowAdditionalItems(const std::vector<IWordBoardCell*>& cells) override {
        std::string line = "additional";
        for (const auto* cell : cells) {
            line += " " + CellText(cell);
        }
        calls.push_back(line);
    }
    // Separate from the board's log, so the order between these calls and those on cell views
    // cannot be read from either list.
    std::vector<std::string> calls;
};

class FakeBubbleButton final : public IBubbleGiftButtonController {
public:
    ~FakeBubbleButton() override;
    void EnableView(bool shown) override { calls.push_back(shown ? "button on" : "button off"); }
    void PlayFlyAnimation(IBubbleGiftItemView& from) override {
        // The interface has no way to name a cell, hence the cast to the fake view. A view of
        // another type is logged as "(view)" and does not fail.
        const auto* view = dynamic_cast<FakeGiftView*>(&from);
        calls.push_back("fly from " + (view != nullptr ? view->Cell() : std::string("(view)")));
    }
    std::vector<std::string> calls;
};

// Records what plugins ask of the game and carries none of it out: a charge moves no coins and
// CompleteLevel ends no level. A test has to bring about such consequences itself.
class FakeWordGame final : public IWordGame {
public:
    ~FakeWordGame() override;
    void ChargePlayerUnsafe(SkuId sku) override { charged.push_back(sku); }
    // std::to_string writes a float with six decimals, so a delay of 1.5 without forced failure
    // gives "end after 1.500000", and a cheat win adds " cheat".
    void CompleteLevel(bool forceFail, std::chrono::duration<float> delay, bool cheatWin) override {
        completions.push_back(std::string(forceFail ? "fail" : "end") + " after " + std::to_string(delay.count()) +
                              (cheatWin ? " cheat" : ""));
    }
    // Stores the action and does not run it, so its effects appear only after RunDelayed. Whatever
    // the action captured must still be alive then.
    void CallAfter(std::chrono::duration<float> delay, std::function<void()> action) override {
        delayed.emplace_back(delay.count(), std::move(action));
    }
    std::shared_ptr<IDailyChaseController> DailyChaseController() override { return dailyChase; }
    std::shared_ptr<IBubbleGiftButtonController> BubbleGiftButtonController() override { return bubbleButton; }
    // Runs the delayed actions due so far.
    void RunDelayed() {
        // The list is emptied before the first action runs. An action may therefore call CallAfter
        // again without disturbing this loop, and what it adds waits for the next RunDelayed.
        // Delays are not compared: the whole queue runs in the order it was filled, so an action
        // of 2 seconds queued first runs before one of 1 second.
        for (auto& entry : std::exchange(delayed, {})) {
            entry.second();
        }
    }

    std::vector<SkuId> charged;
    std::vector<std::string> completions;
    std::vector<std::pair<float, std::function<void()>>> delayed;
    // Kept as the concrete type so that a test can read its calls, while plugins get the same
    // object through the interface. Resetting the pointer gives a screen without this controller.
    std::shared_ptr<FakeDailyChaseController> dailyChase = std::make_shared<FakeDailyChaseController>();
    std::shared_ptr<FakeBubbleButton> bubbleButton = std::make_shared<FakeBubbleButton>();
};

// The beetle asset; not loaded until Load is called.
class FakeBeetleAsset final : public IBeetleAssetHandle, public IBeetleHint {
public:
    ~FakeBeetleAsset() override;
    // Returns this same object as the hint, or null while loaded is false. The raw pointer owns
    // nothing.
    IBeetleHint* Asset() override { return loaded ? this : nullptr; }
    Event<>& Initialized() override { return initialized; }
    // Logs the words as bracketed cell lists: two beetles before and a bonus word on (0,0) and
    // (1,0) give "beetles 2 bonus [(0,0) (1,0)]". The callback is only stored, so the animation
    // counts as running until the test calls finished; a second animation replaces the callback of
    // the first.
    void PlayBeetleAnimation(const std::vector<BeetleTargetWordData>& targets, std::int64_t beetlesBefore,
                             std::function<void()> done, bool isBonusWord) override {
        std::string line = "beetles " + std::to_string(beetlesBefore) + (isBonusWord ? " bonus" : "");
        for (const auto& target : targets) {
            line += " [";
            for (std::size_t i = 0; i < target.Cells.size(); ++i) {
                line += (i > 0 ? " " : "") + CellText(target.Cells[i]);
            }
            line += "]";
        }
        animations.push_back(line);
        finished = std::move(done);
    }
    void Load() {
        // Set before the event is raised, so that a handler asking for Asset() already gets the
        // hint and not null.
        loaded = true;
        initialized.Raise();
    }
    // Starts true, so the hint is available at once. To play a late load, set it to false before
    // the plugin asks for the asset and call Load afterwards.
    bool loaded = true;
    Event<> initialized;
    std::vector<std::string> animations;
    std::function<void()> finished;
};

// --- the features ---

class FakeDailyChaseCampaign final : public IDailyChaseFeature, public IDailyChaseCampaign {
public:
    ~FakeDailyChaseCampaign() override;
    // On failure the out pointer is cleared too, so a campaign left over from an earlier call
    // cannot be mistaken for a running one.
    bool TryGetCampaign(std::shared_ptr<IDailyChaseCampaign>& campaign) const override {
        if (!running) {
            campaign.reset();
            return false;
        }
        // Built from an empty owner and a raw pointer, this shared_ptr is not null but owns
        // nothing and will not delete the fake. A weak_ptr taken from it counts as expired from
        // the start. The const_cast is needed because the method is const while the campaign it
        // hands out can be changed.
        campaign =
            std::shared_ptr<IDailyChaseCampaign>(std::shared_ptr<void>(), const_cast<FakeDailyChaseCampaign*>(this));
        return true;
    }
    std::int32_t CollectedItemsCount() const override { return collected; }
    std::int32_t MaxItemsToCollect() const override { return maximum; }
    void ResetCollectedItems(std::int32_t count, std::int32_t max) override {
        collected = count;
        maximum = max;
    }
    // Does not stop at maximum; keeping the count in range is left to the caller.
    void CollectItem() override { ++collected; }
    std::int32_t FreeBeesAmount() const override { return freeBees; }
    bool IsLevelDataLoaded() const override { return true; }
    std::string LevelFileName() const override { return fileName; }
    void UnlockMilestonesExtraReward() override { ++milestoneUnlocks; }

    bool running = true;
    std::int32_t collected = 0;
    std::int32_t maximum = 0;
    std::int32_t freeBees = 2;
    std::string fileName = "chase_0310";
    std::int32_t milestoneUnlocks = 0;
};

class FakeInGameRewards final : public IInGameRewardsFeature {
public:
    ~FakeInGameRewards() override;
    bool IsInitializedAndEnabled() const override { return enabled; }
    // The result is replaced even when there are no items, and the return value tells only whether
    // the list is empty, regardless of the enabled flag. The items are shared pointers, so a
    // plugin that changes an item changes the test's object as well.
    bool TryGetInGameRewardsCampaignsItems(bool hasIslandWords,
                                           std::vector<std::shared_ptr<InGameRewardItem>>& result) override {
        askedWithIslands.push_back(hasIslandWords);
        result = items;
        return !items.empty();
    }
    // Looks up the exact pair of group and word count; a pair the test did not enter gives 0, not
    // the value of a neighbouring word count.
    std::int32_t GetMaxMoves(std::int32_t group, std::int32_t wordCount) const override {
        const auto it = maxMoves.find({group, wordCount});
        return it != maxMoves.end() ? it->second : 0;
    }
    void UpdateSaveState() override { ++stateSaves; }
    // Flattens the award into one line so that level, rewards and funnel can be compared together.
    // Missing funnel values appear as "-", but the funnel itself must not be null because it is
    // dereferenced.
    void Award(std::int32_t levelId, const SkuBundle& rewards, FunnelPtr funnel) override {
        awards.push_back("level " + std::to_string(levelId) + " " + rewards.ToString() + " source " +
                         funnel->Source().value_or("-") + " trigger " + funnel->Trigger().value_or("-") + " type " +
                         funnel->Type().value_or("-"));
    }
    void CreateCustomCampaign(const InGameRewardItem::CustomValues& item) override { customCampaigns.push_back(item); }
    FunnelPtr CreateFunnel(const std::string& source, const std::string& trigger) const override {
        return Funnel::CreateExplicit("rewards", source, trigger, tag);
    }
    const std::string& Tag() const override { return tag; }
    std::shared_ptr<Logging::ILogger> Logger() const override { return logger; }

    bool enabled = false;
    std::vector<std::shared_ptr<InGameRewardItem>> items;
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> maxMoves;
    std::vector<bool> askedWithIslands;
    std::int32_t stateSaves = 0;
    std::vector<std::string> awards;
    std::vector<InGameRewardItem::CustomValues> customCampaigns;
    std::string tag = "InGameReward";
    // Null until a test assigns one, and Logger() passes that null on.
    std::shared_ptr<Logging::ILogger> logger;
};

class FakeWeeklyBonus final : public IWeeklyBonusFeature, public IWeeklyBonusCampaign {
public:
    ~FakeWeeklyBonus() override;
    bool IsInitializedAndEnabled() const override { return enabled; }
    // Depends on running alone: a disabled feature still returns its campaign here, so the two
    // flags can be tested apart. The returned pointer owns nothing.
    std::shared_ptr<IWeeklyBonusCampaign> CurrentCampaign() const override {
        return running
                   ? std::shared_ptr<IWeeklyBonusCampaign>(std::shared_ptr<void>(), const_cast<FakeWeeklyBonus*>(this))
                   : nullptr;
    }
    std::int32_t AvailableLettersCount() const override { return available; }
    bool IsCompleted() const override { return completed; }
    std::int32_t CurrentDay() const override { return day; }
    std::int32_t LettersToCollect() const override { return letters; }
    std::int32_t AverageLevelsPlayed() const override { return averageLevels; }
    const std::vector<std::int32_t>& DayLetterPercentages() const override { return percentages; }
    std::int32_t MinLetterFrequency() const override { return minFrequency; }
    std::int32_t MaxLetterFrequency() const override { return maxFrequency; }

    bool enabled = false;
    bool running = true;
    bool completed = false;
    std::int32_t available = 0;
    std::int32_t day = 0;
    std::int32_t letters = 10;
    std::int32_t averageLevels = 20;
    std::vector<std::int32_t> percentages{20, 40, 60, 80, 100};
    std::int32_t minFrequency = 1;
    std::int32_t maxFrequency = 5;
};

// Supplies only a settable level number; the level bank is null, so code under test must not need
// it.
class FakeSaga final : public ISagaFeature {
public:
    ~FakeSaga() override;
    std::shared_ptr<LevelBank::ILevelBank> LevelBank() const override { return nullptr; }
    std::int32_t CurrentLevel() const override { return level; }
    std::int32_t level = 0;
};

class FakeBubbleGift final : public IBubbleGiftFeature {
public:
    ~FakeBubbleGift() override;
    bool IsInitializedAndEnabled() const override { return enabled; }
    // Looks at gift alone, not at enabled or campaignStarted. Set gift to null to play the case
    // without one; the out pointer then becomes null as well.
    bool TryGetCurrentBubbleGift(std::shared_ptr<const BubbleGiftItem>& result) const override {
        result = gift;
        return gift != nullptr;
    }
    std::int32_t GetRewardLevel() const override { return rewardLevel; }
    bool IsCampaignStarted() const override { return campaignStarted; }
    void SetCampaignStarted(std::int32_t playerLevel) override {
        // campaignStarted is already true by default, so it is startedAtLevel, empty until this
        // call, that proves the plugin started the campaign and at which level.
        campaignStarted = true;
        startedAtLevel = playerLevel;
    }
    // The out value is written in both cases. 30 seconds gives true, while 0 gives false with
    // secondsLeft set to 0.
    bool IsButterflyHasDelay(std::int64_t& secondsLeft) const override {
        secondsLeft = delaySeconds;
        return delaySeconds > 0;
    }
    bool IsButterflyCollected() const override { return collected; }
    bool IsImpressionAvailable() const override { return impressionAvailable; }
    void SetButterflyCollected() override { collected = true; }
    std::shared_ptr<Logging::ILogger> Logger() const override { return logger; }

    bool enabled = false;
    std::shared_ptr<const BubbleGiftItem> gift = std::make_shared<BubbleGiftItem>(600, false);
    std::int32_t rewardLevel = 3;
    bool campaignStarted = true;
    std::optional<std::int32_t> startedAtLevel;
    std::int64_t delaySeconds = 0;
    bool collected = false;
    bool impressionAvailable = true;
    std::shared_ptr<Logging::ILogger> logger;
};

class FakeSeasonalQuest final : public ISeasonalQuestFeature, public ISeasonalQuest {
public:
    ~FakeSeasonalQuest() override;
    // Separates "nothing known" from "none collected": an empty value returns false with count 0,
    // a stored 0 returns true with count 0.
    bool TryGetCollectedItemsCount(std::int32_t& count) const override {
        count = collected.value_or(0);
        return collected.has_value();
    }
    bool IsInitializedAndEnabled() const override { return enabled; }
    bool IsPaused() const override { return paused; }
    std::shared_ptr<ISeasonalQuest> CurrentQuest() const override {
        return hasQuest ? std::shared_ptr<ISeasonalQuest>(std::shared_ptr<void>(), const_cast<FakeSeasonalQuest*>(this))
                        : nullptr;
    }
    std::shared_ptr<Logging::ILogger> Logger() const override { return logger; }
    CurrentSeasonalQuestState CurrentState() const override { return state; }
    std::optional<SeasonalQuestRequiredItemDto> RequiredItem() const override { return requiredItem; }
    // Hands out the list itself, so plugins can add to or clear it directly and the test sees the
    // change in cached.
    std::vector<std::int32_t>& CachedCollectableIds() override { return cached; }
    // Appends the id count times: id 12 with count 3 adds 12, 12, 12. The vector takes the number
    // of copies first and the value second, the reverse of this method's parameters. The count
    // must not be negative, since it is converted to an unsigned size.
    void AddProgress(std::int32_t id, std::int32_t count) override { cached.insert(cached.end(), count, id); }

    std::optional<std::int32_t> collected;
    bool enabled = false;
    bool paused = false;
    bool hasQuest = true;
    CurrentSeasonalQuestState state = CurrentSeasonalQuestState::Active;
    std::optional<SeasonalQuestRequiredItemDto> requiredItem = SeasonalQuestRequiredItemDto{4, 12, 100.0f};
    std::vector<std::int32_t> cached;
    std::shared_ptr<Logging::ILogger> logger;
};

class FakeCollectables final : public IInGameCollectableItemsFeature {
public:
    ~FakeCollectables() override;
    bool IsInitializedAndEnabled() const override { return enabled; }
    // Null for an id that is not in the map; the enabled flag is not consulted.
    std::shared_ptr<const CollectableItem> GetItem(std::int32_t id) const override {
        const auto it = items.find(id);
        return it != items.end() ? it->second : nullptr;
    }
    const SpawnRules& Rules() const override { return rules; }

    bool enabled = true;
    // Lookup goes by the map key and not by the item's own id, which is what FakeCellView logs.
    // Keep the two equal when adding items, as both are 12 here.
    std::map<std::int32_t, std::shared_ptr<const CollectableItem>> items{
        {12, std::make_shared<const CollectableItem>(CollectableItem{12, "acorn", "acorn.png", "acorn-big.png"})}};
    SpawnRules rules;
};

// A transaction that counts its items and knows whether it was committed or rolled back.
class FakeCollectionTransaction final : public IFeatureTransaction {
public:
    ~FakeCollectionTransaction() override;
    // Repeating a commit is accepted, but committing after a rollback throws; Rollback mirrors
    // this. The first outcome is thus final, and a plugin that tries to end a transaction both
    // ways fails the test.
    void Commit() override {
        if (status == "rolled back") {
            throw InvalidOperationException("The transaction was rolled back.");
        }
        status = "committed";
    }
    void Rollback() override {
        if (status == "committed") {
            throw InvalidOperationException("The transaction was committed.");
        }
        status = "rolled back";
    }
    // FakeCollectionEvents::Open compares this text with "open", so any other value takes the
    // transaction out of use for its tag.
    std::string status = "open";
    std::int32_t items = 0;
};

// Plays feature, campaign and transaction manager in one object, so a test sees items, triggers
// and transactions in one place. Items added under a tag go to that tag's open transaction if
// there is one, otherwise into collection. Committing changes only the transaction's status and
// does not move its items into collection, so the two are checked separately.
class FakeCollectionEvents final : public ITilloraCollectionEventsFeature,
                                   public ICollectionEventsCampaign,
                                   public IFeatureTransactionManager {
public:
    ~FakeCollectionEvents() override;
    // --- the feature ---
    bool TryGetActiveCampaign(std::shared_ptr<ICollectionEventsCampaign>& campaign) const override {
        // TryGetCampaign comes first so that the out pointer is written even when active is false.
        // In that case the call returns false although the pointer is set, so callers must go by
        // the return value.
        return TryGetCampaign(campaign) && active;
    }
    bool TryGetCampaign(std::shared_ptr<ICollectionEventsCampaign>& campaign) const override {
        campaign = hasCampaign ? std::shared_ptr<ICollectionEventsCampaign>(std::shared_ptr<void>(),
                                                                            const_cast<FakeCollectionEvents*>(this))
                               : nullptr;
        return hasCampaign;
    }
    FunnelPtr CreateFunnel(const std::string& source, const std::string& trigger) const override {
        funnels.push_back(source + "/" + trigger);
        return Funnel::CreateExplicit("collections", source, trigger, "CollectionEvents");
    }
    std::shared_ptr<Logging::ILogger> Logger() const override { return logger; }
    // --- the campaign ---
    std::int32_t GetDataInt(std::string_view key, std::int32_t defaultValue) const override {
        // The map compares std::string keys and cannot search by string_view, hence the temporary
        // string.
        const auto it = data.find(std::string(key));
        return it != data.end() ? it->second : defaultValue;
    }
    std::optional<std::string> IconUrl() const override { return iconUrl; }
    IFeatureTransactionManager& Transactions() override { return *this; }
    void AddItems(std::int32_t count, const std::string& tag, FunnelPtr) override {
        // With a transaction open for "a", adding 2 items under "a" raises its count to 2 and
        // leaves collection at 0. After the commit, 3 more under "a" find nothing open and raise
        // collection to 3.
        if (auto open = Open(tag)) {
            open->items += count;
        } else {
            collection += count;
        }
    }
    bool TryUpdateTrigger(const std::string& triggerId) override {
        triggersAsked.push_back(triggerId);
        return triggerPasses;
    }
    bool IsRunning() const override { return running; }
    // --- the transactions ---
    std::shared_ptr<IFeatureTransaction> BeginTransaction(const std::string& tag, FunnelPtr funnel) override {
        if (!funnel) {
            throw ArgumentNullException("funnel");
        }
        if (auto open = Open(tag)) {
            return open;
        }
        auto transaction = std::make_shared<FakeCollectionTransaction>();
        transactions.emplace_back(tag, transaction);
        return transaction;
    }
    // Counts open transactions only; after a commit or rollback the tag gives 0, though the
    // finished transaction keeps its own count.
    std::int32_t GetTransactionItems(const std::string& tag) const override {
        const auto open = Open(tag);
        return open ? open->items : 0;
    }
    std::shared_ptr<FakeCollectionTransaction> Open(const std::string& tag) const {
        for (const auto& [openTag, transaction] : transactions) {
            if (openTag == tag && transaction->status == "open") {
                return transaction;
            }
        }
        return nullptr;
    }

    bool hasCampaign = false;
    bool active = true;
    bool running = true;
    bool triggerPasses = true;
    std::map<std::string, std::int32_t> data{{"items_in_level_count", 2}};
    std::optional<std::string> iconUrl = std::string("https://cdn/collection/acorn.png");
    // A list and not a map, because one tag may occur several times. Finished transactions stay in
    // it in the order they began, so a test can check how each ended.
    std::vector<std::pair<std::string, std::shared_ptr<FakeCollectionTransaction>>> transactions;
    // Items that went straight into the collection.
    std::int32_t collection = 0;
    std::vector<std::string> triggersAsked;
    // Mutable because CreateFunnel is const in the interface but still has to be recorded, as
    // "source/trigger".
    mutable std::vector<std::string> funnels;
    std::shared_ptr<Logging::ILogger> logger;
};

class FakeBeetleCampaign final : public IBeetleBoosterCampaign {
public:
    ~FakeBeetleCampaign() override;
    std::int32_t BeetlesInLevelCount() const override { return count; }
    std::shared_ptr<const SkuBundle> RewardBundle() const override { return reward; }
    std::int32_t count = 3;
    // The bundle is const, so a test that wants another reward assigns a new pointer; a plugin
    // that fetched the old one keeps it unchanged.
    std::shared_ptr<const SkuBundle> reward =
        std::make_shared<const SkuBundle>(SkusExtensions::WithAmount(SkuId::Coins, 5), true);
};

// Records every message of one type sent through a messenger while it lives.
template <class TMessage> class MessageLog {
public:
    // Registers this object as the recipient, so the messenger must not be null. The handler gets
    // the log as a parameter and captures nothing.
    explicit MessageLog(std::shared_ptr<IMessenger> messenger) : messenger_(std::move(messenger)) {
        MessengerExtensions::Register<TMessage, MessageLog>(
            *messenger_, *this, [](MessageLog& log, TMessage& message) { log.messages.push_back(message); });
    }
    // The registration belongs to this object's address, which a copy would not share. Deleting
    // the copy operations also leaves the class without moves, so it has to stay where it was
    // created.
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;
    // Runs before messenger_ is released, so the messenger is still alive while the registration
    // is removed.
    ~MessageLog() { MessengerExtensions::Unregister<TMessage>(*messenger_, *this); }

    // Copies taken when the handler ran, so TMessage must be copyable, and changes made to a
    // message's own fields by later handlers do not show here.
    std::vector<TMessage> messages;

private:
    std::shared_ptr<IMessenger> messenger_;
};

} // namespace Corvella::Tillora::Testing
