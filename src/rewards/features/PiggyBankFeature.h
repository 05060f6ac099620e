#pragma once

// The piggy bank: coins collected as the player wins levels, up to a capacity, given out when the piggy is broken,
// bought with real money through its payment option or for free with one Piggy SKU. A campaign ("piggy_bank"
// record) lists its piggies in order; the number broken so far (bought or free) chooses the current one, and after
// the last piggy the last one repeats. Breaking gives the piggy's coins with its configured bundle and moves on to
// the next piggy at its start coins.
//
// A bought break is paid when the purchase manager hands the purchase over (OnPurchase, payload "<campaign id>,
// <ordinal>"). OnPurchase and the free break write the grant and the feature's state into the player's stores
// before they return, so the purchase manager's save before it confirms the transaction holds both; a save from
// before holds neither and the manager hands the purchase over again at the next start.
//
// The saved state ("PiggyBank" in the player's features store) is {npp, cs {cid, tsa, st, et, c, cc}}. An older
// save's fields (w, st, et, cc, wc) are read once and converted; unreadable text is logged and the feature starts
// fresh. A restored or converted balance is clamped into the piggy's [start coins, capacity]. Main thread only.

#include "rewards/features/PiggyBankMessages.h"

#include "features/config/schema/RewardsSchema.h"
#include "features/framework/CampaignFeature.h"
#include "features/framework/IFeatureRewardModifier.h"

#include "player/record/SkuTransactionFlags.h"
#include "player/skus/SkuBundle.h"
#include "store/PurchaseResult.h"

#include "framework/common/Funnel.h"
#include "framework/core/Task.h"
#include "framework/json/JsonFields.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct PiggyBankOptions : Features::FeatureOptions {
    // The SKU the coins are given in; 0: none.
    std::int32_t CoinsSku = 0;
    // The SKU that breaks a piggy for free; 0: none.
    std::int32_t PiggySku = 0;
};

// The active campaign's saved state.
struct PiggyBankCampaignState : Features::FeatureCampaignState {
    // When the current piggy first got coins, Unix seconds; 0: unset.
    std::int64_t st = 0;
    // When it became full, Unix seconds; 0: unset.
    std::int64_t et = 0;
    // The current piggy's coins and capacity.
    std::int32_t c = 0;
    std::int32_t cc = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(PiggyBankCampaignState, Features::FeatureCampaignState, st, et, c, cc)

// The feature's saved state. w, st, et, cc and wc are an older save's, read once for the conversion.
struct PiggyBankState {
    // Piggies broken so far.
    std::int32_t npp = 0;
    std::optional<PiggyBankCampaignState> cs;
    std::optional<std::vector<std::string>> w;
    std::int64_t st = 0;
    std::int64_t et = 0;
    std::int32_t cc = 0;
    std::int32_t wc = 0;
};
CORVELLA_JSON_FIELDS(PiggyBankState, npp, cs, w, st, et, cc, wc)

class PiggyBank;
class PiggyBankCampaign;
class PiggyBankFeature;

// The piggy bank's analytics (the game's adapter); the feature calls SendCoinsAdded and SendRewardCollected, the
// piggy screens the other two.
class IPiggyBankAnalytics {
public:
    virtual ~IPiggyBankAnalytics() = default;
    virtual void SendIconClicked(const PiggyBankCampaign* campaign, const PiggyBank* piggy,
                                 const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendPurchaseClicked(const PiggyBankCampaign* campaign, const PiggyBank* piggy, bool isFree,
                                     const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendRewardCollected(const PiggyBankCampaign* campaign, const PiggyBank* piggy, const SkuBundle& reward,
                                     SkuTransactionFlags transactionFlags,
                                     const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendCoinsAdded(const PiggyBankCampaign* campaign, const PiggyBank* piggy, std::int32_t coinsAdded,
                                const std::shared_ptr<const Funnel>& funnel) = 0;
};

// One piggy of a campaign: a new piggy holds its start coins.
class PiggyBank {
public:
    PiggyBank(PiggyBankCampaign& campaign, std::int32_t ordinal, const PiggyBankDto& record);

    PiggyBankCampaign& Campaign() const noexcept { return campaign_; }
    std::int32_t Ordinal() const noexcept { return ordinal_; }
    std::int32_t Capacity() const noexcept { return capacity_; }
    std::int32_t Coins() const noexcept { return coins_; }
    std::int32_t LastSeenCoins() const noexcept { return lastSeenCoins_; }
    std::int32_t CoinsPerLevel() const noexcept { return coinsPerLevel_; }
    std::int32_t StartCoins() const noexcept { return startCoins_; }
    std::int32_t PaymentOption() const noexcept { return paymentOption_; }
    // The configured extra reward (the empty bundle until configured).
    const SkuBundle& Reward() const noexcept { return *reward_; }
    bool CanBreak() const noexcept { return true; }
    bool IsFull() const noexcept { return coins_ >= capacity_; }

    // Adds up to the capacity; nothing happens when nothing fits.
    void AddCoins(std::int32_t coins, const std::shared_ptr<const Funnel>& funnel);
    // Breaks the piggy: for free with a held Piggy SKU, else buys its own (or the given) payment option.
    Task<Store::PurchaseResult> PurchaseAsync(const std::shared_ptr<const Funnel>& funnel);
    Task<Store::PurchaseResult> PurchaseAsync(std::int32_t paymentOption, const std::shared_ptr<const Funnel>& funnel);
    void SetBalanceViewed() noexcept { lastSeenCoins_ = coins_; }
    // Back to the start coins (seen).
    void Reset() noexcept { coins_ = lastSeenCoins_ = startCoins_; }
    // A saved balance: ignored for coins below 0 or a capacity below 1; ArgumentException (nothing changed) when
    // the start coins exceed the capacity; else the capacity, and the coins clamped into [start coins, capacity].
    void SetBalance(std::int32_t coins, std::int32_t capacity);

    // "Piggy(<ordinal>, <coins>/<capacity>)".
    std::string ToString() const;

private:
    PiggyBankCampaign& campaign_;
    std::int32_t ordinal_;
    std::int32_t coinsPerLevel_;
    std::int32_t startCoins_;
    std::int32_t capacity_;
    std::int32_t paymentOption_;
    std::shared_ptr<SkuBundle> reward_;
    std::int32_t coins_;
    std::int32_t lastSeenCoins_;
};

class PiggyBankCampaign final : public Features::FeatureCampaignOf<PiggyBankCampaignDto, PiggyBankCampaignState> {
public:
    PiggyBankCampaign(PiggyBankFeature& feature, const PiggyBankCampaignDto& record);

    PiggyBankFeature& Feature() const noexcept { return feature_; }
    const std::vector<std::shared_ptr<PiggyBank>>& Piggies() const noexcept { return piggies_; }
    // The piggy at `ordinal` clamped into the list; false without piggies.
    bool TryGetPiggy(std::int32_t ordinal, std::shared_ptr<PiggyBank>& piggy) const;
    std::optional<UtcTime> FirstAddedCoinsTime() const noexcept { return startTime_; }
    void SetFirstAddedCoinsTime(std::optional<UtcTime> time) noexcept { startTime_ = time; }
    std::optional<UtcTime> CappedTime() const noexcept { return endTime_; }
    void SetCappedTime(std::optional<UtcTime> time) noexcept { endTime_ = time; }

    // InvalidOperationException while the campaign is disabled. A held Piggy SKU is consumed and the piggy is
    // rewarded at once (a completed task); else the purchase manager buys the option with the payload
    // "<campaign id>,<ordinal>" and OnPurchase rewards it.
    Task<Store::PurchaseResult> PurchaseAsync(PiggyBank& piggy, std::int32_t paymentOption,
                                              const std::shared_ptr<const Funnel>& funnel);
    // A piggy's coins grew: the times, then the feature's event.
    void OnCoinsAdded(PiggyBank& piggy, std::int32_t added, const std::shared_ptr<const Funnel>& funnel);

    void OnReset() override;
    void Serialize(PiggyBankCampaignState& state) const override;
    bool TryDeserialize(UtcTime now, const PiggyBankCampaignState& state) override;

private:
    PiggyBankFeature& feature_;
    std::vector<std::shared_ptr<PiggyBank>> piggies_;
    std::optional<UtcTime> startTime_;
    std::optional<UtcTime> endTime_;
};

class PiggyBankFeature : public Features::SingleCampaignFeature<PiggyBankConfig, PiggyBankState, PiggyBankCampaign,
                                                                PiggyBankCampaignDto, PiggyBankCampaignState> {
public:
    static constexpr const char* BonusType = "PiggyBank";

    PiggyBankFeature(std::shared_ptr<Features::IFeatureContext> context, const PiggyBankOptions& options,
                     std::shared_ptr<IPiggyBankAnalytics> analytics = nullptr);

    // The current piggy of the active campaign (the one at the number broken, clamped to the last); false without
    // a campaign or piggies.
    bool TryGetPiggy(std::shared_ptr<PiggyBank>& piggy);
    // A piggy SKU is configured and held.
    bool CanBreakForFree() const;
    std::int32_t NumberOfPurchases() const noexcept { return numberOfPurchases_; }
    std::int32_t CoinsSku() const noexcept { return coinsSku_; }
    std::int32_t PiggySku() const noexcept { return piggySku_; }
    const std::shared_ptr<IPiggyBankAnalytics>& AnalyticsAdapter() const noexcept { return analytics_; }
    const std::shared_ptr<Features::IFeatureRewardModifier>& RewardModifier() const noexcept { return rewardModifier_; }
    void SetRewardModifier(std::shared_ptr<Features::IFeatureRewardModifier> modifier) {
        rewardModifier_ = std::move(modifier);
    }

    // Gives the piggy's reward (its bundle, `extra` and its coins) and moves on to the next piggy; false (nothing
    // changed) when the inventory refuses the reward. The grant and the state are in the player's stores on return.
    bool TryReward(PiggyBankCampaign& campaign, PiggyBank& piggy, const SkuBundle& extra,
                   const std::shared_ptr<const Funnel>& funnel, SkuTransactionFlags flags,
                   const Store::PurchaseResult* purchase);
    // The campaign's coins event: the handler (logged when it fails), the state marked and written.
    void RaiseCoinsAdded(PiggyBankCampaign& campaign, PiggyBank& piggy, std::int32_t added,
                         const std::shared_ptr<const Funnel>& funnel);
    // Writes the state into the player's features store now (the next save writes it to the file).
    void WriteStateNow();
    // Logs a refused saved balance (SetBalance's argument error).
    void LogRefusedBalance(const std::exception& error, std::int32_t coins, std::int32_t capacity);

protected:
    // Sends PiggyBankChangedMessage.
    virtual void OnPiggyChanged(PiggyBankCampaign& campaign, PiggyBank& piggy);
    // Sends PiggyBankCoinsAddedMessage, then the analytics' SendCoinsAdded.
    virtual void OnPiggyCoinsAdded(PiggyBankCampaign& campaign, PiggyBank& piggy, std::int32_t added,
                                   const std::shared_ptr<const Funnel>& funnel);
    // The analytics' SendRewardCollected, then PiggyBankRewardCollectedMessage.
    virtual void OnPiggyRewardCollected(PiggyBankCampaign& campaign, PiggyBank& piggy, const SkuBundle& reward,
                                        SkuTransactionFlags flags, const std::shared_ptr<const Funnel>& funnel,
                                        bool isDeferredPurchase);

    void OnPurchase(const Store::PurchaseResult& result) override;
    void OnInitialized() override;
    std::shared_ptr<PiggyBankState> GetSerializableState() override;
    // {npp, cs}: the older save's fields are never written.
    std::string SerializeState(const PiggyBankState& state) override;
    Task<> FetchWithStateAsync(std::shared_ptr<PiggyBankState> state, CancellationToken token) override;
    std::shared_ptr<PiggyBankCampaign> CreateCampaign(const PiggyBankCampaignDto& record) override;
    std::optional<PiggyBankCampaignState> TryDeserializeCampaign(const PiggyBankState& state) override;

private:
    // The older save's fields as a campaign state for the campaign the filter selects; none when there is nothing
    // to convert.
    std::optional<PiggyBankCampaignState> ConvertOlderSave(const PiggyBankState& state);
    SkuBundle ApplyRewardModifiers(SkuBundle reward, const std::shared_ptr<const Funnel>& funnel);

    std::int32_t coinsSku_;
    std::int32_t piggySku_;
    std::int32_t numberOfPurchases_ = 0;
    std::shared_ptr<IPiggyBankAnalytics> analytics_;
    std::shared_ptr<Features::IFeatureRewardModifier> rewardModifier_;
};

} // namespace Corvella::Tillora
