#pragma once

// The multiple promotion: a time-limited ladder of offers shown in one popup (the ladder, or a picture cut into
// pieces for a puzzle promotion), each offer claimed a configured number of times (its stages) and paid for free,
// with coins, with a rewarded video or with money through the store (payment page type Promotion).
//
// The feature picks the promotion live for the player (a started promotion in its dates first, then the first
// one in its dates whose segments admit the player), counts level completions for the triggered opening, records
// the claimed stages of the promotion's offers in its saved state (JSON under "MultiplePromotion" in the
// player's feature states) and grants the offers bought in the store as the consumer of their page type.
//
// A store purchase of an offer carries the text "<promotion id>, <offer id>" as its payload; Consume grants the
// option's bundle and records the offer's stage in one change of the player record, so that the purchase
// manager's save holds both or neither. Main thread only.

#include "promotions/IEndLevelPromotions.h"
#include "promotions/IRollingBannersOffer.h"
#include "promotions/MultiplePromotionRecords.h"

#include "features/config/schema/PromotionsSchema.h"
#include "features/framework/product/AbstractFeature.h"
#include "store/IPurchasingApi.h"
#include "ui/popups/PopupID.h"

#include "framework/core/Event.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct MultiplePromotionPopupUtils {
    // puzzle_promotion for a puzzle promotion, triple_promotion for any other, none without a promotion.
    static Popups::PopupID GetPopupID(const MultiplePromotionData* promotion);
};

struct MultiplePromotionServices {
    // The store; none: the context's, if it has one.
    std::shared_ptr<IPurchasingApi> Purchasing;
    // The older record the player profile keeps ("multiPromotionSaveData"; null: none) and its removal. Read
    // once, when the player has no saved feature state yet.
    std::function<Json::JsonValue()> LegacyRecord;
    std::function<void()> ClearLegacyRecord;
    // The option group of a store option on the Promotion page (none: not one of its options). With it, the fetch
    // records the stage of every payment for a Hard offer that holds no stage yet (a purchase delivered at the
    // start, before the feature was the page's consumer, is granted by the store alone).
    std::function<std::optional<std::int32_t>(std::int32_t optionId)> GroupOfOption;
};

class MultiplePromotionFeature final : public AbstractFeatureOf<MultiplePromotionConfig, MultiplePromotionFeatureState>,
                                       public IPurchaseConsumer,
                                       public IRollingBannersOffer,
                                       public IMultiplePromotions {
public:
    static constexpr const char* FeatureTag = "MultiplePromotion";
    static constexpr const char* BonusType = "MultiplePromotion";
    // The players the feature runs for ("Multiple promotion").
    static constexpr std::int32_t FeatureSegment = 128;

    explicit MultiplePromotionFeature(std::shared_ptr<FeatureContext> context, MultiplePromotionServices services = {});
    ~MultiplePromotionFeature() override;

    // --- the selected promotion
    const MultiplePromotionData* GetSelectedPromotionData() const { return selected_ ? &*selected_ : nullptr; }
    const std::vector<MultiplePromotionOfferData>& GetPromotionOfferData() const { return offers_; }
    bool IsFeatureAndDateEnabled() const;
    bool IsPromotionDateAvailable() const;
    // The selected promotion's end minus now (negative once passed); zero without one.
    std::chrono::seconds TimeLeft() const;
    bool IsPromotionClaimed() const noexcept { return isPromotionClaimed_; }
    bool IsLastOfferClaimed() const noexcept { return isLastOfferClaimed_; }
    // None before the first fetch.
    const MultiPromotionSaveData* CurrentMultiPromotionSave() const { return record_ ? &*record_ : nullptr; }

    // How the popup was last opened by itself (the automatic openings set them; the analytics read them).
    const std::string& Source() const noexcept { return source_; }
    const std::string& Trigger() const noexcept { return trigger_; }
    void SetSource(std::string source) { source_ = std::move(source); }
    // How many times the popup was opened in this run (an opening queued before the last one is dropped).
    std::int64_t Openings() const noexcept { return openings_; }
    void CountOpening() noexcept { ++openings_; }
    void SetTrigger(std::string trigger) { trigger_ = std::move(trigger); }

    // Raised when the selected promotion's time runs out.
    Event<>& MultiPromotionExpired() { return expired_; }

    // --- the trigger of the level flow: counts a completion for LevelCompleted, and answers the selected
    // promotion when it is in its dates, triggers on completed levels and its level test passes.
    bool TryGetMultiplePromotion(MultiplePromotionTrigger trigger, const MultiplePromotionData*& promotion);
    // The player gained `fialx` levels since the last fetch and `tx` completions were counted; resets the count.
    bool IsXLevelsCompletedPassed(const MultiplePromotionData& promotion);
    std::int32_t CompletedLevelsCounter() const noexcept { return completedLevelsCounter_; }

    // --- the record
    bool IsSaveIdEqualsPromotion() const;
    static bool IsPromotionStarted(const MultiPromotionSaveData* record, const MultiplePromotionData* promotion);
    bool IsOfferClaimed(const MultiplePromotionOfferData* offer) const;
    static const MultiPromotionOfferSaveData* GetOfferSaveData(const std::vector<MultiPromotionOfferSaveData>& list,
                                                               std::int32_t offerId);
    std::int32_t GetClaimedOffersCount() const;
    static bool IsSelectedPromotionClaimed(const MultiPromotionSaveData* record,
                                           const MultiplePromotionData* promotion);
    // Records one claimed stage of an offer of the selected promotion and saves the state.
    void SaveOffer(const MultiplePromotionOfferData& offer);
    // The stages of the selected promotion's Hard offers that payments since its start paid for and the record
    // lacks, recorded now (in configuration order, each offer up to its stages); how many.
    std::int32_t RecordPaidStages();
    // A claim paid in the popup (free, coins or a video; a store purchase is granted by Consume): the coin price of
    // a Soft claim taken, the stage recorded and the reward added (bonus type and sender "MultiplePromotion", the
    // funnel), in one change of the player record, so that one save holds all of them or none. False, and nothing
    // changed, without a selected promotion, for a Hard kind, or when the player has too few coins. The coins are
    // taken with `spendSender` (the panel that sold the offer).
    bool ClaimOffer(const MultiplePromotionOfferData& offer, MultiPromotionOfferType kind, const SkuBundle& reward,
                    const std::shared_ptr<const Funnel>& funnel, const std::string& spendSender = BonusType);
    // The offer of the selected promotion with that id, or null.
    const MultiplePromotionOfferData* FindOffer(std::int32_t offerId) const;

    // --- texts for the analytics
    // The player's segment ids as "[a, b, c]".
    std::string GetPlayerSegmentsString() const;
    // The selected promotion's segment ids joined with ";".
    std::string GetSelectedPromotionSegments() const;

    // --- interfaces
    // Grants a store purchase of the page type Promotion and records the stage its payload names (see above).
    bool Consume(const PurchaseResult& result) override;
    bool IsOfferAvailable(std::int32_t id) override;
    UiActionPtr TryCreateTriggeredPromotion(std::shared_ptr<Placement> placement,
                                            std::shared_ptr<const Funnel> funnel) override;
    void SetScheduledAfterLevelCompleted(bool value) override;

    const std::shared_ptr<IPurchasingApi>& Purchasing() const noexcept { return services_.Purchasing; }
    std::shared_ptr<Logging::ILogger> Logger() const override { return AbstractFeatureOf::Logger(); }

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<MultiplePromotionConfig> config, CancellationToken token) override;
    Task<> FetchWithStateAsync(std::shared_ptr<MultiplePromotionFeatureState> state, CancellationToken token) override;
    const MultiplePromotionFeatureState* GetFeatureState(MultiplePromotionFeatureState& state) override;

private:
    std::int64_t UnixNow() const;
    void SetupMultiPromotion(MultiPromotionSaveData& record);
    void SetSelectedSegment(const MultiplePromotionData& promotion);
    void SetupPromotionClaimed();
    bool IsPlayerInSegments(const MultiplePromotionData& promotion) const;

    MultiplePromotionServices services_;
    std::shared_ptr<MultiplePromotionConfig> config_;
    std::optional<MultiPromotionSaveData> record_;
    std::optional<MultiplePromotionData> selected_;
    std::vector<MultiplePromotionOfferData> offers_;
    std::int32_t completedLevelsCounter_ = 0;
    std::int32_t initialLevel_ = 0;
    bool isLastOfferClaimed_ = false;
    bool isPromotionClaimed_ = false;
    std::string source_;
    std::int64_t openings_ = 0;
    std::string trigger_;
    Event<> expired_;
};

} // namespace Corvella::Tillora
