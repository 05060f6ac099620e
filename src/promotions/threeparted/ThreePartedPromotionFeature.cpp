/*
 * Claims offers for the player, answers lookups of campaigns and reports clicks, popups and claims
 * to the analytics sink. BuyOfferAsync splits by offer: a product goes through BuyWithMoneyAsync
 * to the store and comes back later through OnPurchase, while free and coin offers are settled
 * inside the call. The two halves of a money purchase are joined by a payload text, which
 * PurchasePayload writes and ParsePurchasePayload reads. Each claim path keeps one order inside
 * one ChangedScope: add to the inventory, stop if it refuses, mark the offer, then call
 * WriteStateNow.
 */
#include "promotions/threeparted/ThreePartedPromotionFeature.h"

#include "player/record/SkuTransactionContext.h"
#include "player/record/SkuTransactionFlags.h"
#include "player/skus/SkuId.h"
#include "player/state/Player2.h"
#include "store/engine/PurchaseResult.h"
#include "store/pages/PaymentPageOption.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

#include <charconv>
#include <vector>

namespace Corvella::Tillora {

namespace {

// Strips spaces and tabs only; a line break stays and makes ParseInt refuse the text. The result
// is a view into the caller's characters and must not outlive them.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Takes a whole int32 or nothing: " 12 " gives 12, "12x" fails because from_chars stops before the
// x, and a number past the int32 range fails with an error code.
std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = Trimmed(text);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

using OneChange = Player2::ChangedScope;

} // namespace

// One constant serves as tag, serialization key and content key, so changing FeatureTag also
// changes the key that WriteStateNow stores under and the content the feature asks for.
ThreePartedPromotionFeatureOptions ThreePartedPromotionFeature::DefaultOptions() {
    Features::FeatureOptions options;
    options.Tag = FeatureTag;
    options.AnalyticsTag = FeatureAnalyticsTag;
    options.SerializationKey = FeatureTag;
    options.ContentKey = FeatureTag;
    options.PaymentPageId = PaymentPage;
    return options;
}

// The functions and pointers in services, and the analytics pointer, may be empty; the methods
// here test each one before calling it, and new code has to do the same.
ThreePartedPromotionFeature::ThreePartedPromotionFeature(
    std::shared_ptr<Features::IFeatureContext> context, const Features::FeatureOptions& options,
    ThreePartedPromotionServices services, std::shared_ptr<IThreePartedPromotionFeatureAnalytics> analytics)
    : SingleCampaignFeature(std::move(context), &options, -1), services_(std::move(services)),
      analytics_(std::move(analytics)) {}

// Campaign 41 and offer 3 give "41, 3". The campaign must stay first, and since a purchase can
// complete after a restart, a changed format must still leave payloads already sent readable.
std::string ThreePartedPromotionFeature::PurchasePayload(std::int32_t campaignId, std::int32_t offerId) {
    return std::to_string(campaignId) + ", " + std::to_string(offerId);
}

std::optional<std::pair<std::int32_t, std::int32_t>>
ThreePartedPromotionFeature::ParsePurchasePayload(std::string_view text) {
    // For "41, 3" the first round cuts at the comma and keeps "41", the second finds no comma and
    // keeps " 3", which ParseInt trims. Reading stops at two pieces, so "41, 3, 9" gives the same
    // pair.
    std::vector<std::string_view> pieces;
    while (pieces.size() < 2) {
        const auto comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        // Blank pieces are passed over rather than refused: ",41,,3" also reads as 41 and 3.
        if (!Trimmed(piece).empty()) {
            pieces.push_back(piece);
        }
        // This has to come before remove_prefix: npos + 1 wraps to 0, so nothing would be removed,
        // "41" would be read twice as the pair 41 and 41, and a blank text would loop forever.
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    if (pieces.size() < 2) {
        return std::nullopt;
    }
    const auto campaign = ParseInt(pieces[0]);
    const auto offer = ParseInt(pieces[1]);
    if (!campaign || !offer) {
        return std::nullopt;
    }
    return std::make_pair(*campaign, *offer);
}

// --- the framework's hooks

Task<> ThreePartedPromotionFeature::InitializeWithConfigAsync(std::shared_ptr<ThreePartedPromotionConfig> config,
                                                              CancellationToken token) {
    if (services_.WaitPaymentPages) {
        Task<> pages = services_.WaitPaymentPages(token);
        co_await pages;
    }
    Task<> campaigns = SingleCampaignFeature::InitializeWithConfigAsync(std::move(config), token);
    co_await campaigns;
}

std::shared_ptr<ThreePartedPromotionCampaign>
ThreePartedPromotionFeature::CreateCampaign(const ThreePartedPromotionCampaignDto& record) {
    return std::make_shared<ThreePartedPromotionCampaign>(*this, *this, record, Player());
}

Task<> ThreePartedPromotionFeature::FetchWithStateAsync(std::shared_ptr<ThreePartedPromotionFeatureState> state,
                                                        CancellationToken token) {
    Task<> fetch = SingleCampaignFeature::FetchWithStateAsync(std::move(state), token);
    co_await fetch;
    // Asked only after the base fetch has completed, so that a campaign made active by the
    // restored state is seen.
    if (ActiveCampaign()) {
        Prewarm(*ActiveCampaign());
    }
}

void ThreePartedPromotionFeature::OnCampaignStarted(ThreePartedPromotionCampaign& campaign) {
    Prewarm(campaign);
}

void ThreePartedPromotionFeature::Prewarm(const ThreePartedPromotionCampaign& campaign) {
    if (!services_.PrewarmImage) {
        return;
    }
    for (const auto& offer : campaign.Offers()) {
        // The two prefixes keep an offer's images apart: offer 12 gives three_po_bg_12 and
        // three_po_bundle_12. The campaign's id is not part of either, so offers with equal ids in
        // two campaigns share them.
        const std::string back = offer->BackgroundImageUrl();
        if (!back.empty()) {
            services_.PrewarmImage("three_po_bg_" + std::to_string(offer->Id()), back);
        }
        const std::string icon = offer->BundleIconUrl();
        if (!icon.empty()) {
            services_.PrewarmImage("three_po_bundle_" + std::to_string(offer->Id()), icon);
        }
    }
}

// Holds the active campaign's state alone; without an active campaign the answer is null instead
// of an empty state. TryDeserializeCampaign reads back the same field c.
std::shared_ptr<ThreePartedPromotionFeatureState> ThreePartedPromotionFeature::GetSerializableState() {
    if (!ActiveCampaign()) {
        return nullptr;
    }
    auto state = std::make_shared<ThreePartedPromotionFeatureState>();
    state->c = ActiveCampaign()->GetSerializableState();
    return state;
}

std::optional<ThreePartedPromotionCampaignState>
ThreePartedPromotionFeature::TryDeserializeCampaign(const ThreePartedPromotionFeatureState& state) {
    return state.c;
}

void ThreePartedPromotionFeature::NotifyCampaignChanged() {
    SetChangedAndDirty();
}

// Puts the state into the player's feature store before returning, which the claim paths need so
// that the grant and the claim are saved together. It must run after the offer is marked, or the
// text would still show it unclaimed. Serialize runs under Guard, and text without a value is
// stored as an empty string.
void ThreePartedPromotionFeature::WriteStateNow() {
    std::optional<std::string> text;
    Guard("Serialize", [&] { text = Serialize(); });
    Player()->Features().SetValue(SerializationKey(), text.value_or(std::string()));
}

// --- lookups

std::shared_ptr<const PaymentPageOption> ThreePartedPromotionFeature::GetPaymentOption(std::int32_t ppoId) const {
    std::shared_ptr<const PaymentPageOption> option = services_.FindOption ? services_.FindOption(ppoId) : nullptr;
    if (!option) {
        Logger()->LogWarning("[{0}] Payment option {1} not found", Tag(), ppoId);
    }
    return option;
}

bool ThreePartedPromotionFeature::TryGetCampaignById(std::int32_t id,
                                                     std::shared_ptr<ThreePartedPromotionCampaign>& campaign) {
    // Cleared first, so a false answer never leaves the caller with an earlier campaign.
    campaign.reset();
    const auto& active = ActiveCampaign();
    if (!AbstractFeature::IsInitializedAndEnabled() || !active || active->Id() != id || active->IsClosedForPlayer()) {
        return false;
    }
    campaign = active;
    return true;
}

bool ThreePartedPromotionFeature::TryGetAnyCampaign(std::int32_t id,
                                                    std::shared_ptr<ThreePartedPromotionCampaign>& campaign) {
    // Unlike TryGetCampaignById, this tests neither the feature's enabled state nor whether the
    // campaign is active or closed. OnPurchase relies on that to grant a purchase whose campaign
    // ended in the meantime.
    campaign.reset();
    return Campaigns().TryGetCampaign(id, campaign);
}

bool ThreePartedPromotionFeature::TryUpdateImpressions(AppModes mode, ThreePartedPromotionType type,
                                                       std::shared_ptr<ThreePartedPromotionCampaign>& campaign) {
    campaign.reset();
    const auto& active = ActiveCampaign();
    if (!active || !active->ShouldShowForMode(mode) || active->Type() != type) {
        return false;
    }
    // Only a campaign without trigger is counted here; one with a trigger is still handed out with
    // true, but its count is left alone.
    if (active->TriggerType() == ThreePartedPromotionTrigger::None) {
        active->UpdateNoTrigger();
    }
    campaign = active;
    return true;
}

bool ThreePartedPromotionFeature::IsOfferAvailable(std::int32_t id) {
    std::shared_ptr<ThreePartedPromotionCampaign> campaign;
    // An id of 0 names no campaign and skips the lookup. An id that finds nothing does not end in
    // false either: the answer then depends on whether the active campaign is open and shown in
    // Vistara mode.
    if (id != 0 && TryGetCampaignById(id, campaign)) {
        return true;
    }
    const auto& active = ActiveCampaign();
    return active && active->ShouldShowForMode(AppModes::Vistara) && !active->IsClosedForPlayer();
}

// --- analytics forwarders

std::shared_ptr<const Funnel>
ThreePartedPromotionFeature::SendIconClicked(const ThreePartedPromotionCampaign* campaign) {
    if (campaign == nullptr) {
        return nullptr;
    }
    const std::optional<std::string> mode = services_.GameModeId ? services_.GameModeId() : std::nullopt;
    // Created even without an analytics sink, because the caller gets it back and can pass it to
    // the later popup and offer calls. Without a known game mode its source is empty.
    auto funnel = Funnel::Create(mode.value_or(""), "icon_clicked", AnalyticsTag());
    if (analytics_) {
        analytics_->SendIconClicked(*campaign, funnel.get());
    }
    return funnel;
}

void ThreePartedPromotionFeature::SendPopupOpened(const ThreePartedPromotionCampaign* campaign,
                                                  const std::shared_ptr<const Funnel>& funnel,
                                                  const std::string& source) {
    // Without a campaign or a sink the call does nothing. The sink gets a plain pointer to the
    // funnel, null when there is none, while the caller keeps the ownership.
    if (campaign != nullptr && analytics_) {
        analytics_->SendPopupOpened(*campaign, funnel.get(), source);
    }
}

void ThreePartedPromotionFeature::SendPopupClosed(const ThreePartedPromotionCampaign* campaign,
                                                  const std::shared_ptr<const Funnel>& funnel) {
    if (campaign != nullptr && analytics_) {
        analytics_->SendPopupClosed(*campaign, funnel.get());
    }
}

void ThreePartedPromotionFeature::SendOfferClicked(const ThreePartedPromotionOffer* offer,
                                                   const std::shared_ptr<const Funnel>& funnel,
                                                   const std::string& source) {
    if (offer != nullptr && analytics_) {
        analytics_->SendOfferClicked(*offer, funnel.get(), source);
    }
}

// --- claims

Task<> ThreePartedPromotionFeature::BuyOfferAsync(ThreePartedPromotionOffer* offer,
                                                  std::shared_ptr<const Funnel> funnel, std::string source) {
    // This method is no coroutine, so a missing offer and a refused grant are returned as failed
    // tasks, and the caller meets them when it awaits.
    if (offer == nullptr) {
        return Task<>::FromException(std::make_exception_ptr(ArgumentNullException("offer")));
    }
    if (!funnel) {
        funnel = Funnel::Create(FeatureTag, "buy_offer", AnalyticsTag());
    }
    if (offer->IsProduct()) {
        // shared_from_this needs the feature to be owned by a shared_ptr. The pointer goes into
        // the coroutine as self and keeps the feature alive while the store is busy.
        return BuyWithMoneyAsync(std::static_pointer_cast<ThreePartedPromotionFeature>(shared_from_this()), offer,
                                 std::move(funnel), std::move(source));
    }
    const SkuTransactionContext context("Payment", FeatureTag, funnel);
    const std::shared_ptr<SkuBundle> reward = offer->Reward();
    // Lives until the method returns, so the grant, the claim and the written state fall into one
    // change.
    OneChange change(Player());
    // The inventory goes first because it can refuse: a player with too few coins leaves here with
    // the offer still unclaimed and no state written. Trade takes the price and gives the bundle
    // in one call.
    const bool granted = offer->IsFree()
                             ? Inventory().Add(*reward, context)
                             : Inventory().Trade(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), offer->CoinPrice()),
                                                 *reward, context);
    if (!granted) {
        return Task<>::FromException(std::make_exception_ptr(OperationCanceledException()));
    }
    offer->SetBought();
    WriteStateNow();
    if (analytics_) {
        analytics_->SendOfferPurchased(*offer, funnel.get(), source);
    }
    return Task<>::CompletedTask();
}

Task<> ThreePartedPromotionFeature::BuyWithMoneyAsync(std::shared_ptr<ThreePartedPromotionFeature> self,
                                                      ThreePartedPromotionOffer* offer,
                                                      std::shared_ptr<const Funnel> funnel, std::string source) {
    // Kept on the offer because the source is not part of the payload; OnPurchase reads it back
    // for the purchase report.
    offer->SetPurchaseInvokePlacement(std::move(source));
    const std::shared_ptr<IPurchasingApi> purchasing = self->Purchasing();
    if (!purchasing) {
        throw InvalidOperationException("The three-parted promotion has no store");
    }
    // Only a team gift's purchase carries the teammates' mark.
    if (offer->Campaign().Type() == ThreePartedPromotionType::TeamGift) {
        purchasing->SetIsWithTeamGift(true);
    }
    // Completion of this task is not what claims the offer; OnPurchase does that from the payload.
    // The offer is a plain pointer, and its uses all come before the co_await, so nothing here
    // needs it once the store is waiting.
    Task<PurchaseResult> purchase = purchasing->PurchaseAsync(
        offer->PpOption(), funnel, std::any(PurchasePayload(offer->Campaign().Id(), offer->Id())));
    co_await purchase;
}

std::shared_ptr<IPurchasingApi> ThreePartedPromotionFeature::Purchasing() const {
    if (services_.Purchasing) {
        return services_.Purchasing;
    }
    // The cast is unchecked: it relies on the context answering with an object of the type asked
    // for. SendTeamGift looks its service up the same way.
    return std::static_pointer_cast<IPurchasingApi>(Context()->GetService(typeid(IPurchasingApi)));
}

void ThreePartedPromotionFeature::OnPurchase(const Store::PurchaseResult& result) {
    SingleCampaignFeature::OnPurchase(result);
    const std::optional<std::string>& payload = result.Payload();
    // A purchase without payload was not started by BuyWithMoneyAsync and names no offer to claim.
    if (!payload || payload->empty()) {
        return;
    }
    const auto named = ParsePurchasePayload(*payload);
    if (!named) {
        Logger()->LogWarning("[{0}] The purchase payload '{1}' names no offer", Tag(), *payload);
        return;
    }
    std::shared_ptr<ThreePartedPromotionCampaign> campaign;
    if (!TryGetAnyCampaign(named->first, campaign)) {
        Logger()->LogWarning("[{0}] The purchase names campaign {1}, which is not held", Tag(), named->first);
        return;
    }
    // Being inactive is only logged; the grant goes on, since the player has already paid.
    if (campaign != ActiveCampaign()) {
        Logger()->LogInformation("[{0}] A purchase of campaign {1}, which is no longer active, is granted", Tag(),
                                 named->first);
    }
    // May be null when the campaign holds no offer with that id. The bundle comes from the
    // purchase result, so it is still granted, and only the claim and its report are left out.
    ThreePartedPromotionOffer* offer = campaign->GetOfferById(named->second);
    const std::shared_ptr<SkuBundle>& reward = result.Reward();
    const SkuTransactionContext context(FeatureTag, FeatureTag, result.Funnel(), SkuTransactionFlags::Purchase);
    OneChange change(Player());
    // A missing or empty bundle skips the inventory and still claims the offer. A refusal leaves
    // before the claim, the state and the team gift.
    if (reward && !reward->IsEmpty() && !Inventory().Add(*reward, context)) {
        Logger()->LogWarning("[{0}] The inventory refused the purchase of offer {1}", Tag(), named->second);
        return;
    }
    if (offer != nullptr) {
        offer->SetBought();
        if (analytics_) {
            analytics_->SendOfferPurchased(*offer, result.Funnel().get(), offer->PurchaseInvokePlacement());
        }
    }
    // The grant and the claim are in the player's stores together: the purchase manager's save holds both.
    WriteStateNow();
    if (campaign->Type() == ThreePartedPromotionType::TeamGift) {
        SendTeamGift(*campaign, named->second, result);
    }
}

void ThreePartedPromotionFeature::SendTeamGift(const ThreePartedPromotionCampaign& campaign, std::int32_t offerId,
                                               const Store::PurchaseResult& result) {
    std::shared_ptr<ITeamGiftController> gifts = services_.TeamGifts;
    if (!gifts) {
        gifts = std::static_pointer_cast<ITeamGiftController>(Context()->GetService(typeid(ITeamGiftController)));
    }
    if (!gifts) {
        Logger()->LogWarning("[{0}] No team gift service: the gift of offer {1} is not sent", Tag(), offerId);
        return;
    }
    TeamGiftPurchaseInfo purchase;
    purchase.Source = "3PO";
    purchase.PaymentOptionId = result.PpOption();
    purchase.FunnelId = result.Funnel() ? result.Funnel()->ToString() : std::string();
    purchase.TransactionId = result.TransactionId();
    const std::shared_ptr<Logging::ILogger> logger = Logger();
    // Captures the logger and the id by value and not the feature, because the gift is not awaited
    // and may fail after this method has returned.
    const auto failed = [logger, offerId](const std::exception_ptr& error) {
        if (logger) {
            logger->LogError(error, "[ThreePO] The team gift of offer {0} failed", offerId);
        }
    };
    // The grant is done: a service that fails at once must not undo the hand-over.
    try {
        // Forget takes the handler for a task that fails later, the catch below covers a call that
        // throws at once, and both end in the same log entry.
        Forget(gifts->CreateTeamGiftAsync(TeamGiftOffer{campaign.Id(), offerId}, std::move(purchase)), failed);
    } catch (...) {
        failed(std::current_exception());
    }
}

bool ThreePartedPromotionFeature::AddBundleFromOfferToInventory(ThreePartedPromotionOffer& offer,
                                                                const SkuBundle& filteredReward,
                                                                const std::shared_ptr<const Funnel>& funnel) {
    const SkuTransactionContext context(FeatureTag, FeatureTag, funnel, SkuTransactionFlags::Rv);
    OneChange change(Player());
    // The bundle is the one the caller passes, not the offer's own Reward().
    if (!Inventory().Add(filteredReward, context)) {
        return false;
    }
    if (analytics_) {
        // Reported before SetWatched, so the sink sees the offer as it was before the claim; the
        // purchase paths report after SetBought.
        analytics_->SendOfferRewardForVideo(offer, funnel.get());
    }
    offer.SetWatched();
    WriteStateNow();
    return true;
}

} // namespace Corvella::Tillora
