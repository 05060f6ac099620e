#pragma once

// The game's own ads plugin: while a full-screen ad is on screen (the presentation's unit has the Fullscreen
// flag) the game is muted and the player's timed items are frozen; its dismissal or failure ends both. Every
// paid ad is reported to the attribution SDK: the ad's provider, currency, revenue, unit id, format (as the ad
// type) and network, the presentation's placement, and the revenue's precision.

#include "ads/core/AdProviderPlugin.h"

#include "analytics/SingularInitializer.h"

#include <functional>
#include <memory>

namespace Corvella::Audio {
class AudioController;
}

namespace Corvella::Tillora {

class PlayerInventory;

class TilloraAdEvents final : public Ads::AdProviderPlugin {
public:
    // The audio controller is looked up at each event (none: nothing to mute); the inventory may be null; the
    // attribution SDK is the shared one when none is given.
    TilloraAdEvents(std::function<Audio::AudioController*()> audio, std::function<PlayerInventory*()> inventory,
                    std::shared_ptr<Analytics::ISingularSdk> attribution = nullptr);
    ~TilloraAdEvents() override;

    void OnAdPresentStarted(const Result& result, const Ad& ad) override;
    void OnAdPresentFailed(const Result& result, const Ad& ad, const std::shared_ptr<Ads::AdError>& error) override;
    void OnAdPaid(const Result& result, const Ad& ad) override;
    void OnAdDismissed(const Result& result, const Ad& ad) override;

private:
    void Resume(const Result& result);

    std::function<Audio::AudioController*()> audio_;
    std::function<PlayerInventory*()> inventory_;
    std::shared_ptr<Analytics::ISingularSdk> attribution_;
};

} // namespace Corvella::Tillora
