/*
 * Builds rolling banner campaigns for tests, hands them to the feature as its configuration and
 * reads back what it selected, saved and reported. Start creates and initialises the feature with
 * the pictures folder set at that moment, so the folder must be chosen earlier; SaveNow and the
 * lookups then work on that instance. Saved state sits in the player's feature store under the
 * feature's tag, where Save can place it without a running feature.
 */
#include "promotions/banners/RollingBannersWorld.h"

#include "framework/platform/JsonObjectSerializer.h"

namespace Corvella::Tillora::Banners::Testing {

RollingBannersCampaignDto RollingBannersWorld::Campaign(std::int32_t id, std::vector<BannersGroupDef> groups,
                                                        bool isDefault) {
    RollingBannersCampaignDto campaign;
    campaign.id = id;
    campaign.n = "Banners " + std::to_string(id);
    campaign.sg = Segments::LogicGate::And;
    campaign.dc = isDefault;
    // The list is optional, so it is engaged first; a campaign without groups then carries an
    // empty list rather than none.
    campaign.og.emplace();
    for (const BannersGroupDef& def : groups) {
        RollingBannersOffersGroupDto group;
        group.cap = def.cap;
        group.imp = def.imp;
        group.asw = 6;
        group.o.emplace();
        for (const RollingBannersCTAType type : def.banners) {
            RollingBannersOfferDto offer;
            offer.ctat = type;
            offer.ctatxt = "banner_text";
            // The picture name comes from the type's numeric value: a type of value 2 gives
            // b2.png.
            offer.bgi = "b" + std::to_string(static_cast<int>(type)) + ".png";
            group.o->push_back(offer);
        }
        campaign.og->push_back(std::move(group));
    }
    return campaign;
}

void RollingBannersWorld::Configure(std::vector<RollingBannersCampaignDto> campaigns) {
    RollingBannersConfig config;
    config.sg = Segments::LogicGate::And;
    config.c.emplace();
    for (auto& campaign : campaigns) {
        config.c->push_back(std::move(campaign));
    }
    records->Set("rollingBanners", config);
}

std::shared_ptr<RollingBannersFeature> RollingBannersWorld::Start() {
    context.reset();
    banners = Features::AbstractFeature::Create<RollingBannersFeature>(
        Context(), RollingBannersFeature::DefaultOptions(picturesFolder),
        std::make_shared<RollingBannersAnalytics>(events));
    // Registered before initialisation, so the store target is already in place when the feature
    // initialises.
    banners->RegisterCtaOffer(RollingBannersCTAType::Store, store);
    Pump(banners->InitializeAsync({}));
    return banners;
}

void RollingBannersWorld::SaveNow() {
    banners->Update();
}

std::string RollingBannersWorld::Saved() const {
    std::string text;
    player->Features().TryGetValue(RollingBannersFeature::FeatureTag, text);
    return text;
}

void RollingBannersWorld::Save(std::optional<std::string> text) {
    player->Features().SetValue(RollingBannersFeature::FeatureTag, std::move(text));
}

// Gives the campaign's id and the group's index: {7, 1} is the second group of campaign 7. {0, -1}
// means no active group, and {id, -2} a group that is not among its campaign's own.
std::pair<std::int32_t, int> RollingBannersWorld::Lookup(bool take) {
    RollingBannersOffersGroup* group = nullptr;
    RollingBannersCampaign* campaign = nullptr;
    if (!banners->TryGetActiveOffersGroup(group, campaign, "LevelCompletedPopup", take)) {
        return {0, -1};
    }
    const auto& groups = campaign->OffersGroups();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // Compared by address, so groups with equal contents are still told apart.
        if (groups[i].get() == group) {
            return {campaign->Id(), static_cast<int>(i)};
        }
    }
    return {campaign->Id(), -2};
}

std::pair<std::int32_t, int> RollingBannersWorld::Take() {
    return Lookup(true);
}

std::pair<std::int32_t, int> RollingBannersWorld::Peek() {
    return Lookup(false);
}

std::vector<std::string> RollingBannersWorld::SelectedEvents() const {
    std::vector<std::string> texts;
    for (const auto& event : events->Events()) {
        if (event.Name == "rolling_banners_offers_group_selected") {
            texts.push_back(event.ToString());
        }
    }
    return texts;
}

} // namespace Corvella::Tillora::Banners::Testing
