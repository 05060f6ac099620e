/*
 * Turns ad presentation callbacks into calls on the audio controller, the inventory and the
 * attribution SDK. A started full-screen presentation mutes and freezes; failure and dismissal
 * both go through Resume, which undoes the two. The class keeps no record of what it muted, so
 * both directions rely on the same IsFullScreen test. Paid events take a separate path without
 * that test.
 */
#include "app/infrastructure/TilloraAdEvents.h"

#include "ads/core/AdExtensions.h"
#include "ads/core/AdInfo.h"
#include "ads/core/AdPresentResult.h"
#include "ads/core/IAdUnitInfo.h"
#include "player/state/PlayerInventory.h"
#include "ui/audio/AudioController.h"

namespace Corvella::Tillora {
namespace {

// A null result or a result with no ad unit counts as not full-screen, so such events change
// neither sound nor timers.
bool IsFullScreen(const Ads::IAdPresentCallbacks::Result& result) {
    return result && result->AdUnit() && Ads::AdExtensions::IsFullScreen(*result->AdUnit());
}

} // namespace

TilloraAdEvents::TilloraAdEvents(std::function<Audio::AudioController*()> audio,
                                 std::function<PlayerInventory*()> inventory,
                                 std::shared_ptr<Analytics::ISingularSdk> attribution)
    : audio_(std::move(audio)), inventory_(std::move(inventory)), attribution_(std::move(attribution)) {}

TilloraAdEvents::~TilloraAdEvents() = default;

void TilloraAdEvents::OnAdPresentStarted(const Result& result, const Ad&) {
    if (!IsFullScreen(result)) {
        return;
    }
    // Two absences are covered: an empty function and a function that returns null. Either one
    // skips this step only, and the inventory is still handled below.
    if (Audio::AudioController* audio = audio_ ? audio_() : nullptr) {
        audio->Mute();
    }
    if (PlayerInventory* inventory = inventory_ ? inventory_() : nullptr) {
        inventory->FreezeTimers();
    }
}

void TilloraAdEvents::OnAdPresentFailed(const Result& result, const Ad&, const std::shared_ptr<Ads::AdError>&) {
    Resume(result);
}

void TilloraAdEvents::OnAdDismissed(const Result& result, const Ad&) {
    Resume(result);
}

// Has to mirror OnAdPresentStarted step for step: anything added there needs its reverse here, or
// it outlasts the ad.
void TilloraAdEvents::Resume(const Result& result) {
    if (!IsFullScreen(result)) {
        return;
    }
    if (Audio::AudioController* audio = audio_ ? audio_() : nullptr) {
        audio->Unmute();
    }
    if (PlayerInventory* inventory = inventory_ ? inventory_() : nullptr) {
        inventory->UnfreezeTimers();
    }
}

void TilloraAdEvents::OnAdPaid(const Result& result, const Ad& ad) {
    if (!result || !ad) {
        return;
    }
    // An SDK given to the constructor wins; otherwise the shared one is fetched anew for each paid
    // event.
    const std::shared_ptr<Analytics::ISingularSdk> sdk =
        attribution_ ? attribution_ : Analytics::SingularInitializer::Sdk();
    sdk->AdRevenue(Analytics::SingularAdData{.AdPlatform = ad->AdProvider(),
                                             .Currency = ad->CurrencyCode(),
                                             .Revenue = ad->Revenue(),
                                             .AdUnitId = ad->AdUnitId(),
                                             .AdType = ad->AdUnitName(),
                                             .NetworkName = ad->AdSource(),
                                             .AdPlacementName = result->PlacementId(),
                                             .Precision = ad->RevenuePrecision().value_or("")});
}

} // namespace Corvella::Tillora
