/*
 * Turns the base card into a free one that pays coins for a watched video. SetupItem fixes the
 * reward and its label from the configuration and wires the button. A click then hides the parent
 * popup and starts the video, whose callback awards the coins and afterwards tells the owner.
 * Since the base setup is not run, the option, product id and payload of the base card stay unset.
 */
#include "ui/items/bundles/UIAdsBundleItem.h"

#include "backend/settings/KeyValueStorageExtensions.h"
#include "platform/engine/Object.h"
#include "player/skus/SkusExtensions.h"
#include "ui/items/bundles/BundleItemServices.h"

#include <utility>

namespace Corvella::Tillora {

void UIAdsBundleItem::SetupItem(PaymentPageOptionPtr option, std::shared_ptr<const Funnel> funnel, bool reloadImage,
                                std::any purchasePayload) {
    (void)option;
    (void)reloadImage;
    (void)purchasePayload;
    _funnel = std::move(funnel);
    const BundleItemServices& services = BundleItemEnvironment::Current();
    const std::int32_t amount =
        services.gameConfig
            ? KeyValueStorageExtensions::GetInt(*services.gameConfig, "reward_for_ads_store_item", DefaultReward)
            : DefaultReward;
    // Emptied first, so a repeated setup replaces the reward instead of adding to it.
    _reward.Clear();
    SkusExtensions::Add(_reward, SkuId::Coins, amount);
    if (buyButton) {
        // Drops the listener of an earlier setup; otherwise one click would run BuyItemByAds
        // twice.
        buyButton->OnClick().RemoveAllListeners();
        if (isAdsType) {
            Engine::ObjectPtr<UIAdsBundleItem> self(this);
            buyButton->OnClick().AddListener([self] {
                if (self) {
                    self->BuyItemByAds();
                }
            });
        }
    }
    if (countText) {
        countText->SetText("x" + std::to_string(amount));
    }
}

void UIAdsBundleItem::BuyItemByAds() {
    const BundleItemServices& services = BundleItemEnvironment::Current();
    // Checked at the click, because a video may have become unavailable since the card was built.
    if (!services.rewardedAds || !services.rewardedAds->CanShowRewardedVideo(Placement)) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    if (ParentPopup) {
        ParentPopup->Hide(true);
    }
    const SkuBundle reward = _reward;
    // Copying the function itself lets the award work even if another set of services is installed
    // while the video plays.
    auto award = services.awardBundle;
    const std::shared_ptr<const Funnel> funnel = _funnel;
    // The card is gone once its popup has hidden: what the reward needs is copied.
    services.rewardedAds->ShowRewardedVideo(Placement, Sender, funnel, [award, reward, funnel, rewarded = Rewarded] {
        if (award) {
            award(reward, Sender, funnel);
        }
        if (rewarded) {
            rewarded(reward, funnel);
        }
    });
}

void UIAdsBundleItem::OnDisable() {
    Engine::Object::Destroy(GetGameObject());
}

} // namespace Corvella::Tillora
