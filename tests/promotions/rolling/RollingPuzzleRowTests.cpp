// The rolling puzzle popup's row over the real feature: what each place shows, the roll after a take, the video
// and its fallback, locked presses, failed takes, and the waits of the clips.

#include "promotions/rolling/RollingWorld.h"

#include "promotions/popups/RollingPuzzleRow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Corvella::Tillora::Rolling::Testing {
namespace {

using T = MultiPromotionOfferType;

// An item as the row drives it: its offer and way, lock, button and the clips played.
class RowTestItem final : public IRollingPuzzleItem {
public:
    // The way is fixed at setup from the fallback flag the row passes, so a test reads `way` to
    // see whether the row chose the video or its fallback.
    void Setup(const RollingPuzzleOffer& offer, bool useFallback) override {
        offerId = offer.Id();
        way = offer.GetType(useFallback);
    }
    void SetUnlocked(bool state) override {
        // Only a change from locked to unlocked counts as breaking the lock. Unlocking an open
        // item again adds no clip, so the clip lists below stay exact.
        if (state && !unlocked) {
            clips.push_back("breaking");
        }
        unlocked = state;
    }
    void SetButtonActive(bool state) override { active = state; }
    void Play(const std::string& clip) override { clips.push_back(clip); }
    void PlayReward() override { clips.push_back("reward"); }

    std::int32_t offerId = 0;
    T way = T::Free;
    bool unlocked = false;
    bool active = false;
    std::vector<std::string> clips;
};

// Joins the real puzzle feature to a row of recording items. Videos end when a test calls the
// stored callbacks, and waits complete at once, so a press can be checked right after it returns.
class RollingPuzzleRowTest : public ::testing::Test, public RollingWorld {
public:
    // Can be called again within one test: it configures and starts the puzzle anew and builds a
    // new row over the same items. Set `videoCanShow` before the call, because the items are given
    // their way while the row is presented.
    void Show(std::vector<RollingOfferDef> offers, std::size_t places = 3) {
        ConfigurePuzzle({PuzzleCampaign(7, std::move(offers))});
        StartPuzzle();
        // The resize must come before the pointers are collected, since growing the vector later
        // would move the items and leave the row with dangling views. Items kept from an earlier
        // call keep their clips and lock state.
        items.resize(places);
        std::vector<IRollingPuzzleItem*> views;
        for (RowTestItem& item : items) {
            views.push_back(&item);
        }
        RollingPuzzleRowServices services;
        services.CanShowVideo = [this] { return videoCanShow; };
        // Showing a video only stores its two outcomes. The test then plays the player's part by
        // calling `videoRewarded` or `videoSkipped`.
        services.ShowVideo = [this](std::shared_ptr<const Funnel>, std::function<void()> rewarded,
                                    std::function<void()> skipped) {
            ++videos;
            videoRewarded = std::move(rewarded);
            videoSkipped = std::move(skipped);
        };
        // The id is noted before the feature is asked to buy, so `takes` lists failed attempts as
        // well as completed ones.
        services.Take = [this](RollingPuzzleOffer* offer, std::shared_ptr<const Funnel> funnel, bool useFallback) {
            takes.push_back(offer->Id());
            return puzzle->BuyOfferAsync(offer, std::move(funnel), useFallback);
        };
        services.ActiveCampaign = [this] { return ActivePuzzle(); };
        services.PlayRolling = [this] { return rollingSeconds; };
        services.SettleItems = [this](const std::vector<IRollingPuzzleItem*>&) { ++settled; };
        // The length is noted even for a cancelled wait. Cancellation comes back as a failed task,
        // not as a throw from the call itself.
        services.Delay = [this](std::chrono::milliseconds wait, CancellationToken token) {
            waits.push_back(wait.count());
            if (token.IsCancellationRequested()) {
                return Task<>::FromException(std::make_exception_ptr(OperationCanceledException()));
            }
            return Task<>::CompletedTask();
        };
        row = std::make_shared<RollingPuzzleRow>(views, services);
        presented = row->Present(ActivePuzzle());
    }

    // The offers in row order with the unlocked one marked, e.g. "2* 3 4".
    std::string Shown() const {
        std::string text;
        // Reads the row's own order and not `items`, because a roll moves the views while the
        // vector stays as it was.
        for (IRollingPuzzleItem* view : row->Items()) {
            const auto* item = static_cast<RowTestItem*>(view);
            text += (text.empty() ? "" : " ") + std::to_string(item->offerId) + (item->unlocked ? "*" : "");
        }
        return text;
    }
    // True only when each item's button and the row's own flag are on, so a false result means
    // that at least one of them is off.
    bool AllActive() const {
        for (const RowTestItem& item : items) {
            if (!item.active) {
                return false;
            }
        }
        return row->ButtonsActive();
    }

    std::vector<RowTestItem> items;
    std::shared_ptr<RollingPuzzleRow> row;
    bool presented = false;
    bool videoCanShow = false;
    int videos = 0;
    std::function<void()> videoRewarded;
    std::function<void()> videoSkipped;
    std::vector<std::int32_t> takes;
    double rollingSeconds = 0.9;
    int settled = 0;
    std::vector<std::int64_t> waits;
};

// The three places are filled by walking the chain and wrapping at its end: two offers show as 1,
// 2, 1, while four offers leave 4 outside until the first roll brings it in.
TEST_F(RollingPuzzleRowTest, TheRowShowsTheChainFromItsCurrentOfferAndRollsByOneAfterATake) {
    struct Case {
        std::vector<RollingOfferDef> chain;
        const char* before;
        const char* after;
    } cases[] = {
        {{{.id = 1}, {.id = 2}, {.id = 3}, {.id = 4}}, "1* 2 3", "2* 3 4"},
        {{{.id = 1}, {.id = 2}}, "1* 2 1", "2* 1 2"},
        {{{.id = 1}, {.id = 2}, {.id = 3}}, "1* 2 3", "2* 3 1"},
    };
    for (const Case& c : cases) {
        Show(c.chain);
        ASSERT_TRUE(presented);
        EXPECT_EQ(Shown(), c.before);
        EXPECT_TRUE(AllActive());
        // The view is fetched before the press because the roll puts another one in front. Its
        // clips are cleared so that the list checked below holds only what the take played.
        RowTestItem* first = static_cast<RowTestItem*>(row->Items().front());
        first->clips.clear();
        const std::int64_t coins = Amount(SkuId::Coins);
        row->Press(0);
        EXPECT_EQ(Shown(), c.after) << c.before;
        EXPECT_EQ(first->clips, (std::vector<std::string>{"reward", "claimed", "hide", "show"}))
            << "the taken item leaves and comes back at the end, locked";
        EXPECT_EQ(static_cast<RowTestItem*>(row->Items().front())->clips.back(), "breaking");
        EXPECT_EQ(settled, 1);
        EXPECT_TRUE(AllActive());
        EXPECT_EQ(Amount(SkuId::Coins), coins + 10) << "one take, one grant";
        // Dropping the saved puzzle state lets the next chain start at offer 1. The coins are not
        // reset, which is why each case compares with the balance read before its press.
        player->Features().SetValue("RollingPuzzle", std::nullopt);
        settled = 0;
    }
}

TEST_F(RollingPuzzleRowTest, TheWaitsFollowTheClipsWithTheRollingLengthRounded) {
    Show({{.id = 1}, {.id = 2}});
    // The length is read when the roll plays, so setting it after `Show` still counts. Only the
    // fourth wait comes from it: 0.9 seconds gives 900.
    rollingSeconds = 0.9;
    row->Press(0);
    EXPECT_EQ(waits, (std::vector<std::int64_t>{400, 1000, 20, 900, 150}));
}

// Rounding goes to the nearest millisecond: 0.4 ms becomes 0 and 0.6 ms becomes 1. Negative,
// infinite and NaN lengths must give 0, as converting an infinity or NaN to an integer is
// undefined in C++.
TEST(RollingPuzzleRowClip, TheWaitIsTheLengthInMillisecondsRounded) {
    const struct {
        double seconds;
        std::int64_t ms;
    } cases[] = {{0.9, 900},
                 {1.8, 1800},
                 {0.0004, 0},
                 {0.0006, 1},
                 {0.0, 0},
                 {-1.0, 0},
                 {std::numeric_limits<double>::infinity(), 0},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(RollingPuzzleRow::ClipWait(c.seconds).count(), c.ms) << c.seconds;
    }
}

TEST_F(RollingPuzzleRowTest, AVideoStepPlaysTheVideoWhenOneCanShowAndTakesTheFallbackOtherwise) {
    Give(SkuId::Coins, 100);
    videoCanShow = true;
    Show({{.id = 1, .t = T::VideoReward, .ft = T::Soft, .cp = 50}, {.id = 2}});
    EXPECT_EQ(items[0].way, T::VideoReward);
    // This press only starts the video. The buttons stay off until one of the two callbacks runs,
    // and only the rewarded one leads to a take.
    row->Press(0);
    EXPECT_EQ(videos, 1);
    EXPECT_TRUE(takes.empty()) << "nothing is taken before the video paid";
    EXPECT_FALSE(AllActive());
    row->Press(0);
    EXPECT_EQ(videos, 1) << "a second press while the video plays does nothing";
    videoSkipped();
    EXPECT_TRUE(AllActive()) << "a skipped video gives the buttons back";
    EXPECT_EQ(Shown(), "1* 2 1");

    row->Press(0);
    videoRewarded();
    EXPECT_EQ(takes, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(Shown(), "2* 1 2");
    EXPECT_EQ(Amount(SkuId::Coins), 110) << "the video way costs no coins";

    videoCanShow = false;
    player->Features().SetValue("RollingPuzzle", std::nullopt);
    // The new row takes its views in vector order again, so `items[0]` is the front place although
    // the earlier roll had moved it. The count of videos stays at 2, one skipped and one rewarded.
    Show({{.id = 1, .t = T::VideoReward, .ft = T::Soft, .cp = 50}, {.id = 2}});
    EXPECT_EQ(items[0].way, T::Soft);
    row->Press(0);
    EXPECT_EQ(videos, 2) << "without a video the fallback way is taken directly";
    EXPECT_EQ(Amount(SkuId::Coins), 110 - 50 + 10);
}

TEST_F(RollingPuzzleRowTest, ALockedPressOnlyPlaysTheLocker) {
    Show({{.id = 1}, {.id = 2}, {.id = 3}});
    row->Press(1);
    // Place 7 lies outside the three places, and such a press is ignored without a clip or a take.
    row->Press(7);
    EXPECT_EQ(items[1].clips, (std::vector<std::string>{"pressed"}));
    EXPECT_TRUE(takes.empty());
    EXPECT_TRUE(AllActive());
    EXPECT_EQ(Shown(), "1* 2 3");
}

TEST_F(RollingPuzzleRowTest, AFailedTakeLeavesTheRowAndGivesTheButtonsBack) {
    // One coin short of the price of 50, so the feature refuses the take. The empty `waits` at the
    // end shows that the roll never began.
    Give(SkuId::Coins, 49);
    Show({{.id = 1, .t = T::Soft, .cp = 50}, {.id = 2}});
    row->Press(0);
    EXPECT_EQ(takes, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(Shown(), "1* 2 1");
    EXPECT_TRUE(AllActive());
    EXPECT_EQ(Amount(SkuId::Coins), 49);
    EXPECT_TRUE(waits.empty());
}

TEST_F(RollingPuzzleRowTest, OutOfCoinsGivesTheButtonsBackAndADismissStopsTheRoll) {
    Show({{.id = 1}, {.id = 2}});
    // Dismissing before the press means that the row is already closed when the take completes.
    // The press switches the buttons off and the skipped roll does not restore them, so they stay
    // off until `OnOutOfCoins`.
    row->Dismiss();
    row->Press(0);
    EXPECT_EQ(Amount(SkuId::Coins), 10) << "the take itself is the feature's and completes";
    EXPECT_EQ(Shown(), "1* 2 1") << "the dismissed row does not roll";
    EXPECT_FALSE(AllActive());
    row->OnOutOfCoins();
    EXPECT_TRUE(AllActive());
}

TEST_F(RollingPuzzleRowTest, ACampaignWithoutOffersIsNotPresented) {
    ConfigurePuzzle({PuzzleCampaign(7, {{.id = 1}})});
    StartPuzzle();
    RowTestItem item;
    auto empty =
        std::make_shared<RollingPuzzleRow>(std::vector<IRollingPuzzleItem*>{&item}, RollingPuzzleRowServices{});
    // A null campaign and a row without places are both refused. The refusal is not lasting, as
    // the same row accepts a real campaign next, and default services are enough to present a free
    // offer.
    EXPECT_FALSE(empty->Present(nullptr));
    EXPECT_TRUE(empty->Present(ActivePuzzle()));
    auto none = std::make_shared<RollingPuzzleRow>(std::vector<IRollingPuzzleItem*>{}, RollingPuzzleRowServices{});
    EXPECT_FALSE(none->Present(ActivePuzzle()));
}

} // namespace
} // namespace Corvella::Tillora::Rolling::Testing
