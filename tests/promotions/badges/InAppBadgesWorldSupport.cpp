/*
 * Builds the inputs of the in-app badges feature and reads its results for the tests. Configure
 * and Save fill the configuration and the player's record, and Start creates a feature that reads
 * them. Start must come before Shown, Running and SaveNow, because these use the feature it
 * stores.
 */
#include "promotions/badges/InAppBadgesWorld.h"

#include <algorithm>

namespace Corvella::Tillora::Badges::Testing {

// Registered at construction, the recorder is in place before any Start, so ClickEvents can read
// what the features report.
InAppBadgesWorld::InAppBadgesWorld() {
    services->Add<Analytics::IAnalyticsProvider>(events);
}

InAppBadgeDto InAppBadgesWorld::Badge(const BadgeDef& def) {
    InAppBadgeDto badge;
    badge.id = def.id;
    badge.n = "Badge " + std::to_string(def.id);
    badge.sg = Segments::LogicGate::And;
    badge.s = std::vector<std::int32_t>{def.segment};
    badge.p = def.p;
    badge.hc = def.hc;
    badge.u = "badges/" + std::to_string(def.id) + ".png";
    badge.i = def.inApp;
    badge.tt = "New!";
    badge.tl = "badge_new";
    return badge;
}

void InAppBadgesWorld::Configure(std::vector<InAppBadgeDto> badgeRecords) {
    InAppBadgeConfig config;
    config.sg = Segments::LogicGate::And;
    // The list is optional and must exist before the loop adds to it; with no badges it stays
    // present but empty.
    config.c.emplace();
    for (auto& badge : badgeRecords) {
        config.c->push_back(std::move(badge));
    }
    records->Set("inAppBadges", config);
}

std::shared_ptr<InAppBadgesFeature> InAppBadgesWorld::Start() {
    // Dropping the old context keeps the new feature from sharing the one an earlier Start used.
    context.reset();
    // The callback reads activeInApps at each call and captures this world, which must therefore
    // outlive the feature.
    badges = Features::AbstractFeature::Create<InAppBadgesFeature>(
        Context(), nullptr, InAppBadgesFeature::DefaultOptions(), nullptr,
        [this](std::int32_t id) { return activeInApps.contains(id); });
    Pump(badges->InitializeAsync({}));
    return badges;
}

std::string InAppBadgesWorld::Saved() const {
    std::string text;
    player->Features().TryGetValue(InAppBadgesFeature::FeatureTag, text);
    return text;
}

void InAppBadgesWorld::Save(std::optional<std::string> text) {
    player->Features().SetValue(InAppBadgesFeature::FeatureTag, std::move(text));
}

std::int32_t InAppBadgesWorld::Shown(InAppBadgePlacement placement) {
    const auto campaign = badges->TryGetUpdatedCampaign(placement);
    return campaign ? campaign->Id() : 0;
}

// Counts only campaigns active at the moment of the call, and sorts the ids so that a test need
// not know the feature's order.
std::vector<std::int32_t> InAppBadgesWorld::Running() const {
    std::vector<std::int32_t> ids;
    for (const auto& campaign : badges->ActiveCampaigns()) {
        if (campaign->IsActive()) {
            ids.push_back(campaign->Id());
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<std::string> InAppBadgesWorld::ClickEvents() const {
    std::vector<std::string> texts;
    for (const auto& event : events->Events()) {
        if (event.Name == "icon_clicked") {
            texts.push_back(event.ToString());
        }
    }
    return texts;
}

} // namespace Corvella::Tillora::Badges::Testing
