// The in-app badges' outside inputs: the saved feature state ("InAppBadges") and the remote configuration
// ("inAppBadges"). Any saved text restores the feature without an error escaping; what the feature writes names
// only configured badges, and what is saved restores the same used badges again. Any configuration builds a feature
// that runs at most two badges, each screen's badge one that includes its placement and whose message is active.

#include "FuzzSupport.h"

#include "tests/promotions/badges/InAppBadgesWorld.h"

#include "framework/json/FieldBasedJson.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Badges;

namespace {

using World = Badges::Testing::InAppBadgesWorld;
using P = InAppBadgePlacement;

void SavedState(const std::string& text) {
    World world;
    world.Configure({World::Badge({.id = 3, .p = P::LobbyAndLevel}), World::Badge({.id = 7, .p = P::Lobby}),
                     World::Badge({.id = 9, .p = P::Level, .hc = InAppBadgeHideCondition::None})});
    world.Save(text);
    world.Start();
    for (const P placement : {P::Lobby, P::Level}) {
        if (const auto shown = world.badges->TryGetUpdatedCampaign(placement)) {
            Fuzz::Check(!world.badges->UsedBadges().contains(shown->Id()), "a used badge shows");
            shown->OnIconClick(nullptr);
        }
    }
    world.SaveNow();
    // A feature with nothing changed writes nothing: the player's text stays as it was, unknown ids and all, until
    // the next change rewrites it. What the feature itself writes names only configured badges.
    const std::string written = world.Saved();
    const bool rewritten = written != text;
    std::vector<std::int32_t> saved;
    try {
        saved = Json::FieldBased::FromJson<InAppBadgesFeatureState>(written).UsedBadgeIds();
    } catch (const std::exception&) {
        Fuzz::Check(!rewritten, "the feature wrote a state it cannot read");
        return;
    }
    for (const std::int32_t id : saved) {
        Fuzz::Check(!rewritten || id == 3 || id == 7 || id == 9, "a written id names no configured badge");
    }
    const std::set<std::int32_t> before(saved.begin(), saved.end());
    world.Start();
    std::set<std::int32_t> restored = world.badges->UsedBadges();
    Fuzz::Check(restored == before, "the saved used badges did not restore the same");
}

void Configuration(const std::string& text) {
    InAppBadgeConfig config;
    try {
        config = Json::FieldBased::FromJson<InAppBadgeConfig>(text);
    } catch (const std::exception&) {
        return;
    }
    World world;
    world.records->Set("inAppBadges", config);
    world.Start();
    Fuzz::Check(world.Running().size() <= 2, "more than two badges run");
    for (const P placement : {P::Lobby, P::Level}) {
        if (const auto shown = world.badges->TryGetUpdatedCampaign(placement)) {
            Fuzz::Check(shown->IncludesPlacement(placement), "a badge shows on a screen it is not for");
            Fuzz::Check(world.activeInApps.contains(shown->InAppId()), "a badge shows without its message");
            shown->OnIconClick(nullptr);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    SavedState(text);
    Configuration(text);
    return 0;
}
