#pragma once

// The low-eCPM rewarded-video offers ("lowEcpmRV"): while a campaign runs, a rewarded video worth at most the
// campaign's eCPM can be replaced by an in-app message that advertises one of the campaign's apps. Taking the
// offer (installing the app, or following a generic link) pays the item's reward and then what the video would
// have paid. The campaign walks its items in order: each shown offer moves to the next item, and a pass through
// the whole list uses one unit of the campaign's capacity ("lcap").
//
// The saved state ("LowEcpmRV" in the player's features store) is {c: {cid, tsa, iid, cap}, isSh}; a saved
// index or used capacity below 0 reads as 0 with a warning. WriteStateNow puts it into the store at once, so that
// an offer's advance and its rewards reach the player record as one change (see LowEcpmRVAction). Main thread
// only.

#include "ads/LowEcpmRVFeature.h"

#include "features/config/schema/AdsConfigs.h"
#include "features/framework/CampaignFeature.h"
#include "features/framework/IFeatureRewardModifier.h"

#include "player/skus/SkuBundle.h"

#include "framework/common/Funnel.h"
#include "framework/json/JsonFields.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Analytics {
class IAnalyticsProvider;
}

namespace Corvella::States {
class IInAppMessagesFeature;
}

namespace Corvella::Tillora::LowEcpmRV {

struct LowEcpmRVCampaignState : Features::FeatureCampaignState {
    // The index of the current item.
    std::int32_t iid = 0;
    // The passes through the items used.
    std::int32_t cap = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(LowEcpmRVCampaignState, Features::FeatureCampaignState, iid, cap)

struct LowEcpmRVState {
    std::optional<LowEcpmRVCampaignState> c;
    // An offer was ever shown.
    bool isSh = false;
};
CORVELLA_JSON_FIELDS(LowEcpmRVState, c, isSh)

class LowEcpmRVCampaign;
class LowEcpmRVFeature;

// One offered app.
class LowEcpmRVItem {
public:
    LowEcpmRVItem(LowEcpmRVCampaign& campaign, std::int32_t ordinalId, const LowEcpmRVDto& record);

    std::int32_t OrdinalId() const noexcept { return ordinalId_; }
    std::int32_t InappIdToPresent() const noexcept { return inappId_; }
    const std::string& AndroidPackageName() const noexcept { return packageName_; }
    const std::string& IOSAppScheme() const noexcept { return appScheme_; }
    bool IsGenericLink() const noexcept { return genericLink_; }
    const SkuBundle& Reward() const noexcept { return *reward_; }
    LowEcpmRVCampaign& Campaign() const noexcept { return *campaign_; }
    bool IsLinkClicked() const noexcept { return linkClicked_; }
    void SetLinkClicked() noexcept { linkClicked_ = true; }

private:
    LowEcpmRVCampaign* campaign_;
    std::int32_t ordinalId_;
    std::int32_t inappId_;
    std::string packageName_;
    std::string appScheme_;
    bool genericLink_;
    std::shared_ptr<SkuBundle> reward_;
    bool linkClicked_ = false;
};

// The offers' events. Each carries the campaign, "type" "low_ecpm_rv_install", the game, the item and the funnel.
class ILowEcpmRVAnalytics {
public:
    virtual ~ILowEcpmRVAnalytics() = default;
    virtual void SendInstallInappShown(const LowEcpmRVFeature& feature, const LowEcpmRVCampaign& campaign,
                                       const LowEcpmRVItem& item, const std::string& placementType, double ecpm,
                                       const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendInstallInappClicked(const LowEcpmRVCampaign& campaign, const LowEcpmRVItem& item,
                                         const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendInstallInappInstalled(const LowEcpmRVCampaign& campaign, const LowEcpmRVItem& item,
                                           const std::string& placementType,
                                           const std::shared_ptr<const Funnel>& funnel) = 0;
};

class LowEcpmRVAnalytics final : public ILowEcpmRVAnalytics {
public:
    explicit LowEcpmRVAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> events) : events_(std::move(events)) {}

    // The short name of one of our other games by its Android package; the empty text for any other package.
    static std::string GameName(const std::string& packageName);

    void SendInstallInappShown(const LowEcpmRVFeature& feature, const LowEcpmRVCampaign& campaign,
                               const LowEcpmRVItem& item, const std::string& placementType, double ecpm,
                               const std::shared_ptr<const Funnel>& funnel) override;
    void SendInstallInappClicked(const LowEcpmRVCampaign& campaign, const LowEcpmRVItem& item,
                                 const std::shared_ptr<const Funnel>& funnel) override;
    void SendInstallInappInstalled(const LowEcpmRVCampaign& campaign, const LowEcpmRVItem& item,
                                   const std::string& placementType,
                                   const std::shared_ptr<const Funnel>& funnel) override;

private:
    std::shared_ptr<Analytics::IAnalyticsProvider> events_;
};

class LowEcpmRVCampaign final : public Features::FeatureCampaignOf<LowEcpmRVCampaignDto, LowEcpmRVCampaignState>,
                                public Tillora::LowEcpmRVCampaign {
public:
    LowEcpmRVCampaign(LowEcpmRVFeature& feature, const LowEcpmRVCampaignDto& record);

    double Ecpm() const noexcept { return ecpm_; }
    double ecpm() const override { return ecpm_; }
    std::int32_t Capacity() const noexcept { return capacity_; }
    std::int32_t UsedCapacity() const noexcept { return currentCapacity_; }
    std::int32_t CurrentIndex() const noexcept { return lastPresented_; }
    std::int32_t LowEcpmItemsCount() const noexcept { return static_cast<std::int32_t>(items_.size()); }
    const std::vector<std::shared_ptr<LowEcpmRVItem>>& Items() const noexcept { return items_; }

    // Capacity is left and an item's app is not installed.
    bool IsReadyToPresent() const override;
    // False for no items; else whether some item's app (package and scheme) is not installed, asked in order.
    bool IsAnyAppNotInstalled() const;
    // The item at the current index while capacity is left and the index is in the list.
    bool TryGetCurrentLowEcpmItem(std::shared_ptr<LowEcpmRVItem>& item) const;
    // The next item; past the last one, the first again and one more pass used. Marks the state changed.
    void UpdateLastPresentedLowEcpmRVItem();
    // The item's reward (modified by the feature) into the inventory; false while the campaign is disabled.
    // Without a funnel one is made with no source and the trigger "TryCollectLowEcpmItemReward".
    bool TryCollectLowEcpmItemReward(const LowEcpmRVItem& item, std::shared_ptr<const Funnel> funnel,
                                     std::optional<SkuBundle>& reward);

    bool CanDeactivate(UtcTime now) override;
    void Serialize(LowEcpmRVCampaignState& state) const override;
    bool TryDeserialize(UtcTime now, const LowEcpmRVCampaignState& state) override;

private:
    LowEcpmRVFeature& feature_;
    std::int32_t capacity_;
    double ecpm_;
    std::int32_t lastPresented_ = 0;
    std::int32_t currentCapacity_ = 0;
    std::vector<std::shared_ptr<LowEcpmRVItem>> items_;
};

// What the feature uses of the game around it; each may be left empty.
struct LowEcpmRVServices {
    // The in-app messages that show the offers (none: no offer can be shown).
    std::shared_ptr<States::IInAppMessagesFeature> InAppMessages;
    // Whether the app of the package (Android) or scheme (iOS) is installed; empty: the device's answer.
    std::function<bool(const std::string& packageName, const std::string& appScheme)> IsApplicationInstalled;
    // Writes the player record to the save file now (the game's immediate save); empty: written whenever the game
    // next saves.
    std::function<void()> SaveNow;
};

class LowEcpmRVFeature final
    : public Features::SingleCampaignFeature<LowEcpmRVConfig, LowEcpmRVState, LowEcpmRVCampaign, LowEcpmRVCampaignDto,
                                             LowEcpmRVCampaignState>,
      public Tillora::LowEcpmRVFeature {
public:
    static constexpr const char* BonusType = "lowEcpmRV";
    static constexpr const char* FeatureTag = "LowEcpmRV";

    LowEcpmRVFeature(std::shared_ptr<Features::IFeatureContext> context, const Features::FeatureOptions& options,
                     std::shared_ptr<ILowEcpmRVAnalytics> analytics, LowEcpmRVServices services = {});

    bool IsAlreadyShown() const noexcept { return alreadyShown_; }
    void SetAlreadyShown(bool shown) noexcept { alreadyShown_ = shown; }
    const std::shared_ptr<Features::IFeatureRewardModifier>& RewardModifier() const noexcept { return rewardModifier_; }
    void SetRewardModifier(std::shared_ptr<Features::IFeatureRewardModifier> modifier) {
        rewardModifier_ = std::move(modifier);
    }
    const std::shared_ptr<ILowEcpmRVAnalytics>& AnalyticsAdapter() const noexcept { return analytics_; }
    const LowEcpmRVServices& Services() const noexcept { return services_; }
    bool IsApplicationInstalled(const std::string& packageName, const std::string& appScheme) const;

    // The seam the screens hold: the running campaign (chosen when none runs yet).
    using SingleCampaignFeature::TryGetCampaign;
    bool TryGetCampaign(std::shared_ptr<const Tillora::LowEcpmRVCampaign>& campaign) const override;
    LowEcpmRVFeature* Offers() noexcept override { return this; }

    // A filtered copy of the reward, then changed by the reward modifier when one is set (failures logged).
    SkuBundle ApplyRewardModifiers(const SkuBundle& reward, const std::shared_ptr<const Funnel>& funnel);
    // Adds the reward to the inventory ("lowEcpmRV"), then OnLowEcpmRVItemRewardCollected when it was accepted;
    // the state is marked changed in every case. Answers whether the inventory accepted it.
    bool LowEcpmRVItemRewardCollected(LowEcpmRVCampaign& campaign, const LowEcpmRVItem& item, const SkuBundle& reward,
                                      const std::shared_ptr<const Funnel>& funnel);
    void SaveState() { SetChanged(); }
    // The item whose message is on screen, and that message's funnel (the action sets it around the message).
    void SetPresenting(std::shared_ptr<LowEcpmRVItem> item, std::shared_ptr<const Funnel> funnel);
    // The message of `inappId` had its call to action used: the item on screen of that id has its link followed
    // and "install_inapp_clicked" is sent. False when no item of that id is on screen.
    bool LinkFollowed(std::int32_t inappId);
    // The state into the player's features store now (the next save writes it to the file).
    void WriteStateNow();
    // The state into the store, then the record to the save file (LowEcpmRVServices::SaveNow).
    void SaveRecordNow();

protected:
    virtual void OnLowEcpmRVItemRewardCollected(LowEcpmRVCampaign&, const LowEcpmRVItem&, const SkuBundle&) {}

    std::shared_ptr<LowEcpmRVState> GetSerializableState() override;
    std::shared_ptr<LowEcpmRVCampaign> CreateCampaign(const LowEcpmRVCampaignDto& record) override;
    std::optional<LowEcpmRVCampaignState> TryDeserializeCampaign(const LowEcpmRVState& state) override;

private:
    std::shared_ptr<ILowEcpmRVAnalytics> analytics_;
    LowEcpmRVServices services_;
    std::shared_ptr<Features::IFeatureRewardModifier> rewardModifier_;
    std::shared_ptr<LowEcpmRVItem> presenting_;
    std::shared_ptr<const Funnel> presentingFunnel_;
    bool alreadyShown_ = false;
};

} // namespace Corvella::Tillora::LowEcpmRV
