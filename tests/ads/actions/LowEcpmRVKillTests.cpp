// A taken offer's advance and both its rewards reach the save file together: a child process takes low-eCPM offers
// in a loop (the offers feature and the placement action, the player record saved through a real save manager) and
// is killed at random moments and at each step of an offer; every restart finds 35 coins (the item's 25 and the
// caller's 10) per offer the saved campaign has moved past, and an offer killed before its write is offered again.

#include "LowEcpmRVWorld.h"
#include "save/CoinsAndFeatureRecord.h"
#include "save/SaveTestSupport.h"
#include "support/KillRounds.h"

#include "ads/actions/LowEcpmRVAction.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <optional>

namespace Corvella::Tillora::Save::Testing {
namespace {

constexpr std::int64_t CoinsPerOffer = 35;
constexpr std::int32_t OfferItems = 3;

// The moments of one offer at which the child can be made to die.
enum class OfferStep {
    Showing,     // the message is on screen
    Granted,     // a reward is in the inventory, nothing saved yet
    BeforeWrite, // the offer asked for the save, the file not written yet
    AfterWrite,  // the file holds the offer
};

// What a restart finds: the coins and the offers the campaign has moved past.
struct RestoredOffers {
    std::int64_t coins = 0;
    std::int32_t taken = 0;
};

RestoredOffers ReadRestoredOffers(const std::optional<Json::JsonValue>& member) {
    const SavedCoinsAndState saved = ReadCoinsAndState(member);
    RestoredOffers restored;
    restored.coins = saved.coins;
    if (saved.state.empty()) {
        return restored;
    }
    const auto state = Json::FieldBased::FromJson<LowEcpmRV::LowEcpmRVState>(saved.state);
    if (state.c) {
        restored.taken = state.c->cap * OfferItems + state.c->iid;
    }
    return restored;
}

class LowEcpmRVKillTest : public SaveManagerTest {
protected:
    // The child: restores the record from the file, then takes offers until it is killed. With a step, it kills
    // itself at that step of the round's offer. Each offer whose action ended is reported.
    [[noreturn]] void TakeForever(const Corvella::Testing::KillRound<OfferStep>& round, int reportFd) {
        Tillora::Testing::LowEcpmRVWorld world;
        world.Configure({{101, "com.corvella.garden"}, {102, "com.corvella.solitaire"}, {103, "com.other.app"}},
                        1000000);
        manager = MakeManager();
        manager->Init();
        RestoreCoinsAndState(*world.player, LowEcpmRV::LowEcpmRVFeature::FeatureTag, manager->LoadSave("player"));
        manager->Register(
            std::make_shared<CoinsAndFeatureRecord>(world.player, LowEcpmRV::LowEcpmRVFeature::FeatureTag));

        Corvella::Testing::KillPoint<OfferStep> at(round);
        // The game writes a changed record about once a second: here once as each message shows.
        world.messages->onShow = [&](std::int32_t id) {
            manager->SaveLocal();
            at(OfferStep::Showing);
            world.feature->LinkFollowed(id);
        };
        EventSubscription granted = world.player->Inventory().Changed().Subscribe([&] { at(OfferStep::Granted); });
        world.onSave = [&] {
            at(OfferStep::BeforeWrite);
            manager->SaveLocal();
            at(OfferStep::AfterWrite);
        };
        const auto feature = world.Start();
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        for (;; at.Next()) {
            auto action = std::make_shared<LowEcpmRVAction>(
                feature, "BoostersPurchasing", "test", nullptr, 0.1, nullptr,
                [&] { world.player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 10), {}); },
                nullptr);
            world.Pump(action->InvokeAsync({}));
            std::shared_ptr<LowEcpmRV::LowEcpmRVCampaign> campaign;
            feature->TryGetCampaign(campaign);
            const std::int32_t taken = campaign->UsedCapacity() * OfferItems + campaign->CurrentIndex();
            Corvella::Testing::KilledChild::Report(reportFd, taken);
        }
    }

    // A restart: the offers the saved campaign has moved past, each with its coins.
    std::int32_t Reload() {
        manager = MakeManager();
        manager->Init();
        const RestoredOffers restored = ReadRestoredOffers(manager->LoadSave("player"));
        EXPECT_EQ(restored.coins, CoinsPerOffer * restored.taken) << "coins without their offer, or an offer unpaid";
        return restored.taken;
    }
};

TEST_F(LowEcpmRVKillTest, KilledAtAnyMomentARestartFindsTheCoinsOfEveryOfferMovedPastAndNoMore) {
    std::filesystem::remove_all(shell->privateDataPath);
    std::filesystem::create_directories(shell->privateDataPath);
    // Killed at each step of an offer: before the write the offer never happened, after it the offer stays; then
    // at random moments.
    Corvella::Testing::CountedKillTest<OfferStep>{
        .steps = {{OfferStep::Showing, false},
                  {OfferStep::Granted, false},
                  {OfferStep::BeforeWrite, false},
                  {OfferStep::AfterWrite, true}},
        .seed = 20270102,
        .randomRounds = 40,
        .passes = 10,
        .child = [this](const Corvella::Testing::KillRound<OfferStep>& round,
                        int reportFd) { TakeForever(round, reportFd); },
        .restart = [this] { return Reload(); },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
