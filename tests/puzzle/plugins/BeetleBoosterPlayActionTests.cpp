/*
 * Runs the beetle booster action against a real puzzle level, a queue that records what it is
 * given, and a clock that moves only when a test advances it. Invoking the action sends a message
 * through the messenger; a running level answers by playing the beetles, and the action then waits
 * 2500 ms. If the level has no room for them, the action puts a reward popup at the head of its
 * queue and waits only 500 ms. The remaining tests cover a missing level, a cancelled wait, a
 * callback that outlives its action, and refused constructor arguments.
 */
#include "PluginTestSupport.h"

#include "puzzle/plugins/BeetleBoosterPlayAction.h"
#include "puzzle/plugins/BeetleBoosterPlayMessage.h"
#include "puzzle/plugins/TilloraPluginFactory.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"

#include "placements/IUiActionQueue.h"
#include "placements/Placement.h"

#include "framework/core/TimerQueue.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using namespace std::chrono_literals;

// Keeps what is put at its head.
class HeadRecordingQueue final : public IUiActionQueue {
public:
    void Add(UiActionPtr action, std::int32_t) override { added.push_back(std::move(action)); }
    void Add(const std::vector<UiActionPtr>& actions) override {
        added.insert(added.end(), actions.begin(), actions.end());
    }
    // Kept apart from the ordinary additions, so a test can tell that the action asked for the
    // head of the queue. It appends, so first[0] is the earliest request.
    void AddFirst(UiActionPtr action) override { first.push_back(std::move(action)); }
    void Remove(const ActionType&) override {}
    bool Contains(const ActionType&) const override { return false; }
    std::int32_t Count() const override { return static_cast<std::int32_t>(added.size() + first.size()); }
    bool IsReadOnly() const override { return false; }
    void Add(UiActionPtr action) override { added.push_back(std::move(action)); }
    void Clear() override {}
    bool Contains(const UiActionPtr&) const override { return false; }
    void CopyTo(std::span<UiActionPtr>, std::int32_t) const override {}
    bool Remove(const UiActionPtr&) override { return false; }
    std::vector<UiActionPtr> ToArray() const override { return added; }

    std::vector<UiActionPtr> added;
    std::vector<UiActionPtr> first;
};

// The reward popup as the store would make it; it only records what it was made with.
class RewardPopup final : public PlacementAction {
public:
    // Placement and funnel go to the base class and the bundle stays here, which lets a test check
    // that all three reached the factory unchanged.
    RewardPopup(std::shared_ptr<const SkuBundle> bundle, std::shared_ptr<Placement> placement, FunnelPtr funnel)
        : PlacementAction(std::move(placement), std::move(funnel)), reward(std::move(bundle)) {}
    // Finishes at once; nothing in these tests depends on the popup being shown.
    Task<> InvokeAsync(CancellationToken) override { return Task<>::CompletedTask(); }
    std::shared_ptr<const SkuBundle> reward;
};

class BeetleBoosterPlayActionTest : public ::testing::Test {
protected:
    // Installs the manual clock before any action exists, so that their waits land in it. The
    // campaign must be there for the level to play beetles, and RunningLevel takes it away for a
    // moment.
    BeetleBoosterPlayActionTest() : scope(timers) {
        services->saves->beetleCampaign = std::make_shared<FakeBeetleCampaign>();
        SetBalance(*services->player, SkuId::Beetle, 5);
        queue = std::make_shared<HeadRecordingQueue>();
    }

    // The action is made for one beetle and gets its queue here, before any test invokes it,
    // because a reward popup goes to that queue.
    std::shared_ptr<BeetleBoosterPlayAction> MakeAction() {
        auto action = std::make_shared<BeetleBoosterPlayAction>(
            1, reward, placement, funnel, services->messenger,
            [](std::shared_ptr<const SkuBundle> bundle, std::shared_ptr<Placement> at, FunnelPtr flow) -> UiActionPtr {
                return std::make_shared<RewardPopup>(std::move(bundle), std::move(at), std::move(flow));
            });
        action->SetActionQueue(queue);
        return action;
    }

    // A level whose board is set up; its own beetles found no campaign.
    std::shared_ptr<WordPuzzle::WordPuzzleGame> RunningLevel(const std::string& record) {
        // Without a campaign the level's own beetles open no cells during setup, so the count of
        // used beetles starts at zero and whatever a test finds there came from the action. The
        // campaign is put back before the game is returned.
        auto campaign = std::exchange(services->saves->beetleCampaign, nullptr);
        auto game = ItemGame(*services, record, {TilloraPluginFactory::CreateBeetle(*services, std::nullopt)});
        game->Start(0);
        TilloraPuzzlePluginHooks::OnBoardSetup(*game, nullptr);
        services->saves->beetleCampaign = campaign;
        return game;
    }

    // Declared before the scope, which takes it in its constructor. Members are destroyed in
    // reverse order, so the scope ends while the timers still exist.
    ManualTimerQueue timers;
    TimerQueueScope scope;
    std::shared_ptr<PluginServices> services = std::make_shared<PluginServices>();
    std::shared_ptr<HeadRecordingQueue> queue;
    // One beetle, the same number MakeAction passes as the count.
    std::shared_ptr<const SkuBundle> reward =
        std::make_shared<const SkuBundle>(SkusExtensions::WithAmount(SkuId::Beetle, 1), true);
    std::shared_ptr<Placement> placement = std::make_shared<Placement>("BonusWords", "bonus");
    FunnelPtr funnel = Funnel::CreateExplicit("bonus-flow", "BonusWordsPopup", "auto_collect_reward", "BonusWords");
};

TEST_F(BeetleBoosterPlayActionTest, PlayedBeetlesGetTheLongWaitAndNoPopup) {
    auto game = RunningLevel(IslandsRecord());
    auto action = MakeAction();

    auto task = action->InvokeAsync({});

    // No time has passed yet: the beetle is played during InvokeAsync itself, and only the wait is
    // left.
    EXPECT_EQ(WordPuzzleGameBeetleExtensions::GetBeetlesUsedCount(*game), 1);
    EXPECT_TRUE(action->PlaceAvailable());
    // The two steps pin the wait to the millisecond: open at 2499 ms, done at 2500 ms.
    timers.Advance(2499ms);
    EXPECT_FALSE(task.IsCompleted());
    timers.Advance(1ms);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(queue->first.empty());
}

TEST_F(BeetleBoosterPlayActionTest, BeetlesWithoutRoomBringTheRewardPopupNextAfterAShortWait) {
    // Both words of the cat/top board start with the letters the level's own beetles open.
    services->saves->beetleCampaign->count = 3;
    auto game = ItemGame(*services, CatTopJson(), {TilloraPluginFactory::CreateBeetle(*services, std::nullopt)});
    game->Start(0);
    TilloraPuzzlePluginHooks::OnBoardSetup(*game, nullptr);
    auto action = MakeAction();

    auto task = action->InvokeAsync({});

    EXPECT_FALSE(action->PlaceAvailable());
    // An assertion, because the next line reads the first element.
    ASSERT_EQ(queue->first.size(), 1u);
    auto popup = std::dynamic_pointer_cast<RewardPopup>(queue->first[0]);
    ASSERT_TRUE(popup);
    // Compares pointers: the popup must hold the very reward, placement and funnel the action was
    // given, not equal copies.
    EXPECT_EQ(popup->reward, reward);
    EXPECT_EQ(popup->GetPlacement(), placement);
    EXPECT_EQ(popup->Funnel(), funnel);
    // With the popup queued, the wait ends at 500 ms instead of 2500 ms.
    timers.Advance(499ms);
    EXPECT_FALSE(task.IsCompleted());
    timers.Advance(1ms);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(BeetleBoosterPlayActionTest, WithoutARunningLevelItWaitsAndShowsNothing) {
    auto action = MakeAction();
    auto task = action->InvokeAsync({});
    // With no game to answer the message, the action keeps the long wait and does not take the
    // silence for a lack of room.
    timers.Advance(2500ms);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(queue->first.empty());
}

TEST_F(BeetleBoosterPlayActionTest, ACancellationEndsTheWait) {
    CancellationTokenSource cancel;
    auto action = MakeAction();
    auto task = action->InvokeAsync(cancel.Token());
    cancel.Cancel();
    // No Advance is needed: cancelling ends the task at once, and the timer is removed as well, so
    // nothing is left to fire later.
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(timers.PendingCount(), 0u);
}

TEST_F(BeetleBoosterPlayActionTest, TheRewardActionOfAGoneActionDoesNothing) {
    // Lives outside the block below, so the callback outlasts the action it came from.
    BeetleBoosterPlayMessage::Action kept;
    MessageLog<BeetleBoosterPlayMessage> messages(services->messenger);
    {
        auto action = MakeAction();
        auto task = action->InvokeAsync({});
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].BeetleCount(), 1);
        kept = messages.messages[0].RewardAction();
        // Lets the wait run out, so that no pending timer still refers to the action when the
        // block ends.
        timers.Advance(2500ms);
    }
    // The action and its task have left their scope. Calling the callback now must neither throw
    // nor queue a popup.
    EXPECT_NO_THROW(kept());
    EXPECT_TRUE(queue->first.empty());
}

TEST_F(BeetleBoosterPlayActionTest, ItRefusesAMissingRewardMessengerOrFactory) {
    // Only has to be a valid, non-empty factory. Each case below replaces one argument with null
    // and keeps the others valid, so the exception can have just one cause.
    const auto factory = [](std::shared_ptr<const SkuBundle>, std::shared_ptr<Placement>, FunnelPtr) -> UiActionPtr {
        return nullptr;
    };
    EXPECT_THROW(BeetleBoosterPlayAction(1, nullptr, placement, funnel, services->messenger, factory),
                 ArgumentNullException);
    EXPECT_THROW(BeetleBoosterPlayAction(1, reward, placement, funnel, nullptr, factory), ArgumentNullException);
    EXPECT_THROW(BeetleBoosterPlayAction(1, reward, placement, funnel, services->messenger, nullptr),
                 ArgumentNullException);
}

} // namespace
} // namespace Corvella::Tillora::Testing
