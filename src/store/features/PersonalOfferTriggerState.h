#pragma once

// The counters of one personal-offer trigger since the last fetch: the trigger events since the offer was last
// shown for it, and how many showings it caused. They live in memory only.

#include "features/config/schema/PromotionsSchema.h"

#include <cstdint>

namespace Corvella::Tillora {

class PersonalOfferTriggerState {
public:
    explicit PersonalOfferTriggerState(PersonalOfferTrigger trigger) noexcept : trigger_(trigger) {}

    PersonalOfferTrigger Trigger() const noexcept { return trigger_; }
    std::int32_t ImpressionCounter() const noexcept { return impressionCounter_; }
    std::int32_t ShowedCounter() const noexcept { return showedCounter_; }

    void UpdateImpressionCounter() noexcept { ++impressionCounter_; }
    // A showing: the impressions start again.
    void ResetCounter() noexcept {
        impressionCounter_ = 0;
        ++showedCounter_;
    }
    void Reset() noexcept {
        impressionCounter_ = 0;
        showedCounter_ = 0;
    }

    // Whether an offer answers this event. The first event after a fetch always does. After that, the closes of an
    // interstitial show an offer that is already current again once `triggerArg` of them (1 or more) came; below 1
    // never again. Any other trigger answers only an offer that has just become current (`activation`).
    bool ShouldShowOffer(std::int32_t triggerArg, bool activation) const noexcept {
        if (showedCounter_ == 0) {
            return true;
        }
        if (trigger_ == PersonalOfferTrigger::InterstitialAdsClosed) {
            return triggerArg >= 1 && impressionCounter_ >= triggerArg;
        }
        return activation;
    }

private:
    PersonalOfferTrigger trigger_;
    std::int32_t impressionCounter_ = 0;
    std::int32_t showedCounter_ = 0;
};

} // namespace Corvella::Tillora
