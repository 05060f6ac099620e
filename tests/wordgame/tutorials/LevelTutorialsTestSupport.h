/*
 * Lets a tutorial be driven without a running game. A test sets public fields to choose the
 * answers, raises public events to play the other side, and afterwards reads the shared journal or
 * a recording field. Fakes given the same Journal append to one list, so the order of calls
 * between them can be compared. Nothing here acts later by itself: delayed calls run inside
 * FakeTimers::Advance alone.
 */
#pragma once

// Fakes of what the level's tutorials reach: the level (mode, number, kind, island word, saga introduction, the
// player's first-time marks), the story tutorial controller (required names, runs and marks in one journal),
// a strategy that records its starts and ends when told, the scene, the boosters, the booster view, the
// inventory and the sorting registry.

#include "wordgame/tutorials/IBoostersTutorialView.h"
#include "wordgame/tutorials/ILevelBoosters.h"
#include "wordgame/tutorials/ILevelTutorialScene.h"
#include "wordgame/tutorials/ILevelTutorialState.h"

#include "events/saga/ISagaLevelProgress.h"
#include "framework/core/ICompletionAware.h"
#include "player/record/IPlayerInventory.h"
#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/ITutorialController.h"
#include "story/tutorials/ITutorialOverlay.h"
#include "story/tutorials/ITutorialPopupShower.h"
#include "story/tutorials/ITutorialSorting.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

using Journal = std::shared_ptr<std::vector<std::string>>;

// The defaults describe a word-mode main level 2 on its first start, with level 1 won last.
// ShowSagaTutorial and ExitStory only count their calls; a test must raise sagaClosed itself to
// report the introduction as closed.
class FakeTutorialLevel final : public ILevelTutorialState {
public:
    bool wordMode = true;
    std::int32_t level = 2;
    bool mainLevel = true;
    bool saga = false;
    bool island = false;
    std::int32_t startCount = 1;
    bool tileEnabled = true;
    bool skipStory = false;
    bool skippedFirstLocation = false;
    bool ftueFromLevel = false;
    std::int32_t lastLevelWon = 1;
    std::int32_t sagaShown = 0;
    std::int32_t storyExits = 0;
    Event<> sagaClosed;

    bool IsWordMode() const override { return wordMode; }
    std::int32_t LevelNumber() const override { return level; }
    bool IsMainLevel() const override { return mainLevel; }
    bool IsSagaLevel() const override { return saga; }
    bool HasIslandWord() const override { return island; }
    std::int32_t LevelStartCount() const override { return startCount; }
    bool IsTileFeatureEnabled() const override { return tileEnabled; }
    void ShowSagaTutorial() override { ++sagaShown; }
    Event<>& SagaTutorialClosed() override { return sagaClosed; }
    bool ShouldSkipStory() const override { return skipStory; }
    bool DidUserSkipFirstLocation() const override { return skippedFirstLocation; }
    bool StartsFirstTimeFlowFromLevel() const override { return ftueFromLevel; }
    std::int32_t LastLevelWon() const override { return lastLevelWon; }
    void ExitStory() override { ++storyExits; }
};

// Required until marked; runs start only for the names in `startable` and are journaled as "run <name>".
class FakeTutorialController final : public Story::ITutorialController {
public:
    explicit FakeTutorialController(Journal journal) : journal_(std::move(journal)) {}
    std::set<std::string> watched;
    std::set<std::string> startable;
    std::shared_ptr<ICompletionAware> lastCompletion;

    bool IsTutorialRequired(const std::string& name) override { return !watched.contains(name); }
    // A run does not count as watched, so the name stays required until MarkTutorialCompleted.
    // Refused runs are journaled as well, and lastCompletion takes their completion too, replacing
    // the one before.
    bool RunTutorial(const std::string& name, const Story::StoryScriptRef&, bool force,
                     std::shared_ptr<ICompletionAware> completion, bool) override {
        journal_->push_back("run " + name + (force ? " forced" : ""));
        lastCompletion = std::move(completion);
        return startable.contains(name);
    }
    void MarkTutorialCompleted(const std::string& name, bool didRun) override {
        journal_->push_back("mark " + name + (didRun ? " ran" : " not run"));
        watched.insert(name);
    }

private:
    Journal journal_;
};

// Journals "start <name>" and "action <name>"; EndNow ends it as a strategy does.
class RecordingStrategy : public Story::AInGameTutorialStrategy, public ICompletionAware {
public:
    RecordingStrategy(Story::TutorialNamesEnum name, Journal journal) : journal_(std::move(journal)) {
        inGameTutorialName = name;
    }
    void StartTutorial() override {
        AInGameTutorialStrategy::StartTutorial();
        journal_->push_back("start " + InGameTutorialName());
    }
    void NextStep(std::int32_t) override {}
    void TutorialActionDoneHandler() override { journal_->push_back("action " + InGameTutorialName()); }
    void SetCompleted() override { journal_->push_back("completed " + InGameTutorialName()); }
    void EndNow() { EndTutorial(); }

private:
    Journal journal_;
};

// Only the letter wheel flag is kept; CompleteLevel ignores its arguments, returns false and
// leaves the bundle as it was.
class FakeSaga final : public ISagaLevelProgress {
public:
    bool letterWheelTutorialCompleted = false;
    std::int32_t StoredLevel() const override { return 0; }
    bool CompleteLevel(std::int32_t, const std::shared_ptr<const Funnel>&, SkuBundle&) override { return false; }
    bool LetterWheelTutorialCompleted() const override { return letterWheelTutorialCompleted; }
    void SetLetterWheelTutorialCompleted(bool completed) override { letterWheelTutorialCompleted = completed; }
};

class FakeScene final : public ILevelTutorialScene {
public:
    // Read by IsWordMode alone: the cell lists are handed out whatever the mode, so leaving out
    // the lift is up to the tutorial.
    bool wordMode = true;
    std::vector<TutorialTarget> boardCells;
    std::vector<TutorialTarget> islandCells;
    std::vector<std::size_t> hiddenCells; // indices into boardCells, grid order
    std::vector<TutorialTarget> wheelTiles;
    std::vector<std::string> wheelTexts;
    std::string hiddenWord;
    std::vector<std::string> hiddenWordLetters;
    std::map<SkuId, BoosterTutorialButton> buttons;
    std::vector<bool> highlights;

    bool IsWordMode() const override { return wordMode; }
    std::vector<TutorialTarget> BoardCells() const override { return boardCells; }
    std::vector<TutorialTarget> IslandWordCells() const override { return islandCells; }
    // Returns the cell at the first index, so {1, 2} gives boardCells[1]. With no hidden cell the
    // argument keeps its value; at() throws for an index outside boardCells, so both lists must be
    // set to match.
    bool TryGetFirstHiddenCell(TutorialTarget& cell) const override {
        if (hiddenCells.empty()) {
            return false;
        }
        cell = boardCells.at(hiddenCells.front());
        return true;
    }
    void SetBoardCellsHighlight(bool on) override { highlights.push_back(on); }
    std::vector<TutorialTarget> WheelTiles() const override { return wheelTiles; }
    std::vector<std::string> WheelTileTexts() const override { return wheelTexts; }
    // Gives the same hiddenWord at each call, not a random one. An empty hiddenWord means that no
    // unrevealed word is left, and then neither argument is written.
    bool TryGetRandomUnrevealedWord(std::string& word, std::vector<std::string>& letters) override {
        if (hiddenWord.empty()) {
            return false;
        }
        word = hiddenWord;
        letters = hiddenWordLetters;
        return true;
    }
    bool TryGetBoosterButton(SkuId sku, BoosterTutorialButton& button) const override {
        const auto it = buttons.find(sku);
        if (it == buttons.end()) {
            return false;
        }
        button = it->second;
        return true;
    }
};

class FakeLevelBoosters final : public ILevelBoosters {
public:
    explicit FakeLevelBoosters(Journal journal) : journal_(std::move(journal)) {}
    // Raising pregameUsed does not lower this number, so the user of the fake must keep its own
    // count of the boosters still to come.
    std::int32_t activePregame = 0;
    // The use notice is raised as the booster fires (all but the hammer, which waits for a cell).
    bool useFiresAtOnce = true;
    Event<SkuId, bool> hintUsed;
    Event<SkuId> pregameUsed;
    // Runs on each use before the notice (a use that spends the unit, say).
    std::function<void(SkuId)> onUse;

    // The order is journal line, onUse, then the notice, so a listener to hintUsed already finds a
    // unit spent by onUse gone. The result is true even with nothing in stock.
    bool UseBooster(SkuId sku) override {
        journal_->push_back("use " + ToString(sku));
        if (onUse) {
            onUse(sku);
        }
        // For the hammer, or with useFiresAtOnce off, a test raises hintUsed itself.
        if (useFiresAtOnce && sku != SkuId::Hammer) {
            hintUsed.Raise(sku, false);
        }
        return true;
    }
    Event<SkuId, bool>& HintUsed() override { return hintUsed; }
    std::int32_t ActivePregameBoostersCount() const override { return activePregame; }
    Event<SkuId>& PregameBoosterUsed() override { return pregameUsed; }

private:
    Journal journal_;
};

class FakeBoostersView final : public IBoostersTutorialView {
public:
    explicit FakeBoostersView(Journal journal) : journal_(std::move(journal)) {}
    // Set by a show and left set by Hide, so a test that shows a second tip on the same view has
    // to clear it.
    bool played = false;
    Event<> firstStepPassed;
    std::optional<Engine::Vector3> fingerAt;

    bool IsTutorialActive() const override { return played; }
    void ShowBoosterTutorial(const BoosterTutorialButton& hint, float delay) override {
        played = true;
        // The cast drops the fraction: a delay of 0.5 reads "after 0".
        journal_->push_back("show tip " + ToString(hint.Sku) + " after " + std::to_string(static_cast<int>(delay)));
    }
    void EnableSecondStep(const Engine::Vector3& target) override {
        fingerAt = target;
        journal_->push_back("second step");
    }
    void Hide() override { journal_->push_back("hide view"); }
    Event<>& FirstTutorialStepPassed() override { return firstStepPassed; }

private:
    Journal journal_;
};

class FakeInventory final : public IPlayerInventory {
public:
    // An absent booster counts as 0. Writing here, or through Add and Consume, does not raise
    // changed; a test raises it where a listener needs it.
    std::map<SkuId, std::int64_t> amounts;
    std::vector<std::string> adds;
    Event<> changed;

    bool Add(const SkuBundle&, const SkuTransactionContext&) override { return false; }
    // A new entry starts at 0 before the amount is added. The line keeps amount, bonus type and
    // sender, for example "Hammer x1 BoostersTutorialController from InGameBoostersFeature".
    bool Add(SkuItem item, const SkuTransactionContext& context) override {
        const auto sku = static_cast<SkuId>(item.Sku);
        amounts[sku] += item.Amount;
        adds.push_back(ToString(sku) + " x" + std::to_string(item.Amount) + " " + context.BonusType() + " from " +
                       context.Sender());
        return true;
    }
    // There is no floor: taking 1 from 0 leaves -1 and still returns true, and Contains then
    // answers true as it tests for non-zero.
    bool Consume(SkuItem item, const SkuTransactionContext&) override {
        amounts[static_cast<SkuId>(item.Sku)] -= item.Amount;
        return true;
    }
    bool Trade(SkuItem, const SkuBundle&, const SkuTransactionContext&) override { return false; }
    bool Contains(SkuId sku) const override { return GetAmount(sku) != 0; }
    std::int64_t GetAmount(SkuId sku) const override {
        const auto it = amounts.find(sku);
        return it == amounts.end() ? 0 : it->second;
    }
    SkuDuration GetTimer(SkuId) const override { return {}; }
    std::int32_t Count() const override { return static_cast<std::int32_t>(amounts.size()); }
    std::vector<SkuItem> SkuItems() const override { return {}; }
    Event<>& Changed() override { return changed; }
};

// Lifted objects are not tracked, so Restore writes one plain line per call, even if nothing was
// lifted.
class FakeSorting final : public Story::ITutorialSorting {
public:
    explicit FakeSorting(Journal journal) : journal_(std::move(journal)) {}
    void SetLayer(const std::string& layerName, std::int32_t order, const std::string& objectName) override {
        journal_->push_back("lift " + objectName + " to " + layerName + " " + std::to_string(order));
    }
    void Restore() override { journal_->push_back("restore sorting"); }

private:
    Journal journal_;
};

// The overlay's calls as lines ("show view", "hand on 3", "text Swipe the word ..."), for the popup and the
// level's view alike.
class FakeOverlay final : public Story::IWordGameLockalTutorialView {
public:
    explicit FakeOverlay(Journal journal) : journal_(std::move(journal)) {}
    std::vector<Engine::Vector3> handPath;

    void HideArrow() override { Note("arrow off"); }
    // Coordinates and offset lose their fraction toward zero and the direction is written as its
    // number, so x 250.9 in direction 2 starts the line "arrow 2 at 250".
    void ShowArrow(float x, float y, float z, Story::Direction direction, float offset) override {
        Note("arrow " + std::to_string(static_cast<int>(direction)) + " at " + Xyz(x, y, z) + " offset " +
             std::to_string(static_cast<int>(offset)));
    }
    void CalculateArrowPositionAutomatically(float, float, float) override { Note("arrow auto"); }
    // Flags that are off add no word: all off gives "info", while showCircle with showOnlyCircle
    // gives "info circle only".
    void SetTutorialInfo(bool showCircle, bool hideAll, bool showOnlyCircle) override {
        Note(std::string("info") + (showCircle ? " circle" : "") + (hideAll ? " none" : "") +
             (showOnlyCircle ? " only" : ""));
    }
    // handPath takes the list at every call, so switching the hand off with an empty list clears
    // it; the journal shows just the number of points.
    void ShowHand(bool isOn, const std::vector<Engine::Vector3>& letterPositions) override {
        handPath = letterPositions;
        Note(isOn ? "hand on " + std::to_string(letterPositions.size()) : "hand off");
    }
    void TurnOnActionBlocker(bool isOn) override { Note(isOn ? "blocker on" : "blocker off"); }
    void TurnOnScreenTriggerButton(bool isOn) override { Note(isOn ? "trigger on" : "trigger off"); }
    void ShowXButton(bool) override {}
    void ShowNextButton(bool) override {}
    void SetTutorialTextInfo(const std::string& text, float tutorialBoxY, Story::TutorialTextAnchor) override {
        Note("text " + text + " at " + std::to_string(static_cast<int>(tutorialBoxY)));
    }
    void ChangeTextBlockStatus(bool isOn) override { Note(isOn ? "text box on" : "text box off"); }
    // A fixed place that differs from the booster buttons' y of -640 in the strategy tests, so
    // -700 in an arrow line shows that the height came from here.
    Engine::Vector3 BoosterPosY() const override { return {0, -700, 0}; }
    Engine::Vector3 RightButtonsPosX() const override { return {400, 0, 0}; }
    void HideOverlay(bool cancelled) override { Note(cancelled ? "hide cancelled" : "hide"); }
    void ShowView() override { Note("show view"); }
    void BlockBoard(bool block) override { Note(block ? "board blocked" : "board free"); }
    void PlayTextAppearAnimation() override { Note("text appears"); }

    static std::string Xyz(float x, float y, float z) {
        return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) + "," +
               std::to_string(static_cast<int>(z));
    }

private:
    void Note(std::string line) { journal_->push_back(std::move(line)); }
    Journal journal_;
};

// Delayed calls run when the time passes them (Advance), in the order they fall due.
class FakeTimers {
public:
    // The delay counts from now_, which during a callback is normally that callback's due time, so
    // a check repeating every 0.1 s falls due at 0.1, 0.2, 0.3 and so on within one long Advance.
    void CallAfter(float seconds, std::function<void()> callback) {
        pending_.push_back({now_ + seconds, std::move(callback)});
    }
    // Runs one call per round and searches anew each time, as a callback may add calls that fall
    // due before the end of the span. A callback must not re-add itself without end at delay 0, or
    // the loop never finishes.
    void Advance(float seconds) {
        const float until = now_ + seconds;
        for (;;) {
            auto next = pending_.end();
            for (auto it = pending_.begin(); it != pending_.end(); ++it) {
                // The 1e-4 margin takes up float rounding when small delays are summed, so a call
                // due at about 0.6 still runs after advancing 0.5 and then 0.1. The strict
                // comparison lets the earlier added of two calls due together go first.
                if (it->due <= until + 1e-4f && (next == pending_.end() || it->due < next->due)) {
                    next = it;
                }
            }
            if (next == pending_.end()) {
                break;
            }
            // A negative delay puts due before now_; max keeps the clock from going back to it.
            now_ = std::max(now_, next->due);
            auto callback = std::move(next->callback);
            // The callback is moved out and its entry erased before it runs, because it may call
            // CallAfter, and a growing vector would invalidate the iterator.
            pending_.erase(next);
            callback();
        }
        now_ = until;
    }
    std::size_t Pending() const noexcept { return pending_.size(); }

private:
    struct Call {
        float due;
        std::function<void()> callback;
    };
    float now_ = 0;
    std::vector<Call> pending_;
};

// Shows the popup at once: the overlay given is the fake one.
class FakePopupShower final : public Story::ITutorialPopupShower {
public:
    explicit FakePopupShower(std::shared_ptr<FakeOverlay> overlay) : overlay_(std::move(overlay)) {}
    // The callback runs before this returns, with a bare pointer that stays valid while this
    // object or the test holds the overlay; an empty callback is skipped.
    void ShowTutorialPopup(bool, Showing onShowing) override {
        if (onShowing) {
            onShowing(overlay_.get());
        }
    }

private:
    std::shared_ptr<FakeOverlay> overlay_;
};

} // namespace Corvella::Tillora::Testing
