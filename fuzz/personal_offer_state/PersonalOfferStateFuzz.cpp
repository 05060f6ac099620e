// The personal offers' outside inputs: their saved state in the player's feature states and their "po"
// configuration record. Any saved text restores the feature against a fixed set of offers without an error
// escaping, with at most one state per group, each holding an offer of its group; what the feature saves restores
// the same state and saves the same text again. Any configuration text builds offers that answer every trigger
// without an error escaping, each answer being its group's current offer, and a purchase of any of their options
// grants its coins once.

#include "FuzzSupport.h"

#include "tests/store/features/PersonalOfferWorld.h"

#include "features/config/schema/DataTagTable.h"
#include "features/config/schema/PromotionsSchema.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

using Trigger = PersonalOfferTrigger;

void CheckStates(const PersonalOfferFeature& feature) {
    for (const auto& [group, state] : feature.States()) {
        Fuzz::Check(state.Offer() != nullptr && state.Offer()->GroupId() == group, "a state outside its group");
        Fuzz::Check(state.PaymentOption() != nullptr, "a state without its option");
    }
}

void AskEveryTrigger(Testing::PersonalOfferWorld& world) {
    for (std::int32_t value = 0; value <= 17; ++value) {
        PersonalOfferFeature::OfferPtr offer;
        if (world.feature->TryGetOffer(static_cast<Trigger>(value), nullptr, offer)) {
            const PersonalOfferState* state = nullptr;
            Fuzz::Check(world.feature->GetActiveOffer(offer->GroupId(), state) == offer,
                        "an answer that is not its group's current offer");
            Fuzz::Check(offer->TimeLeftSmart() >= std::chrono::seconds::zero(), "a negative time left");
        }
    }
    CheckStates(*world.feature);
}

void SavedState(const std::string& text) {
    Testing::PersonalOfferWorld world;
    world.Configure(
        {Testing::PersonalOfferDef{.id = 1, .tt = 30, .tc = 60},
         Testing::PersonalOfferDef{.id = 2, .ppo = 2, .r = PersonalOfferRepeatMode::Once},
         Testing::PersonalOfferDef{.id = 3, .gid = 1, .tr = Trigger::InterstitialAdsClosed, .ppo = 3, .tx = 2},
         Testing::PersonalOfferDef{.id = 4, .gid = 2, .tr = Trigger::Login, .ppo = 9}});
    world.Save(text);
    world.Start();
    CheckStates(*world.feature);
    world.feature->Update();
    const std::string saved = world.SavedState();
    const auto restored = world.feature->States().size();
    world.Start();
    Fuzz::Check(world.feature->States().size() == restored, "the saved state did not restore as it was");
    world.feature->Update();
    Fuzz::Check(world.SavedState() == saved, "a second write differs from the first");
    AskEveryTrigger(world);
}

void Configuration(const std::string& text) {
    static const DataTagTable table = [] {
        DataTagTable tags;
        AddPromotionTags(tags);
        return tags;
    }();
    std::shared_ptr<PersonalOfferConfig> config;
    try {
        config = Data::DataResults::Cast<PersonalOfferConfig>(table.Bind("po", text));
    } catch (const std::exception&) {
        return;
    }
    if (!config) {
        return;
    }
    Testing::PersonalOfferWorld world;
    world.records->Set("po", *config);
    world.Start();
    AskEveryTrigger(world);
    world.Advance(std::chrono::minutes(90));
    AskEveryTrigger(world);
    const std::int64_t coins = world.Coins();
    world.Deliver(10201, 40, std::string("OutOfCoins"));
    Fuzz::Check(world.Coins() == coins + 40, "a purchase was not granted once");
    CheckStates(*world.feature);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    SavedState(text);
    Configuration(text);
    return 0;
}
