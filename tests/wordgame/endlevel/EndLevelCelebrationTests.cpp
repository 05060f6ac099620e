// The choice after a won level: the level-completed popup or straight back to the lobby with the rewards
// presented there, per last level won, the feature's return rules, the celebration segments and VIP; and the
// bundle that presents the level's rewards.

#include "EndLevelTestSupport.h"

#include "wordgame/endlevel/EndLevelCelebrationPopupAction.h"
#include "wordgame/endlevel/LevelCompletedAction.h"
#include "wordgame/endlevel/LevelRewardPresentation.h"

#include "player/skus/SkuId.h"
#include "store/actions/VipDoubleRewardPopupAction.h"
#include "ui/popups/shared/NonBlockingRewardAction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Strings = std::vector<std::string>;
using ::testing::Contains;
using ::testing::Not;

// SKU amounts are looked up by the plain 16-bit number, so the enum value is converted once here.
constexpr auto Shovel = static_cast<std::uint16_t>(SkuId::Shovel);
constexpr auto Coins = static_cast<std::uint16_t>(SkuId::Coins);

// The common starting point: 3 shovels and 100 coins held before the level. The coins earned are
// not stored; they follow from the balance, so a balance of 125 means 25. No additional bundle is
// set, and tests that need extras add one to their copy.
WordGameResult WonLevel() {
    WordGameResult result;
    result.levelConfigId = 6;
    result.wasLevelCompleted = true;
    result.shovelsReward = 3;
    result.orininalCoinsAmount = 100;
    result.lastFoundWord = "FENCE";
    return result;
}

using FakeVip = FakeEndLevelVip;

// gained is what the balance change reports. skipAward starts false and keeps the last value set,
// so it turns true only if the code under test asked for it.
class FakeBrilliance final : public IBrillianceProgress {
public:
    std::int32_t GetChangedBrillianceBalance() const override { return gained; }
    void SetSkipAwardAnimation(bool value) override { skipAward = value; }
    std::int32_t gained = 0;
    bool skipAward = false;
};

// Opens the out_of_shovels popup when triggered and returns null otherwise. That popup differs
// from the one FakeThreeParted opens, so the queue listing tells which promotion was taken.
class FakePromotions final : public IMultiplePromotions {
public:
    UiActionPtr TryCreateTriggeredPromotion(std::shared_ptr<Placement>, std::shared_ptr<const Funnel>) override {
        return triggered
                   ? std::make_shared<Popups::PopupAction>(Popups::PopupID::out_of_shovels, nullptr, nullptr, false)
                   : nullptr;
    }
    void SetScheduledAfterLevelCompleted(bool value) override { scheduled = value; }
    bool triggered = false;
    bool scheduled = false;
};

// asked goes up on every request, triggered or not, so a test can tell a promotion that declined
// from one that was never consulted.
class FakeThreeParted final : public IThreePartedPromotions {
public:
    UiActionPtr TryCreateLevelCompletedPromotion(std::shared_ptr<Placement>, std::shared_ptr<const Funnel>) override {
        ++asked;
        return triggered ? std::make_shared<Popups::PopupAction>(Popups::PopupID::three_po, nullptr, nullptr, false)
                         : nullptr;
    }
    bool triggered = false;
    std::int32_t asked = 0;
};

// Each test either raises the placement to look at the listener, or calls Choose to look at the
// decision. Choose points queue and action at what it produced, so a test can inspect the queued
// actions afterwards.
class EndLevelCelebrationTest : public ::testing::Test {
protected:
    EndLevelCelebrationTest() {
        placements.AddPlacement("LevelCompleted");
        EndLevelCelebrationPopupAction::RegisterPlacements(placements, world.services);
    }

    // "LevelCompleted" raised with the result; the action the listener queued (null when none).
    std::shared_ptr<EndLevelCelebrationPopupAction> RaiseLevelCompleted(const WordGameResult& result) {
        // Choose may run many times in one test, so the actions left in the former queue are
        // dropped before the placement is raised again.
        if (queue) {
            queue->Clear();
        }
        queue = placements.Invoke("LevelCompleted",
                                  std::make_shared<PlacementArgs>(std::make_shared<WordGameResult>(result)));
        // Only the head is looked at. The result is null without a queue, with an empty one, and
        // also when the head is an action of another type.
        return queue && queue->Count() > 0
                   ? std::dynamic_pointer_cast<EndLevelCelebrationPopupAction>(queue->begin()->Action)
                   : nullptr;
    }

    // The choice for a won level at lastWon, the celebration skipped or shown; the queue it leaves.
    Strings Choose(std::int32_t lastWon, bool popupSkipped = true) {
        // Must be set before the placement is raised and the action runs, since both work on the
        // same world.
        world.game->lastWon = lastWon;
        world.Calls().clear();
        EXPECT_NE(RaiseLevelCompleted(won), nullptr);
        // The action runs on a queue of its own, as the placement's queue would run it.
        world.queue->Clear();
        queue = world.queue;
        action = std::make_shared<EndLevelCelebrationPopupAction>(nullptr, nullptr, won, world.services);
        RunOn(*queue, action);
        // Forgets what the listener and the run of the action recorded, so that afterwards
        // world.Calls() holds only the effects of the choice itself.
        world.Calls().clear();
        const Task<> choice = action->ScheduleNextActions(popupSkipped);
        // The choice has to finish without suspending, as nothing here would resume it. A pause
        // before the popup therefore has to show up as a queued wait and not as an unfinished
        // task.
        EXPECT_TRUE(choice.IsCompletedSuccessfully());
        if (choice.IsFaulted()) {
            try {
                // Rethrown only to get at the message, so that a failed choice reports its cause
                // and not just an unmet expectation.
                std::rethrow_exception(choice.Exception());
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
            }
        }
        // Each entry reads as name@priority, in queue order. The expected lists in this file show
        // that higher numbers stand first and that the celebration action itself is left out.
        return Queued(*queue, action);
    }

    EndLevelWorld world;
    WordGameResult won = WonLevel();
    PlacementCollection placements{nullptr};
    std::shared_ptr<PlacementActionQueue> queue;
    std::shared_ptr<EndLevelCelebrationPopupAction> action;
};

// The wait stands at the top and the level-completed popup at -1, so whatever is queued at 0 or
// above comes between the two.
const Strings PopupBranch{"wait@2147483647", "level_complete@-1"};
const Strings LobbyBranch{"non_blocking_reward_popup@2147483647"};

TEST_F(EndLevelCelebrationTest, Listener_QueuesTheCelebrationFirstAndCountsTheLevel) {
    const auto queued = RaiseLevelCompleted(WonLevel());
    ASSERT_NE(queued, nullptr);
    // One below the 2147483647 of the follow-ups, so a wait or a reward queued by this action
    // ranks ahead of it.
    EXPECT_EQ(queue->begin()->Priority, 2147483646);
    EXPECT_EQ(queued->PopupId(), Popups::PopupID::end_level_celebration_popup);
    EXPECT_EQ(world.Calls(), Strings{"end level"});
    // The result is kept statically and can be read without the action; the word shows that it is
    // the one passed with the placement.
    ASSERT_NE(EndLevelCelebrationPopupAction::Result(), nullptr);
    EXPECT_EQ(EndLevelCelebrationPopupAction::Result()->lastFoundWord, "FENCE");

    world.Calls().clear();
    queue->Clear();
    // The placement carries a plain number in place of a result. The listener must then neither
    // queue the celebration nor count a finished level.
    const auto withoutResult = placements.Invoke("LevelCompleted", std::make_shared<PlacementArgs>(1));
    EXPECT_TRUE(!withoutResult || withoutResult->Count() == 0) << "no result, no choice";
    EXPECT_THAT(world.Calls(), Not(Contains("end level")));
}

TEST_F(EndLevelCelebrationTest, FirstFiveLevels_GoBackToTheFarmWithTheReward_TheInterstitialOnlyFromFive) {
    // Every level in the range leaves the same queue; the last one differs only by the
    // interstitial. The calls are counted, not just searched, so a second interstitial at level
    // five would fail too.
    for (std::int32_t lastWon = 1; lastWon <= 5; ++lastWon) {
        SCOPED_TRACE(lastWon);
        EXPECT_EQ(Choose(lastWon), LobbyBranch);
        EXPECT_THAT(world.Calls(), Contains("switch to farm"));
        EXPECT_EQ(std::count(world.Calls().begin(), world.Calls().end(), "interstitial LevelCompleted"),
                  lastWon == 5 ? 1 : 0);
        EXPECT_EQ(world.game->skipAsked, 0) << "the return count is only asked from level six";
    }
}

TEST_F(EndLevelCelebrationTest, FromLevelSix_TheLevelCompletedPopupAfterEveryOtherActionAndTheHudHidden) {
    EXPECT_EQ(Choose(6), PopupBranch);
    EXPECT_EQ(world.Calls(), Strings{"hide hud"});
    // The second entry, because the wait comes first in this branch.
    const auto popup = std::dynamic_pointer_cast<LevelCompletedAction>(std::next(queue->begin())->Action);
    ASSERT_NE(popup, nullptr);
    const auto data = std::dynamic_pointer_cast<LevelCompletedPopupInData>(popup->PopupInData());
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->ShowInterstitial) << "the celebration was skipped: the popup shows the interstitial itself";
    EXPECT_TRUE(data->ShowLevelReward);
    EXPECT_EQ(data->LevelResult.lastFoundWord, "FENCE");
}

TEST_F(EndLevelCelebrationTest, SkippedCelebration_WaitsOneSecondBeforeThePopup) {
    std::vector<std::chrono::milliseconds> waits;
    TaskCompletionSource<> second;
    // The task handed out is never completed, yet Choose still expects a finished choice. So the
    // second is held by the queued wait, and the choice itself does not await it.
    world.services->Delay = [&](std::chrono::milliseconds delay) {
        waits.push_back(delay);
        return second.Task();
    };
    Choose(8);
    EXPECT_EQ(waits, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(1000)});

    waits.clear();
    // With false the celebration counts as shown: the wait drops out, which makes the popup the
    // head of the queue, and the popup is told not to show the interstitial.
    EXPECT_EQ(Choose(8, false), Strings{"level_complete@-1"}) << "after the celebration: no wait";
    EXPECT_TRUE(waits.empty());
    const auto data = std::dynamic_pointer_cast<LevelCompletedPopupInData>(
        std::dynamic_pointer_cast<LevelCompletedAction>(queue->begin()->Action)->PopupInData());
    EXPECT_FALSE(data->ShowInterstitial) << "the celebration showed it";
    EXPECT_THAT(world.Calls(), Not(Contains("interstitial LevelCompleted")));
}

TEST_F(EndLevelCelebrationTest, BackToLobbyAfterThreeLevels_EveryThirdLevelReturnsAndTheCountRestarts) {
    world.game->backToLobbyAfterXLevels = 3;
    Strings branches;
    // Choose creates a new action each time, so the count has to carry over between actions.
    // Levels 6 and 7 get the popup and 8 the lobby; the count then starts again, giving 9 and 10
    // the popup, 11 the lobby and 12 the popup.
    for (std::int32_t lastWon = 6; lastWon <= 12; ++lastWon) {
        branches.push_back(Choose(lastWon) == PopupBranch ? "popup" : "lobby");
    }
    EXPECT_EQ(branches, (Strings{"popup", "popup", "lobby", "popup", "popup", "lobby", "popup"}));
}

TEST_F(EndLevelCelebrationTest, OutOfTasks_ReturnsToTheLobbyOnlyWhenNothingElseIsOffered) {
    // Both conditions are needed for the return: the rule switched on and no tasks left. The steps
    // below take away one reason at a time.
    world.game->backToLobbyWhenOutOfTasks = true;
    world.game->tasksAvailable = false;
    EXPECT_EQ(Choose(7), LobbyBranch);

    // Offers something only for the trigger "LevelCompletedPopup" and never has a group of pages,
    // so the call-to-action offer alone must be enough to keep the popup.
    class Banners final : public IRollingBannersFeature {
    public:
        bool HasAvailableCtaOffer(const std::string& trigger) override { return trigger == "LevelCompletedPopup"; }
        std::optional<RollingBannersGroupPages> TryGetActiveOffersGroup(const std::string&, bool) override {
            return std::nullopt;
        }
    };
    world.services->RollingBanners = std::make_shared<Banners>();
    EXPECT_EQ(Choose(7), PopupBranch) << "an offer to show";

    // The offer is removed again, so the popup in this last step can only come from the rule being
    // off; the tasks are still used up.
    world.services->RollingBanners = nullptr;
    world.game->backToLobbyWhenOutOfTasks = false;
    EXPECT_EQ(Choose(7), PopupBranch) << "the rule is off";
}

TEST_F(EndLevelCelebrationTest, LobbyBranch_PresentsTheEarnedRewardAndCountsTheShovelsUpFromBefore) {
    // The balances after the level: 125 - 100 gives 25 coins to present, and 13 - 3 gives the 10
    // from which the lobby's shovel label starts.
    world.game->coins = 125;
    world.game->shovels = 13;
    Choose(3);
    const auto reward = std::dynamic_pointer_cast<NonBlockingRewardAction>(queue->begin()->Action);
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->BlockInput());
    EXPECT_EQ(reward->Reward().GetSkuAmount(Shovel), 3);
    EXPECT_EQ(reward->Reward().GetSkuAmount(Coins), 25);
    EXPECT_EQ(world.Calls(), (Strings{"switch to farm", "shovels text 10"}));
}

TEST_F(EndLevelCelebrationTest, LobbyBranch_AfterTheSeasonRoomReturnsThereAndWithoutGameManagerGoesNowhere) {
    // The lobby branch goes back to the mode the player came from, so a previous season room
    // replaces the farm as its target.
    world.gameManager->previous = GameMode::SeasonRoom;
    Choose(2);
    EXPECT_THAT(world.Calls(), Contains("switch to season room"));

    // Without a game manager there is nothing to switch, and the branch stops before it queues a
    // reward or sets the shovel label.
    world.services->GameManager = nullptr;
    EXPECT_TRUE(Choose(2).empty());
    EXPECT_THAT(world.Calls(), Not(Contains("shovels text 10")));
}

TEST_F(EndLevelCelebrationTest, LobbyBranch_ATileStyleInTheRewardIsPresentedRightAfterTheReward) {
    std::vector<std::int32_t> presented;
    const auto newTile = std::make_shared<Popups::PopupAction>(Popups::PopupID::new_tile, nullptr, nullptr, false);
    world.services->NewTileAction = [&](std::int32_t tile, std::shared_ptr<Placement>, FunnelPtr) -> UiActionPtr {
        presented.push_back(tile);
        return newTile;
    };
    won.additionalRewardBundle = std::make_shared<SkuBundle>();
    // Tile style 2 as an extra: the item's amount carries the number of the style, and that same
    // number must reach NewTileAction.
    won.additionalRewardBundle->Add(SkuItem(static_cast<std::uint16_t>(SkuId::Tile), 2));
    Choose(3);
    const auto reward = std::dynamic_pointer_cast<NonBlockingRewardAction>(queue->begin()->Action);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->Reward().GetSkuAmount(static_cast<std::uint16_t>(SkuId::Tile)), 2);
    // No popup manager here: the reward's popup is refused at once, its follow-up is queued all the same.
    const Task<> shown = reward->InvokeAsync(CancellationToken());
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(presented, std::vector<std::int32_t>{2});
    EXPECT_EQ(queue->begin()->Action, newTile);
}

// A wordMultiplier above 1 selects the VIP reward in the lobby. presenter says whether anyone
// supplies NewTileAction, and queued is the complete listing expected from Choose.
struct TileCase {
    std::string name;
    std::int32_t lastWon;
    float wordMultiplier;
    bool tileWon;
    bool presenter;
    Strings queued;
};

class EndLevelTileTest : public EndLevelCelebrationTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(EndLevelTileTest, ATileStyleWonIsPresentedAfterTheVipRewardAndBeforeTheLevelCompletedPopup) {
    const TileCase& row = GetParam();
    std::vector<std::int32_t> presented;
    // Left unset otherwise, which stands for a game where nobody presents tiles; the choice must
    // then do without the tile.
    if (row.presenter) {
        world.services->NewTileAction = [&presented](std::int32_t tile, std::shared_ptr<Placement>,
                                                     FunnelPtr) -> UiActionPtr {
            presented.push_back(tile);
            return std::make_shared<Popups::PopupAction>(Popups::PopupID::new_tile, nullptr, nullptr, false);
        };
    }
    if (row.tileWon) {
        won.additionalRewardBundle =
            std::make_shared<SkuBundle>(SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Tile), 2)});
    }
    auto vip = std::make_shared<FakeVip>();
    // The second value, the brilliance multiplier, stays at 1, so only the word multiplier varies
    // between the rows.
    vip->campaign = {row.wordMultiplier, 1};
    world.services->Vip = vip;
    EXPECT_EQ(Choose(row.lastWon), row.queued);
    // Exactly one request, for style 2, when a tile was won and can be presented, and none in the
    // other cases. A tile asked for twice would fail here even if the queue looked right.
    EXPECT_EQ(presented, row.tileWon && row.presenter ? std::vector<std::int32_t>{2} : std::vector<std::int32_t>{});
}

// Level 3 takes the lobby branch and level 7 the popup branch. Where the tile shares a priority
// with its neighbour, at 2147483647 behind the VIP reward and at -1 before the popup, the order of
// queuing decides. The names become part of the test names, so they must be unique and contain no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Branches, EndLevelTileTest,
    ::testing::Values(
        TileCase{
            "VipRewardInTheLobby", 3, 2, true, true, {"vip_double_reward_popup@2147483647", "new_tile@2147483647"}},
        TileCase{"LevelCompletedPopup", 7, 1, true, true, {"wait@2147483647", "new_tile@-1", "level_complete@-1"}},
        TileCase{"NoTileWon", 7, 1, false, true, PopupBranch},
        TileCase{"NobodyPresentsTiles", 7, 1, true, false, PopupBranch}),
    [](const ::testing::TestParamInfo<TileCase>& info) { return info.param.name; });

TEST_F(EndLevelCelebrationTest, LobbyBranch_QueuesATriggeredPromotionBehindTheReward) {
    auto promotions = std::make_shared<FakePromotions>();
    promotions->triggered = true;
    world.services->MultiplePromotions = promotions;
    // Level five is used because it is the one lobby level that also shows the interstitial. The
    // reward stays at the top and the promotion waits at -1.
    EXPECT_EQ(Choose(5), (Strings{"non_blocking_reward_popup@2147483647", "out_of_shovels@-1"}));
    EXPECT_TRUE(promotions->scheduled) << "the interstitial at level five marks the promotion";
}

// The last two members have defaults, so a row names them only when the multiple promotion takes
// part or the number of requests is not 1.
struct ThreePartedCase {
    std::string name;
    std::int32_t lastWon;
    bool triggered;
    Strings queued;
    // The multiple promotion opens one too; how often the three-parted promotion is asked.
    bool multipleTriggered = false;
    std::int32_t asked = 1;
};

class EndLevelThreePartedTest : public EndLevelCelebrationTest,
                                public ::testing::WithParamInterface<ThreePartedCase> {};

// The promotion's opening is scheduled by the end of the level itself: one queued by a "LevelCompleted" listener
// would be cleared on the way back to the lobby, or by the level-completed popup's exit if it came behind it. On the
// way back to the lobby it yields to the multiple promotion: one promotion per return.
TEST_P(EndLevelThreePartedTest, EachBranchSchedulesTheTriggeredOpeningWhereItSurvives) {
    const ThreePartedCase& row = GetParam();
    auto promotions = std::make_shared<FakeThreeParted>();
    promotions->triggered = row.triggered;
    world.services->ThreePartedPromotions = promotions;
    // Always present, even when it opens nothing, so the rows differ in what it answers and not in
    // whether it exists.
    auto multiple = std::make_shared<FakePromotions>();
    multiple->triggered = row.multipleTriggered;
    world.services->MultiplePromotions = multiple;
    EXPECT_EQ(Choose(row.lastWon), row.queued);
    // Checked apart from the queue: a promotion that was asked and declined leaves the same queue
    // as one never asked, but it has counted the level.
    EXPECT_EQ(promotions->asked, row.asked) << "one completed level counts once, or not at all behind the multiple one";
}

// Level 4 goes to the lobby, where the opening waits at -1 behind the reward; level 7 gets the
// popup, where it stands at 0, between the wait and the popup at -1. In the lobby a triggered
// multiple promotion takes its place and asked stays 0. In the popup branch the multiple one
// queues nothing, and the three-parted one is asked as usual.
INSTANTIATE_TEST_SUITE_P(
    Branches, EndLevelThreePartedTest,
    ::testing::Values(
        ThreePartedCase{"LobbyBehindTheReward", 4, true, {"non_blocking_reward_popup@2147483647", "three_po@-1"}},
        ThreePartedCase{
            "BeforeTheLevelCompletedPopup", 7, true, {"wait@2147483647", "three_po@0", "level_complete@-1"}},
        ThreePartedCase{"NotTriggeredInTheLobby", 4, false, LobbyBranch},
        ThreePartedCase{"NotTriggeredWithThePopup", 7, false, PopupBranch},
        ThreePartedCase{"YieldsToTheMultiplePromotionInTheLobby",
                        4,
                        true,
                        {"non_blocking_reward_popup@2147483647", "out_of_shovels@-1"},
                        true,
                        0},
        ThreePartedCase{"BeforeTheLevelCompletedPopupBesideTheMultipleOne",
                        7,
                        true,
                        {"wait@2147483647", "three_po@0", "level_complete@-1"},
                        true}),
    [](const ::testing::TestParamInfo<ThreePartedCase>& info) { return info.param.name; });

// presentedBrilliance is compared only in rows with a VIP presentation; skipAward is compared in
// all of them.
struct VipCase {
    std::string name;
    float wordMultiplier;
    float brillianceMultiplier;
    std::int32_t brillianceGained;
    bool vipPresentation;
    std::int64_t presentedBrilliance;
    bool skipAward;
};

class EndLevelVipTest : public EndLevelCelebrationTest, public ::testing::WithParamInterface<VipCase> {};

// The word multiplier alone picks the presentation, and 1.5 is enough. Brilliance joins it only if
// its own multiplier is above 1 and some was gained: multipliers of 2 and 2 with 5 gained present
// 5, while a brilliance multiplier of 1 or a gain of 0 presents none.
TEST_P(EndLevelVipTest, LobbyBranch_PresentsTheVipRewardWhenTheWordsAreMultiplied) {
    const VipCase& row = GetParam();
    auto vip = std::make_shared<FakeVip>();
    vip->campaign = {row.wordMultiplier, row.brillianceMultiplier};
    auto brilliance = std::make_shared<FakeBrilliance>();
    brilliance->gained = row.brillianceGained;
    world.services->Vip = vip;
    world.services->Brilliance = brilliance;
    Choose(4);
    const auto& head = *queue->begin();
    EXPECT_EQ(head.Priority, 2147483647);
    if (row.vipPresentation) {
        const auto presentation = std::dynamic_pointer_cast<VipDoubleRewardPopupAction>(head.Action);
        ASSERT_NE(presentation, nullptr);
        EXPECT_EQ(presentation->Multiplier(), row.wordMultiplier);
        // The gain is presented as reported, 5 and not 10: it is not multiplied a second time.
        EXPECT_EQ(presentation->Reward().GetSkuAmount(static_cast<std::uint16_t>(SkuId::Brilliance)),
                  row.presentedBrilliance);
        EXPECT_EQ(presentation->Reward().GetSkuAmount(Shovel), 3);
    } else {
        EXPECT_NE(std::dynamic_pointer_cast<NonBlockingRewardAction>(head.Action), nullptr);
    }
    // The ordinary award animation is skipped exactly when the VIP reward already presents the
    // brilliance; in the other rows it must stay on.
    EXPECT_EQ(brilliance->skipAward, row.skipAward);
}

// The last row has a brilliance multiplier of 2 and a gain of 5, but a word multiplier of 1, so it
// falls back to the ordinary reward and leaves the award animation alone.
INSTANTIATE_TEST_SUITE_P(Campaigns, EndLevelVipTest,
                         ::testing::Values(VipCase{"WordsAndBrillianceDoubled", 2, 2, 5, true, 5, true},
                                           VipCase{"WordsDoubledOnly", 2, 1, 5, true, 0, false},
                                           VipCase{"WordsByOneAndAHalf", 1.5F, 1, 5, true, 0, false},
                                           VipCase{"WordsDoubledNoBrillianceGained", 2, 2, 0, true, 0, false},
                                           VipCase{"NoWordMultiplier", 1, 2, 5, false, 0, false}),
                         [](const ::testing::TestParamInfo<VipCase>& info) { return info.param.name; });

// The steps build on each other through the same settings, which are read anew at each call, so
// their order matters.
TEST(EndLevelCelebrationShownTest, ShownOnlyToCelebrationSegmentsOutsideTheShortOnes) {
    EndLevelWorld world;
    EXPECT_FALSE(EndLevelCelebrationPopupAction::IsCelebrationShown(*world.services)) << "empty: nobody";
    world.settings.celebrationSegments = "2, 7";
    EXPECT_TRUE(EndLevelCelebrationPopupAction::IsCelebrationShown(*world.services));
    // The celebration list is unchanged and still matches, so the short list wins whenever both
    // apply. It also shows that the player belongs to segment 7.
    world.settings.shortCelebrationSegments = "7";
    EXPECT_FALSE(EndLevelCelebrationPopupAction::IsCelebrationShown(*world.services));
    world.settings.shortCelebrationSegments = "8";
    world.settings.celebrationSegments = "8";
    EXPECT_FALSE(EndLevelCelebrationPopupAction::IsCelebrationShown(*world.services));
}

TEST(LevelRewardPresentationTest, PresentsTheShovelsExtrasAndOnlyTheCoinsEarned) {
    WordGameResult result = WonLevel();
    // 125 now less 100 before the level gives 25.
    EXPECT_EQ(LevelRewardPresentation::BuildPresentedBundle(result, 125).GetSkuAmount(Coins), 25);
    EXPECT_EQ(LevelRewardPresentation::BuildPresentedBundle(result, 125).GetSkuAmount(Shovel), 3);

    // Extras of three kinds: coins, which must not be added on top, shovels, which join the
    // level's own, and a hammer, which is passed through.
    result.additionalRewardBundle = std::make_shared<SkuBundle>(
        SkuBundle{SkuItem(Coins, 40), SkuItem(Shovel, 2), SkuItem(static_cast<std::uint16_t>(SkuId::Hammer), 1)});
    const SkuBundle withExtras = LevelRewardPresentation::BuildPresentedBundle(result, 125);
    EXPECT_EQ(withExtras.GetSkuAmount(Coins), 25) << "the extras' coins are in the balance already";
    // 3 from the level and 2 from the extras. AddedShovels below must give the same sum, or a
    // label counting up from before the reward would start at the wrong number.
    EXPECT_EQ(withExtras.GetSkuAmount(Shovel), 5);
    EXPECT_EQ(withExtras.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Hammer)), 1);
    EXPECT_EQ(LevelRewardPresentation::AddedShovels(result), 5);

    // The balance equals the amount before the level, so the difference is 0 even though the
    // extras hold 40 coins.
    EXPECT_EQ(LevelRewardPresentation::BuildPresentedBundle(result, 100).GetSkuAmount(Coins), 0)
        << "no coins earned, no coins presented";
}

} // namespace
} // namespace Corvella::Tillora::Testing
