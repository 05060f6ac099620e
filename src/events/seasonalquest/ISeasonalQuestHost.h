#pragma once

// What the seasonal quest uses of the game around it: the player profile's quest members, the bundles, the
// rewarded videos (with the low-eCPM offers), the placements, the in-app messages and the analytics. The game's
// composition implements it and registers it with the root; tests give a fake. Main thread only.

#include "player/skus/SkuBundle.h"

#include "framework/common/Funnel.h"
#include "framework/core/Clock.h"
#include "framework/json/JsonText.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// One analytics event of the quest ("items_collection_item_collected", "items_collection_reward_collected").
// Members that an event does not carry stay empty.
struct SeasonalQuestEvent {
    std::string Name;
    std::optional<std::int32_t> Stage;
    std::int32_t MinItems = 0;
    std::optional<std::string> Type;
    UtcTime StartsAt{};
    UtcTime EndsAt{};
    std::int32_t ItemsAmount = 0;
    std::optional<std::int32_t> CampaignId;
    std::optional<bool> PassItem;
    std::optional<std::string> RewardType;
};

// A gift for the player's team that comes with a season pass bought with one: the quest's team bundle, named after
// the pass's option, until the quest's end; the purchase it came with (its transaction lets the teams' service drop
// a repeated request).
struct SeasonalQuestTeamGift {
    SkuBundle Bundle;
    std::string Name;
    std::int64_t ExpiresAt = 0;
    std::string PageType;
    std::int32_t OptionId = 0;
    std::string FunnelId;
    std::string TransactionId;
};

class ISeasonalQuestHost {
public:
    using FunnelPtr = std::shared_ptr<const Funnel>;

    virtual ~ISeasonalQuestHost() = default;

    // --- the player profile's "currentSeasonalQuest" and "usedSeasonalQuests"
    // Null when the profile holds no quest.
    virtual Json::JsonValue SavedQuest() const = 0;
    // Stores the record (null: none) and marks the profile changed, so that the next save writes it.
    virtual void StoreQuest(Json::JsonValue record) = 0;
    virtual std::vector<std::int32_t> UsedQuests() const = 0;
    // Added once.
    virtual void AddUsedQuest(std::int32_t id) = 0;
    // Holds the player record's change notifications until the returned object goes, so that the changes made
    // meanwhile reach one save together; null when the game has nothing to hold.
    virtual std::shared_ptr<void> HoldChanges() { return nullptr; }

    // --- bundles: the bundle of the id, filtered by the SKU catalogue; none when the game has no such bundle.
    virtual std::optional<SkuBundle> FindBundle(std::int32_t id) const = 0;

    // --- rewarded videos
    // Rewarded video is on for the player at all.
    virtual bool IsRewardedVideoEnabled() const = 0;
    // A video can be shown now on the placement, with the current eCPM.
    virtual bool CanShowRewardedVideo(const std::string& placement, double& ecpm) const = 0;
    virtual void ShowAdsNotReady() = 0;
    // A low-eCPM offer whose threshold is at least the eCPM is ready to present.
    virtual bool HasLowEcpmOffer(double ecpm) const = 0;
    // Runs the video at once; `reward` runs only when the video was watched to its end, `unwatched` when the flow
    // ended without it (none shown, closed early). `skip` (low-eCPM only) runs when the player declines.
    virtual void RunRewardedVideo(const std::string& placement, const std::string& sender, FunnelPtr funnel,
                                  std::function<void()> reward, std::function<void()> unwatched) = 0;
    virtual void RunLowEcpmVideo(const std::string& placement, const std::string& sender, double ecpm, FunnelPtr funnel,
                                 std::function<void()> reward, std::function<void()> skip) = 0;

    // --- the rest of the game
    virtual void RaisePlacement(const std::string& placement) = 0;
    // Runs the in-app message with closing allowed; `clicked` runs on its call to action. False without one.
    virtual bool RunInApp(std::int32_t id, FunnelPtr funnel, std::function<void()> clicked) = 0;
    virtual void Send(const SeasonalQuestEvent& event) = 0;
    // Loads a picture under the image id; the picture's handle (its address), or none when it did not load.
    virtual std::optional<std::string> LoadPicture(const std::string& /*imageId*/, const std::string& address) {
        return address;
    }
    // The game mode's id, the source of the quest's funnels.
    virtual std::string GameModeId() const { return "Vistara"; }

    // --- teams: the player is in a team; the gift is created for it (false: it was not).
    virtual bool HasTeam() const { return false; }
    virtual bool CreateTeamGift(const SeasonalQuestTeamGift&) { return false; }
};

} // namespace Corvella::Tillora
