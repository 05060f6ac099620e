#pragma once

// The bubble gift: a butterfly on a hidden board cell in some levels. Revealing the cell catches it and starts
// a gift that opens for free once its time has run out, or at once for coins, a rewarded video or a store
// purchase (payment page type BubbleGift). The gifts of a campaign come one after the other (the last one
// repeats); after a gift is opened the next one follows after a delay and a number of levels. The timers
// count seconds of play only (the application running and not paused); their lengths may be a share of the
// player's typical session ("session_time", at least 300 s).
//
// The live state is kept under "BubbleGift" in the player's feature states: at every change, and every 20
// seconds while a timer runs. A saved state that names no campaign of the configuration, holds dates outside
// the calendar or negative seconds is logged and replaced by a new one.
//
// A gift is paid once: the reward and the opened state go into the player record in one change (one save
// holds both or neither); a store purchase is paid by this feature as the consumer of its payment page type,
// inside the purchase manager's order. Main thread only.

#include "events/bubblegift/BubbleGiftAnalytics.h"
#include "events/bubblegift/BubbleGiftCampaign.h"
#include "events/bubblegift/BubbleGiftCheats.h"
#include "features/config/schema/InLevelConfigs.h"
#include "features/framework/product/AbstractFeature.h"
#include "features/segments/BiPropertyCollection.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "store/IPurchasingApi.h"

#include "framework/app/IUpdateProvider.h"
#include "framework/common/Funnel.h"
#include "framework/core/IDisposable.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class PaymentPageCollection;
class PaymentPageOption;
class PurchaseResult;

// The saved form of the live state (ticks: 100 ns since 0001-01-01 UTC, 0 for "never").
struct BubbleGiftFeatureState {
    std::int32_t cid = -1;
    bool isbc = false;
    std::int64_t bct = 0;
    std::int64_t bcs = 0;
    std::int64_t sba = 0;
    std::int64_t cat = 0;
    bool iscs = false;
    std::int32_t cslv = 0;
    std::int32_t lrc = -1;
    std::int32_t grid = -1;
    bool rav = false;
    std::int32_t v = 0;
    // Format 0 only: the seconds before activation.
    std::optional<std::int64_t> bdt;
};
CORVELLA_JSON_FIELDS(BubbleGiftFeatureState, cid, isbc, bct, bcs, sba, cat, iscs, cslv, lrc, grid, rav, v, bdt)

// The live state of the current campaign.
struct BubbleGiftState {
    std::int32_t CampaignId = -1;
    // A gift is running.
    bool IsButterflyCollected = false;
    UtcTime ButterflyCollectedTime = UtcTime::min();
    // Seconds of play since the butterfly was caught.
    std::int64_t ButterflyCaughtSeconds = 0;
    // When the butterfly's delay last started; the minimum time when never.
    UtcTime CampaignActivateTime = UtcTime::min();
    // The butterfly's delay still to run, in seconds of play.
    std::int64_t SecondsBeforeActivation = 0;
    bool IsCampaignStarted = false;
    std::int32_t CampaignStartedLevel = 0;
    // The player's level when the last gift was opened.
    std::int32_t LevelRewardCollected = 0;
    std::int32_t GiftRewardId = 0;
    // Set when a gift was opened, cleared when a butterfly is caught.
    bool IsRewardAvailable = false;
};

struct BubbleGiftServices {
    std::shared_ptr<IBubbleGiftAnalytics> Analytics;
    // The per-frame ticker's source; none: no ticking.
    std::shared_ptr<IUpdateProvider> Updates;
    // Buys the store gifts; none fails those purchases.
    std::shared_ptr<IPurchasingApi> Purchasing;
    // The payment pages; none: no store price.
    std::shared_ptr<PaymentPageCollection> Pages;
    // The player's BI properties (the segment collection's); none: no session time.
    std::function<const Segments::BiPropertyCollection*()> BiProperties;
    // The end of the previous session; none: the player record's.
    std::function<UtcTime()> LastSessionEnd;
};

class BubbleGiftFeature final : public AbstractFeatureOf<BubbleGiftConfig, BubbleGiftFeatureState>,
                                public IBubbleGiftFeature,
                                public IPurchaseConsumer {
public:
    static constexpr const char* FeatureTag = "BubbleGift";
    static constexpr const char* BonusType = "BubbleGift";
    // The inventory's senders of the four ways to open a gift.
    static constexpr const char* FreeSender = "bubbleGiftFree";
    static constexpr const char* VideoSender = "bubbleGiftVideo";
    static constexpr const char* SoftSender = "bubbleGiftSoft";
    static constexpr const char* HardSender = "bubbleGiftHard";
    // The players the feature runs for ("Bubble gift").
    static constexpr std::int32_t FeatureSegment = 953;
    static constexpr std::int32_t StateFormatVersion = 1;
    static constexpr std::int32_t MinimumSessionSeconds = 300;
    static constexpr std::chrono::hours ResetThreshold{17};
    static constexpr double UpdateIntervalSeconds = 20.0;

    // Subscribes the ticker and the pause message.
    static std::shared_ptr<BubbleGiftFeature> Create(std::shared_ptr<FeatureContext> context,
                                                     BubbleGiftServices services);
    BubbleGiftFeature(std::shared_ptr<FeatureContext> context, BubbleGiftServices services);
    ~BubbleGiftFeature() override;

    // --- queries
    bool IsInitializedAndEnabled() const override { return AbstractFeatureOf::IsInitializedAndEnabled(); }
    bool TryGetCurrentBubbleGift(std::shared_ptr<const BubbleGiftItem>& gift) const override;
    bool IsCurrentCampaignValid() const;
    bool IsCampaignStarted() const override;
    bool IsButterflyHasDelay(std::int64_t& secondsLeft) const override;
    bool IsButterflyCollected() const override;
    // A gift was opened since the last butterfly was caught.
    bool IsRewardCollected() const;
    std::int32_t GetRewardLevel() const override;
    bool IsImpressionAvailable() const override;
    // Zero or less once the gift is free; zero without a gift.
    std::chrono::seconds GetRewardTimeLeft() const;
    // The store option of the current gift; none without one.
    std::shared_ptr<const PaymentPageOption> GetPaymentOption() const;
    std::shared_ptr<Logging::ILogger> Logger() const override { return AbstractFeatureOf::Logger(); }

    // --- changes
    void SetCampaignStarted(std::int32_t playerLevel) override;
    void SetButterflyCollected() override;
    // The gift is opened: the sequence moves on to the next gift's delay. The reward is not granted here.
    void SetRewardCollected();
    // Grants the running gift's reward (a writable copy, bonus type "BubbleGift", the sender given) and opens the
    // gift, in one change of the player record; answers the granted bundle (none without a running gift). The
    // free and the video openings.
    std::shared_ptr<SkuBundle> CollectReward(const std::shared_ptr<const Funnel>& funnel,
                                             const std::string& sender = FreeSender);
    // Spends the gift's price in coins and pays it, in one change of the player record; none, and nothing
    // spent, without a running gift or with too few coins.
    std::shared_ptr<SkuBundle> OpenForCoins(const std::shared_ptr<const Funnel>& funnel);
    void ChooseActiveCampaign();
    void SetActiveCampaign(const std::shared_ptr<BubbleGiftCampaign>& campaign);
    void ActivateBubbleGiftDelay();
    void TryResetReward();
    // ArgumentException naming "ppOption" without a store option.
    Task<PurchaseResult> BuyHardAsync();
    // A store purchase of the page type BubbleGift pays the current gift, also when its catch was not saved
    // before the game stopped (the purchase is delivered again after a restart); false without a gift.
    bool Consume(const PurchaseResult& result) override;

    // --- the ticker
    // One frame of the given length.
    void UpdateHandler(double frameSeconds);
    // The frame's length from the context's clock (a frame after a pause or a hitch counts a third of a second
    // at most, as the engine's frame time does).
    void OnFrame();

    const std::optional<BubbleGiftState>& State() const noexcept { return state_; }
    const std::shared_ptr<BubbleGiftCampaign>& CurrentCampaign() const noexcept { return campaign_; }
    Features::FeatureCampaignCollection<BubbleGiftCampaign>& Campaigns() { return campaigns_; }
    std::int32_t SessionSeconds() const noexcept { return sessionSeconds_; }
    bool IsApplicationPaused() const noexcept { return applicationPaused_; }
    void SetApplicationPaused(bool paused) { applicationPaused_ = paused; }
    BubbleGiftCheats& Cheats() noexcept { return cheats_; }

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<BubbleGiftConfig> config, CancellationToken token) override;
    Task<> FetchWithStateAsync(std::shared_ptr<BubbleGiftFeatureState> state, CancellationToken token) override;
    const BubbleGiftFeatureState* GetFeatureState(BubbleGiftFeatureState& record) override;
    void OnInitialized() override;
    void OnUpdate(double seconds) override;

private:
    class Ticker;

    std::shared_ptr<SkuBundle> PayGift(const BubbleGiftItem& gift, const std::shared_ptr<const Funnel>& funnel,
                                       const std::string& sender);
    std::int32_t ReadSessionSeconds() const;
    // Why a saved record cannot be restored; none when it can.
    std::optional<std::string> CheckRecord(const BubbleGiftFeatureState& record) const;
    bool RestoreState(const BubbleGiftFeatureState& record);
    void StoreState();
    UtcTime UtcNow() const;
    std::int32_t PlayerLevel() const;
    void Subscribe();

    BubbleGiftServices services_;
    Features::FeatureCampaignCollection<BubbleGiftCampaign> campaigns_;
    std::shared_ptr<BubbleGiftCampaign> campaign_;
    std::optional<BubbleGiftState> state_;
    std::int32_t sessionSeconds_ = 0;
    double accumulator_ = 0;
    bool applicationPaused_ = false;
    std::optional<MonotonicTime> lastFrame_;
    std::shared_ptr<IDisposable> tickerSubscription_;
    bool pauseRegistered_ = false;
    BubbleGiftCheats cheats_{*this};
};

} // namespace Corvella::Tillora
