// Child processes pay the gifts over real files (the save file with the coins and the feature states) and are
// killed: right after each step of an install gift's payment and at random moments of a run of watched balloons.
// After every restart each gift is paid exactly once.

#include "events/gifts/InGameInstallGiftFeature.h"
#include "events/gifts/InGameRVGiftFeature.h"

#include "store/engine/PurchaseKillSupport.h"

#include "support/KilledChild.h"
#include "support/ScratchFolder.h"

#include "features/framework/FrameworkTestSupport.h"
#include "features/framework/product/FeatureContext.h"
#include "features/framework/product/ProductFeatureTestSupport.h"

#include "player/skus/SkuId.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace Corvella::Store::Testing {
namespace {

// The worth of one balloon. The kill test multiplies it by the saved count, so three counted
// balloons must mean 60 coins above the start.
constexpr std::int64_t BalloonCoins = 20;
constexpr std::int64_t InstallCoins = 100;

// The ads' answer for the balloon kill test: always a video at value 0.
class KillReadyVideos final : public Tillora::IRewardedVideoAds {
public:
    bool CanShowRewardedVideo(const std::string&) override { return true; }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return 1; }
    // Does nothing and leaves the callback alone; the child pays the gift itself through
    // SetGiftReceived.
    void ShowRewardedVideo(const std::string&, const std::string&, std::shared_ptr<const Funnel>,
                           std::function<void()>) override {}
};

struct BalloonShop {
    explicit BalloonShop(PurchaseWorld& world) {
        Tillora::InGameRvGiftRewardDto reward;
        reward.rw.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(Tillora::SkuId::Coins), BalloonCoins};
        Tillora::InGameRVGiftItemDto item;
        item.id = 1;
        item.c = 1000000;
        item.r = std::vector<Tillora::InGameRvGiftRewardDto>{reward};
        Tillora::InGameRVGiftCampaignDto campaign;
        campaign.id = 1;
        campaign.sg = Segments::LogicGate::Or;
        campaign.s = std::vector<std::int32_t>{0};
        campaign.c = 1000000;
        campaign.items = std::vector<Tillora::InGameRVGiftItemDto>{item};
        records->config->c.emplace();
        records->config->c->push_back(campaign);
        auto services = std::make_shared<ServiceRegistry>();
        Tillora::Testing::ServeFeature(*services, world.players.player, world.clock, segments, records);
        feature = std::make_shared<Tillora::InGameRVGiftFeature>(std::make_shared<Tillora::FeatureContext>(services),
                                                                 std::make_shared<KillReadyVideos>());
        InitializeAlone([this] { return feature->InitializeAsync({}); });
    }

    // Member initialisers run before the constructor body, so segments and records exist when the
    // body fills and serves them. Segment 0 is the one the campaign above asks for.
    std::shared_ptr<Tillora::Testing::ListedSegments> segments = std::make_shared<Tillora::Testing::ListedSegments>(
        std::vector<std::int32_t>{0, Tillora::InGameRVGiftFeature::FeatureSegment});
    std::shared_ptr<Tillora::Testing::TaggedRecords<Tillora::InGameRVGiftConfig>> records =
        std::make_shared<Tillora::Testing::TaggedRecords<Tillora::InGameRVGiftConfig>>(
            Tillora::InGameRVGiftFeature::FeatureTag, std::make_shared<Tillora::InGameRVGiftConfig>());
    std::shared_ptr<Tillora::InGameRVGiftFeature> feature;
};

using BalloonGame = ShopGame<BalloonShop>;

// The balloons paid as the saved state counts them: the item's count.
std::int32_t SavedBalloons(const BalloonGame& game) {
    std::string text;
    // Takes the count from the player's loaded feature state and not from the feature, so that it
    // comes from the same save as the coins. An empty text means that no state was saved yet.
    game.game.world.players.player->Features().TryGetValue(Tillora::InGameRVGiftFeature::FeatureTag, text);
    return text.empty() ? 0 : Json::FieldBased::FromJson<Tillora::InGameRVGiftFeatureState>(text).ac;
}

// Each round lets a child pay and save balloons in a loop, kills it, and opens the same folder
// again. Coins and count must agree wherever the kill lands: a payment saved without its count, or
// a count without its payment, would break the equation.
TEST(GiftKillTest, KilledAtAnyMomentEveryWatchedBalloonIsPaidOnceWithItsCount) {
    const auto console = std::make_shared<QuietConsole>();
    Engine::LogHandlerScope quiet(console);
    const std::vector<std::string> keys{Tillora::InGameRVGiftFeature::FeatureTag};
    Corvella::Testing::ScratchFolder folder;
    std::int64_t base = 0;
    {
        // The block ends this game before a child opens the same folder. Its save puts the
        // starting coins on disk, so even a child killed at once leaves a game to load.
        BalloonGame first(folder.Path(), keys);
        base = first.game.world.Coins();
        first.game.saves->Save(false, {}, true);
    }
    std::int32_t lastPaid = 0;
    for (int round = 0; round < 10; ++round) {
        // From 300 us in round 0 to 17400 us in round 9, so that the kills land at different
        // points of the loop.
        const auto delay = std::chrono::microseconds(300 + 1900 * round);
        SCOPED_TRACE("round " + std::to_string(round) + " killed after " + std::to_string(delay.count()) + " us");
        const auto child = Corvella::Testing::KilledChild::Run(
            [&](int report) {
                BalloonGame game(folder.Path(), keys);
                Corvella::Testing::KilledChild::Report(report, Corvella::Testing::KilledChild::ReadyReport);
                auto& feature = *game.shop->feature;
                for (;;) {
                    std::shared_ptr<Tillora::InGameRVGiftItem> item;
                    const Tillora::InGameRvGiftReward* gift = nullptr;
                    double ecpm = 0.0;
                    bool sticky = false;
                    // Having no balloon to pay ends the child with code 4, which the parent
                    // reports as a failure, because the loop is meant to end by the kill alone.
                    if (!feature.TryGetBalloonItem(item, gift, ecpm, sticky)) {
                        ::_exit(4);
                    }
                    feature.GiftItemShown();
                    feature.SetGiftReceived(*gift->Reward);
                    // Saves after every payment. A kill between the payment and the save loses the
                    // coins and the count together, so the two still agree after the restart.
                    game.game.saves->Save(false, {}, true);
                }
            },
            Corvella::Testing::KillTime(delay));
        ASSERT_TRUE(child.killed) << "ended with " << child.exitCode.value_or(-1);
        BalloonGame restarted(folder.Path(), keys);
        const std::int32_t paid = SavedBalloons(restarted);
        // The folder is kept over the rounds, so the count goes on from the last one and may not
        // fall.
        EXPECT_GE(paid, lastPaid);
        lastPaid = paid;
        EXPECT_EQ(restarted.game.world.Coins(), base + paid * BalloonCoins) << "each counted balloon paid once";
    }
    // If no balloon had been saved in any round, the checks above would all hold with a count of 0
    // and prove nothing.
    EXPECT_GT(lastPaid, 0) << "the child watched balloons before it was killed";
}

// The install gift's world: its campaign, the device's packages as a marker file in the game's folder, and the
// payment's immediate save through the game's save manager.
std::filesystem::path& InstallFolder() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path InstalledMarker() {
    return InstallFolder() / "garden.installed";
}

struct InstallShop {
    InstallShop(PurchaseWorld& world, Tillora::Save::SaveManager& saves) {
        AddFeatureServices(*services, world);
        Tillora::InGameInstallGiftCampaignDto campaign;
        campaign.id = 5;
        campaign.sg = Segments::LogicGate::And;
        campaign.pn = "com.example.garden";
        campaign.sc = 1;
        campaign.dc = 3;
        campaign.r.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(Tillora::SkuId::Coins), InstallCoins};
        Tillora::InGameInstallGiftConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        config.c->push_back(campaign);
        records->Set("inGameInstallGift", config);
        Tillora::InstallGiftServices gift;
        // Looks at the disk each time it is asked, so a marker written while the game runs counts
        // from then on, and one left by a killed child is still there after the restart.
        gift.IsApplicationInstalled = [](const std::string&, const std::string&) {
            return std::filesystem::exists(InstalledMarker());
        };
        // Holds the save manager by reference, which therefore has to outlive the feature.
        gift.SaveNow = [&saves] { saves.Save(false, {}, true); };
        feature = Features::AbstractFeature::Create<Tillora::InGameInstallGiftFeature>(
            FeatureContextOver(services, records, world), gift);
        InitializeAlone([this] { return feature->InitializeAsync({}); });
    }

    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Features::Testing::RecordProvider> records = std::make_shared<Features::Testing::RecordProvider>();
    std::shared_ptr<Tillora::InGameInstallGiftFeature> feature;
};

using InstallGame = ShopGame<InstallShop>;

TEST(GiftKillTest, AnInstallGiftKilledAfterAnyStepOfItsPaymentIsPaidOnceAtTheNextStart) {
    const auto console = std::make_shared<QuietConsole>();
    Engine::LogHandlerScope quiet(console);
    const std::vector<std::string> keys{Tillora::InGameInstallGiftFeature::FeatureTag};
    // The steps: 1 the click saved, 2 the app installed, 3 paid on the focus; 0 kills at random moments.
    struct Round {
        std::int32_t killAfterStep;
        std::chrono::microseconds delay;
    };
    // Three rounds kill at an exact step; the six added below kill by time, from 200 to 3700 us.
    std::vector<Round> rounds{{1, {}}, {2, {}}, {3, {}}};
    for (int i = 0; i < 6; ++i) {
        rounds.push_back({0, std::chrono::microseconds(200 + 700 * i)});
    }
    for (const Round& round : rounds) {
        SCOPED_TRACE("killed after step " + std::to_string(round.killAfterStep) + " or " +
                     std::to_string(round.delay.count()) + " us");
        // New for each round, since the gift is paid once and a folder already paid in would have
        // nothing left to test.
        Corvella::Testing::ScratchFolder folder;
        InstallFolder() = folder.Path();
        std::int64_t base = 0;
        {
            InstallGame first(folder.Path(), keys);
            base = first.game.world.Coins();
            first.game.saves->Save(false, {}, true);
        }
        const auto child = Corvella::Testing::KilledChild::Run(
            [&](int report) {
                InstallGame game(folder.Path(), keys);
                Corvella::Testing::KilledChild::Report(report, Corvella::Testing::KilledChild::ReadyReport);
                auto& feature = *game.shop->feature;
                // Reports before it kills, so the parent can tell how far the child got. SIGKILL
                // cannot be handled, so no destructor or last save runs after it.
                const auto step = [&](std::int32_t done) {
                    Corvella::Testing::KilledChild::Report(report, done);
                    if (done == round.killAfterStep) {
                        ::raise(SIGKILL);
                    }
                };
                std::shared_ptr<Tillora::InGameInstallGiftCampaign> campaign;
                if (!feature.TryGetActiveCampaign(campaign)) {
                    ::_exit(4);
                }
                campaign->Show();
                campaign->SetClicked();
                feature.Update();
                game.game.saves->Save(false, {}, true);
                step(1);
                // The temporary stream is closed at the end of the statement, so the marker is
                // written before step 2 is reported.
                std::ofstream(InstalledMarker()) << "installed";
                step(2);
                if (!feature.TryPayInstalled(nullptr)) {
                    ::_exit(5);
                }
                step(3);
                // A child killed by time may get through all the steps first; it waits here for
                // the kill rather than ending by itself.
                for (;;) {
                    ::pause();
                }
            },
            round.killAfterStep != 0 ? std::nullopt : std::optional(Corvella::Testing::KillTime(round.delay)));
        ASSERT_TRUE(child.killed) << "ended with " << child.exitCode.value_or(-1);
        // The child may have died before it wrote the marker. The parent writes it so that a saved
        // click can be paid at the restart.
        std::ofstream(InstalledMarker()) << "installed";
        // Step 1 is reported after the save, so a report of 1 or more proves that the click is on
        // disk. A kill between the save and the report leaves it open, which is why the other
        // branch below accepts both amounts.
        const bool clickSaved = child.lastReport.value_or(0) >= 1;
        // The first start pays what is still owed, and the second must add nothing. The result of
        // TryPayInstalled is not checked, since after step 3 the gift is already paid.
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            InstallGame restarted(folder.Path(), keys);
            restarted.shop->feature->TryPayInstalled(nullptr);
            const std::int64_t coins = restarted.game.world.Coins();
            if (clickSaved) {
                EXPECT_EQ(coins, base + InstallCoins) << "a saved click is paid once";
            } else {
                EXPECT_TRUE(coins == base || coins == base + InstallCoins) << coins - base;
            }
            std::shared_ptr<Tillora::InGameInstallGiftCampaign> campaign;
            if (coins == base + InstallCoins) {
                EXPECT_FALSE(restarted.shop->feature->TryGetActiveCampaign(campaign)) << "paid campaigns end";
            }
        }
    }
}

} // namespace
} // namespace Corvella::Store::Testing
