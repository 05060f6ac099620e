/*
 * Runs the claim and video flows behind the promotion panels and reports them to the feature's
 * analytics. Present stores the campaign and funnel that the other steps read, so it comes before
 * SendOpened and SetupPanel; Dismissed ends the presentation. A panel press carries an offer id,
 * which is looked up in the stored campaign and passed to BuyOffer or WatchRewardVideoOffer. Both
 * flows share inFlight_, so a running purchase blocks a video and the reverse. On success they
 * mark the presentation as purchased and try to close the popup with the reward.
 */
#include "promotions/popups/ThreePartedPromotionController.h"

#include "store/actions/SkuBundleRewardAction.h"
#include "store/pages/PaymentPageOption.h"
#include "store/views/StoreLocalization.h"
#include "ui/popups/framework/PopupServices.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"

namespace Corvella::Tillora {

namespace {

// Rethrows the stored exception to sort it by type. The cancellation handler stands first so that
// a cancelled claim is dropped silently before the general handlers can log it.
void LogClaimError(const std::string& sender, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        // Refused or given up: nothing to tell.
    } catch (const std::exception& failure) {
        Engine::Debug::LogWarning("[" + sender + "] The claim failed: " + failure.what());
    } catch (...) {
        Engine::Debug::LogWarning("[" + sender + "] The claim failed");
    }
}

} // namespace

ThreePartedPromotionPopupServices& ThreePartedPromotionPopupServices::Current() {
    // One instance for the whole process. The controller reads it again in each flow, so a service
    // set after the controller was built still takes effect.
    static ThreePartedPromotionPopupServices services;
    return services;
}

ThreePartedPromotionController::ThreePartedPromotionController(Style style, Closer close, Interactable interactable)
    : style_(std::move(style)), close_(std::move(close)), interactable_(std::move(interactable)) {}

ThreePartedPromotionController::Style ThreePartedPromotionController::DefaultStyle() {
    return Style{
        "ThreePartedPromotionController", "view_presented", "puzzle_promotion.puzzle_item.free", "Free", false, true};
}

ThreePartedPromotionController::Style ThreePartedPromotionController::TeamGiftStyle() {
    return Style{
        "three_po_team_gift_popup", "buy_offer_click", "puzzle_promotion.puzzle_item.free", "Free", false, true};
}

ThreePartedPromotionController::Style ThreePartedPromotionController::XPartedStyle() {
    return Style{"XPartedPromotionController", "popup_shown", "three_parted_promo.free_button", "FREE", true, false};
}

std::shared_ptr<ThreePartedPromotionFeature> ThreePartedPromotionController::Feature() const {
    const auto& services = ThreePartedPromotionPopupServices::Current();
    return services.Feature ? services.Feature() : nullptr;
}

// Also clears what the last presentation left, but not inFlight_: a claim started earlier goes on
// blocking presses here. Without in-data the campaign is null and the result false, yet a funnel
// is still created from the style.
bool ThreePartedPromotionController::Present(const ThreePartedPromotionInData* inData) {
    for (auto& subscription : subscriptions_) {
        subscription.Dispose();
    }
    subscriptions_.clear();
    purchased_ = false;
    campaign_ = inData ? inData->Campaign : nullptr;
    taskLocationId_ = inData ? inData->TaskLocationId : std::nullopt;
    funnel_ = inData ? inData->Funnel : nullptr;
    if (!funnel_) {
        funnel_ = Funnel::Create(style_.Sender, style_.FunnelTrigger, ThreePartedPromotionFeature::FeatureAnalyticsTag);
    }
    return campaign_ != nullptr;
}

void ThreePartedPromotionController::SendOpened() {
    if (const auto feature = Feature(); feature && campaign_) {
        feature->SendPopupOpened(campaign_.get(), funnel_, Source());
    }
}

void ThreePartedPromotionController::SetupPanel(ThreePartedPromotionPanelView* panel,
                                                ThreePartedPromotionOffer* offer) {
    if (panel == nullptr) {
        return;
    }
    // This branch returns before the subscriptions below, so presses on an empty panel reach no
    // flow.
    if (offer == nullptr) {
        panel->SetId(0);
        panel->SetBundle(nullptr, 0, ThreePartedPromotionType::None);
        panel->SetClaimed(false);
        panel->SetWatchButtonIsOn(false);
        panel->SetPriceTag("NA");
        panel->SetLocked(true, false);
        return;
    }
    const bool locked = offer->IsLocked();
    // A claimed gift skips Unlock and keeps the claimed look. Otherwise an unlocked offer that
    // depends on other offers gives Unlock(true, true), an unlocked independent one Unlock(true,
    // false), and a locked one Unlock(false, false).
    const bool claimedGift = style_.ShowsClaimedGifts && offer->IsFree() && offer->IsStipulatedClaimed();
    panel->SetClaimed(claimedGift);
    if (!claimedGift) {
        panel->Unlock(!locked, !locked && offer->IsStipulatedByOtherOffers());
    }
    const std::shared_ptr<SkuBundle> reward = offer->Reward();
    panel->SetBundle(reward.get(), offer->Id(), offer->Campaign().Type());
    panel->SetId(offer->Id());
    panel->SetPanelImageUrl(offer->BackgroundImageUrl());

    const auto& services = ThreePartedPromotionPopupServices::Current();
    // An unset CanShowVideo counts as no video available.
    const bool videoAvailable = services.CanShowVideo && services.CanShowVideo();
    panel->SetWatchButtonIsOn(false);
    // The first match decides the button: free, then video, then product, and coins for the rest.
    // An offer that is both free and a product therefore shows the free text.
    if (offer->IsFree()) {
        panel->SetFree(Popups::PopupEnvironment::Current().Localized(style_.FreeKey, style_.FreeFallback));
    } else if (offer->IsVideoReward() && videoAvailable) {
        panel->SetWatchButtonIsOn(true);
    } else if (offer->IsProduct()) {
        const std::string price = offer->PpOption()->PriceString().value_or(std::string());
        // The store has no express pay: its button stays hidden and the claim button buys.
        panel->SetApplePayButtonVisible(
            ThreePartedPromotionExtensions::IsApplePayButtonsEnabled(Feature().get(), nullptr));
        // No price string from the store means the offer can't be bought now. This lock has to
        // follow the Unlock above, which would otherwise open the panel again.
        if (price.empty()) {
            panel->SetPriceTag("-");
            panel->SetLocked(true, false);
        } else {
            panel->SetPriceTag(price);
        }
    } else {
        panel->SetCoinsPrice(offer->CoinPrice());
    }
    if (offer->PpOption()) {
        panel->EnableView();
    }

    // The handlers hold the controller weakly because it stores their subscriptions itself. The
    // controller must be owned by a shared_ptr; otherwise this handle is empty and presses do
    // nothing.
    std::weak_ptr<ThreePartedPromotionController> weak = weak_from_this();
    subscriptions_.push_back(panel->BuyPressed().Subscribe([weak](std::int32_t id) {
        if (const auto self = weak.lock()) {
            self->OnBuyPressed(id);
        }
    }));
    subscriptions_.push_back(panel->WatchPressed().Subscribe([weak](std::int32_t id) {
        if (const auto self = weak.lock()) {
            self->HandleWatchPressed(id);
        }
    }));
}

// The campaign, funnel and inFlight_ stay as they are, since a claim may still be running after
// the popup has gone.
void ThreePartedPromotionController::Dismissed() {
    for (auto& subscription : subscriptions_) {
        subscription.Dispose();
    }
    subscriptions_.clear();
    if (campaign_ && !purchased_) {
        if (const auto feature = Feature()) {
            feature->SendPopupClosed(campaign_.get(), funnel_);
        }
    }
}

void ThreePartedPromotionController::OnBuyPressed(std::int32_t offerId) {
    BuyOffer(campaign_ ? campaign_->GetOfferById(offerId) : nullptr);
}

void ThreePartedPromotionController::HandleWatchPressed(std::int32_t offerId) {
    WatchRewardVideoOffer(campaign_ ? campaign_->GetOfferById(offerId) : nullptr);
}

void ThreePartedPromotionController::SetInteractable(bool interactable) {
    // A style without TogglesInteractable, such as the X-parted one, makes this a no-op; there
    // inFlight_ alone stops a second press.
    if (style_.TogglesInteractable && interactable_) {
        interactable_(interactable);
    }
}

void ThreePartedPromotionController::BuyOffer(ThreePartedPromotionOffer* offer) {
    const auto feature = Feature();
    // These checks refuse silently. The purchase precheck comes after them because it may show the
    // player a message, and the click is reported only once both have passed.
    if (inFlight_ || !feature || !feature->IsInitializedAndEnabled() || offer == nullptr || offer->IsLocked() ||
        !campaign_) {
        return;
    }
    const auto& services = ThreePartedPromotionPopupServices::Current();
    if (services.CanStartPurchase && !services.CanStartPurchase()) {
        return;
    }
    // Taken before the claim starts, so the reward shown later is the one the offer held when it
    // was pressed.
    std::shared_ptr<SkuBundle> reward = offer->Reward();
    feature->SendOfferClicked(offer, funnel_, Source());
    SetInteractable(false);
    // Set before the coroutine starts, because ClaimAsync clears it. Set afterwards, a claim that
    // finished at once would leave it true and block every later press.
    inFlight_ = true;
    Forget(ClaimAsync(shared_from_this(), feature, campaign_, offer, std::move(reward)));
}

// The handles are passed by value so that the coroutine's frame keeps them alive across the await,
// whatever happens to the popup.
Task<> ThreePartedPromotionController::ClaimAsync(std::shared_ptr<ThreePartedPromotionController> self,
                                                  std::shared_ptr<ThreePartedPromotionFeature> feature,
                                                  std::shared_ptr<ThreePartedPromotionCampaign> campaign,
                                                  ThreePartedPromotionOffer* offer, std::shared_ptr<SkuBundle> reward) {
    std::exception_ptr failure;
    try {
        co_await feature->BuyOfferAsync(offer, self->funnel_, self->Source());
    } catch (...) {
        // Kept rather than handled here, so that success and failure both pass through the line
        // that clears inFlight_.
        failure = std::current_exception();
    }
    self->inFlight_ = false;
    if (failure) {
        LogClaimError(self->style_.Sender, failure);
        self->SetInteractable(true);
        co_return;
    }
    // The parameter exists only to hold the campaign during the await, as `offer` is a bare
    // pointer.
    static_cast<void>(campaign);
    // Set before closing: if closing leads to Dismissed, it must already see the purchase, or it
    // would send the popup-closed event as well.
    self->purchased_ = true;
    if (self->close_ && self->close_(std::make_shared<ThreePartedPromotionOutData>(reward))) {
        co_return;
    }
    // The popup went while the store answered: the reward still shows.
    if (const auto& placements = ThreePartedPromotionPopupServices::Current().Placements) {
        placements->DefaultQueue()->Add(std::make_shared<Presentation::SkuBundleRewardAction>(
                                            *reward, nullptr, self->funnel_, StoreLocalization::StorePurchaseText(),
                                            std::string(), true, 0.0f, 0.0f),
                                        0);
    }
}

void ThreePartedPromotionController::WatchRewardVideoOffer(ThreePartedPromotionOffer* offer) {
    const auto feature = Feature();
    const auto& services = ThreePartedPromotionPopupServices::Current();
    if (inFlight_ || !feature || offer == nullptr || !campaign_ || !services.ShowVideo) {
        return;
    }
    feature->SendOfferClicked(offer, funnel_, Source());
    inFlight_ = true;
    std::weak_ptr<ThreePartedPromotionController> weak = weak_from_this();
    // Shared rather than captured by value, so copies of the callback see the same flag. If
    // `rewarded` is called twice, the first call grants the bundle and the second returns at the
    // check.
    auto paid = std::make_shared<bool>(false);
    const auto campaign = campaign_;
    const auto funnel = funnel_;
    const std::int32_t offerId = offer->Id();
    auto rewarded = [weak, paid, campaign, funnel, offerId, feature] {
        // Looked up again by id in the captured campaign, so no offer pointer is kept while the
        // video plays.
        ThreePartedPromotionOffer* watched = campaign->GetOfferById(offerId);
        if (*paid || watched == nullptr) {
            return;
        }
        *paid = true;
        const auto self = weak.lock();
        if (self) {
            self->SetInteractable(false);
        }
        const std::shared_ptr<SkuBundle> reward = watched->Reward();
        // The grant stands first in the condition so that it is made even when the controller is
        // gone. Only purchased_ and the closing need the controller.
        if (!feature->AddBundleFromOfferToInventory(*watched, *reward, funnel) || !self) {
            return;
        }
        self->purchased_ = true;
        if (self->close_) {
            self->close_(std::make_shared<ThreePartedPromotionOutData>(reward));
        }
    };
    // Only this callback ends the flow: `rewarded` leaves inFlight_ set, so presses stay blocked
    // until the video's flow is over.
    auto ended = [weak] {
        if (const auto self = weak.lock()) {
            self->inFlight_ = false;
            self->SetInteractable(true);
        }
    };
    try {
        services.ShowVideo(style_.Sender, funnel_, std::move(rewarded), std::move(ended));
    } catch (...) {
        // If ShowVideo throws, `ended` can't be relied on to run, so its work is done here;
        // otherwise the panels would stay blocked.
        inFlight_ = false;
        LogClaimError(style_.Sender, std::current_exception());
        SetInteractable(true);
    }
}

} // namespace Corvella::Tillora
