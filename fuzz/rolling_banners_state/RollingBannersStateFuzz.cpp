// The rolling banners' outside inputs: the saved feature state ("RollingBanners") and the remote configuration
// ("rollingBanners"). Any saved text restores the feature with every group's capacity within 0..its configured
// capacity and no first level above the player's; what the feature saves restores the same groups again (but the
// default campaign's, which are not saved and start full at each start). Any configuration builds a feature whose
// lookups and takes answer without an error escaping, never using a show of a group that has none.

#include "FuzzSupport.h"

#include "tests/promotions/banners/RollingBannersWorld.h"

#include "framework/json/FieldBasedJson.h"

#include <string>
#include <vector>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Banners;

namespace {

using World = Banners::Testing::RollingBannersWorld;
using Type = RollingBannersCTAType;

// The groups the saved state holds: the default campaign's are not saved (each start fills them afresh).
std::vector<std::pair<std::int32_t, std::int32_t>> Groups(RollingBannersFeature& feature) {
    std::vector<std::pair<std::int32_t, std::int32_t>> groups;
    for (const auto& campaign : feature.Campaigns().Values()) {
        if (campaign->IsDefaultCampaign()) {
            continue;
        }
        for (const auto& group : campaign->OffersGroups()) {
            groups.emplace_back(group->Capacity(), group->InitialLevel());
        }
    }
    return groups;
}

void CheckGroups(World& world) {
    for (const auto& campaign : world.banners->Campaigns().Values()) {
        for (const auto& group : campaign->OffersGroups()) {
            Fuzz::Check(group->Capacity() >= 0 && group->Capacity() <= std::max(group->DefaultCapacity(), 0),
                        "a restored capacity outside 0..cap");
            Fuzz::Check(group->InitialLevel() <= world.player->Level(), "a first level above the player's");
        }
    }
}

void SavedState(const std::string& text) {
    World world;
    world.player->SetLevel(20);
    world.Configure({World::Campaign(1, {{.cap = 2, .imp = 1}, {.cap = 1, .imp = 3}, {.cap = 3, .imp = 2}}),
                     World::Campaign(2, {{.cap = 1, .imp = 1}}, true)});
    world.Save(text);
    world.Start();
    CheckGroups(world);
    world.banners->HasAvailableCtaOffer("LevelCompletedPopup");
    world.Take();
    CheckGroups(world);
    world.SaveNow();
    const auto saved = Groups(*world.banners);
    world.Start();
    Fuzz::Check(Groups(*world.banners) == saved, "a saved state did not restore the same groups");
}

void Configuration(const std::string& text) {
    RollingBannersConfig config;
    try {
        config = Json::FieldBased::FromJson<RollingBannersConfig>(text);
    } catch (const std::exception&) {
        return;
    }
    World world;
    world.player->SetLevel(7);
    world.records->Set("rollingBanners", config);
    world.Start();
    for (int level = 7; level < 12; ++level) {
        world.player->SetLevel(level);
        world.banners->HasAvailableCtaOffer("LevelCompletedPopup");
        const auto pages = world.banners->TryGetActiveOffersGroup("LevelCompletedPopup", true);
        for (const auto& campaign : world.banners->Campaigns().Values()) {
            for (const auto& group : campaign->OffersGroups()) {
                Fuzz::Check(group->Capacity() >= std::min(group->DefaultCapacity(), 0),
                            "a take used a show of a group that had none");
            }
        }
        Fuzz::Check(!pages || pages->campaignId != 0 || world.banners->Campaigns().Count() > 0,
                    "pages without a campaign");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    SavedState(text);
    Configuration(text);
    return 0;
}
