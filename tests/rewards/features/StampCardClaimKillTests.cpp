// A child process fills stamp cards and claims them in a loop (the feature over the player's real inventory, the
// coins and the card saved through a real save manager, written after every award and after every claim) and is
// killed at each step of a card and at random moments. A child that finds a complete card at its start claims it
// first, as the game's "AppLoaded" does. Every restart finds 550 coins per paid card (three purchases of 100 coins,
// each with a stamp, and the card's 100 × (1 + 1.5)) plus 100 per stamp on the saved card: no reward is paid twice
// and none is lost with its card.

#include "save/CoinsAndFeatureRecord.h"
#include "support/KillRounds.h"

#include "features/framework/product/ProductFeatureTestSupport.h"
#include "rewards/features/StampCardFeature.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Save::Testing {
namespace {

constexpr std::int64_t PurchaseCoins = 100;
constexpr std::int64_t CoinsPerCard = 3 * PurchaseCoins + 250;

enum class CardStep {
    Stamped,  // a stamp is saved, the card not complete
    Complete, // the card's last stamp is saved
    Claimed,  // the reward is in the inventory and the card cleared, nothing saved yet
    AfterWrite,
};

struct StampCardKillWorld : Tillora::Testing::FeatureTestWorld {
    StampCardKillWorld() {
        Serve(std::make_shared<Tillora::Testing::ListedSegments>(std::vector<std::int32_t>{0, 509}), records);
        StampCardCampaignDto campaign;
        campaign.id = 1;
        campaign.sg = Segments::LogicGate::And;
        campaign.ci = 3;
        campaign.mp = 1.5F;
        campaign.dc = 30;
        campaign.d = 604800;
        records->config = std::make_shared<StampCardConfig>();
        records->config->sg = Segments::LogicGate::And;
        records->config->c.emplace();
        records->config->c->push_back(campaign);
    }
    std::shared_ptr<Tillora::Testing::TaggedRecords<StampCardConfig>> records =
        std::make_shared<Tillora::Testing::TaggedRecords<StampCardConfig>>("stampCard");
};

class StampCardClaimKillTest : public SaveManagerTest {
protected:
    [[noreturn]] void ClaimForever(const Corvella::Testing::KillRound<CardStep>& round, int reportFd) {
        StampCardKillWorld world;
        manager = MakeManager();
        manager->Init();
        RestoreCoinsAndState(*world.player, StampCardFeature::FeatureTag, manager->LoadSave("player"));
        manager->Register(std::make_shared<CoinsAndFeatureRecord>(world.player, StampCardFeature::FeatureTag));
        auto feature = std::make_shared<StampCardFeature>(std::make_shared<FeatureContext>(world.services), nullptr);
        world.Pump(feature->InitializeAsync({}));
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        Corvella::Testing::KillPoint<CardStep> at(round);
        for (std::int32_t paid = 0;; at.Next()) {
            std::shared_ptr<StampCardCampaign> card;
            while (feature->TryGetCampaign(card) && !card->IsCompleted()) {
                world.player->Inventory().Add(
                    SkuBundle({SkuItem(static_cast<std::uint16_t>(SkuId::Coins), PurchaseCoins),
                               SkuItem(static_cast<std::uint16_t>(SkuId::StampCard), 1)}),
                    SkuTransactionContext("Purchase", "Store", nullptr));
                manager->SaveLocal();
                at(card->IsCompleted() ? CardStep::Complete : CardStep::Stamped);
            }
            std::shared_ptr<SkuBundle> reward;
            card->CollectReward(nullptr, reward);
            at(CardStep::Claimed);
            manager->SaveLocal();
            at(CardStep::AfterWrite);
            Corvella::Testing::KilledChild::Report(reportFd, ++paid + Reported());
        }
    }

    // The cards paid before this child started, as the restart before it counted them.
    std::int32_t Reported() const { return reportedBase_; }

    // A restart: the cards paid, from the coins beside the stamps on the saved card.
    std::int32_t Reload() {
        manager = MakeManager();
        manager->Init();
        const SavedCoinsAndState saved = ReadCoinsAndState(manager->LoadSave("player"));
        std::int64_t stamps = 0;
        if (!saved.state.empty()) {
            const auto state = Json::FieldBased::FromJson<StampCardFeatureState>(saved.state);
            stamps = state.stampCards ? static_cast<std::int64_t>(state.stampCards->size()) : 0;
        }
        EXPECT_LE(stamps, 3) << "a card holds more stamps than it needs";
        EXPECT_EQ((saved.coins - PurchaseCoins * stamps) % CoinsPerCard, 0)
            << "coins of " << saved.coins << " with " << stamps << " stamps: a reward paid twice or lost";
        reportedBase_ = static_cast<std::int32_t>((saved.coins - PurchaseCoins * stamps) / CoinsPerCard);
        return reportedBase_;
    }

    std::int32_t reportedBase_ = 0;
};

TEST_F(StampCardClaimKillTest, KilledAtAnyMomentEveryCardIsPaidOnceAndAKilledClaimIsPaidAtTheNextStart) {
    std::filesystem::remove_all(shell->privateDataPath);
    std::filesystem::create_directories(shell->privateDataPath);
    // Killed before the claim's write, the complete card is still in the file and the next child claims it: the
    // card counts once the write that holds its reward is done.
    Corvella::Testing::CountedKillTest<CardStep>{
        .steps = {{CardStep::Stamped, false},
                  {CardStep::Complete, false},
                  {CardStep::Claimed, false},
                  {CardStep::AfterWrite, true}},
        .seed = 20270103,
        .randomRounds = 40,
        .passes = 10,
        .child = [this](const Corvella::Testing::KillRound<CardStep>& round,
                        int reportFd) { ClaimForever(round, reportFd); },
        .restart = [this] { return Reload(); },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
