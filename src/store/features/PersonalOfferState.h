#pragma once

// The current offer of one group: the offer, the payment option chosen when it started, its start, the time before
// which the group starts no other offer (start + the offer's cooldown), and whether it was bought or started in
// repeat mode `Once` (showed). A bought state is no longer active yet still blocks its group until its next offer
// time; a showed one refuses every `Once` candidate until another offer replaces it.

#include "store/features/PersonalOffer.h"

#include "framework/core/Clock.h"

#include <chrono>
#include <memory>
#include <utility>

namespace Corvella::Tillora {

class PersonalOfferState {
public:
    PersonalOfferState(std::shared_ptr<PersonalOffer> offer, PersonalOffer::OptionPtr option, UtcTime start,
                       UtcTime nextOfferTime, bool bought, bool showed)
        : po_(std::move(offer)), ppo_(std::move(option)), startTs_(start), nextOfferTs_(nextOfferTime), bought_(bought),
          showed_(showed) {}

    const std::shared_ptr<PersonalOffer>& Offer() const noexcept { return po_; }
    const PersonalOffer::OptionPtr& PaymentOption() const noexcept { return ppo_; }
    UtcTime StartTime() const noexcept { return startTs_; }
    UtcTime NextOfferTime() const noexcept { return nextOfferTs_; }
    bool IsBought() const noexcept { return bought_; }
    void SetBought() noexcept { bought_ = true; }
    bool IsAlreadyShowed() const noexcept { return showed_; }
    void SetShowed() noexcept { showed_ = true; }
    // Not bought and time left.
    bool IsActive() const { return !bought_ && po_ && po_->TimeLeftSmart() > std::chrono::seconds::zero(); }

private:
    std::shared_ptr<PersonalOffer> po_;
    PersonalOffer::OptionPtr ppo_;
    UtcTime startTs_;
    UtcTime nextOfferTs_;
    bool bought_;
    bool showed_;
};

} // namespace Corvella::Tillora
