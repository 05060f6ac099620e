// The rolling features' outside inputs: the saved states of the rolling puzzle, the rolling shop and the rolling
// in-app challenge in the player's feature states, and the payload texts of their store purchases. Any text
// restores each feature without an error escaping and with its positions in range; what a feature saves restores
// the same state again; a purchase with any payload grants one offer's coins at most once and takes at most one
// step.

#include "FuzzSupport.h"

#include "tests/promotions/rolling/RollingWorld.h"

#include "promotions/rolling/RollingInappsChallengeFeature.h"

#include "features/framework/product/FeatureContext.h"
#include "player/skus/SkuId.h"

#include <algorithm>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Rolling;

namespace {

using T = MultiPromotionOfferType;
using World = Rolling::Testing::RollingWorld;

// The three steps pay 10, 20 and 40 coins, so two different steps paid together would give 30, 50,
// 60 or 70, none of which passes the check in Payloads. The ids rise with the position, which lets
// that function read the number of steps taken from the current id.
void PreparePuzzle(World& world) {
    world.ConfigurePuzzle({World::PuzzleCampaign(7, {{.id = 1, .coins = 10},
                                                     {.id = 2, .t = T::Soft, .cp = 5, .coins = 20},
                                                     {.id = 3, .t = T::Hard, .ppo = 21, .coins = 40}})});
}

// Two slots, the first with offers 11 and 12 and the second with 9 alone. The coin amounts match
// the puzzle's, so the same check on the granted sum serves both.
void PrepareShop(World& world) {
    world.ConfigureShop({World::ShopCampaign(4, {{1, {{.id = 11, .coins = 10}, {.id = 12, .coins = 20}}},
                                                 {2, {{.id = 9, .t = T::Hard, .ppo = 31, .coins = 40}}}})});
}

void PuzzleState(const std::string& text) {
    World world;
    PreparePuzzle(world);
    // The text has to be stored before the start, since the start is what restores it.
    world.Save("RollingPuzzle", text);
    world.StartPuzzle();
    const auto campaign = world.ActivePuzzle();
    Fuzz::Check(campaign != nullptr, "no puzzle campaign after the fetch");
    Fuzz::Check(campaign->CurrentOffer() != nullptr, "no current step");
    Fuzz::Check(campaign->TriggerFilter().Impressions() >= 0, "a negative show count");
    world.puzzle->Update();
    // The round trip is measured from this first save and not from the input, because a damaged
    // text need not come back as it was.
    const std::string saved = world.Saved("RollingPuzzle");
    Fuzz::Check(!saved.empty(), "the puzzle saved nothing");
    world.StartPuzzle();
    // Updating before the comparison gives the restarted feature its chance to write a different
    // state.
    world.puzzle->Update();
    Fuzz::Check(world.Saved("RollingPuzzle") == saved, "the puzzle's state did not restore as it was");
}

void ShopState(const std::string& text) {
    World world;
    PrepareShop(world);
    world.Save("RollingShop", text);
    world.StartShop();
    const auto campaign = world.ActiveShop();
    Fuzz::Check(campaign != nullptr, "no shop campaign after the fetch");
    for (const auto& slot : campaign->Slots()) {
        Fuzz::Check(slot->CurrentOffer() != nullptr, "a slot without its current offer");
    }
    world.shop->Update();
    const std::string saved = world.Saved("RollingShop");
    Fuzz::Check(!saved.empty(), "the shop saved nothing");
    world.StartShop();
    world.shop->Update();
    Fuzz::Check(world.Saved("RollingShop") == saved, "the shop's state did not restore as it was");
}

void ChallengeState(const std::string& text) {
    World world;
    world.services->Add<Data::IDataProvider>(world.records);
    // Both campaigns below ask for segment 586, so the player is put in it.
    world.segments->members = {{0, 0}, {586, 1}};
    RollingInappsChallengeConfig config;
    config.campaigns.emplace();
    for (const std::int32_t id : {5, 6}) {
        RollingInappsChallengeDto campaign;
        campaign.cid = id;
        campaign.segments = std::vector<std::int32_t>{586};
        campaign.rii.emplace();
        // Campaigns 5 and 6 get the same two entries, x = 3 with progress item 103, then x = 2
        // with 102.
        for (const std::int32_t x : {3, 2}) {
            RollingInappsSubChallengeDto sub;
            sub.type = RollingInappItemType::LevelCompleted;
            sub.x = x;
            sub.pi.emplace();
            sub.pi->push_back(RollingInappsProgressItem{1, 100 + x});
            campaign.rii->push_back(sub);
        }
        config.campaigns->push_back(campaign);
    }
    // The configuration record's key begins with a small r and the saved state's key with a
    // capital one; they belong to two separate stores.
    world.records->Set("rollingInnapsChallenge", config);
    world.Save("RollingInnapsChallenge", text);
    // Each call builds a new feature over the same world, so a second start shares the saved state
    // with the first but none of its memory.
    auto start = [&world] {
        auto feature =
            std::make_shared<RollingInappsChallengeFeature>(std::make_shared<FeatureContext>(world.services));
        world.Pump(feature->InitializeAsync({}));
        return feature;
    };
    auto feature = start();
    for (const auto& campaign : feature->ValidCampaigns()) {
        for (const auto& sub : campaign->SubChallenges()) {
            // With a target of 3 the progress may be 0 to 3; a negative target is raised to 0, so
            // only a progress of 0 passes.
            Fuzz::Check(sub.Progress() >= 0 && sub.Progress() <= std::max(sub.Target(), 0), "progress out of range");
        }
    }
    std::vector<std::int32_t> ids;
    // The ids found are not checked; the call comes before the save is read, so a state it writes
    // is part of the comparison.
    feature->TryGetProgressInapps(RollingInappItemType::LevelCompleted, ids);
    const std::string saved = world.Saved("RollingInnapsChallenge");
    feature = start();
    // Saving explicitly makes the comparison cover what the restarted feature holds, not just the
    // text left by the first one.
    feature->SaveFeatureState();
    Fuzz::Check(world.Saved("RollingInnapsChallenge") == saved, "the challenge's state did not restore as it was");
}

void Payloads(const std::string& text) {
    for (const std::size_t count : {2u, 3u}) {
        if (const auto named = RollingPayload::Parse(text, count)) {
            // An optional is compared here, so a formatted payload that no longer parses fails the
            // check as well as one that parses differently.
            Fuzz::Check(RollingPayload::Parse(RollingPayload::Format(*named), count) == named,
                        "the payload did not read back");
        }
    }
    {
        // Puzzle and shop each get their own world, so the coins of one purchase cannot blur the
        // sum read for the other.
        World world;
        PreparePuzzle(world);
        world.StartPuzzle();
        world.Deliver(RollingPuzzleFeature::PaymentPage, text);
        const std::int64_t granted = world.Amount(SkuId::Coins);
        Fuzz::Check(granted == 0 || granted == 10 || granted == 20 || granted == 40, "not one step's coins");
        // Nothing was saved beforehand, so the puzzle begins at step 1; one purchase may lead to
        // step 2, and id 3 would mean two steps taken.
        Fuzz::Check(world.ActivePuzzle()->CurrentOffer()->Id() <= 2, "a purchase took more than one step");
    }
    {
        World world;
        PrepareShop(world);
        world.StartShop();
        world.Deliver(RollingShopFeature::PaymentPage, text);
        const std::int64_t granted = world.Amount(SkuId::Coins);
        Fuzz::Check(granted == 0 || granted == 10 || granted == 20 || granted == 40, "not one offer's coins");
    }
}

} // namespace

// Nothing here catches exceptions, so an error that escapes a feature ends the run as a crash;
// that is how the promise that none escapes is tested.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    PuzzleState(text);
    ShopState(text);
    ChallengeState(text);
    Payloads(text);
    return 0;
}
