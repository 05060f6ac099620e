/*
 * Keeps a campaign's offers as a ring with one current offer, and decides which game events show
 * the popup. The constructor builds the offers in record order; SetNextOfferActive moves the
 * current index on, and GetRollingOffers reads from it. Trigger events pass through the TryUpdate
 * methods to the filter, which counts the shows. Serialize and TryDeserialize carry the filter's
 * counts and the current offer, while OnReset clears both.
 */
#include "promotions/rolling/RollingPuzzleCampaign.h"

#include "promotions/threeparted/ThreePartedPromotionCampaign.h"

#include "player/skus/SkuBundleExtensions.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <cctype>

namespace Corvella::Tillora::Rolling {

namespace {

// An empty path stays empty without asking the resolver, and without a resolver the path is
// returned as it was configured.
std::string Resolved(const Features::FeatureCampaign& campaign, const std::string& path) {
    if (path.empty()) {
        return {};
    }
    const auto resolver = campaign.UrlResolver();
    return resolver ? resolver->Resolve(path) : path;
}

bool EqualsIgnoreCase(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    // An absent value equals only another absent one, so it does not match an empty string.
    if (!a || !b) {
        return !a && !b;
    }
    // With both ends given, std::equal is false for different lengths. The cast matters because
    // std::tolower is undefined for negative char values other than EOF.
    return std::equal(a->begin(), a->end(), b->begin(), b->end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

// --- the offer

RollingPuzzleOffer::RollingPuzzleOffer(RollingPuzzleCampaign& campaign, const RollingPuzzleOfferDto& record,
                                       std::shared_ptr<const PaymentPageOption> option)
    : campaign_(campaign), id_(record.id), type_(record.t), fallbackType_(record.ft), option_(std::move(option)),
      coinPrice_(record.cp), backgroundImageUrl_(record.backUrl.value_or("")),
      bundleIconUrl_(record.biUrl.value_or("")), reward_(SkuBundleExtensions::ToBundle(record.r, true)) {
    // Reward() dereferences the bundle unconditionally, so a record that yields none gets an empty
    // one.
    if (!reward_) {
        reward_ = std::make_shared<SkuBundle>(true);
    }
}

MultiPromotionOfferType RollingPuzzleOffer::GetType(bool useFallback) const noexcept {
    // Only VideoReward is ever replaced: a Hard offer stays Hard even with useFallback true.
    return useFallback && type_ == MultiPromotionOfferType::VideoReward ? fallbackType_ : type_;
}

SkuBundle RollingPuzzleOffer::Reward() const {
    return reward_->Filtered();
}

std::string RollingPuzzleOffer::BackgroundImageUrl() const {
    return Resolved(campaign_, backgroundImageUrl_);
}

std::string RollingPuzzleOffer::BundleIconUrl() const {
    return Resolved(campaign_, bundleIconUrl_);
}

// --- the campaign

RollingPuzzleCampaign::RollingPuzzleCampaign(Features::IFeatureCampaignContext& context, IRollingPuzzleOwner& owner,
                                             const RollingPuzzleOfferCampaignDto& record,
                                             std::shared_ptr<IPlayer> player)
    : FeatureCampaignOf(context, record), owner_(owner), showLobbyIcon_(record.sil),
      lobbyIconUrl_(record.li.value_or("")), headerUrl_(record.h.value_or("")), trigger_(record.tr),
      triggerIntParam_(record.aInt), triggerStringParam_(record.aStr),
      filter_(ThreePartedPromotionFilter::Create(record, context.TimeProvider(), std::move(player))) {
    // The chain must not be empty: the ring arithmetic divides by its size, and a modulo by zero
    // is undefined.
    if (!record.offers || record.offers->empty()) {
        throw InvalidOperationException("The rolling puzzle campaign " + std::to_string(record.id) + " has no offers");
    }
    for (const RollingPuzzleOfferDto& offer : *record.offers) {
        offers_.push_back(std::make_unique<RollingPuzzleOffer>(*this, offer, owner.GetPaymentOption(offer.ppo)));
    }
}

std::string RollingPuzzleCampaign::LobbyIconUrl() const {
    return Resolved(*this, lobbyIconUrl_);
}

std::string RollingPuzzleCampaign::HeaderUrl() const {
    return Resolved(*this, headerUrl_);
}

RollingPuzzleOffer* RollingPuzzleCampaign::GetOfferById(std::int32_t id) const {
    const auto found = std::find_if(offers_.begin(), offers_.end(), [id](const auto& o) { return o->Id() == id; });
    return found == offers_.end() ? nullptr : found->get();
}

std::vector<RollingPuzzleOffer*> RollingPuzzleCampaign::GetRollingOffers(std::int32_t count) const {
    std::vector<RollingPuzzleOffer*> rolling;
    for (std::int32_t n = 0; n < count; ++n) {
        // Wraps past the end: with 3 offers and the current index 2, a count of 4 gives indexes 2,
        // 0, 1, 2, so an offer repeats once the count exceeds the chain. A count of 0 or less
        // gives an empty list.
        rolling.push_back(offers_[(current_ + static_cast<std::size_t>(n)) % offers_.size()].get());
    }
    return rolling;
}

void RollingPuzzleCampaign::SetNextOfferActive(const RollingPuzzleOffer* offer) {
    if (offer == nullptr) {
        throw ArgumentNullException("offer");
    }
    // Matched by address, not by id, so an offer of another campaign is refused even when its id
    // exists here.
    const auto found =
        std::find_if(offers_.begin(), offers_.end(), [offer](const auto& o) { return o.get() == offer; });
    if (found == offers_.end()) {
        throw ArgumentException("The offer is not one of this campaign", "offer");
    }
    // Moves on from the given offer, whichever is current: of 3 offers, index 0 leads to 1 and
    // index 2 back to 0.
    current_ = (static_cast<std::size_t>(found - offers_.begin()) + 1) % offers_.size();
}

bool RollingPuzzleCampaign::CountShow() {
    if (!filter_->MoveNext()) {
        return false;
    }
    // The owner is told only when the filter lets the show through.
    owner_.NotifyCampaignChanged();
    return true;
}

bool RollingPuzzleCampaign::TryUpdateTrigger(ThreePartedPromotionTrigger trigger) {
    // The order matters: a different trigger stops before CountShow, so it does not advance the
    // filter.
    return trigger == trigger_ && CountShow();
}

bool RollingPuzzleCampaign::TryUpdateTriggerWithString(ThreePartedPromotionTrigger trigger,
                                                       const std::optional<std::string>& value) {
    return trigger == trigger_ && EqualsIgnoreCase(value, triggerStringParam_) && CountShow();
}

std::string RollingPuzzleCampaign::ToString() const {
    return "Id=" + std::to_string(Id()) + ", trigger=" + Tillora::ToString(trigger_) +
           ", ti=" + std::to_string(triggerIntParam_) + ", ts=" + triggerStringParam_.value_or("");
}

void RollingPuzzleCampaign::OnReset() {
    FeatureCampaignOf::OnReset();
    filter_->Reset();
    current_ = 0;
}

void RollingPuzzleCampaign::Serialize(RollingPuzzleCampaignState& state) const {
    FeatureCampaignOf::Serialize(state);
    filter_->SaveShows(state.ic, state.ltt);
    // The id is saved rather than the index, so the place in the chain survives a configuration
    // that reorders the offers.
    state.fao = CurrentOffer()->Id();
}

bool RollingPuzzleCampaign::TryDeserialize(UtcTime now, const RollingPuzzleCampaignState& state) {
    // The end time is exclusive. An ended campaign is refused before the filter or the current
    // offer is touched.
    if (now >= EndTime()) {
        return false;
    }
    const auto log = Context().Logger();
    filter_->RestoreShows(state.ic, state.ltt, now, *log, owner_.OwnerTag(), Id());
    // With duplicate ids the first match wins, as in GetOfferById. An id no longer in the chain
    // does not fail the restore: the shows are kept and the chain starts over.
    const auto found =
        std::find_if(offers_.begin(), offers_.end(), [&](const auto& o) { return o->Id() == state.fao; });
    if (found == offers_.end()) {
        log->LogWarning("[{0}] Campaign {1}: the saved offer {2} is not in the chain; the first offer is current",
                        owner_.OwnerTag(), Id(), state.fao);
        current_ = 0;
    } else {
        current_ = static_cast<std::size_t>(found - offers_.begin());
    }
    return true;
}

} // namespace Corvella::Tillora::Rolling
