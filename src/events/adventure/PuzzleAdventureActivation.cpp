/*
 * Chooses the adventure campaign to make current: each rule walks the filtered campaigns in order,
 * hands the first match to SetCampaignAsActive and stops. A false result means that nothing was
 * activated.
 */
#include "events/adventure/PuzzleAdventureActivation.h"

namespace Corvella::Tillora {

namespace {

bool HasCampaigns(const PuzzleAdventureFeature* feature) {
    return feature != nullptr && feature->IsInitializedAndEnabled() && !feature->FilteredCampaigns().empty();
}

} // namespace

bool PuzzleAdventureActivation::TrySetPuzzleAdventureActiveAfterLocation(PuzzleAdventureFeature* feature,
                                                                         const IPuzzleAdventureFarm* farm) {
    if (farm == nullptr || !farm->HasActiveFarm() || !HasCampaigns(feature)) {
        return false;
    }
    for (const auto& campaign : feature->FilteredCampaigns()) {
        if (feature->IsCampainCompleted(campaign->Id()) || !campaign->IsEnabledAfterLocation() ||
            !campaign->IsPlayable()) {
            continue;
        }
        // A missing ordinal or location order skips just this campaign, since a later one may name
        // another farm.
        const auto ordinal = farm->LastTaskGroupOrdinal(campaign->FarmName());
        if (!ordinal) {
            continue;
        }
        const auto previous = farm->LocationOrder(campaign->FarmName(), campaign->PreviousLocationName());
        const auto next = farm->LocationOrder(campaign->FarmName(), campaign->NextLocationName());
        if (!previous || !next) {
            continue;
        }
        // The range is open below and closed above: with previous 3 and next 5, ordinals 4 and 5
        // match, 3 and 6 do not. Campaigns that meet at one location therefore never both match
        // there.
        if (*previous < *ordinal && *ordinal <= *next) {
            feature->SetCampaignAsActive(campaign);
            return true;
        }
    }
    return false;
}

bool PuzzleAdventureActivation::TrySetPuzzleAdventureActiveOnEndOfContent(PuzzleAdventureFeature* feature,
                                                                          const IPuzzleAdventureFarm* farm) {
    if (farm == nullptr || !HasCampaigns(feature)) {
        return false;
    }
    // No answer ends the rule at once; an answer of false walks the list but fails the last test
    // for every campaign.
    const auto outOfContent = farm->IsOutOfContent();
    if (!outOfContent) {
        return false;
    }
    for (const auto& campaign : feature->FilteredCampaigns()) {
        if (feature->IsCampainCompleted(campaign->Id()) || !campaign->IsEnabledOnEndOfContent() ||
            !campaign->IsPlayable() || !*outOfContent) {
            continue;
        }
        feature->SetCampaignAsActive(campaign);
        return true;
    }
    return false;
}

} // namespace Corvella::Tillora
