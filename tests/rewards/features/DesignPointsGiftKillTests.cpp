// A child process fills design-point bars in a loop (the feature over the player's real inventory, the coins and
// the feature's state saved through a real save manager after every award and every gift) and is killed at each
// step of a bar and at random moments. Each bar: 30 points reach the 25 % gift (1 coin), 30 more the 50 % gift
// (2 coins), then the bar starts again. A child pays on its way only the gifts its own award crossed, and at its
// start what the choices popup pays when it opens (the milestones reached and not in the saved record), then
// finishes the bar it found begun. Every restart finds 3 coins per finished bar plus the gifts its record holds as
// paid: a gift killed between its points and its payment is paid once at the next start, and none is paid twice.

#include "save/CoinsAndFeatureRecord.h"
#include "support/KillRounds.h"

#include "features/framework/product/ProductFeatureTestSupport.h"
#include "rewards/features/LiveDesignPointsFeature.h"

#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuTestCatalog.h"

#include "framework/common/DateTimeUtility.h"
#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Save::Testing {
namespace {

constexpr std::int64_t CoinsPerBar = 3;

enum class BarStep {
    FirstPoints,  // 30 points saved, the 25 % gift not paid
    FirstGift,    // the 25 % gift paid and recorded, nothing saved since
    SecondPoints, // 60 points saved, the 50 % gift not paid
    SecondGift,   // the 50 % gift paid and recorded, nothing saved since
    Emptied,      // the bar emptied, nothing saved since
    AfterWrite,
};

std::int64_t GiftCoins(std::int32_t percents) {
    return percents == 25 ? 1 : percents == 50 ? 2 : 0;
}

struct DesignPointsKillWorld : Tillora::Testing::FeatureTestWorld {
    DesignPointsKillWorld() {
        Tillora::Testing::AppCatalog();
        Serve(std::make_shared<Tillora::Testing::ListedSegments>(std::vector<std::int32_t>{0, 498}), records);
        const std::int64_t now = DateTimeUtility::ToUnixTimestamp(clock->UtcNow());
        DesignPointsCampaignDto campaign;
        campaign.id = 1;
        campaign.sg = Segments::LogicGate::And;
        campaign.st = now - 3600;
        campaign.et = now + 30 * 86400;
        campaign.d = 604800;
        campaign.mpc = 100;
        campaign.pr.emplace();
        for (const std::int32_t percents : {25, 50}) {
            DesignPointsProgressRewardDto reward;
            reward.prid = percents;
            reward.pp = percents;
            reward.reward.skus =
                std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), GiftCoins(percents)};
            campaign.pr->push_back(reward);
        }
        records->config = std::make_shared<DesignPointsConfig>();
        records->config->sg = Segments::LogicGate::And;
        records->config->c.emplace();
        records->config->c->push_back(campaign);
    }
    void Award(std::int64_t points) {
        player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::DesignPoint), points),
                                SkuTransactionContext("Purchase", "Store", nullptr));
    }
    std::shared_ptr<Tillora::Testing::TaggedRecords<DesignPointsConfig>> records =
        std::make_shared<Tillora::Testing::TaggedRecords<DesignPointsConfig>>("designPoints");
};

class DesignPointsGiftKillTest : public SaveManagerTest {
protected:
    // Fills the bar to 60 points, paying on the way the gifts each award crossed (as the popup's animation does),
    // then empties it; `at` names the steps (none: no kill point).
    void FillBar(LiveDesignPointsFeature& feature, DesignPointsKillWorld& world,
                 const Corvella::Testing::KillPoint<BarStep>* at) {
        const auto step = [at](BarStep s) {
            if (at != nullptr) {
                (*at)(s);
            }
        };
        while (feature.DesignPointsCount() < 60) {
            const std::int32_t before = feature.DesignPointsCount();
            world.Award(30);
            manager->SaveLocal();
            const bool first = feature.DesignPointsCount() < 60;
            step(first ? BarStep::FirstPoints : BarStep::SecondPoints);
            const auto campaign = feature.CurrentCampaign();
            for (const DesignPointsReward& reward : campaign->Rewards) {
                if (!campaign->IsReached(before, reward.Percents) &&
                    campaign->IsReached(feature.DesignPointsCount(), reward.Percents)) {
                    feature.GetReward(reward.Percents, nullptr);
                }
            }
            step(first ? BarStep::FirstGift : BarStep::SecondGift);
            manager->SaveLocal();
        }
        feature.ResetCurrentOffer();
        step(BarStep::Emptied);
        manager->SaveLocal();
        step(BarStep::AfterWrite);
    }

    [[noreturn]] void FillForever(const Corvella::Testing::KillRound<BarStep>& round, int reportFd) {
        DesignPointsKillWorld world;
        manager = MakeManager();
        manager->Init();
        RestoreCoinsAndState(*world.player, LiveDesignPointsFeature::FeatureTag, manager->LoadSave("player"));
        manager->Register(std::make_shared<CoinsAndFeatureRecord>(world.player, LiveDesignPointsFeature::FeatureTag));
        auto feature = std::make_shared<LiveDesignPointsFeature>(std::make_shared<FeatureContext>(world.services));
        world.Pump(feature->InitializeAsync({}));
        // As the choices popup opens: the milestones reached and not paid; then the bar begun is finished.
        for (const std::int32_t percents : feature->RewardsToGrant()) {
            feature->GetReward(percents, nullptr);
        }
        manager->SaveLocal();
        if (feature->DesignPointsCount() > 0) {
            FillBar(*feature, world, nullptr);
        }
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        Corvella::Testing::KillPoint<BarStep> at(round);
        for (std::int32_t bars = 0;; at.Next()) {
            FillBar(*feature, world, &at);
            Corvella::Testing::KilledChild::Report(reportFd, ++bars + reportedBase_);
        }
    }

    // A restart: the bars begun (a saved bar with points counts as begun; its start finishes it), from the coins
    // beside the gifts the saved record holds as paid.
    std::int32_t Reload() {
        manager = MakeManager();
        manager->Init();
        const SavedCoinsAndState saved = ReadCoinsAndState(manager->LoadSave("player"));
        std::int64_t paid = 0;
        std::int32_t begun = 0;
        if (!saved.state.empty()) {
            const auto state = Json::FieldBased::FromJson<DesignPointsFeatureState>(saved.state);
            for (const std::int32_t percents : state.gp.value_or(std::vector<std::int32_t>{})) {
                EXPECT_LE(percents, state.dpc) << "a gift recorded as paid that its points never reached";
                paid += GiftCoins(percents);
            }
            begun = state.dpc > 0 ? 1 : 0;
        }
        EXPECT_EQ((saved.coins - paid) % CoinsPerBar, 0)
            << saved.coins << " coins, " << paid << " of them recorded in the bar: a gift paid twice or lost";
        reportedBase_ = static_cast<std::int32_t>((saved.coins - paid) / CoinsPerBar) + begun;
        return reportedBase_;
    }

    std::int32_t reportedBase_ = 0;
};

TEST_F(DesignPointsGiftKillTest,
       KilledAtAnyMomentEveryGiftIsPaidOnceAndAGiftKilledBeforeItsPaymentComesAtTheNextStart) {
    std::filesystem::remove_all(shell->privateDataPath);
    std::filesystem::create_directories(shell->privateDataPath);
    Corvella::Testing::CountedKillTest<BarStep>{
        // The bar counts from its first saved points on: every step keeps it.
        .steps = {{BarStep::FirstPoints, true},
                  {BarStep::FirstGift, true},
                  {BarStep::SecondPoints, true},
                  {BarStep::SecondGift, true},
                  {BarStep::Emptied, true},
                  {BarStep::AfterWrite, true}},
        .seed = 20270103,
        .randomRounds = 40,
        .passes = 10,
        .child = [this](const Corvella::Testing::KillRound<BarStep>& round,
                        int reportFd) { FillForever(round, reportFd); },
        .restart = [this] { return Reload(); },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
