/*
 * Takes a press on a rolling face through to a slot that shows its next offer.
 * OnRollingItemPressed turns the buttons off, then either starts a video whose reward callback
 * calls BuyRollingItem, or calls it directly for the other known types. The purchase runs as a
 * detached task and, once it succeeds, starts the ShowNextRollingItem coroutine on the popup. The
 * popup and the face can go away during these waits, so they are held through engine pointers and
 * tested again before use. One funnel is passed along from the press to the purchase.
 */
#include "store/popups/StorePopupRedesign.h"

#include "store/popups/StorePopupRedesignInternal.h"
#include "store/popups/StorePopupRedesignServices.h"
#include "store/popups/StoreServices.h"

#include "ads/actions/AdsRewardedVideoAction.h"
#include "framework/common/Funnel.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"
#include "player/skus/SkuId.h"
#include "ui/items/bundles/BundleItemServices.h"

#include <exception>
#include <stdexcept>
#include <string>

// The rolling strip's faces: a press by the offer's type, the purchase, then the reward, the spin and the faces
// refreshed.

namespace Corvella::Tillora {

namespace {

constexpr const char* RollingSourceFormat = "campaign_{0}_slot_{1}_offer_{2}";

// The rolling purchase's funnel source: "campaign_{0}_slot_{1}_offer_{2}" filled in.
std::string RollingSource(const std::string& campaign, std::int32_t slot, std::int32_t offer) {
    std::string text = RollingSourceFormat;
    const std::string values[] = {campaign, std::to_string(slot), std::to_string(offer)};
    // Each mark is replaced once, in order: campaign "spring", slot 2 and offer 7 give
    // "campaign_spring_slot_2_offer_7".
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        if (const auto at = text.find(mark); at != std::string::npos) {
            text.replace(at, mark.size(), values[i]);
        }
    }
    return text;
}

} // namespace

void StorePopupRedesign::OnRollingItemPressed(StoreRollingItem& item, bool useFallback) {
    // Off before anything else, so that a second press cannot start another purchase while this
    // one runs. After a finished purchase ShowNextRollingItem turns the buttons on again.
    item.SetButtonActive(false);
    const std::shared_ptr<const RollingShopOffer>& offer = item.Offer();
    const auto campaign = offer ? offer->Campaign() : nullptr;
    const auto slot = offer ? offer->Slot() : nullptr;
    if (!offer) {
        item.SetButtonActive(true);
        return;
    }
    // An offer without a campaign or a slot still gets a source, with an empty id and 0: offer 7
    // gives "campaign__slot_0_offer_7".
    FunnelPtr funnel =
        Funnel::Create(RollingSource(campaign ? campaign->Id() : std::string(), slot ? slot->Id() : 0, offer->Id()),
                       "purchase", "RollingShop");
    Engine::ObjectPtr<StoreRollingItem> face(&item);
    // The type depends on the fallback value the face raised with its press; the same value goes
    // on to the purchase, so that both steps treat the offer alike.
    switch (offer->GetType(useFallback)) {
    case MultiPromotionOfferType::VideoReward: {
        const auto& placements = StoreEnvironment::Current().placements;
        const auto& ads = BundleItemEnvironment::Current().rewardedAds;
        if (!placements || !ads) {
            item.SetButtonActive(true);
            return;
        }
        Engine::ObjectPtr<StorePopupRedesign> self(this);
        // The purchase starts from the reward callback. The last callback only handles a video
        // that was not watched; after a watched one the buttons are left to the purchase path.
        placements->InvokeImmediate(std::make_shared<AdsRewardedVideoAction>(
            ads, RollingAdPlacement, RollingAdPlacement, nullptr, funnel,
            [self, face, useFallback, funnel] {
                if (StorePopupRedesign* popup = self.Get()) {
                    popup->BuyRollingItem(face, useFallback, funnel);
                }
            },
            false,
            [face](bool watched) {
                if (!watched && face) {
                    face->SetButtonActive(true);
                }
            }));
        return;
    }
    case MultiPromotionOfferType::Soft: {
        const auto& inventory = StorePopupRedesignEnvironment::Current().inventory;
        // A balance equal to the price is enough: at a price of 100, 99 coins show the tooltip and
        // 100 go on to the purchase. Without an inventory the test is skipped.
        if (inventory && inventory->GetSkuAmount(SkuId::Coins) < offer->CoinPrice()) {
            item.ShowNotEnoughCoinsTooltip();
            return;
        }
        break;
    }
    case MultiPromotionOfferType::Free:
    case MultiPromotionOfferType::Hard:
        break;
    default:
        // An offer of a type the faces do not know ends the press as a failed purchase does.
        Engine::Debug::LogError("[Store] A rolling offer of an unknown type was pressed");
        item.SetButtonActive(true);
        return;
    }
    BuyRollingItem(face, useFallback, std::move(funnel));
}

namespace {

// The rolling purchase; its end plays the reward and rolls the slot on the popup (through engine pointers).
Task<> RunRollingPurchase(Engine::ObjectPtr<StorePopupRedesign> popup, Engine::ObjectPtr<StoreRollingItem> face,
                          bool useFallback, FunnelPtr funnel, std::function<void()> succeeded) {
    const auto& buy = StorePopupRedesignEnvironment::Current().buyRollingOffer;
    try {
        // Thrown inside the try, so that a missing service or face ends in the same handler as a
        // purchase that fails.
        if (!buy || !face) {
            throw std::runtime_error("no rolling purchase");
        }
        co_await buy(face->Offer(), funnel, useFallback);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[Store] The rolling purchase did not complete: ") + error.what());
        // The face's buttons come back: the player may try again.
        if (face) {
            face->SetButtonActive(true);
        }
        co_return;
    }
    // The purchase is complete by now; if the popup or the face went away meanwhile, only the
    // display steps are skipped.
    if (popup && face) {
        succeeded();
    }
}

// Turns the awaitable spin into a flag that the popup's coroutine can poll. The flag is shared, so
// it outlives a coroutine that ends before the spin does; a null slot sets it at once.
Task<> SpinSlot(StoreRollingPlacement* slot, std::shared_ptr<bool> done) {
    if (slot != nullptr) {
        co_await slot->PlaySpinAsync();
    }
    *done = true;
}

} // namespace

// Returns without waiting for the purchase, as the task is detached. The coroutine is started
// right after the reward, so its first wait of 1.5 s covers the reward animation.
void StorePopupRedesign::BuyRollingItem(Engine::ObjectPtr<StoreRollingItem> item, bool useFallback, FunnelPtr funnel) {
    Engine::ObjectPtr<StorePopupRedesign> self(this);
    Forget(RunRollingPurchase(self, item, useFallback, std::move(funnel), [self, item] {
        StorePopupRedesign* popup = self.Get();
        if (popup == nullptr || !item) {
            return;
        }
        popup->RefreshBadge();
        item->PlayReward();
        popup->StartCoroutine([popup, item]() { return popup->ShowNextRollingItem(item); });
    }));
}

Engine::Routine StorePopupRedesign::ShowNextRollingItem(Engine::ObjectPtr<StoreRollingItem> item) {
    Engine::WaitForSeconds reward{RollingRewardSeconds};
    co_await reward;
    if (!item) {
        co_return;
    }
    auto spun = std::make_shared<bool>(false);
    Forget(SpinSlot(item->Placement(), spun));
    Engine::WaitUntil spin([spun] { return *spun; });
    co_await spin;
    if (!item) {
        co_return;
    }
    // Comes before the campaign checks, so that the face can be pressed again even when there is
    // nothing left to refresh it from.
    item->SetButtonActive(true);
    const auto& shop = StorePopupRedesignEnvironment::Current().rollingShop;
    const bool applePay = RollingShopExtensions::IsApplePayButtonsEnabled(shop.get());
    std::shared_ptr<const RollingShopCampaign> campaign;
    StoreRollingPlacement* placement = item->Placement();
    const auto slot = item->Offer() ? item->Offer()->Slot() : nullptr;
    if (!shop || !shop->TryGetCampaign(campaign) || placement == nullptr || !slot) {
        co_return;
    }
    // Asked again rather than taken from the press, since the answer may have changed, for
    // instance after a video was just watched.
    const bool useFallback = !StorePopupRedesignDetail::CanShowVideo(RollingVideoPlacement);
    std::shared_ptr<const RollingShopOffer> next;
    slot->TryGetNextOffer(next);
    try {
        // Both faces take the current offer first, and the upcoming one reaches the next face only
        // after the short wait. With current offer 8 and next offer 9 the slot holds 8 and 8, then
        // 8 and 9.
        placement->SetupNext(slot->CurrentOffer(), useFallback, applePay);
        placement->SetupCurrent(slot->CurrentOffer(), useFallback, applePay);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[Store] A rolling offer could not show: ") + error.what());
    }
    Engine::WaitForSeconds refresh{RollingRefreshSeconds};
    co_await refresh;
    // The raw placement pointer is used again only while the live face still belongs to it.
    if (!item || item->Placement() != placement) {
        co_return;
    }
    try {
        placement->SetupNext(next, useFallback, applePay);
        placement->SetupCurrent(slot->CurrentOffer(), useFallback, applePay);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[Store] A rolling offer could not show: ") + error.what());
    }
}

} // namespace Corvella::Tillora
