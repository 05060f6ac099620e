/*
 * Builds the puzzle campaigns, prewarms their images, reports the icon and the popup, and pays out
 * offers. BuyOfferAsync settles the free, coin and video ways at once; a money offer only goes out
 * to the store there and is paid out in OnPurchase, which finds it again from the ids in the
 * payload. Both paths grant first, then move the chain, then call WriteStateNow, and
 * IsCurrentOfActive decides for both whether the chain may move. The set of shown campaigns is
 * filled from the saved state and by SendPopupShown.
 */
#include "promotions/rolling/RollingPuzzleFeature.h"

#include "player/record/SkuTransactionContext.h"
#include "player/record/SkuTransactionFlags.h"
#include "player/skus/SkuId.h"
#include "store/engine/PurchaseResult.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora::Rolling {

Features::FeatureOptions RollingPuzzleFeature::DefaultOptions() {
    Features::FeatureOptions options;
    options.Tag = FeatureTag;
    options.AnalyticsTag = FeatureAnalyticsTag;
    options.SerializationKey = FeatureTag;
    options.ContentKey = FeatureTag;
    options.PaymentPageId = PaymentPage;
    return options;
}

RollingPuzzleFeature::RollingPuzzleFeature(std::shared_ptr<Features::IFeatureContext> context,
                                           const Features::FeatureOptions& options, RollingFeatureServices services,
                                           std::shared_ptr<IRollingPuzzleFeatureAnalytics> analytics)
    : SingleCampaignFeature(std::move(context), &options, -1), services_(std::move(services)),
      analytics_(std::move(analytics)) {}

// --- the framework's hooks

Task<> RollingPuzzleFeature::InitializeWithConfigAsync(std::shared_ptr<RollingPuzzleOfferConfig> config,
                                                       CancellationToken token) {
    // The pages come first because an offer receives its payment option in its constructor: a
    // campaign built before the pages are loaded could hold null options.
    if (services_.WaitPaymentPages) {
        Task<> pages = services_.WaitPaymentPages(token);
        co_await pages;
    }
    Task<> campaigns = SingleCampaignFeature::InitializeWithConfigAsync(std::move(config), token);
    co_await campaigns;
}

std::shared_ptr<RollingPuzzleCampaign>
RollingPuzzleFeature::CreateCampaign(const RollingPuzzleOfferCampaignDto& record) {
    // Checked here because the campaign's constructor throws for a record without offers; null
    // lets the framework skip just this one.
    if (!record.offers || record.offers->empty()) {
        Logger()->LogWarning("[{0}] Campaign {1} has no offers and is skipped", Tag(), record.id);
        return nullptr;
    }
    return std::make_shared<RollingPuzzleCampaign>(*this, *this, record, Player());
}

Task<> RollingPuzzleFeature::FetchWithStateAsync(std::shared_ptr<RollingPuzzleFeatureState> state,
                                                 CancellationToken token) {
    Task<> fetch = SingleCampaignFeature::FetchWithStateAsync(std::move(state), token);
    co_await fetch;
    if (ActiveCampaign()) {
        PreLoadImages(*ActiveCampaign());
    }
}

void RollingPuzzleFeature::OnCampaignStarted(RollingPuzzleCampaign& campaign) {
    PreLoadImages(campaign);
}

std::optional<RollingPuzzleCampaignState>
RollingPuzzleFeature::TryDeserializeCampaign(const RollingPuzzleFeatureState& state) {
    // The shown ids are merged into the set even when the state holds no campaign; a state without
    // the list leaves the set as it is.
    if (state.cps) {
        campaignsShown_.insert(state.cps->begin(), state.cps->end());
    }
    return state.c;
}

std::shared_ptr<RollingPuzzleFeatureState> RollingPuzzleFeature::GetSerializableState() {
    if (!ActiveCampaign()) {
        return nullptr;
    }
    auto state = std::make_shared<RollingPuzzleFeatureState>();
    state->c = ActiveCampaign()->GetSerializableState();
    state->cps.emplace(campaignsShown_.begin(), campaignsShown_.end());
    return state;
}

void RollingPuzzleFeature::PreLoadImages(const RollingPuzzleCampaign& campaign) {
    if (!services_.PrewarmImage) {
        return;
    }
    // Goes over the whole chain, not just the current step, so the images of later steps are
    // requested before their turn; the offer's id in the key keeps them apart.
    for (const auto& offer : campaign.Offers()) {
        const std::string back = offer->BackgroundImageUrl();
        if (!back.empty()) {
            services_.PrewarmImage("rolling_puzzle_bg_" + std::to_string(offer->Id()), back);
        }
        const std::string icon = offer->BundleIconUrl();
        if (!icon.empty()) {
            services_.PrewarmImage("rolling_puzzle_bundle_" + std::to_string(offer->Id()), icon);
        }
    }
}

void RollingPuzzleFeature::WriteStateNow() {
    std::optional<std::string> text;
    Guard("Serialize", [&] { text = Serialize(); });
    // If no text comes out, the value stored earlier is kept rather than overwritten, and the
    // feature is still marked changed.
    if (text) {
        Player()->Features().SetValue(SerializationKey(), *text);
    }
    SetChangedAndDirty();
}

// --- lookups and reports

std::shared_ptr<const PaymentPageOption> RollingPuzzleFeature::GetPaymentOption(std::int32_t ppoId) const {
    if (ppoId == 0) {
        return nullptr;
    }
    std::shared_ptr<const PaymentPageOption> option = services_.FindOption ? services_.FindOption(ppoId) : nullptr;
    if (!option) {
        Logger()->LogWarning("[{0}] Payment option {1} not found", Tag(), ppoId);
    }
    return option;
}

bool RollingPuzzleFeature::TryGetAnyCampaign(std::int32_t id, std::shared_ptr<RollingPuzzleCampaign>& campaign) {
    campaign.reset();
    return Campaigns().TryGetCampaign(id, campaign);
}

std::shared_ptr<const Funnel> RollingPuzzleFeature::SendIconClicked(const RollingPuzzleCampaign* campaign) {
    if (campaign == nullptr) {
        return nullptr;
    }
    const std::optional<std::string> mode = services_.GameModeId ? services_.GameModeId() : std::nullopt;
    // Made and returned even without analytics, so that the caller can hand it on to
    // SendPopupShown and BuyOfferAsync.
    auto funnel = Funnel::Create(mode.value_or(""), "icon_clicked", AnalyticsTag());
    if (analytics_) {
        analytics_->SendIconClicked(*campaign, funnel.get());
    }
    return funnel;
}

void RollingPuzzleFeature::SendPopupShown(const RollingPuzzleCampaign* campaign, bool fromLobbyIcon,
                                          const std::shared_ptr<const Funnel>& funnel) {
    if (campaign == nullptr) {
        return;
    }
    // The insertion tells whether the id was new: the first popup of campaign 7 gives true and
    // marks the state changed, a second gives false and marks nothing. The id is recorded even
    // without analytics.
    const bool first = campaignsShown_.insert(campaign->Id()).second;
    if (first) {
        SetChangedAndDirty();
    }
    if (analytics_) {
        analytics_->SendPopupShown(*campaign, fromLobbyIcon, first, funnel.get());
    }
}

bool RollingPuzzleFeature::IsCurrentOfActive(const RollingPuzzleOffer& offer) const {
    const auto& active = ActiveCampaign();
    // Without an active campaign the first comparison is already false, as a reference's address
    // is never null, so CurrentOffer isn't called on null. Offers are compared by address, so an
    // equal id in another campaign doesn't pass.
    return active.get() == &offer.Campaign() && active->CurrentOffer() == &offer;
}

// --- taking an offer

Task<> RollingPuzzleFeature::BuyOfferAsync(RollingPuzzleOffer* offer, std::shared_ptr<const Funnel> funnel,
                                           bool useFallback) {
    if (offer == nullptr) {
        return Task<>::FromException(std::make_exception_ptr(ArgumentNullException("offer")));
    }
    if (!funnel) {
        funnel = Funnel::Create(FeatureTag, "buy_offer", AnalyticsTag());
    }
    // Stops a repeated tap: in a chain 1, 2, taking 1 makes 2 current, so another call for 1 is
    // cancelled before anything is granted.
    if (!IsCurrentOfActive(*offer)) {
        Logger()->LogWarning("[{0}] Offer {1} is not the current step of the active campaign", Tag(), offer->Id());
        return Task<>::FromException(std::make_exception_ptr(OperationCanceledException()));
    }
    const MultiPromotionOfferType type = offer->GetType(useFallback);
    if (type == MultiPromotionOfferType::Hard) {
        return BuyWithMoneyAsync(std::static_pointer_cast<RollingPuzzleFeature>(shared_from_this()), ActiveCampaign(),
                                 offer, std::move(funnel));
    }
    const SkuBundle reward = offer->Reward();
    // Lives until the function returns, so the grant, the step and the written state all fall
    // within it.
    RollingOneChange change(Player());
    // False means the inventory refused or the way isn't handled there; the chain then stays where
    // it is.
    if (!GrantWithoutStore(Inventory(), type, reward, offer->CoinPrice(), Tag(), "RollingPuzzle", funnel)) {
        return Task<>::FromException(std::make_exception_ptr(OperationCanceledException()));
    }
    if (analytics_) {
        analytics_->SendOfferPurchased(*offer, funnel.get(), useFallback);
    }
    offer->Campaign().SetNextOfferActive(offer);
    // The grant and the step are in the player's stores together: the next save holds both or neither.
    WriteStateNow();
    return Task<>::CompletedTask();
}

Task<> RollingPuzzleFeature::BuyWithMoneyAsync(std::shared_ptr<RollingPuzzleFeature> self,
                                               std::shared_ptr<RollingPuzzleCampaign> campaign,
                                               RollingPuzzleOffer* offer, std::shared_ptr<const Funnel> funnel) {
    // The coroutine's own copies of self and campaign keep both alive while the store works; the
    // campaign owns the offer, so the raw pointer stays valid too.
    const std::shared_ptr<IPurchasingApi> purchasing = self->Purchasing();
    if (!purchasing) {
        throw InvalidOperationException("The rolling puzzle has no store");
    }
    // Offer 3 of campaign 7 travels as "7, 3", which is how OnPurchase finds the offer again, even
    // after a restart.
    Task<PurchaseResult> purchase = purchasing->PurchaseAsync(
        offer->PpOption(), funnel, std::any(RollingPayload::Format({campaign->Id(), offer->Id()})));
    const PurchaseResult result = co_await purchase;
    // An answer with neither option, product nor product id counts as no purchase; any one of them
    // is enough to pass.
    if (!result.PpOption() && !result.Product() && result.ProductId().empty()) {
        throw OperationCanceledException();
    }
    // The grant, the step and its report come with OnPurchase: nothing is taken here a second time.
}

std::shared_ptr<IPurchasingApi> RollingPuzzleFeature::Purchasing() const {
    if (services_.Purchasing) {
        return services_.Purchasing;
    }
    return std::static_pointer_cast<IPurchasingApi>(Context()->GetService(typeid(IPurchasingApi)));
}

void RollingPuzzleFeature::OnPurchase(const Store::PurchaseResult& result) {
    SingleCampaignFeature::OnPurchase(result);
    const std::optional<std::string>& payload = result.Payload();
    if (!payload || payload->empty()) {
        return;
    }
    const auto named = RollingPayload::Parse(*payload, 2);
    if (!named) {
        Logger()->LogWarning("[{0}] The purchase payload '{1}' names no offer", Tag(), *payload);
        return;
    }
    std::shared_ptr<RollingPuzzleCampaign> campaign;
    RollingPuzzleOffer* offer = nullptr;
    // Looks beyond the active campaign, as a delayed purchase may belong to one that is no longer
    // active.
    if (TryGetAnyCampaign((*named)[0], campaign)) {
        offer = campaign->GetOfferById((*named)[1]);
    }
    if (offer == nullptr) {
        Logger()->LogWarning("[{0}] The purchase payload '{1}' names no offer of this feature", Tag(), *payload);
        return;
    }
    // Settled before the grant and the report, so nothing they set off can change the answer. With
    // 2 as the current step, a late purchase of offer 1 is still granted but leaves 2 current.
    const bool advances = IsCurrentOfActive(*offer);
    RollingOneChange change(Player());
    const SkuTransactionContext context(Tag(), "RollingPuzzle_Hard", result.Funnel(), SkuTransactionFlags::Purchase);
    // A refusal ends here, before the report, the step and the write.
    if (!Inventory().Add(offer->Reward(), context)) {
        Logger()->LogWarning("[{0}] The inventory refused the purchase of offer {1}", Tag(), offer->Id());
        return;
    }
    if (analytics_) {
        analytics_->SendOfferPurchased(*offer, result.Funnel().get(), false);
    }
    if (advances) {
        campaign->SetNextOfferActive(offer);
    } else {
        Logger()->LogInformation("[{0}] Offer {1} of campaign {2} is granted; it is not the current step", Tag(),
                                 offer->Id(), campaign->Id());
    }
    // The grant and the step are in the player's stores together: the purchase manager's save holds both.
    WriteStateNow();
}

} // namespace Corvella::Tillora::Rolling
