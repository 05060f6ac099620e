#pragma once

// The gifts feature as the lobby sees it: whether it runs and the gifts waiting for the player. The game
// makes no gifts yet: its feature is initialised and enabled and holds none.

#include "account/Gift.h"
#include "framework/common/Funnel.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "player/skus/SkuItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class GiftsFeature {
public:
    GiftsFeature() = default;
    explicit GiftsFeature(std::vector<std::shared_ptr<Gift>> gifts, bool enabled = true)
        : gifts_(std::move(gifts)), enabled_(enabled) {}
    virtual ~GiftsFeature() = default;

    virtual bool IsInitializedAndEnabled() const { return enabled_; }
    // The gifts waiting to be collected.
    virtual const std::vector<std::shared_ptr<Gift>>& Gifts() const { return gifts_; }

    // The invite-friends reward can still be earned: the running invite campaign has more than 5 reward
    // bundles. The game runs no invite campaign.
    virtual bool RewardAvailable() const { return false; }
    // The gifts that can be collected now: not expired, of the invite kind and not a one-time gift already
    // collected. The game has none.
    virtual std::vector<std::shared_ptr<Gift>> GetAvailableGifts() const { return {}; }
    // The next invite reward from `index` on that is neither collected nor in `used`; `index` moves past
    // the skipped ones. None without an invite campaign.
    virtual std::optional<SkuBundle> GetNextInviteFriendReward(const std::vector<std::int32_t>& used,
                                                               std::int32_t& index) const {
        (void)used;
        (void)index;
        return std::nullopt;
    }
    // The number of friends the player invited.
    virtual std::int32_t InvitedFriendsCount() const { return 0; }
    // The invite link of a share channel ("email", "facebook", "sms", "twitter", "whatsapp"): the game's built-in
    // link with the channel, until links are shortened by the attribution service; no network.
    virtual Task<std::string> GetShortInviteLinkAsync(std::string channel, CancellationToken token) {
        (void)token;
        return Task<std::string>::FromResult(BuiltInInviteLink(channel));
    }
    static std::string BuiltInInviteLink(const std::string& channel) {
        return "https://play.tillora.example/invite?channel=" + channel;
    }
    // Collects the gift a notification carries (its data is outside input: the feature checks it) and gives
    // its item; false when the data is no gift. The game's feature grants nothing.
    virtual bool TryCollectNotificationGift(const std::string& data, std::shared_ptr<const Funnel> funnel,
                                            SkuItem& item) {
        (void)data;
        (void)funnel;
        item = SkuItem{};
        return false;
    }

private:
    std::vector<std::shared_ptr<Gift>> gifts_;
    bool enabled_ = true;
};

} // namespace Corvella::Tillora
