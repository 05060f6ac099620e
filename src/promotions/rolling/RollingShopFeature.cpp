/*
 * Takes offers along two paths. Free, video and coin offers are granted inside BuyOfferAsync,
 * while a money offer only starts a store purchase there and is granted in OnPurchase, which finds
 * the offer again from the purchase's payload. Both paths grant the reward first, then report it,
 * step the slot and write the state, and a refused grant ends them before any of that. The store's
 * views get a cached picture of the active campaign, whose offers are mapped back to the live ones
 * by campaign, slot and offer id.
 */
#include "promotions/rolling/RollingShopFeature.h"

#include "player/record/SkuTransactionContext.h"
#include "player/record/SkuTransactionFlags.h"
#include "player/skus/SkuId.h"
#include "store/engine/PurchaseResult.h"

#include "framework/core/Exceptions.h"

#include <chrono>

namespace Corvella::Tillora::Rolling {

Features::FeatureOptions RollingShopFeature::DefaultOptions() {
    Features::FeatureOptions options;
    options.Tag = FeatureTag;
    options.AnalyticsTag = FeatureTag;
    options.SerializationKey = FeatureTag;
    options.PaymentPageId = PaymentPage;
    return options;
}

RollingShopFeature::RollingShopFeature(std::shared_ptr<Features::IFeatureContext> context,
                                       const Features::FeatureOptions& options, RollingFeatureServices services,
                                       std::shared_ptr<IRollingShopFeatureAnalytics> analytics)
    : SingleCampaignFeature(std::move(context), &options, -1), services_(std::move(services)),
      analytics_(std::move(analytics)) {}

// --- the framework's hooks

Task<> RollingShopFeature::InitializeWithConfigAsync(std::shared_ptr<RollingShopOfferConfig> config,
                                                     CancellationToken token) {
    // Each offer's payment option is looked up once, while its slot is being constructed, and then
    // kept. The pages therefore have to be read before the campaigns are built, or money offers
    // would hold a null option.
    if (services_.WaitPaymentPages) {
        Task<> pages = services_.WaitPaymentPages(token);
        co_await pages;
    }
    Task<> campaigns = SingleCampaignFeature::InitializeWithConfigAsync(std::move(config), token);
    co_await campaigns;
}

std::shared_ptr<RollingShopCampaign> RollingShopFeature::CreateCampaign(const RollingShopOfferCampaignDto& record) {
    // The campaign's constructor throws for the same condition; testing it here first turns that
    // exception into a skipped record.
    if (!record.slots || record.slots->empty()) {
        Logger()->LogWarning("[{0}] Campaign {1} has no slots and is skipped", Tag(), record.id);
        return nullptr;
    }
    return std::make_shared<RollingShopCampaign>(*this, *this, record);
}

Task<> RollingShopFeature::FetchWithStateAsync(std::shared_ptr<RollingShopFeatureState> state,
                                               CancellationToken token) {
    Task<> fetch = SingleCampaignFeature::FetchWithStateAsync(std::move(state), token);
    co_await fetch;
    // Covers a campaign that is already active once the state has been fetched; OnCampaignStarted
    // does the same for one that starts.
    if (ActiveCampaign()) {
        PreLoadImages(*ActiveCampaign());
    }
}

void RollingShopFeature::OnCampaignStarted(RollingShopCampaign& campaign) {
    PreLoadImages(campaign);
}

std::optional<RollingShopCampaignState>
RollingShopFeature::TryDeserializeCampaign(const RollingShopFeatureState& state) {
    return state.c;
}

std::shared_ptr<RollingShopFeatureState> RollingShopFeature::GetSerializableState() {
    if (!ActiveCampaign()) {
        return nullptr;
    }
    auto state = std::make_shared<RollingShopFeatureState>();
    state->c = ActiveCampaign()->GetSerializableState();
    return state;
}

void RollingShopFeature::PreLoadImages(const RollingShopCampaign& campaign) {
    if (!services_.PrewarmImage) {
        return;
    }
    const std::string back = campaign.BackgroundUrl();
    if (!back.empty()) {
        services_.PrewarmImage("rolling_shop_campaign_" + std::to_string(campaign.Id()) + "_bg", back);
    }
    // Prewarms the images of all offers, not just the current ones, so the next offer's image has
    // been requested before its slot rolls on to it.
    for (const auto& slot : campaign.Slots()) {
        for (const auto& offer : slot->Offers()) {
            const std::string url = offer->BackgroundImageUrl();
            if (!url.empty()) {
                services_.PrewarmImage("rolling_shop_offer_" + std::to_string(offer->Id()) + "_bg", url);
            }
        }
    }
}

void RollingShopFeature::WriteStateNow() {
    std::optional<std::string> text;
    // The text is assigned inside the guarded call. If that yields nothing, the value stored
    // earlier stays in place, and the player is still marked changed below.
    Guard("Serialize", [&] { text = Serialize(); });
    if (text) {
        Player()->Features().SetValue(SerializationKey(), *text);
    }
    SetChangedAndDirty();
}

// --- lookups

std::shared_ptr<const PaymentPageOption> RollingShopFeature::GetPaymentOption(std::int32_t ppoId) const {
    if (ppoId == 0) {
        return nullptr;
    }
    // Calling an empty std::function throws, so a missing FindOption is treated as an option that
    // was not found and ends in the same warning.
    std::shared_ptr<const PaymentPageOption> option = services_.FindOption ? services_.FindOption(ppoId) : nullptr;
    if (!option) {
        Logger()->LogWarning("[{0}] Payment option {1} not found", Tag(), ppoId);
    }
    return option;
}

bool RollingShopFeature::TryGetAnyCampaign(std::int32_t id, std::shared_ptr<RollingShopCampaign>& campaign) {
    campaign.reset();
    return Campaigns().TryGetCampaign(id, campaign);
}

bool RollingShopFeature::IsCurrentOfActive(const RollingShopOffer& offer) const {
    const auto& active = ActiveCampaign();
    // Both comparisons are by address. Without an active campaign the left side is null, which
    // equals no offer's campaign, so the answer is false.
    return active.get() == &offer.Campaign() && offer.Slot().CurrentOffer() == &offer;
}

namespace {

// Copies the offer's values for the picture. Both types come from GetType, so they differ only for
// a video offer; for the other ways the fallback type repeats the offer's own.
Tillora::RollingShopOffer::Terms PicturedTerms(const RollingShopOffer& offer) {
    return {.id = offer.Id(),
            .type = offer.GetType(false),
            .fallbackType = offer.GetType(true),
            .showBadge = offer.ShowBadge(),
            .badgeText = offer.BadgeText(),
            .backgroundImageUrl = offer.BackgroundImageUrl(),
            .reward = offer.Reward(),
            .coinPrice = offer.CoinPrice(),
            .ppOption = offer.PpOption()};
}

// The pictured slot rolled on to the slot's current offer (its offers are the slot's, in the same order).
void FollowSlot(Tillora::RollingShopSlot& pictured, const RollingShopSlot& slot) {
    const RollingShopOffer* current = slot.CurrentOffer();
    if (current == nullptr) {
        return;
    }
    // The loop is bounded by the number of offers, so an id missing from the picture cannot keep
    // it rolling forever. With offers 11, 12 and 13, a picture at 13 and a current offer of 12, it
    // rolls to 11, then to 12, and returns on the third look.
    for (std::size_t step = 0; step < pictured.Offers().size(); ++step) {
        const auto shown = pictured.CurrentOffer();
        if (shown && shown->Id() == current->Id()) {
            return;
        }
        pictured.Roll();
    }
}

} // namespace

bool RollingShopFeature::TryGetCampaign(std::shared_ptr<const Tillora::RollingShopCampaign>& campaign) const {
    const auto& active = ActiveCampaign();
    // On false the caller's pointer is left as it was.
    if (!active || !AbstractFeature::IsInitializedAndEnabled()) {
        return false;
    }
    // The cast drops fractions, so 90.9 seconds left becomes 90 and repeated calls within the same
    // second can reuse the picture.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(active->TimeLeft());
    // The weak pointer does not keep an old campaign alive, and it locks to null once that
    // campaign is gone, so a new campaign at the same address is not mistaken for the pictured
    // one.
    if (!picture_ || pictured_.lock() != active) {
        std::vector<std::shared_ptr<Tillora::RollingShopSlot>> slots;
        for (const auto& slot : active->Slots()) {
            std::vector<Tillora::RollingShopOffer::Terms> offers;
            std::size_t current = 0;
            for (const auto& offer : slot->Offers()) {
                if (offer.get() == slot->CurrentOffer()) {
                    // The size before the push is the index this offer is about to get.
                    current = offers.size();
                }
                offers.push_back(PicturedTerms(*offer));
            }
            slots.push_back(Tillora::RollingShopSlot::Create(slot->Id(), std::move(offers), current));
        }
        picture_ = Tillora::RollingShopCampaign::Create(std::to_string(active->Id()), std::move(slots),
                                                        active->BackgroundUrl(), active->ShowTimer(), left);
        pictured_ = active;
    } else {
        const auto& pictured = picture_->Slots();
        // The slot objects are rolled in place rather than rebuilt, so views holding them see the
        // step.
        for (std::size_t i = 0; i < pictured.size() && i < active->Slots().size(); ++i) {
            FollowSlot(*pictured[i], *active->Slots()[i]);
        }
        // The same slots under the time left now.
        if (picture_->TimeLeft() != left) {
            picture_ = Tillora::RollingShopCampaign::Create(picture_->Id(), pictured, picture_->BackgroundUrl(),
                                                            picture_->ShowTimer(), left);
        }
    }
    campaign = picture_;
    return true;
}

Task<> RollingShopFeature::BuyOfferAsync(std::shared_ptr<const Tillora::RollingShopOffer> pictured,
                                         std::shared_ptr<const Funnel> funnel, bool useFallback) {
    // Failures are returned as failed tasks rather than thrown at the call, so callers meet them
    // when they await.
    if (!pictured) {
        return Task<>::FromException(std::make_exception_ptr(ArgumentNullException("offer")));
    }
    const auto& active = ActiveCampaign();
    const auto slot = pictured->Slot();
    const auto campaign = pictured->Campaign();
    RollingShopSlot* own = nullptr;
    RollingShopOffer* offer = nullptr;
    // The order matters: the slot lookup fills `own` before the offer lookup uses it. The campaign
    // id is compared as text because the picture stores it that way; a picture of campaign 12 kept
    // until campaign 13 is active fails here.
    if (!active || !slot || !campaign || campaign->Id() != std::to_string(active->Id()) ||
        !active->TryGetSlotById(slot->Id(), own) || !own->TryGetOfferById(pictured->Id(), offer)) {
        Logger()->LogWarning("[{0}] The store's offer {1} is no offer of the active campaign", Tag(), pictured->Id());
        return Task<>::FromException(std::make_exception_ptr(OperationCanceledException()));
    }
    // A picture can lag behind its slot. The overload below checks that the live offer is still
    // the current one.
    return BuyOfferAsync(offer, std::move(funnel), useFallback);
}

// --- taking an offer

Task<> RollingShopFeature::BuyOfferAsync(RollingShopOffer* offer, std::shared_ptr<const Funnel> funnel,
                                         bool useFallback) {
    if (offer == nullptr) {
        return Task<>::FromException(std::make_exception_ptr(ArgumentNullException("offer")));
    }
    if (!funnel) {
        funnel = Funnel::Create(FeatureTag, "buy_offer", AnalyticsTag());
    }
    // Runs before anything is paid or granted. In a slot with several distinct offers, a second
    // tap on a free offer just taken stops here, because the slot has already moved on.
    if (!IsCurrentOfActive(*offer)) {
        Logger()->LogWarning("[{0}] Offer {1} is not the current offer of slot {2} of the active campaign", Tag(),
                             offer->Id(), offer->Slot().Id());
        return Task<>::FromException(std::make_exception_ptr(OperationCanceledException()));
    }
    // The way is settled after the fallback is applied, so a video offer whose fallback is money
    // goes to the store.
    const MultiPromotionOfferType type = offer->GetType(useFallback);
    if (type == MultiPromotionOfferType::Hard) {
        // The coroutine takes shared ownership of the feature and the campaign because it outlives
        // this call. The raw offer pointer stays valid across the wait only because the campaign
        // that owns it is held.
        return BuyWithMoneyAsync(std::static_pointer_cast<RollingShopFeature>(shared_from_this()), ActiveCampaign(),
                                 offer, std::move(funnel));
    }
    const SkuBundle reward = offer->Reward();
    // Opened before the grant and held until the return, so the grant, the step and the written
    // state fall inside one scope.
    RollingOneChange change(Player());
    if (!GrantWithoutStore(Inventory(), type, reward, offer->CoinPrice(), Tag(), "RollingShop", funnel)) {
        return Task<>::FromException(std::make_exception_ptr(OperationCanceledException()));
    }
    if (analytics_) {
        analytics_->SendOfferPurchased(*offer, funnel.get(), useFallback);
    }
    // The step must come before the write, which saves the slot's current offer. For offers 11 and
    // 12, taking 11 saves 12; in the reverse order 11 would be saved and would be current again
    // after a restore.
    offer->Slot().SetNextOfferActive(offer);
    WriteStateNow();
    return Task<>::CompletedTask();
}

Task<> RollingShopFeature::BuyWithMoneyAsync(std::shared_ptr<RollingShopFeature> self,
                                             std::shared_ptr<RollingShopCampaign> campaign, RollingShopOffer* offer,
                                             std::shared_ptr<const Funnel> funnel) {
    const std::shared_ptr<IPurchasingApi> purchasing = self->Purchasing();
    if (!purchasing) {
        throw InvalidOperationException("The rolling shop has no store");
    }
    // The payload is what ties the purchase to its offer later: campaign 5, slot 2 and offer 31
    // travel as "5, 2, 31", and OnPurchase reads the numbers back in that order.
    Task<PurchaseResult> purchase = purchasing->PurchaseAsync(
        offer->PpOption(), funnel, std::any(RollingPayload::Format({campaign->Id(), offer->Slot().Id(), offer->Id()})));
    const PurchaseResult result = co_await purchase;
    // A result counts as no purchase only when the option, the product and the product id are all
    // missing; any one of them lets the task complete.
    if (!result.PpOption() && !result.Product() && result.ProductId().empty()) {
        throw OperationCanceledException();
    }
    // The grant, the step and its report come with OnPurchase.
}

std::shared_ptr<IPurchasingApi> RollingShopFeature::Purchasing() const {
    if (services_.Purchasing) {
        return services_.Purchasing;
    }
    return std::static_pointer_cast<IPurchasingApi>(Context()->GetService(typeid(IPurchasingApi)));
}

void RollingShopFeature::OnPurchase(const Store::PurchaseResult& result) {
    SingleCampaignFeature::OnPurchase(result);
    const std::optional<std::string>& payload = result.Payload();
    // A purchase without a payload is passed over silently, while one whose payload cannot be
    // resolved is logged below.
    if (!payload || payload->empty()) {
        return;
    }
    const auto named = RollingPayload::Parse(*payload, 3);
    std::shared_ptr<RollingShopCampaign> campaign;
    RollingShopSlot* slot = nullptr;
    RollingShopOffer* offer = nullptr;
    // Evaluation stops at the first failure, so the numbers are read only after a successful
    // parse, and each lookup uses the object found by the one before. The campaign is sought by id
    // rather than taken from the active one, since a purchase may arrive after the active campaign
    // has changed.
    if (!named || !TryGetAnyCampaign((*named)[0], campaign) || !campaign->TryGetSlotById((*named)[1], slot) ||
        !slot->TryGetOfferById((*named)[2], offer)) {
        Logger()->LogWarning("[{0}] The purchase payload '{1}' names no offer of this feature", Tag(), *payload);
        return;
    }
    // A purchase that arrives late still grants its reward but must not move the slot. With offers
    // 11, 12 and 13 and the slot already at 13, stepping from a late 11 would pull it back to 12.
    const bool advances = IsCurrentOfActive(*offer);
    RollingOneChange change(Player());
    const SkuTransactionContext context(Tag(), "RollingShop_Hard", result.Funnel(), SkuTransactionFlags::Purchase);
    if (!Inventory().Add(offer->Reward(), context)) {
        Logger()->LogWarning("[{0}] The inventory refused the purchase of offer {1}", Tag(), offer->Id());
        return;
    }
    if (analytics_) {
        analytics_->SendOfferPurchased(*offer, result.Funnel().get(), false);
    }
    if (advances) {
        slot->SetNextOfferActive(offer);
    }
    // The grant and the slot's step are in the player's stores together: the purchase manager's save holds both.
    WriteStateNow();
}

} // namespace Corvella::Tillora::Rolling
