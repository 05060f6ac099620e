#pragma once

// Pauses the live features that cannot serve an offline player, for the players in one of a feature's
// "pause_segments" (segment ids separated by commas, in the feature's data), and never while a no-ads
// purchase is active; unpauses them as soon as the connection or a no-ads purchase is there.
//
// The pass (UpdateFeaturesPausedState) covers, in order, the daily word puzzle, the seasonal quest, the
// tournaments, the tournaments of teams and teams (each by its own segments), then the level rush (by its own
// segments, or, with a trophy campaign, by those of the tournaments or else the team tournaments), then the
// three collection features together, by the collections feature's segments. The after-initialization check
// judges one feature by its own segments; the level rush's own check pauses a trophy campaign whenever offline.
// Absent features are skipped. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace Corvella::App {

// A live feature as the pausing sees it.
class IPausableFeature {
public:
    virtual ~IPausableFeature() = default;
    // The feature's "pause_segments" value; none when the feature has none.
    virtual std::optional<std::string> PauseSegments() const = 0;
    // The feature logs a change and ignores a value it already has.
    virtual void SetPaused(bool paused) = 0;
};

class IPausableLevelRush : public IPausableFeature {
public:
    // Whether the active campaign is of the trophy type (false without one).
    virtual bool HasTrophyCampaign() = 0;
};

struct AMPausableFeatures {
    std::shared_ptr<IPausableFeature> DailyWord;
    std::shared_ptr<IPausableFeature> SeasonalQuest;
    std::shared_ptr<IPausableFeature> Tournaments;
    std::shared_ptr<IPausableFeature> TeamsTournaments;
    std::shared_ptr<IPausableFeature> Teams;
    std::shared_ptr<IPausableLevelRush> LevelRush;
    std::shared_ptr<IPausableFeature> Collections;
    std::shared_ptr<IPausableFeature> CollectionEvents;
    std::shared_ptr<IPausableFeature> WildCards;
};

struct AMFeaturePausingSources {
    // Whether the player is in any of the segments; none without a segment collection.
    std::function<bool(std::span<const std::int32_t>)> IsPlayerSegmentAny;
    // The connection-status handler's state.
    std::function<bool()> IsConnectionAvailable;
    // The no-ads feature's state (false when none).
    std::function<bool()> IsNoAdsActive;
};

class AMFeaturePausing final {
public:
    static constexpr const char* PauseSegmentsKey = "pause_segments";

    AMFeaturePausing(AMPausableFeatures features, AMFeaturePausingSources sources);

    // AM.ShouldPauseFeature: the player is in one of the feature's pause segments.
    bool ShouldPauseFeature(const IPausableFeature& feature) const;
    // AM.UpdateFeaturesPausedState.
    void UpdateFeaturesPausedState(bool haveConnection, bool noAdsActive);
    // AM.UpdateFeaturePausedStateAfterInitialization; a null sender is ignored.
    void UpdateFeaturePausedStateAfterInitialization(IPausableFeature* sender);
    // The level rush's initialization-completed handler.
    void OnLevelRushInitialized();

    const AMPausableFeatures& Features() const noexcept { return features_; }

private:
    bool IsConnectionAvailable() const;

    AMPausableFeatures features_;
    AMFeaturePausingSources sources_;
};

} // namespace Corvella::App
