#pragma once

// The word game's advertising over the game's ads feature: whether a moment of the level flow ("PreLevelStarted",
// "LevelQuit", "LevelCompleted") has a trigger window the player is in, the interstitial check there, and its
// interstitial, shown through the interstitial action (the window's, else at the placement). Without the feature
// (the composition has none, or it has gone) no window, no interstitial. Main thread only.

#include "wordgame/game/IWordGameAds.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {
class AdsFeature;
}

namespace Corvella::App {

class GameWordGameAds final : public Tillora::IWordGameAds {
public:
    // Asked each time: the feature as the composition holds it now (null: none).
    using FeatureSource = std::function<std::shared_ptr<Tillora::AdsFeature>()>;

    explicit GameWordGameAds(FeatureSource feature) : feature_(std::move(feature)) {}

    bool HasAdsData(const std::string& placement) const override;
    Task<> ShowInterstitialAsync(const std::string& placement) override;
    bool CanShowInterstitial(const std::string& placement) const override;

private:
    std::shared_ptr<Tillora::AdsFeature> Feature() const { return feature_ ? feature_() : nullptr; }

    FeatureSource feature_;
};

} // namespace Corvella::App
