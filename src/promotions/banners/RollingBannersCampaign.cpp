/*
 * Builds offers, groups and campaigns from their configuration records and decides which group may
 * be shown at the player's present level. A lookup refills the groups if all are used up, picks
 * the first with capacity, fixes its first level, tests the period and only then takes a show. In
 * a group only the capacity and the first level change after construction. These two are what a
 * save holds for it, and they are matched to the configured groups by position.
 */
#include "promotions/banners/RollingBannersCampaign.h"

#include "player/record/IPlayer.h"

#include "framework/common/DateTimeUtility.h"

#include <algorithm>

namespace Corvella::Tillora::Banners {

namespace {

constexpr std::int64_t SecondsPerDay = 86400;

// Days since the Unix epoch, rounded down also before it.
std::int64_t UtcDay(std::int64_t unixSeconds) {
    const std::int64_t day = unixSeconds / SecondsPerDay;
    // Division truncates toward zero, so a negative remainder means one day earlier: -1 gives
    // quotient 0 with remainder -1 and becomes day -1, while 86399 stays day 0.
    return unixSeconds % SecondsPerDay < 0 ? day - 1 : day;
}

} // namespace

// --- the offer

RollingBannersOffer::RollingBannersOffer(IRollingBannersOwner& owner, const RollingBannersOfferDto& record,
                                         const std::string& bannersFolderUrl)
    : owner_(owner), ctaType_(record.ctat), ctaId_(record.ctaid), ctaTextKey_(record.ctatxt.value_or("")),
      backgroundImage_(bannersFolderUrl + record.bgi.value_or("")) {}

// --- the group

RollingBannersOffersGroup::RollingBannersOffersGroup(IRollingBannersOwner& owner, const IPlayer& player,
                                                     const RollingBannersOffersGroupDto& record,
                                                     const std::string& bannersFolderUrl)
    : owner_(owner), player_(player), impressionsPeriod_(record.imp), autoSwipeInSeconds_(record.asw),
      isAboveTaskLocation_(record.atl), defaultCapacity_(record.cap), currentCapacity_(record.cap) {
    // A record without offers gives a group with no banners, which still has its capacity and
    // takes its turn.
    if (record.o) {
        for (const RollingBannersOfferDto& offer : *record.o) {
            offers_.push_back(std::make_unique<RollingBannersOffer>(owner, offer, bannersFolderUrl));
        }
    }
}

void RollingBannersOffersGroup::SetInitialLevel(std::int32_t level) noexcept {
    // Every lookup that reaches the group calls this, so a level once fixed has to stay, or the
    // period would start again each time.
    if (initialLevel_ == 0) {
        initialLevel_ = level;
    }
}

void RollingBannersOffersGroup::DecreaseCapacity() {
    // The caller has to have seen a capacity of at least 1; the campaign's lookup does, so its
    // last show ends at 0.
    --currentCapacity_;
    owner_.UpdateFeatureState();
}

void RollingBannersOffersGroup::Reset() noexcept {
    // Clearing the first level along with the refill lets the next lookup fix it at the level the
    // player has by then.
    currentCapacity_ = defaultCapacity_;
    initialLevel_ = 0;
}

bool RollingBannersOffersGroup::IsXPlayerLevelsPassed() const {
    // This also keeps a period of 0 out of the remainder below, where it would divide by zero.
    if (impressionsPeriod_ <= 0) {
        return false;
    }
    // The added 1 counts the initial level itself as the first of the period: from level 10 with
    // period 3, level 10 gives 1, level 11 gives 2 and level 12 gives 3, which qualifies. A period
    // of 1 qualifies at once. The sum is taken in 64 bits, so the highest 32-bit level cannot
    // overflow it.
    const std::int64_t passed = static_cast<std::int64_t>(player_.Level()) + 1 - initialLevel_;
    return passed > 0 && passed % impressionsPeriod_ == 0;
}

// --- the campaign

RollingBannersCampaign::RollingBannersCampaign(Features::IFeatureCampaignContext& context, IRollingBannersOwner& owner,
                                               const IPlayer& player, const RollingBannersCampaignDto& record,
                                               const std::string& bannersFolderUrl)
    : FeatureCampaignOf(context, record), owner_(owner), player_(player), isDefaultCampaign_(record.dc) {
    if (record.og) {
        for (const RollingBannersOffersGroupDto& group : *record.og) {
            offerGroups_.push_back(std::make_unique<RollingBannersOffersGroup>(owner, player, group, bannersFolderUrl));
        }
    }
}

bool RollingBannersCampaign::IsCompleted() const {
    return std::all_of(offerGroups_.begin(), offerGroups_.end(), [](const auto& g) { return g->IsCompleted(); });
}

void RollingBannersCampaign::ResetOffersGroups() {
    for (const auto& group : offerGroups_) {
        group->Reset();
    }
}

RollingBannersOffersGroup* RollingBannersCampaign::TryGetCurrentOffersGroup(bool decreaseCapacity) {
    // The refill comes before the search, so the same call can already return the first group
    // again.
    if (IsCompleted()) {
        ResetOffersGroups();
    }
    const auto found =
        std::find_if(offerGroups_.begin(), offerGroups_.end(), [](const auto& g) { return g->Capacity() >= 1; });
    // Reached without groups, or when no configured capacity is above 0, so that the refill
    // brought nothing.
    if (found == offerGroups_.end()) {
        return nullptr;
    }
    RollingBannersOffersGroup& group = **found;
    // Has to precede the test below, which counts from this level. A lookup that takes no show
    // fixes the level too.
    group.SetInitialLevel(player_.Level());
    if (!group.IsXPlayerLevelsPassed()) {
        return nullptr;
    }
    // The last show leaves the capacity at 0, yet the group is still returned for it; only the
    // next lookup passes it over or refills it.
    if (decreaseCapacity) {
        group.DecreaseCapacity();
    }
    return &group;
}

void RollingBannersCampaign::Serialize(RollingBannersCampaignState& state) const {
    state.og.emplace();
    for (const auto& group : offerGroups_) {
        state.og->push_back({.cap = group->Capacity(), .il = group->InitialLevel()});
    }
    FeatureCampaignOf::Serialize(state);
}

bool RollingBannersCampaign::TryDeserialize(UtcTime now, const RollingBannersCampaignState& state) {
    if (!state.og || state.og->empty()) {
        return false;
    }
    // Calendar days are compared, not a span of 24 hours: a state stamped 23:59 UTC is refused at
    // 00:01.
    if (UtcDay(state.tsa) != UtcDay(DateTimeUtility::ToUnixTimestamp(now))) {
        return false;
    }
    // Saved entries carry no id, so with another count they cannot be paired with the configured
    // groups.
    if (offerGroups_.empty() || state.og->size() != offerGroups_.size()) {
        return false;
    }
    // The first pass only checks and the second only writes, so a misfit in a later group cannot
    // leave the earlier ones half restored.
    for (std::size_t i = 0; i < offerGroups_.size(); ++i) {
        const RollingBannersOffersGroupState& saved = (*state.og)[i];
        const RollingBannersOffersGroup& group = *offerGroups_[i];
        const bool capacityFits = saved.cap >= 0 && saved.cap <= std::max(group.DefaultCapacity(), 0);
        // A saved 0 fits as well: the group's level is then fixed by the next lookup that reaches
        // it.
        const bool levelFits = saved.il >= 0 && saved.il <= player_.Level();
        if (!capacityFits || !levelFits) {
            Logger()->LogWarning("[{0}] Campaign {1}: the saved group {2} (cap {3}, il {4}) does not fit cap {5} and "
                                 "level {6}; the groups start from the configuration",
                                 owner_.OwnerTag(), Id(), i, saved.cap, saved.il, group.DefaultCapacity(),
                                 player_.Level());
            return false;
        }
    }
    for (std::size_t i = 0; i < offerGroups_.size(); ++i) {
        // These setters overwrite without a condition and do not call the owner, so restoring a
        // state does not itself mark the feature as changed.
        offerGroups_[i]->SetCapacityFromSave((*state.og)[i].cap);
        offerGroups_[i]->SetInitialLevelFromSave((*state.og)[i].il);
    }
    return true;
}

const char* CtaTypeName(RollingBannersCTAType type) noexcept {
    switch (type) {
    case RollingBannersCTAType::None:
        return "None";
    case RollingBannersCTAType::Mp:
        return "Mp";
    case RollingBannersCTAType::Po:
        return "Po";
    case RollingBannersCTAType::ThreePo:
        return "ThreePo";
    case RollingBannersCTAType::Inapp:
        return "Inapp";
    case RollingBannersCTAType::Promotion:
        return "Promotion";
    case RollingBannersCTAType::LevelReward:
        return "LevelReward";
    case RollingBannersCTAType::Gae:
        return "Gae";
    case RollingBannersCTAType::SeasonalQuest:
        return "SeasonalQuest";
    case RollingBannersCTAType::PiggyBank:
        return "PiggyBank";
    case RollingBannersCTAType::Store:
        return "Store";
    case RollingBannersCTAType::DailyWord:
        return "DailyWord";
    case RollingBannersCTAType::Tournament:
        return "Tournament";
    case RollingBannersCTAType::TeamsTournament:
        return "TeamsTournament";
    }
    return "Unknown";
}

std::string CtaTypeNames(const RollingBannersOffersGroup& group) {
    std::string names;
    for (const auto& offer : group.Offers()) {
        // The comma goes before every name but the first, so none trails and a group without
        // banners gives an empty string.
        if (!names.empty()) {
            names += ',';
        }
        const char* name = CtaTypeName(offer->CtaType());
        // A type without a name is written as its number, so the event still tells such types
        // apart.
        names += name[0] == 'U' && std::string_view(name) == "Unknown"
                     ? std::to_string(static_cast<std::int32_t>(offer->CtaType()))
                     : std::string(name);
    }
    return names;
}

} // namespace Corvella::Tillora::Banners
