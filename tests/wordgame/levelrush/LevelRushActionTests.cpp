// When the level rush's popups run, over the real feature: the first won level starts the rush without a popup, a
// won level that reached a new stage invokes the main popup once (its close clears the unlock, so "BackToLobby"
// queues no second one), "BackToLobby" queues the completion popup before the main one, "LevelFailed" resets the
// rush except in a daily chase level, and a paused rush opens nothing.

#include "events/levelrush/LevelRushTestSupport.h"

#include "wordgame/levelrush/LevelRushAction.h"

#include "framework/logging/NullLogger.h"
#include "placements/PlacementCollection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

// Drives LevelRushAction through its two inputs, the level-completed handler and the placements it
// registers, and records what comes out. Popups opened at once land in `invoked` and actions meant
// for the lobby's queue in `added`; neither list runs its actions, so a popup counts as closed
// only when a test calls its close handler. The feature and the lobby state are real and joined by
// the fixture's messenger. A won level is paid through the feature before the handler hears of it,
// because the handler acts on what that payment changed.
class RushQueue final : public IUiActionQueue {
public:
    void Add(UiActionPtr action, std::int32_t priority) override { added.emplace_back(std::move(action), priority); }
    void Add(const std::vector<UiActionPtr>& actions) override {
        for (const auto& action : actions) {
            Add(action, 0);
        }
    }
    // Appends like the other overloads, so `added` keeps the order of the calls, not a front
    // position.
    void AddFirst(UiActionPtr action) override { Add(std::move(action), 0); }
    void Remove(const ActionType&) override {}
    // Answers that nothing is queued, so a caller that asks first would still add, and a second
    // copy would show up in `added`.
    bool Contains(const ActionType&) const override { return false; }
    std::int32_t Count() const override { return static_cast<std::int32_t>(added.size()); }
    bool IsReadOnly() const override { return false; }
    void Add(UiActionPtr action) override { Add(std::move(action), 0); }
    void Clear() override { added.clear(); }
    bool Contains(const UiActionPtr&) const override { return false; }
    void CopyTo(std::span<UiActionPtr>, std::int32_t) const override {}
    bool Remove(const UiActionPtr&) override { return false; }
    std::vector<UiActionPtr> ToArray() const override { return {}; }

    std::vector<std::pair<UiActionPtr, std::int32_t>> added;
};

// Stands for the completion popup's action.
class CompleteStandIn final : public IAsyncAction<> {
public:
    // Completes at once; the tests look at the type of the queued object and don't run it.
    Task<> InvokeAsync(CancellationToken) override { co_return; }
    std::string ToString() const override { return "CompleteStandIn"; }
};

class LevelRushActionTest : public ::testing::Test {
protected:
    LevelRushActionTest() {
        rush.Configure({Testing::RushCampaign(1, LevelRushTypes::SKU, Testing::ThreeFiveSeven())});
        feature = rush.Start();
        // Registered before any level is won, since the lobby state gathers its unseen rewards
        // from what is sent over this messenger.
        lobby->Register(rush.messenger);
        LevelRushActionServices services;
        services.Feature = feature;
        services.Lobby = lobby;
        // This lambda and the next read the fixture's fields when asked, so a test can change the
        // level data or the daily chase flag after the action is built.
        services.CurrentLevelData = [this] { return levelData; };
        services.IsDailyChaseActive = [this] { return dailyChase; };
        // Keeps the popup's action without showing it, so the stage unlock stays set until a test
        // calls OnPopupClosed.
        services.Invoke = [this](UiActionPtr action) { invoked.push_back(std::move(action)); };
        // Ignores its arguments; the distinct type is what lets a test tell this entry from the
        // main popup's.
        services.CompleteAction = [](std::shared_ptr<LevelRushCampaign>, std::shared_ptr<Placement>,
                                     Popups::FunnelPtr) -> UiActionPtr { return std::make_shared<CompleteStandIn>(); };
        action = std::make_shared<LevelRushAction>(std::move(services));
        action->RegisterPlacements(placements);
    }
    void Fire(const std::string& id) {
        PlacementArgs args(Funnel::CreateDefault());
        args.SetPlacement(placements[id]);
        // Anything the handlers queue is appended to what earlier calls left in `queue`.
        placements[id]->Invoke(queue, args, *Logging::NullLogger::Instance());
    }
    // A level won in time: paid and counted by the plugin, then the level-completed handler.
    void WinLevel() {
        // Comes first because it raises the progress and, on a stage's last level, sets the
        // unlock; called before it, the handler would not find the unlock yet.
        feature->PayWonLevel(rush.LevelFunnel());
        levelData = LevelRushLastLevelData{.State = LevelRushLevelState::Pass};
        action->HandleLevelCompleted(rush.LevelFunnel());
    }
    std::shared_ptr<LevelRushCampaign> Rush() const { return feature->CurrentCampaign(); }

    // Declared first and so destroyed last, after the feature, the action and the recorded popups
    // that build on it.
    Testing::RushFixture rush;
    std::shared_ptr<LevelRushFeature> feature;
    std::shared_ptr<LevelRushLobbyState> lobby = std::make_shared<LevelRushLobbyState>();
    std::optional<LevelRushLastLevelData> levelData;
    bool dailyChase = false;
    std::vector<UiActionPtr> invoked;
    std::shared_ptr<LevelRushAction> action;
    PlacementCollection placements;
    RushQueue queue;
};

TEST_F(LevelRushActionTest, TheFirstWonLevelStartsTheRushWithoutAPopupAndTheNextOneCounts) {
    std::shared_ptr<LevelRushCampaign> campaign;
    ASSERT_FALSE(feature->TryGetCampaign(campaign)) << "active, not started";
    // No payment goes with this call, so it starts the rush without counting a level: the WinLevel
    // below brings the progress to 1, not 2.
    action->HandleLevelCompleted(rush.LevelFunnel());
    EXPECT_TRUE(feature->TryGetCampaign(campaign));
    EXPECT_TRUE(invoked.empty());
    Fire("BackToLobby");
    EXPECT_EQ(queue.added.size(), 1u) << "the completion popup's action only; it shows nothing unseen";
    WinLevel();
    EXPECT_EQ(Rush()->Progress(), 1);
    EXPECT_EQ(lobby->UnseenProgress(), 50);
}

// The first stage takes three levels at 50 each. The opening handler call only starts the rush, so
// the third WinLevel unlocks the stage, with 3 x 50 = 150 unseen.
TEST_F(LevelRushActionTest, AStageUnlockInvokesTheMainPopupOnceAndItsCloseKeepsBackToLobbyFromQueueingASecond) {
    action->HandleLevelCompleted(rush.LevelFunnel());
    WinLevel();
    WinLevel();
    EXPECT_TRUE(invoked.empty());
    WinLevel();
    ASSERT_TRUE(lobby->StageUnlocked());
    ASSERT_EQ(invoked.size(), 1u);
    // The raw pointer stays valid to the end of the test because `invoked` keeps the action alive.
    auto* main = dynamic_cast<LevelRushMainPopupAction*>(invoked[0].get());
    ASSERT_NE(main, nullptr);
    const auto* inData = dynamic_cast<const LevelRushPopupInData*>(main->PopupInData().get());
    ASSERT_NE(inData, nullptr);
    EXPECT_EQ(inData->Campaign, Rush());
    EXPECT_EQ(lobby->UnseenProgress(), 150);

    Fire("BackToLobby");
    ASSERT_EQ(queue.added.size(), 2u) << "while unseen, back in the lobby queues it after the completion popup";
    EXPECT_NE(dynamic_cast<CompleteStandIn*>(queue.added[0].first.get()), nullptr);
    EXPECT_NE(dynamic_cast<LevelRushMainPopupAction*>(queue.added[1].first.get()), nullptr);
    EXPECT_EQ(queue.added[0].second, 0);
    EXPECT_EQ(queue.added[1].second, 0);

    main->OnPopupClosed(false, nullptr);
    EXPECT_FALSE(lobby->StageUnlocked());
    // Emptied so that the next count covers the second return to the lobby alone.
    queue.added.clear();
    Fire("BackToLobby");
    ASSERT_EQ(queue.added.size(), 1u);
    EXPECT_NE(dynamic_cast<CompleteStandIn*>(queue.added[0].first.get()), nullptr);
}

TEST_F(LevelRushActionTest, AFailedLevelResetsTheRushExceptInADailyChaseLevel) {
    // Both passes share one rush. The daily chase goes first, so IsEverFailed is checked as false
    // before a real failure sets it.
    for (const bool chase : {true, false}) {
        SCOPED_TRACE(chase ? "daily chase" : "main level");
        rush.Started(*feature);
        // Clears what the pass before left. The chase pass ends with 100 still unseen, and two
        // more wins on top of that would give 200 instead of 100.
        Rush()->ClearProgress(nullptr);
        WinLevel();
        WinLevel();
        ASSERT_EQ(lobby->UnseenProgress(), 100);
        dailyChase = chase;
        Fire("LevelFailed");
        EXPECT_EQ(Rush()->Progress(), chase ? 2 : 0);
        EXPECT_EQ(Rush()->IsEverFailed(), !chase);
        EXPECT_EQ(lobby->UnseenProgress(), chase ? 100 : 0) << "a reset leaves nothing for the completion popup";
    }
}

TEST_F(LevelRushActionTest, APausedRushOpensNothingButAFailedLevelStillResetsIt) {
    action->HandleLevelCompleted(rush.LevelFunnel());
    WinLevel();
    WinLevel();
    // Paused with two of the stage's three levels won, so the next win is the one that would
    // otherwise unlock the stage and invoke the popup.
    feature->SetPaused(true);
    WinLevel();
    EXPECT_TRUE(invoked.empty());
    Fire("BackToLobby");
    // Not even the completion action, which an unpaused rush queues with nothing unseen too.
    EXPECT_TRUE(queue.added.empty());
    Fire("LevelFailed");
    std::shared_ptr<LevelRushCampaign> campaign;
    ASSERT_NE(Rush(), nullptr);
    EXPECT_EQ(Rush()->Progress(), 0);
}

} // namespace
} // namespace Corvella::Tillora::Presentation
