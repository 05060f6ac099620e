#pragma once

// The in-app messages ("InApps"): remote-configured announcements (a header, a body and one button) that other
// parts of the game open by id: an in-app badge's tap, an ad placement's in-app action, a banner's target. The
// messages come from the configuration record "inapps"; the saved state keeps one usage per message shown (`u`:
// when, at which level, whether its reward was collected), dropped after 300 days.
//
// A message loads unless it has ended, the application's version is outside its bounds, or it has no background
// address; of two records of one id the first stays. It is active while now is within its dates and the player has
// reached its level. HasActiveInApp: the feature runs, the message exists, the player is in its segments, it is
// active and its reward is not collected.
//
// Showing: this feature shows a message whose button only closes it and which carries no reward; the messages
// whose button opens, plays or pays something have no action yet (CreateInAppMessageAction answers null and logs
// it), so nothing of them can be shown half done. The placements' own showing (login, after levels, events) is not
// done here: a message shows only when some part of the game asks for its id. Main thread only.

#include "account/InAppMessagesRecords.h"

#include "features/config/schema/PromotionsSchema.h"
#include "features/framework/ConfiguredFeature.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/states/screens/IInAppMessagesFeature.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// What the popup of a message shows: localization keys, and whether the player may close it.
struct InAppMessageTexts {
    std::int32_t InAppId = 0;
    std::string HeaderKey;
    std::string BodyKey;
    std::string ButtonKey;
    bool ShowClose = true;
};

class InAppMessagesFeature final : public Features::StatefulFeature<InAppConfig, InAppMessagesFeatureState>,
                                   public States::IInAppMessagesFeature {
public:
    static constexpr const char* FeatureTag = "InApps";
    // How long a usage is kept.
    static constexpr std::int64_t DaysToStoreInApps = 300;

    // Shows a message's popup; completes when it has closed, with true, or with false at once when it could not show
    // (no popup to show it in). Cancelled by its token (the action's, or the game's end), it stops waiting.
    using Presenter = std::function<Task<bool>(InAppMessageTexts texts, CancellationToken cancellationToken)>;

    // Tag and serialization key "InApps", required.
    static Features::FeatureOptions DefaultOptions();

    // `versionCode`: the application's, against the messages' `vmin` and `vmax`.
    InAppMessagesFeature(std::shared_ptr<Features::IFeatureContext> context, const Features::FeatureOptions& options,
                         std::int32_t versionCode, Presenter presenter);

    // The loaded message of the id, or null (no other test).
    const InAppMessageDto* TryGetInApp(std::int32_t inAppId) const;
    bool HasActiveInApp(std::int32_t inAppId) const;
    bool IsActive(const InAppMessageDto& message) const;
    bool IsRewardCollected(std::int32_t inAppId) const;
    std::optional<InAppMessageUsage> TryGetUsageInfo(std::int32_t inAppId) const;
    // Records a use now at the player's level (the reward flag only ever turns on) and saves.
    void SetUsed(std::int32_t inAppId, bool rewardCollected);
    // The popup the messages show in (null: none shows).
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // The ids loaded, in ascending order.
    std::vector<std::int32_t> LoadedIds() const;

    // IInAppMessagesFeature: HasInAppMessage is HasActiveInApp.
    bool HasInAppMessage(std::int32_t inAppId) const override { return HasActiveInApp(inAppId); }
    std::shared_ptr<States::IInAppMessageAction>
    CreateInAppMessageAction(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel) override;

    // Called by the action once its popup has closed (never for a message that did not show): a use is recorded for a
    // message whose rules depend on it.
    void OnShown(std::int32_t inAppId);

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<InAppConfig> config, CancellationToken cancellationToken) override;
    Task<> FetchWithStateAsync(std::shared_ptr<InAppMessagesFeatureState> state,
                               CancellationToken cancellationToken) override;
    std::shared_ptr<InAppMessagesFeatureState> GetSerializableState() override;

private:
    std::int64_t NowSeconds() const;
    std::int32_t PlayerLevel() const;
    bool InSegments(const InAppMessageDto& message) const;

    std::int32_t versionCode_;
    Presenter presenter_;
    std::map<std::int32_t, InAppMessageDto> inApps_;
    std::map<std::int32_t, InAppMessageUsage> usedInApps_;
};

} // namespace Corvella::Tillora
