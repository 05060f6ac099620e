/*
 * Decides per feature whether an offline player finds it paused, and pushes the result through
 * SetPaused. UpdateFeaturesPausedState judges the whole set at once, while the two initialization
 * checks judge a single feature once it is ready. All of them rest on ShouldPauseFeature for the
 * segment test. No paused state is kept here; it lives in the features.
 */
#include "app/root/AMFeaturePausing.h"

#include "framework/common/StringUtility.h"

#include <array>

namespace Corvella::App {

AMFeaturePausing::AMFeaturePausing(AMPausableFeatures features, AMFeaturePausingSources sources)
    : features_(std::move(features)), sources_(std::move(sources)) {}

bool AMFeaturePausing::IsConnectionAvailable() const {
    // Without a status function the player counts as connected, so the checks then unpause instead
    // of pausing.
    return !sources_.IsConnectionAvailable || sources_.IsConnectionAvailable();
}

bool AMFeaturePausing::ShouldPauseFeature(const IPausableFeature& feature) const {
    const auto segments = feature.PauseSegments();
    // The segment function is tested here because calling an empty std::function throws; without
    // one no feature is ever paused by segment.
    if (!segments || segments->empty() || !sources_.IsPlayerSegmentAny) {
        return false;
    }
    const auto ids = StringUtility::SplitCsvInt(*segments);
    return !ids.empty() && sources_.IsPlayerSegmentAny(ids);
}

void AMFeaturePausing::UpdateFeaturesPausedState(bool haveConnection, bool noAdsActive) {
    // Either one is enough: offline with a no-ads purchase gives true, and each present feature is
    // unpaused whatever its segments say.
    const bool available = haveConnection || noAdsActive;
    const std::array<IPausableFeature*, 5> ownSegments{features_.DailyWord.get(), features_.SeasonalQuest.get(),
                                                       features_.Tournaments.get(), features_.TeamsTournaments.get(),
                                                       features_.Teams.get()};
    for (auto* feature : ownSegments) {
        if (!feature) {
            continue;
        }
        if (available) {
            // There is no third branch: when offline and outside the segments, the feature keeps
            // the state it already had.
            feature->SetPaused(false);
        } else if (ShouldPauseFeature(*feature)) {
            feature->SetPaused(true);
        }
    }

    if (auto& levelRush = features_.LevelRush) {
        bool pause = ShouldPauseFeature(*levelRush);
        const bool trophy = levelRush->HasTrophyCampaign();
        // The team tournaments are asked when the tournaments are absent or do not match. With
        // tournaments present but not matching and team tournaments matching, pause ends up true.
        if (!pause && trophy) {
            if (features_.Tournaments && ShouldPauseFeature(*features_.Tournaments)) {
                pause = true;
            } else if (features_.TeamsTournaments) {
                pause = ShouldPauseFeature(*features_.TeamsTournaments);
            }
        }
        if (available) {
            levelRush->SetPaused(false);
        } else if (pause) {
            levelRush->SetPaused(true);
        }
    }

    // The collection events and wild cards follow the collections feature's segments here.
    const bool pauseCollections = features_.Collections && ShouldPauseFeature(*features_.Collections);
    for (auto* feature : {features_.Collections.get(), features_.CollectionEvents.get(), features_.WildCards.get()}) {
        if (!feature) {
            continue;
        }
        if (available) {
            feature->SetPaused(false);
        } else if (pauseCollections) {
            feature->SetPaused(true);
        }
    }
}

void AMFeaturePausing::UpdateFeaturePausedStateAfterInitialization(IPausableFeature* sender) {
    if (!sender) {
        return;
    }
    if (IsConnectionAvailable()) {
        sender->SetPaused(false);
    } else if (ShouldPauseFeature(*sender) && !(sources_.IsNoAdsActive && sources_.IsNoAdsActive())) {
        sender->SetPaused(true);
    }
}

void AMFeaturePausing::OnLevelRushInitialized() {
    auto& levelRush = features_.LevelRush;
    if (!levelRush) {
        return;
    }
    const bool online = IsConnectionAvailable();
    if (levelRush->HasTrophyCampaign()) {
        levelRush->SetPaused(!online);
        return;
    }
    if (online) {
        levelRush->SetPaused(false);
    } else if (ShouldPauseFeature(*levelRush)) {
        levelRush->SetPaused(true);
    }
}

} // namespace Corvella::App
