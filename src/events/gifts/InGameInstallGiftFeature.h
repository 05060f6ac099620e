#pragma once

// The install gift: during a level a gift presents another app and a reward; the popup's button opens the app's
// store page and marks the campaign clicked, and once the app is installed the reward is paid, when the game
// gets the focus back or at a later start. The campaigns of the "inGameInstallGift" data set hold the app (store
// link, package, name and pictures), the reward and the delays and caps of the gift; one is active at a time
// (the framework's choice, saved under "InGameInstallGift" as the active campaign's state; the session count is
// not saved). A campaign whose app is installed without a pending click is never activated again, and one with no
// package name is logged and never activated (a click on it could never be paid).
//
// Paid once: SetCampaignDone pays only a clicked campaign, and clears the click, adds the reward, ends the
// campaign and writes the feature state into the player record in one change, then asks for the save at once:
// a save holds the coins with the cleared click or neither, so a kill before that save pays at the next start
// and a kill after it never pays again. Main thread only.

#include "features/config/schema/InLevelConfigs.h"
#include "features/framework/CampaignFeature.h"
#include "player/skus/SkuBundle.h"

#include "framework/common/Funnel.h"
#include "framework/common/TimeProvider.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

struct InGameInstallGiftCampaignState {
    std::int32_t cid = 0;
    std::int64_t tsa = 0;
    std::int64_t fiid = 0;
    std::int64_t lts = 0;
    std::int32_t sc = 0;
    bool wc = false;
};
CORVELLA_JSON_FIELDS(InGameInstallGiftCampaignState, cid, tsa, fiid, lts, sc, wc)

// What the install gift needs of the device and the game around it.
struct InstallGiftServices {
    // Whether the package (with its scheme, unused on this platform) is installed; none: never installed.
    std::function<bool(const std::string& packageName, const std::string& appScheme)> IsApplicationInstalled;
    // Writes the player record to its file now; none: the next regular save writes the payment.
    std::function<void()> SaveNow;
};

class InGameInstallGiftFeature;

class InGameInstallGiftCampaign final
    : public Features::FeatureCampaignOf<InGameInstallGiftCampaignDto, InGameInstallGiftCampaignState> {
public:
    InGameInstallGiftCampaign(InGameInstallGiftFeature& feature, const InGameInstallGiftCampaignDto& record);

    // Tests in order (installed, delay before start, session cap, day cap, delay before next); a refusal logs
    // its reason. `secondsFromStart`: the seconds since the session started.
    bool IsAble(double secondsFromStart);
    bool IsAbleBySessionCap() const;
    bool IsAbleByDayCap() const;
    bool IsAbleByDelay() const;
    // The gift entered the screen: one impression of the session and of the day.
    void Show();
    // The popup's button was pressed: the reward is owed once the app is installed (saved with the next save).
    void SetClicked();
    bool IsAppInstalled() const;

    const std::string& Link() const noexcept { return androidLink_; }
    const std::string& IosLink() const noexcept { return iosLink_; }
    const std::string& PackageName() const noexcept { return packageName_; }
    const std::string& ApplicationName() const noexcept { return applicationName_; }
    // The pictures' addresses: a path is resolved under the content address ("apps/garden.png"); empty when none.
    std::string AppIconUrl() const;
    std::string BundleIconUrl() const;
    std::int32_t ShowtimeDelay() const noexcept { return showtimeDelay_; }
    std::int32_t Showtime() const noexcept { return showtime_; }
    bool WasClicked() const noexcept { return wasClicked_; }
    std::int32_t SessionImpressions() const noexcept { return sessionImpressions_; }
    std::int32_t DayImpressions() const noexcept { return dayImpressions_; }
    UtcTime FirstImpressionTime() const noexcept { return firstImpression_; }
    UtcTime LastSeenTime() const noexcept { return lastSeen_; }
    // A new filtered copy each time it is read.
    SkuBundle Reward() const;

    bool CanActivate(UtcTime now) override;
    void OnReset() override;
    void Serialize(InGameInstallGiftCampaignState& state) const override;
    bool TryDeserialize(UtcTime now, const InGameInstallGiftCampaignState& state) override;

private:
    friend class InGameInstallGiftFeature;

    InGameInstallGiftFeature& feature_;
    std::string androidLink_;
    std::string iosLink_;
    std::string packageName_;
    std::string scheme_;
    std::int32_t showtimeDelay_;
    std::int32_t showtime_;
    std::int32_t delayBeforeNextMinutes_;
    std::int32_t delayBeforeStartMinutes_;
    std::int32_t sessionCap_;
    std::int32_t dayCap_;
    std::string applicationName_;
    std::string appIconUrl_;
    std::string bundleIconUrl_;
    std::shared_ptr<const SkuBundle> reward_;
    std::int32_t sessionImpressions_ = 0;
    std::int32_t dayImpressions_ = 0;
    UtcTime firstImpression_ = UtcTime::min();
    UtcTime lastSeen_ = UtcTime::min();
    bool wasClicked_ = false;
};

class InGameInstallGiftFeature final
    : public Features::SingleCampaignFeature<InGameInstallGiftConfig, InGameInstallGiftCampaignState,
                                             InGameInstallGiftCampaign, InGameInstallGiftCampaignDto,
                                             InGameInstallGiftCampaignState> {
public:
    static constexpr const char* FeatureTag = "InGameInstallGift";

    InGameInstallGiftFeature(std::shared_ptr<Features::IFeatureContext> context, InstallGiftServices services = {});

    // The active campaign (choosing one when none is active) while initialized and enabled.
    bool TryGetActiveCampaign(std::shared_ptr<InGameInstallGiftCampaign>& campaign);
    // Pays a clicked campaign once (see above); nothing for none or one not clicked. True when it paid.
    bool SetCampaignDone(const std::shared_ptr<InGameInstallGiftCampaign>& campaign,
                         const std::shared_ptr<const Funnel>& funnel);
    // The popup's button: the campaign is clicked, its state written into the player record and saved at once, so
    // that an install that follows is paid (here or at a later start) even when the game is killed meanwhile.
    // Called before the store opens. Nothing for none.
    void SetCampaignClicked(const std::shared_ptr<InGameInstallGiftCampaign>& campaign);
    // The reward into the inventory: bonus type the feature tag, sender the campaign id.
    bool AwardPlayer(std::int32_t campaignId, const SkuBundle& reward, const std::shared_ptr<const Funnel>& funnel);
    // A clicked active campaign whose app is installed now is paid (the start-up and focus checks).
    bool TryPayInstalled(const std::shared_ptr<const Funnel>& funnel);

    bool IsInstalled(const std::string& packageName, const std::string& scheme) const;
    // The immediate save of a payment, once the game's save is there.
    void SetSaveNow(std::function<void()> saveNow) { services_.SaveNow = std::move(saveNow); }
    // Marks the state changed so the framework saves it.
    void StateChanged() { SetChangedAndDirty(); }

protected:
    std::shared_ptr<InGameInstallGiftCampaign> CreateCampaign(const InGameInstallGiftCampaignDto& record) override;
    std::shared_ptr<InGameInstallGiftCampaignState> GetSerializableState() override;
    std::optional<InGameInstallGiftCampaignState>
    TryDeserializeCampaign(const InGameInstallGiftCampaignState& state) override {
        return state.cid != 0 ? std::optional(state) : std::nullopt;
    }

private:
    InstallGiftServices services_;
};

} // namespace Corvella::Tillora
