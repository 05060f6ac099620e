#include "events/dailychase/DailyChaseCampaign.h"

#include "events/dailychase/DailyChaseFeature.h"
#include "events/dailychase/DailyChaseProgressChangedMessage.h"
#include "player/skus/SkuBundleExtensions.h"

#include "framework/app/MessengerExtensions.h"

#include <algorithm>

namespace Corvella::Tillora {

DailyChaseCampaign::DailyChaseCampaign(DailyChaseFeature& feature, const DailyChaseCampaignDto& record)
    : FeatureCampaignOf(feature, record), feature_(feature), iconPath_(record.iimg.value_or("")),
      itemImagePath_(record.ciiu.value_or("")), lobbyButtonVisible_(record.lbv),
      reward_(SkuBundleExtensions::ToBundle(record.drw, true)),
      configuredLevelFileName_(record.lfn && !record.lfn->empty() ? *record.lfn : DefaultLevelFileName),
      levelFileName_(configuredLevelFileName_), freeBeesAvailable_(record.fbe), freeBeesAmount_(record.fba),
      needToShowTooltip_(record.sted) {
    if (record.m) {
        milestones_.reserve(record.m->size());
        for (const DailyChaseMilestoneDto& milestone : *record.m) {
            milestones_.push_back(std::make_shared<DailyChaseMilestone>(*this, milestone));
        }
    }
}

std::string DailyChaseCampaign::LobbyButtonIconUrl() const {
    const auto urls = UrlResolver();
    return iconPath_.empty() || !urls ? iconPath_ : urls->Resolve(iconPath_);
}

std::string DailyChaseCampaign::ItemImageUrl() const {
    const auto urls = UrlResolver();
    return itemImagePath_.empty() || !urls ? itemImagePath_ : urls->Resolve(itemImagePath_);
}

bool DailyChaseCampaign::IsLevelDataLoaded() const {
    std::string text;
    const auto& loader = feature_.LevelLoader();
    return loader && loader->TryGetDailyChaseLevelJson(levelFileName_, text);
}

void DailyChaseCampaign::ResetCollectedItems(std::int32_t count, std::int32_t maximum) {
    maximum_ = std::max(maximum, 0);
    collected_ = std::clamp(count, 0, std::max(maximum_, count));
}

void DailyChaseCampaign::CollectItem() {
    const std::int32_t before = collected_;
    if (const auto messenger = Messenger()) {
        DailyChaseProgressChangedMessage changed(before, 1, before + 1, maximum_);
        MessengerExtensions::Send(*messenger, changed);
    }
    collected_ = before + 1;
}

void DailyChaseCampaign::UnlockMilestonesExtraReward() {
    for (const auto& milestone : milestones_) {
        milestone->SetAdditionalCoinsUnlock(true);
    }
}

bool DailyChaseCampaign::TryCollectReward(SkuBundle& reward) {
    return feature_.TryCollectReward(*this, reward);
}

void DailyChaseCampaign::OnActivate(UtcTime now) {
    FeatureCampaignOf::OnActivate(now);
    levelFileName_ = feature_.IsTutorialLevelCompleted() ? configuredLevelFileName_ : feature_.TutorialLevelName();
    if (const auto& loader = feature_.LevelLoader()) {
        loader->PreloadDailyChaseLevel(levelFileName_);
    }
}

bool DailyChaseCampaign::CanDeactivate(UtcTime) {
    return IsActive() && IsExpired();
}

void DailyChaseCampaign::OnDeactivate(UtcTime now) {
    FeatureCampaignOf::OnDeactivate(now);
    completed_ = false;
    collected_ = 0;
    maximum_ = 0;
    for (const auto& milestone : milestones_) {
        milestone->SetAdditionalCoinsUnlock(false);
    }
}

void DailyChaseCampaign::Serialize(DailyChaseCampaignState& state) const {
    FeatureCampaignOf::Serialize(state);
    state.isc = completed_;
}

bool DailyChaseCampaign::TryDeserialize(UtcTime now, const DailyChaseCampaignState& state) {
    if (now > EndTime() || now < StartTime()) {
        return false;
    }
    completed_ = state.isc;
    return true;
}

} // namespace Corvella::Tillora
