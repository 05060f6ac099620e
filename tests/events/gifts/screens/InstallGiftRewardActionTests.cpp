/*
 * Checks that a clicked install gift is paid when the game starts, and that the coins arrive
 * before the reward is presented. Each simulated start builds a new feature over the same records
 * and player, registers the action with a new placement collection and invokes "AppLoaded" there.
 * The real presentation is replaced by one that writes down the coins paid so far, so a single
 * note proves both the amount and the order.
 */
#include "events/gifts/screens/InstallGiftRewardAction.h"

#include "features/framework/FrameworkTestSupport.h"

#include "placements/PlacementCollection.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

// The reward's presentation: it notes the reward and the coins the player holds when it runs.
class NotedPresentation final : public PlacementAction {
public:
    // The notes are held by reference, so the vector must outlive the action; here it belongs to
    // the fixture.
    NotedPresentation(std::vector<std::string>& notes, std::int64_t reward, std::function<std::int64_t()> coins)
        : PlacementAction(nullptr, nullptr), notes_(notes), reward_(reward), coins_(std::move(coins)) {}
    Task<> InvokeAsync(CancellationToken) override {
        // The coins are asked for now, not when the action was made, so a payment that came after
        // the presentation would be noted as 0 coins.
        notes_.push_back(std::to_string(reward_) + " presented with " + std::to_string(coins_()) + " coins paid");
        return Task<>::CompletedTask();
    }

private:
    std::vector<std::string>& notes_;
    std::int64_t reward_;
    std::function<std::int64_t()> coins_;
};

class InstallGiftRewardActionTest : public ::testing::Test, public Features::Testing::FrameworkFixture {
protected:
    InstallGiftRewardActionTest() {
        InGameInstallGiftCampaignDto record;
        record.id = 4;
        record.sg = Segments::LogicGate::And;
        record.pn = "com.example.garden";
        record.sc = 1;
        record.dc = 3;
        record.r.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), 100};
        InGameInstallGiftConfig config;
        config.sg = Segments::LogicGate::And;
        config.c = std::vector<std::optional<InGameInstallGiftCampaignDto>>{record};
        records->Set("inGameInstallGift", config);
    }
    // Stands for one launch of the game: the records, the player and the installed set carry over,
    // while the feature is new.
    std::shared_ptr<InGameInstallGiftFeature> Start() {
        // The context held from an earlier start is let go before Context() is called again.
        context.reset();
        InstallGiftServices services;
        services.IsApplicationInstalled = [this](const std::string& package, const std::string&) {
            return installed.count(package) > 0;
        };
        auto feature = Features::AbstractFeature::Create<InGameInstallGiftFeature>(Context(), services);
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    // One start's "AppLoaded" over the feature.
    void AppLoaded(const std::shared_ptr<InGameInstallGiftFeature>& feature) {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Warning);
        PlacementCollection placements(factory->CreateLogger("Placements"));
        InstallGiftRewardServices services;
        services.Feature = [feature] { return feature; };
        services.Presentation = [this](const SkuBundle& reward, std::shared_ptr<Placement>, FunnelPtr) {
            return std::make_shared<NotedPresentation>(
                notes, reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)),
                [this] { return player->Inventory().GetAmount(SkuId::Coins) - base; });
        };
        InstallGiftRewardAction::RegisterPlacements(placements, services);
        placements.Invoke("AppLoaded", nullptr);
        // The game's frames run the queue.
        for (int frame = 0; frame < 5; ++frame) {
            // Several rounds are run, so work that one round leaves in the queue can still finish
            // in a later one.
            placements.Update();
            queue.Pump();
        }
    }

    std::set<std::string> installed;
    std::vector<std::string> notes;
    // Set by the test before the first AppLoaded; left at 0, the notes would count the player's
    // starting coins too.
    std::int64_t base = 0;
};

TEST_F(InstallGiftRewardActionTest, AStartPaysAClickedGiftWhoseAppIsInstalledOnceBeforeItIsPresented) {
    struct Step {
        const char* name;
        bool installedBefore;
        // The whole list expected so far, not what the step adds: the third step repeats the
        // second's single note because nothing more may be presented.
        std::vector<std::string> notes;
    };
    auto feature = Start();
    base = player->Inventory().GetAmount(SkuId::Coins);
    std::shared_ptr<InGameInstallGiftCampaign> campaign;
    ASSERT_TRUE(feature->TryGetActiveCampaign(campaign));
    // The click is made on this first feature, yet each step below starts another one, so it has
    // to survive in what the starts share.
    campaign->SetClicked();
    feature->Update();
    for (const Step& step : {Step{"the app still missing", false, {}},
                             Step{"the app installed", true, {"100 presented with 100 coins paid"}},
                             Step{"the start after", true, {"100 presented with 100 coins paid"}}}) {
        SCOPED_TRACE(step.name);
        if (step.installedBefore) {
            installed.insert("com.example.garden");
        }
        feature = Start();
        AppLoaded(feature);
        EXPECT_EQ(notes, step.notes);
    }
    EXPECT_EQ(player->Inventory().GetAmount(SkuId::Coins) - base, 100);
}

} // namespace
} // namespace Corvella::Tillora
