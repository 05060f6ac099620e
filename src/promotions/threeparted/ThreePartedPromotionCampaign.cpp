/*
 * Builds a campaign and its offers from a config record and keeps claims, locks and shows in step.
 * A claim enters at an offer's SetBought or SetWatched and passes to the campaign's
 * NotifyOfferChanged, which may restart the cycle, sets the locks again and then tells the owner.
 * Triggers pass the base rules before the filter counts a show. Serialize and TryDeserialize carry
 * the counters and flags to and from the saved state, and OnReset puts them back to the start. The
 * text methods read the same fields for analytics.
 */
#include "promotions/threeparted/ThreePartedPromotionCampaign.h"

#include "promotions/MultiplePromotionAnalytics.h"

#include "player/skus/SkuBundleExtensions.h"
#include "player/skus/SkuId.h"
#include "store/pages/PaymentPageOption.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace Corvella::Tillora {

namespace {

// An empty path stays empty without asking the resolver, and without a resolver the path is
// returned as it is.
std::string Resolved(const Features::FeatureCampaign& campaign, const std::string& path) {
    if (path.empty()) {
        return {};
    }
    const auto resolver = campaign.UrlResolver();
    return resolver ? resolver->Resolve(path) : path;
}

// Two absent texts are equal, but an absent and an empty one are not. The letters are compared
// byte by byte, so "Shop" equals "SHOP"; the cast to unsigned char is needed because std::tolower
// is undefined for negative char values.
bool EqualsIgnoreCase(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (!a || !b) {
        return !a && !b;
    }
    return std::equal(a->begin(), a->end(), b->begin(), b->end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// "reward_<n>:<text>;" per item of the bundle, numbered from 1.
template <typename Text> std::optional<std::string> RewardTexts(const std::shared_ptr<SkuBundle>& reward, Text text) {
    // No bundle gives no value, while an empty bundle gives an empty text.
    if (!reward) {
        return std::nullopt;
    }
    std::string all;
    std::int32_t n = 0;
    for (const SkuItem item : *reward) {
        MultiplePromotionAnalytics::AppendEntry(all, "reward_" + std::to_string(++n), text(item));
    }
    return all;
}

} // namespace

std::string ToString(ThreePartedPromotionType type) {
    switch (type) {
    case ThreePartedPromotionType::None:
        return "None";
    case ThreePartedPromotionType::Default:
        return "Default";
    case ThreePartedPromotionType::Stairs:
        return "Stairs";
    case ThreePartedPromotionType::OnePlusOne:
        return "OnePlusOne";
    case ThreePartedPromotionType::OnePlusTwo:
        return "OnePlusTwo";
    case ThreePartedPromotionType::TeamGift:
        return "TeamGift";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

std::string ToString(ThreePartedPromotionTrigger trigger) {
    using T = ThreePartedPromotionTrigger;
    switch (trigger) {
    case T::None:
        return "None";
    case T::LevelCompleted:
        return "LevelCompleted";
    case T::TaskCompleted:
        return "TaskCompleted";
    case T::LocationCompleted:
        return "LocationCompleted";
    case T::InLevelStoreClosedNoPurchase:
        return "InLevelStoreClosedNoPurchase";
    case T::PiggyNotPurchasedLobby:
        return "PiggyNotPurchasedLobby";
    case T::LevelBackToLobby:
        return "LevelBackToLobby";
    case T::OutOfBoosters:
        return "OutOfBoosters";
    case T::WrongWord:
        return "WrongWord";
    case T::Login:
        return "Login";
    case T::InterstitialWatched:
        return "InterstitialWatched";
    case T::AfterPurchase:
        return "AfterPurchase";
    }
    return std::to_string(static_cast<std::int32_t>(trigger));
}

// --- the offer

ThreePartedPromotionOffer::ThreePartedPromotionOffer(ThreePartedPromotionCampaign& campaign,
                                                     const ThreePartedPromotionOfferDto& record,
                                                     std::shared_ptr<const PaymentPageOption> option)
    : campaign_(campaign), id_(record.id), type_(record.t), option_(std::move(option)), coinPrice_(record.cp),
      stipulated_(record.st), teammateReward_(SkuBundleExtensions::ToBundle(record.tr, true)),
      backgroundImageUrl_(record.backUrl.value_or("")), bundleIconUrl_(record.biUrl.value_or("")) {
    // TeammateReward() dereferences this pointer without a check, so it must not stay null.
    if (!teammateReward_) {
        teammateReward_ = std::make_shared<SkuBundle>(true);
    }
    // Reads stipulated_ and option_, so it has to follow their initialization. The campaign is
    // still being built at this point; its reference is only stored, not used.
    locked_ = LockedAtStart();
}

// Gives an empty bundle in place of null, so IsValid and other callers can dereference the result.
std::shared_ptr<SkuBundle> ThreePartedPromotionOffer::Reward() const {
    std::shared_ptr<SkuBundle> bundle = option_ ? option_->Bundle() : nullptr;
    return bundle ? bundle : std::make_shared<SkuBundle>();
}

std::optional<std::string> ThreePartedPromotionOffer::ProductId() const {
    return option_ ? option_->ProductId() : std::nullopt;
}

std::string ThreePartedPromotionOffer::BackgroundImageUrl() const {
    return Resolved(campaign_, backgroundImageUrl_);
}

std::string ThreePartedPromotionOffer::BundleIconUrl() const {
    return Resolved(campaign_, bundleIconUrl_);
}

bool ThreePartedPromotionOffer::IsFree() const {
    // A gift is free whatever its coin price. Any other offer needs both a zero price and no
    // payment option: with an option, a coin price of 0 does not make it free.
    return stipulated_ || (coinPrice_ == 0 && option_ == nullptr);
}

bool ThreePartedPromotionOffer::IsValid() const {
    return !Reward()->IsEmpty();
}

bool ThreePartedPromotionOffer::LockedAtStart() const {
    return stipulated_ || !IsValid();
}

// The first counter keeps the total, the second counts within the current cycle. Both rise before
// the campaign is told, because its cycle check and unlock pass read them.
void ThreePartedPromotionOffer::SetBought() {
    ++claimCounter_;
    ++stipulatedClaimCounter_;
    campaign_.NotifyOfferChanged(*this);
}

void ThreePartedPromotionOffer::SetWatched() {
    // Set before SetBought, which ends by notifying the owner; state read at that moment already
    // carries the flag.
    watched_ = true;
    SetBought();
}

void ThreePartedPromotionOffer::SetLocked(bool locked) {
    locked_ = locked || !IsValid();
}

ThreePartedPromotionOfferState ThreePartedPromotionOffer::GetState() const {
    return ThreePartedPromotionOfferState{id_, claimCounter_, stipulatedClaimCounter_, watched_, locked_};
}

// A plain copy: it runs no unlock pass and sends no notice, so restoring does not count as a new
// claim.
void ThreePartedPromotionOffer::RestoreState(const ThreePartedPromotionOfferState& state) {
    claimCounter_ = state.cc;
    stipulatedClaimCounter_ = state.scc;
    watched_ = state.isw;
    locked_ = state.isl;
}

void ThreePartedPromotionOffer::ResetState() {
    claimCounter_ = 0;
    stipulatedClaimCounter_ = 0;
    watched_ = false;
    locked_ = LockedAtStart();
}

std::string ThreePartedPromotionOffer::GetOfferCost() const {
    // A gift reports its coin price even when it has a payment option.
    if (option_ == nullptr || stipulated_) {
        return std::to_string(coinPrice_);
    }
    return MultiplePromotionAnalytics::InvariantNumber(option_->PriceUsd().ToDouble());
}

std::string ThreePartedPromotionOffer::GetOfferCurrency() const {
    // Comes first, so a watched offer reports the video whatever its price. Otherwise, without an
    // option or for a gift, a coin price of 0 gives "free" and one of 50 gives "sc_coins".
    if (watched_) {
        return "video_reward";
    }
    if (option_ == nullptr || stipulated_) {
        return coinPrice_ < 1 ? "free" : "sc_coins";
    }
    return "hc";
}

std::string ThreePartedPromotionOffer::GetOfferStatus() const {
    // The lock wins over the claims: a gift claimed once and locked again by a new cycle reads
    // "locked", although its total is 1.
    if (locked_) {
        return "locked";
    }
    return claimCounter_ > 0 ? "fully_purchased" : "unlocked";
}

std::optional<std::string> ThreePartedPromotionOffer::GetOfferType() const {
    // Reward() replaces a missing bundle with an empty one, so null is passed here by hand to get
    // no value rather than an empty text.
    return RewardTexts(option_ ? Reward() : nullptr,
                       [](SkuItem item) { return ToString(static_cast<SkuId>(item.Sku)); });
}

std::optional<std::string> ThreePartedPromotionOffer::GetOfferAmount() const {
    return RewardTexts(option_ ? Reward() : nullptr, [](SkuItem item) { return std::to_string(item.Amount); });
}

// --- the campaign

ThreePartedPromotionCampaign::ThreePartedPromotionCampaign(Features::IFeatureCampaignContext& context,
                                                           IThreePartedPromotionOwner& owner,
                                                           const ThreePartedPromotionCampaignDto& record,
                                                           std::shared_ptr<IPlayer> player)
    : FeatureCampaignOf(context, record), owner_(owner), type_(record.vt), trigger_(record.tr), modes_(record.m),
      headerUrl_(record.h), triggerIntParam_(record.aInt), triggerStringParam_(record.aStr),
      filter_(CreateFeatureTrigger(record, context.TimeProvider(), std::move(player))) {
    if (record.offers) {
        const auto count = static_cast<std::int32_t>(record.offers->size());
        for (const ThreePartedPromotionOfferDto& offer : *record.offers) {
            auto option = owner.GetPaymentOption(offer.ppo);
            if (!option) {
                throw InvalidOperationException("The payment option " + std::to_string(offer.ppo) + " of offer " +
                                                std::to_string(offer.id) + " is not found");
            }
            // UpdateLockedOffers looks gifts up by the ids 1 to count. With three offers, a gift
            // with id 4 is not visited and keeps its starting lock; this is logged, but the
            // campaign is still built.
            if (offer.st && (offer.id < 1 || offer.id > count)) {
                context.Logger()->LogWarning("[{0}] Campaign {1}: the gift {2} is outside 1..{3} and never unlocks",
                                             owner.OwnerTag(), Id(), offer.id, count);
            }
            // Held by pointer, so the address of an offer stays the same while the list grows.
            // Each offer refers back to this campaign, which therefore must not move.
            offers_.push_back(std::make_unique<ThreePartedPromotionOffer>(*this, offer, std::move(option)));
        }
    }
}

std::string ThreePartedPromotionCampaign::HeaderUrl() const {
    return Resolved(*this, headerUrl_.value_or(""));
}

// If two offers share an id, the first in the list is returned.
ThreePartedPromotionOffer* ThreePartedPromotionCampaign::GetOfferById(std::int32_t id) const {
    for (const auto& offer : offers_) {
        if (offer->Id() == id) {
            return offer.get();
        }
    }
    return nullptr;
}

std::int32_t ThreePartedPromotionCampaign::GetOffersClaimCounter() const {
    // Summed in 64 bits and then capped: counters of 2147483647 and 1 give 2147483647 instead of
    // overflowing.
    std::int64_t sum = 0;
    for (const auto& offer : offers_) {
        sum += offer->ClaimCounter();
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

bool ThreePartedPromotionCampaign::IsAllOffersClaimed() const {
    return std::all_of(offers_.begin(), offers_.end(), [](const auto& offer) { return offer->IsClaimed(); });
}

bool ThreePartedPromotionCampaign::ShouldShowForMode(AppModes mode) const {
    // modes_ is a set of bits and one shared bit is enough: a set of 5 matches a mode of 4 but not
    // one of 2.
    return (static_cast<std::int32_t>(mode) & static_cast<std::int32_t>(modes_)) != 0;
}

// The reset must come before the unlock pass, or the finished cycle's claims would keep the gift
// open. With OnePlusOne, a paid offer 1 and a gift 2: claiming 1 leaves one other claim, which
// unlocks 2; claiming 2 sets both cycle counters to 0, and the pass locks 2 again.
void ThreePartedPromotionCampaign::NotifyOfferChanged(ThreePartedPromotionOffer& offer) {
    bool cycleDone = false;
    if (type_ == ThreePartedPromotionType::OnePlusOne) {
        cycleDone = offer.IsStipulatedByOtherOffers();
    } else if (type_ == ThreePartedPromotionType::OnePlusTwo) {
        // Goes by place in the list, not by id. With only the second offer claimed the cycle runs
        // on; the claim of the third ends it.
        cycleDone = offers_.size() >= 3 && offers_[1]->StipulatedClaimCounter() >= 1 &&
                    offers_[2]->StipulatedClaimCounter() >= 1;
    }
    if (cycleDone) {
        for (const auto& each : offers_) {
            // Clears the cycle count only; the total claims, and with them IsClaimed, stay.
            each->ResetStipulatedClaimCounter();
        }
    }
    UpdateLockedOffers();
    // Last, so the owner finds the counters and locks already settled.
    owner_.NotifyCampaignChanged();
}

void ThreePartedPromotionCampaign::UpdateLockedOffers() {
    const std::int32_t threshold =
        type_ == ThreePartedPromotionType::OnePlusOne || type_ == ThreePartedPromotionType::OnePlusTwo ? 1 : 2;
    const auto count = static_cast<std::int32_t>(offers_.size());
    for (std::int32_t id = 1; id <= count; ++id) {
        ThreePartedPromotionOffer* offer = GetOfferById(id);
        if (offer == nullptr || !offer->IsStipulatedByOtherOffers()) {
            continue;
        }
        // Counts offers, not claims, and leaves the gift itself out. With a threshold of 2, one
        // other offer claimed three times counts as 1, so the gift stays locked; a second claimed
        // offer makes it 2 and opens it.
        const auto others = std::count_if(offers_.begin(), offers_.end(), [offer](const auto& other) {
            return other.get() != offer && other->StipulatedClaimCounter() >= 1;
        });
        offer->SetLocked(others < threshold);
    }
}

bool ThreePartedPromotionCampaign::CheckBaseTriggerRules(ThreePartedPromotionTrigger trigger) const {
    return trigger == trigger_ && !IsClosedForPlayer();
}

bool ThreePartedPromotionCampaign::CountShow() {
    // When the filter refuses, the owner is not notified.
    if (!filter_->MoveNext()) {
        return false;
    }
    // The show count and time are saved state: a show lost at a restart would show the popup once too often.
    owner_.NotifyCampaignChanged();
    return true;
}

bool ThreePartedPromotionCampaign::TryUpdateTrigger(ThreePartedPromotionTrigger trigger) {
    return CheckBaseTriggerRules(trigger) && CountShow();
}

bool ThreePartedPromotionCampaign::TryUpdateTriggerWithString(ThreePartedPromotionTrigger trigger,
                                                              const std::optional<std::string>& value) {
    // CountShow changes the filter, so it stands last: a wrong trigger or text ends the test
    // before a show is used up.
    return CheckBaseTriggerRules(trigger) && EqualsIgnoreCase(value, triggerStringParam_) && CountShow();
}

// Raises the count directly, without asking MoveNext, so the filter cannot refuse it. The count
// stops at the largest 32-bit value instead of overflowing.
bool ThreePartedPromotionCampaign::UpdateNoTrigger() {
    const std::int32_t shows = filter_->Impressions();
    if (shows < std::numeric_limits<std::int32_t>::max()) {
        filter_->SetImpressions(shows + 1);
    }
    owner_.NotifyCampaignChanged();
    return true;
}

std::string ThreePartedPromotionCampaign::GetTriggerArgumentValue() const {
    // An empty text is treated like an absent one: with a number of 5, both give "5".
    return triggerStringParam_ && !triggerStringParam_->empty() ? *triggerStringParam_
                                                                : std::to_string(triggerIntParam_);
}

namespace {

// The info texts share this walk, so their entries follow the same offer order and labels and can
// be matched with one another.
template <typename Text> std::string OfferList(const ThreePartedPromotionCampaign& campaign, Text text) {
    std::string all;
    for (const auto& offer : campaign.Offers()) {
        MultiplePromotionAnalytics::AppendEntry(all, MultiplePromotionAnalytics::OfferLabel(offer->Id()), text(*offer));
    }
    return all;
}

} // namespace

std::string ThreePartedPromotionCampaign::GetOfferInfo() const {
    return OfferList(*this, [](const ThreePartedPromotionOffer& o) { return std::to_string(o.Id()); });
}

std::string ThreePartedPromotionCampaign::GetCurrencyInfo() const {
    return OfferList(*this, [](const ThreePartedPromotionOffer& o) { return o.GetOfferCurrency(); });
}

std::string ThreePartedPromotionCampaign::GetCostInfo() const {
    return OfferList(*this, [](const ThreePartedPromotionOffer& o) { return o.GetOfferCost(); });
}

std::string ThreePartedPromotionCampaign::GetPurchasedInfo() const {
    return OfferList(*this, [](const ThreePartedPromotionOffer& o) { return std::to_string(o.ClaimCounter()); });
}

std::string ThreePartedPromotionCampaign::GetStatusInfo() const {
    return OfferList(*this, [](const ThreePartedPromotionOffer& o) { return o.GetOfferStatus(); });
}

std::string ThreePartedPromotionCampaign::GetProductInfo() const {
    return OfferList(*this, [](const ThreePartedPromotionOffer& o) { return o.ProductId().value_or(""); });
}

std::string ThreePartedPromotionCampaign::ToString() const {
    // Qualified because the member ToString hides the free functions of that name.
    return "Id=" + std::to_string(Id()) + ", trigger=" + Tillora::ToString(trigger_) +
           ", ti=" + std::to_string(triggerIntParam_) + ", ts=" + triggerStringParam_.value_or("");
}

// No unlock pass is needed afterwards: with the cycle counters at 0, each gift has no other claims
// and is locked, which is what ResetState sets.
void ThreePartedPromotionCampaign::OnReset() {
    FeatureCampaignOf::OnReset();
    filter_->Reset();
    for (const auto& offer : offers_) {
        offer->ResetState();
    }
}

void ThreePartedPromotionCampaign::Serialize(ThreePartedPromotionCampaignState& state) const {
    FeatureCampaignOf::Serialize(state);
    filter_->SaveShows(state.ic, state.ltt);
    // Starts a fresh list, so entries already in a reused state are dropped, and a campaign
    // without offers saves an empty list.
    state.o.emplace();
    for (const auto& offer : offers_) {
        state.o->push_back(offer->GetState());
    }
}

bool ThreePartedPromotionCampaign::TryDeserialize(UtcTime now, const ThreePartedPromotionCampaignState& state) {
    // Checked before anything is touched, so a refused state leaves the campaign as it was.
    if (now >= EndTime()) {
        return false;
    }
    const auto log = Context().Logger();
    filter_->RestoreShows(state.ic, state.ltt, now, *log, owner_.OwnerTag(), Id());
    if (state.o) {
        std::set<std::int32_t> seen;
        for (const ThreePartedPromotionOfferState& saved : *state.o) {
            // The id is noted before the counters are checked. If the first entry for offer 2 has
            // a negative counter and the second is sound, both are dropped and offer 2 keeps its
            // present state.
            if (!seen.insert(saved.id).second) {
                log->LogWarning("[{0}] Campaign {1}: a second saved state of offer {2} is dropped", owner_.OwnerTag(),
                                Id(), saved.id);
                continue;
            }
            if (saved.cc < 0 || saved.scc < 0) {
                log->LogWarning("[{0}] Campaign {1}: the saved counters of offer {2} are negative and dropped",
                                owner_.OwnerTag(), Id(), saved.id);
                continue;
            }
            // An entry whose id no offer has is passed over without a log. An offer without an
            // entry keeps its present state.
            if (ThreePartedPromotionOffer* offer = GetOfferById(saved.id)) {
                offer->RestoreState(saved);
            }
        }
    }
    // Dropped entries do not make the restore fail.
    return true;
}

} // namespace Corvella::Tillora
