#pragma once

// What the rolling puzzle and the rolling shop take from the game besides their feature context: the store, the
// options of their payment page, the wait for the payment pages, the image prewarming and the game mode; the scope of
// one player change and the payment of an offer taken without the store, which both features share.

#include "store/IPurchasingApi.h"
#include "store/pages/PaymentPageOption.h"

#include "features/config/schema/PromotionsSchema.h"
#include "player/record/IPlayer.h"
#include "player/record/IPlayerInventory.h"
#include "player/skus/SkuBundle.h"
#include "player/state/Player2.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora::Rolling {

struct RollingFeatureServices {
    // The store for the money offers (none: the feature context's, when a money offer is bought).
    std::shared_ptr<IPurchasingApi> Purchasing;
    // The option of that group on the feature's payment page for the player's current segments; null: none.
    std::function<std::shared_ptr<const PaymentPageOption>(std::int32_t groupId)> FindOption;
    // Completes once the payment pages are read (none: they are).
    std::function<Task<>(CancellationToken)> WaitPaymentPages;
    // Prewarms an image by id and URL at background priority (none: no prewarming).
    std::function<void(const std::string& id, const std::string& url)> PrewarmImage;
    // The game mode the player is in, the source of the lobby icon's funnel.
    std::function<std::optional<std::string>()> GameModeId;
};

// The player record's change notifications held for a scope, so that a grant, the step it takes and the feature's
// state written with them raise one change of the player.
using RollingOneChange = Player2::ChangedScope;

// Pays an offer taken without the store: the free and video ways grant its reward (sender "<sender>_Free",
// "<sender>_RV"), the coin way trades its coin price for it ("<sender>_Soft"), with the bonus type `tag` and the
// funnel. False when the inventory refuses (it changes nothing then) or the way is the store's.
bool GrantWithoutStore(IPlayerInventory& inventory, MultiPromotionOfferType way, const SkuBundle& reward,
                       std::int32_t coinPrice, const std::string& tag, const std::string& sender,
                       const std::shared_ptr<const Funnel>& funnel);

} // namespace Corvella::Tillora::Rolling
