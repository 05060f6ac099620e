#pragma once

// The root's pausing of the composed live features (app/root AMFeaturePausing) over what the game composed: the
// features as the pausing sees them, the player's segments and the no-ads state it asks about, and the hooks of the
// composition's set-up that reach the pausing once it exists.

#include "app/root/AMFeaturePausing.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace Corvella::App {

class AM;
class FeatureComposition;

// The composed live features as the pausing sees them (held weakly; a feature without a pausable state is
// left out); null: none.
AMPausableFeatures PausableFeaturesOf(const FeatureComposition* features);
// Whether the player is in any of the segments, by the root's player segments at the time of the question
// (none yet: in none).
std::function<bool(std::span<const std::int32_t>)> PlayerSegmentsOf(AM& root);
// The no-ads feature's state over the composition (false without one).
std::function<bool()> NoAdsActiveOf(const std::shared_ptr<FeatureComposition>& features);

// The composition's set-up hooks, which reach the root's pausing once it exists (before then nothing is
// paused: the first pass of the lobby judges them): a feature's initialization, by the composed feature it
// names, and the level rush's.
void PauseAfterFeatureInitialized(const std::shared_ptr<void>& sender);
void PauseAfterLevelRushInitialized();
// The root's pausing over the composed features, made before they initialize (the composition's
// BeforeInitialize), so that those hooks judge each feature as it becomes ready.
void PrepareFeaturePausing(AM& root, const FeatureComposition& features);

} // namespace Corvella::App
