#pragma once

// The store offers ("store_po"): time-limited offers of one option of the `StorePO` payment page (13), started
// when a trigger point asks for an offer by trigger name and one of the eligible campaigns' triggers fires. A
// running offer also shows in the store (at most three, the shortest first) and behind the lobby button; buying
// it grants the option's reward once, ends the offer and sends StoreOfferPurchasedMessage. A global cooldown per
// player segment ("store_offer_cooldown", "[segment,minutes][segment,minutes]...") separates two starts.
//
// The saved state ("StoreOffer" in the player's "Features" store) is
//   {lat: last start (Unix s), ao: [{cid, tsa, d, sis, ppo}], oao: [ids], bo: [ids], lo: [ids]}.
// It is outside input: an `ao` entry with a negative duration or a start ahead of now is dropped with a log, the
// rest kept; an offer whose campaign left the configuration is rebuilt from its entry (`Once`, no triggers, not in
// the lobby) and runs to its saved end. A cooldown text the rules cannot read gives 5 minutes, with a log.
//
// Exactly once: a purchase of a running offer's option is granted here, and the state (with the offer in `bo`)
// is written into the player's feature store before Consume returns, so the save that follows the grant holds
// both. A purchase delivered again after a kill whose offer is no longer running (its start had not reached the
// save) is granted to the campaign of its option, unless that one is bought; an offer whose option the player's
// payments hold (since its start when it runs: granted by the purchase manager while no feature took it) is
// restored as bought. Main thread only.

#include "store/offers/StoreOfferTriggers.h"

#include "features/config/schema/PromotionsSchema.h"
#include "features/framework/CampaignFeature.h"
#include "features/segments/ISegmentQuery.h"
#include "store/PurchaseResult.h"
#include "store/pages/PaymentPage.h"

#include "framework/app/Message.h"
#include "framework/core/CancellationToken.h"
#include "framework/json/JsonFields.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Assets {
class IImageLoader;
} // namespace Corvella::Assets

namespace Corvella::Tillora {

class PaymentPageCollection;
class PaymentPageOption;
class PlayerInventory;
class StoreOffer;
class StoreOfferFeature;
using StoreOfferOptionPtr = std::shared_ptr<PaymentPageOption>;

struct StoreOfferState : Features::FeatureCampaignState {
    // Whole seconds, truncated.
    std::int32_t d = 0;
    bool sis = false;
    std::int32_t ppo = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(StoreOfferState, Features::FeatureCampaignState, d, sis, ppo)

struct StoreOfferFeatureState {
    std::int64_t lat = 0;
    std::optional<std::vector<StoreOfferState>> ao;
    std::optional<std::vector<std::int32_t>> oao;
    std::optional<std::vector<std::int32_t>> bo;
    std::optional<std::vector<std::int32_t>> lo;
};
CORVELLA_JSON_FIELDS(StoreOfferFeatureState, lat, ao, oao, bo, lo)

struct StoreOfferFeatureOptions : Features::FeatureOptions {
    // Required, tag and analytics tag "StoreOffer", payment page 13.
    explicit StoreOfferFeatureOptions(std::string cooldownString = "[0,5]");
    std::string CooldownString;
};

// Sent through the feature's messenger once a running offer was bought and granted.
class StoreOfferPurchasedMessage final : public Message {
public:
    explicit StoreOfferPurchasedMessage(Store::PurchaseResult result)
        : Message(result.Funnel()), result_(std::move(result)) {}
    const Store::PurchaseResult& Result() const noexcept { return result_; }

private:
    Store::PurchaseResult result_;
};

class IStoreOfferAnalytics {
public:
    virtual ~IStoreOfferAnalytics() = default;
    virtual void SendOfferShown(const StoreOffer& offer, const std::shared_ptr<const Funnel>& funnel, bool inPopup) = 0;
    virtual void SendOfferPurchased(const StoreOffer& offer, const Store::PurchaseResult& purchaseResult) = 0;
};

class StoreOffer final : public Features::FeatureCampaignOf<StorePersonalOfferCampaignDto, StoreOfferState> {
public:
    StoreOffer(StoreOfferFeature& feature, const StorePersonalOfferCampaignDto& record);

    bool ShowInStore() const noexcept { return showInStore_; }
    bool ShowInLobby() const noexcept { return showInLobby_; }
    // The option of group `ppo` on the `StorePO` page for the player's option segment when the offer was built.
    const StoreOfferOptionPtr& PaymentPage() const noexcept { return paymentPage_; }
    PersonalOfferRepeatMode RepeatMode() const noexcept { return repeatMode_; }
    const std::optional<std::string>& TriggerName() const noexcept { return triggerName_; }
    std::int32_t Argument() const noexcept { return argument_; }
    const std::optional<std::string>& SkuName() const noexcept { return skuName_; }
    std::int32_t Ppo() const noexcept { return ppo_; }
    bool HasBeenActivated() const noexcept { return hasBeenActivated_; }
    bool IsBought() const noexcept { return isBought_; }

    void MarkAsShown() noexcept { hasBeenActivated_ = true; }
    void MarkAsBought() noexcept { isBought_ = true; }
    // Eligible now: not `Once` and started, an option and not bought, and the framework's test (not active, in
    // window, out of its own cooldown).
    bool CanActivate() { return CanActivate(TimeNow()); }
    using FeatureCampaignOf::TryActivate;

    bool CanActivate(UtcTime now) override;
    void OnActivate(UtcTime now) override;
    // Active and expired.
    bool CanDeactivate(UtcTime now) override;
    void Serialize(StoreOfferState& state) const override;
    bool TryDeserialize(UtcTime now, const StoreOfferState& state) override;
    // Marks the offer active as of the state's start (its activation hook runs); an offer already past its end
    // is ended at its natural end.
    void RestoreActive(const StoreOfferState& state);

private:
    UtcTime TimeNow() const;

    bool showInStore_;
    bool showInLobby_;
    StoreOfferOptionPtr paymentPage_;
    PersonalOfferRepeatMode repeatMode_;
    std::optional<std::string> triggerName_;
    std::int32_t argument_ = 0;
    std::optional<std::string> skuName_;
    std::int32_t ppo_;
    bool hasBeenActivated_ = false;
    bool isBought_ = false;
    std::shared_ptr<const ITimeProvider> clock_;
};

class StoreOfferFeature final : public Features::CampaignListFeature<StorePersonalOfferConfig, StoreOfferFeatureState,
                                                                     StoreOffer, StorePersonalOfferCampaignDto> {
public:
    static constexpr const char* FeatureTag = "StoreOffer";
    static constexpr std::size_t MaxValueInStore = 3;
    static constexpr std::int32_t DefaultCooldownMinutes = 5;
    static constexpr std::int32_t UpdateInterval = 100;
    using OfferPtr = std::shared_ptr<StoreOffer>;

    // Takes the payment pages from the context's services (InvalidOperationException without them) and the image
    // loader when there is one.
    StoreOfferFeature(std::shared_ptr<Features::IFeatureContext> context, StoreOfferFeatureOptions options,
                      std::shared_ptr<IStoreOfferAnalytics> analytics, std::shared_ptr<PlayerInventory> inventory);
    ~StoreOfferFeature() override;

    // The minutes of the first of the player's segments (in the query's order) that the text names; 5 without
    // one. A text shorter than two characters is logged and gives 5; a segment named twice is logged and its
    // first pair counts.
    static std::chrono::minutes ParseTriggerCooldown(const std::string& text, const Segments::ISegmentQuery& segments,
                                                     Logging::ILogger* logger = nullptr);

    StoreOfferOptionPtr GetPaymentOption(std::int32_t group) const;
    // The first eligible campaign (framework order) whose trigger of that name fires; it is not started.
    bool TryGetOfferByTrigger(const std::string& trigger, const std::shared_ptr<const Funnel>& funnel, OfferPtr& offer);
    bool TryActivateOffer(const OfferPtr& offer, const std::shared_ptr<const Funnel>& funnel);
    // Up to three running offers shown in the store, the shortest first, with a shown event each.
    bool TryGetStoreOffers(const std::shared_ptr<const Funnel>& funnel, std::vector<OfferPtr>& offers);
    bool TryGetLastLobbyOffer(OfferPtr& offer) const;
    // Buys the offer's option, without payload. ArgumentException "offer" without an option.
    Task<Store::PurchaseResult> PurchaseAsync(const OfferPtr& offer, std::shared_ptr<const Funnel> funnel);
    void SaveState() { SetChangedAndDirty(); }
    bool TryGetOfferByPaymentPageId(std::int32_t optionId, OfferPtr& offer) const;

    const std::vector<OfferPtr>& ActiveOffers() const noexcept { return _activeOffers; }
    const std::vector<OfferPtr>& LobbyOffers() const noexcept { return _lobbyOffers; }
    const std::vector<std::int32_t>& OnceActiveOffers() const noexcept { return _onceActiveOffers; }
    const std::vector<std::int32_t>& BoughtOffers() const noexcept { return _boughtOffers; }
    UtcTime LastActivatedTime() const noexcept { return _lastActivatedTime; }
    std::chrono::seconds TriggerCooldown() const noexcept { return _triggerCooldown; }
    const std::shared_ptr<IStoreOfferAnalytics>& Analytics() const noexcept { return _analytics; }
    using CampaignFeature::Now;

protected:
    void OnUpdate() override;
    void OnPurchase(const Store::PurchaseResult& result) override;
    Task<> InitializeWithConfigAsync(std::shared_ptr<StorePersonalOfferConfig> config,
                                     CancellationToken token) override;
    std::shared_ptr<StoreOfferFeatureState> GetSerializableState() override;
    Task<> FetchWithStateAsync(std::shared_ptr<StoreOfferFeatureState> state, CancellationToken token) override;
    OfferPtr CreateCampaign(const StorePersonalOfferCampaignDto& record) override;
    std::vector<OfferPtr> FilterCampaigns(UtcTime time) override;

private:
    StoreOfferFeature(const std::shared_ptr<Features::IFeatureContext>& context,
                      const StoreOfferFeatureOptions& options, std::shared_ptr<IStoreOfferAnalytics> analytics,
                      std::shared_ptr<PlayerInventory> inventory, int);
    bool CanGetOffer(const std::string& trigger);
    void ConsumeOffer(const Store::PurchaseResult& result);
    void Restore(const StoreOfferFeatureState& state);
    void AddRestored(const StoreOfferState& entry, UtcTime now);
    // An offer whose option the player's payments hold (since its start when it runs) is bought: the purchase
    // manager granted it while no feature could take it (a start after a kill). Whether one was marked.
    bool MarkPaidOffersAsBought();
    // Once after a fetch, when the purchases that waited for the initialization have been taken.
    void CheckPaidOffers();
    void SortActiveOffers();
    void PrewarmImages();
    void WriteStateNow();

    std::shared_ptr<PaymentPageCollection> _payments;
    std::shared_ptr<Segments::ISegmentQueryable> _segmentsCollection;
    std::shared_ptr<Assets::IImageLoader> _imageLoader;
    UtcTime _lastActivatedTime = UtcTime::min();
    std::chrono::seconds _triggerCooldown{0};
    std::vector<OfferPtr> _activeOffers;
    std::vector<std::int32_t> _onceActiveOffers;
    std::vector<std::int32_t> _boughtOffers;
    std::vector<OfferPtr> _lobbyOffers;
    // Configured campaigns dropped by a restore (their option is gone): never candidates again.
    std::set<std::int32_t> _dropped;
    bool _paidCheckPending = false;
    std::string _cooldownString;
    std::shared_ptr<IStoreOfferAnalytics> _analytics;
    CancellationTokenSource _prewarm;
};

struct StoreOfferExtensions {
    // The platform's express-pay buttons never replace the plain buy button.
    static bool IsApplePayButtonsEnabled(const StoreOfferFeature*, const Segments::ISegmentQueryable*) { return false; }
};

} // namespace Corvella::Tillora
