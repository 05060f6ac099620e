#pragma once

// One configured personal offer (a "po" campaign): the trigger that offers it, its group, the minimum level, the
// active time and the group's cooldown, the payment option group on the PO page, the repeat mode, the background
// image and how the popup and the lobby button show it. Its time left and its option come from its group's state
// in the feature.

#include "features/config/schema/AppModes.h"
#include "features/config/schema/PromotionsSchema.h"
#include "features/framework/FeatureCampaign.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class IPlayer;
class PaymentPageOption;
class PersonalOfferFeature;

class PersonalOffer final
    : public Features::FeatureCampaignOf<PersonalOfferCampaignDto, Features::FeatureCampaignState> {
public:
    using OptionPtr = std::shared_ptr<const PaymentPageOption>;

    // `imagesFolder` and `degraded` choose the image: `imgd` in degraded mode when it is not empty, else `img`.
    PersonalOffer(PersonalOfferFeature& feature, std::shared_ptr<const IPlayer> player,
                  const PersonalOfferCampaignDto& record, const std::string& imagesFolder, bool degraded);

    std::int32_t GroupId() const noexcept { return groupId_; }
    std::int32_t MinLevel() const noexcept { return minLevel_; }
    // The game event that offers it (the framework's own Trigger() is the campaign's trigger chain).
    PersonalOfferTrigger TriggerType() const noexcept { return trigger_; }
    std::int32_t TriggerArg() const noexcept { return triggerArg_; }
    std::chrono::minutes ActiveTime() const noexcept { return activeInterval_; }
    std::chrono::minutes CooldownTime() const noexcept { return cooldownTime_; }
    std::int32_t PpoId() const noexcept { return ppoId_; }
    const std::string& ImageUrl() const noexcept { return imageUrl_; }
    bool ShowAdsBadge() const noexcept { return showAdsBadge_; }
    PersonalOfferRepeatMode RepeatMode() const noexcept { return repeatMode_; }
    PersonalOfferType VisualType() const noexcept { return visualType_; }
    AppModes IconVisibility() const noexcept { return iconVisibility_; }

    // The feature's clock.
    UtcTime Now() const;
    // Now inside [start, end) and the player at the minimum level or above.
    bool CanActivate() const;
    bool IsActiveInGameMode(AppModes modes) const noexcept;
    // While its group's state holds this offer: the earlier of the state's start + the active time and the offer's
    // end, less now; zero once past, and zero for an offer that is not its group's current one.
    std::chrono::seconds TimeLeftSmart() const;
    // The option of its group's state when that holds this offer, else the PO page's option of its group.
    OptionPtr PpOption() const;
    // Prewarms the background ("po_bg_<id>") at foreground priority within `timeoutSeconds`.
    Task<> DownloadImageAsync(std::int32_t timeoutSeconds, CancellationToken token) const;

    // The name of a trigger as the configuration's enumeration names it ("OutOfCoins").
    static std::string TriggerName(PersonalOfferTrigger trigger);
    // `time` + `span`, held inside the clock's range (saved times and configured minutes are outside input).
    static UtcTime TimeAfter(UtcTime time, std::chrono::minutes span);

    bool TryDeserialize(UtcTime, const Features::FeatureCampaignState&) override { return true; }

private:
    PersonalOfferFeature* feature_;
    std::shared_ptr<const IPlayer> player_;
    std::int32_t groupId_;
    std::int32_t minLevel_;
    std::int32_t ppoId_;
    PersonalOfferTrigger trigger_;
    std::int32_t triggerArg_;
    std::chrono::minutes activeInterval_;
    std::chrono::minutes cooldownTime_;
    PersonalOfferRepeatMode repeatMode_;
    std::string imageUrl_;
    bool showAdsBadge_;
    AppModes iconVisibility_;
    PersonalOfferType visualType_;
};

} // namespace Corvella::Tillora
