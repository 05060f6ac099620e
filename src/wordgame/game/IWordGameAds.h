#pragma once

// The advertising the level screen asks for: the pre-level interstitial ("PreLevelStarted") and the one shown
// when the player leaves a level ("LevelQuit"). No advertising subsystem is built yet; NoWordGameAds (in
// WordGameStandIns.h) shows none.

#include "framework/core/Task.h"

#include <string>

namespace Corvella::Tillora {

class IWordGameAds {
public:
    virtual ~IWordGameAds() = default;
    // The advertising service has ads data for the placement.
    virtual bool HasAdsData(const std::string& placement) const = 0;
    // Completes when the interstitial of the placement has been shown or skipped.
    virtual Task<> ShowInterstitialAsync(const std::string& placement) = 0;
    // An interstitial of the placement can be shown now.
    virtual bool CanShowInterstitial(const std::string& placement) const = 0;
};

} // namespace Corvella::Tillora
