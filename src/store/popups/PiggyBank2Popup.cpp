/*
 * Works out the price and contents of one showing from the piggy and its store option, passes them
 * to the view, and turns the view's buy event into a purchase. The started purchase never closes
 * the popup itself: success arrives as a messenger message in Receive, and the task's end is only
 * watched for errors. The registration taken at showing is held in _messenger and given back by
 * Unregister on hiding, on destruction or on the message that closes the popup. Button callbacks
 * reach the popup through an ObjectPtr that they test at each press.
 */
#include "store/popups/PiggyBank2Popup.h"

#include "store/features/PiggyBankExtensions.h"
#include "store/pages/PaymentPageOption.h"
#include "store/popups/PiggyBankScreenServices.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"
#include "player/skus/SkuId.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

namespace Corvella::Tillora {

namespace {

constexpr auto CoinsSku = static_cast<std::uint16_t>(SkuId::Coins);

// The items with an amount, in order.
SkuBundle WithoutEmptyItems(const SkuBundle& bundle) {
    SkuBundle kept;
    for (const SkuItem& item : bundle) {
        // Amounts 0, 5, 0, 2 leave the items with 5 and 2, in that order; a null item is dropped
        // whatever its amount.
        if (!item.IsNull() && item.Amount != 0) {
            kept.Add(item);
        }
    }
    return kept;
}

// Holds nothing of the popup: the break may end after it is gone.
Task<> BreakPiggy(Task<Store::PurchaseResult> purchase) {
    // The task is a by-value parameter, so the coroutine owns it while it waits. The caller
    // forgets this coroutine, so failures have to end here: a cancellation silently, other
    // standard exceptions in the log.
    try {
        co_await purchase;
    } catch (const OperationCanceledException&) {
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[PiggyBank] The purchase failed: ") + error.what());
    }
}

} // namespace

// Copies the layout references alone. The piggy, the funnel, the messenger and the subscriptions
// belong to one showing, and a copied _messenger would claim a registration made for the other
// object.
PiggyBank2Popup::PiggyBank2Popup(const PiggyBank2Popup& other)
    : GenericPopup(other), _view(other._view), _infoButton(other._infoButton) {}

void PiggyBank2Popup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    // The copy constructor leaves both references on the source's objects; the map turns them into
    // the clone's own.
    _view.Reset(map.Remap(_view.Get()));
    _infoButton.Reset(map.Remap(_infoButton.Get()));
}

void PiggyBank2Popup::OnDestroy() {
    Unregister();
    buyPressed_.Dispose();
    infoClicked_.Dispose();
    GenericPopup::OnDestroy();
}

void PiggyBank2Popup::OnShowing(std::shared_ptr<PiggyBank2InData> inData,
                                std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // Null in-data is allowed: the funnel becomes the default one and the piggy null, which leaves
    // the view untouched below and makes Buy return at once.
    _funnel = inData && inData->Funnel ? inData->Funnel : Corvella::Funnel::CreateDefault();
    _piggy = inData ? inData->Piggy : nullptr;
    _madePurchaseAttempt = false;
    const auto& services = PiggyBankEnvironment::Current();
    const auto feature = services.feature ? services.feature() : nullptr;
    if (feature) {
        feature->SetPiggyIntroShown(true);
    }
    // OnHiding keeps this subscription, so a repeated showing has to end the old one before it
    // subscribes again.
    infoClicked_.Dispose();
    if (Engine::UI::Button* info = _infoButton.Get()) {
        Engine::ObjectPtr<PiggyBank2Popup> self(this);
        infoClicked_ = info->OnClick().Subscribe([self] {
            if (PiggyBank2Popup* popup = self.Get()) {
                popup->OnInfoPressed();
            }
        });
    }
    PiggyBank2PopupView* view = _view.Get();
    if (_piggy && view != nullptr) {
        SkuBundle shown = WithoutEmptyItems(_piggy->Reward());
        std::int64_t coins = _piggy->Coins();
        const auto store = services.store ? services.store() : nullptr;
        PaymentPage::OptionPtr option;
        // The free case comes first and leaves option null, so a free break shows the piggy's own
        // reward without the option's extras.
        if (feature && feature->CanBreakForFree()) {
            view->SetCTACost(FreeText, false);
        } else if (PiggyBankExtensions::TryGetPiggyOption(store.get(), *_piggy, option)) {
            if (option->IsSale() && option->SaleMode() == PaymentSaleModes::WasPrice) {
                view->SetCTASaleCost(option->PrevPriceString().value_or(""), option->PriceString().value_or(""));
            } else {
                view->SetCTACost(option->PriceString().value_or(""), true);
            }
        } else {
            view->SetCTACost(std::string(), false);
        }
        // With 1000 coins in the piggy and an option bundle of 200 coins and 3 of another item,
        // the counter gets 1200 and the 3 join the shown items. Coins go to the counter and not to
        // a cell.
        if (option) {
            if (const auto bundle = option->Bundle()) {
                for (const SkuItem& item : WithoutEmptyItems(*bundle)) {
                    if (item.Sku == CoinsSku) {
                        coins += item.Amount;
                    } else {
                        shown.Add(item);
                    }
                }
            }
        }
        view->Initialize(shown, _piggy->IsFull());
        view->SetCoins(coins);
        Engine::ObjectPtr<PiggyBank2Popup> self(this);
        buyPressed_ = view->BuyPressed().Subscribe([self] {
            if (PiggyBank2Popup* popup = self.Get()) {
                popup->Buy();
            }
        });
    }
    // Any registration of an earlier showing is given back before _messenger is replaced, because
    // Unregister works on the messenger held there.
    Unregister();
    if (feature) {
        _messenger = feature->Messenger();
        if (_messenger) {
            MessengerExtensions::Register<PiggyBankRewardCollectedMessage>(*_messenger, *this);
        }
    }
}

void PiggyBank2Popup::OnHiding() {
    Unregister();
    buyPressed_.Dispose();
    GenericPopup::OnHiding();
}

// Called from showing, hiding, destruction and Receive in whatever order they come; the reset
// makes each further call do nothing.
void PiggyBank2Popup::Unregister() {
    if (_messenger) {
        MessengerExtensions::Unregister<PiggyBankRewardCollectedMessage>(*_messenger, *this);
        _messenger.reset();
    }
}

void PiggyBank2Popup::Buy() {
    const auto& services = PiggyBankEnvironment::Current();
    const auto feature = services.feature ? services.feature() : nullptr;
    if (!_piggy || !feature) {
        return;
    }
    // Reported ahead of the checks below, so a press that leads to no purchase is counted too,
    // provided there is a campaign.
    if (const auto& analytics = feature->AnalyticsAdapter(); analytics && feature->ActiveCampaign()) {
        analytics->SendPurchaseClicked(feature->ActiveCampaign().get(), _piggy.get(), false, _funnel);
    }
    const Popups::PopupServices& popups = Popups::PopupEnvironment::Current();
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    // A false answer ends the press here; without a manager the check is skipped and the press
    // goes on.
    if (manager != nullptr && !manager->ShowStoreErrorIfCannotPurchase(popups.purchasing.get())) {
        return;
    }
    if (!_piggy->CanBreak()) {
        return;
    }
    // Set after both checks but before the start, so a purchase that throws at once still counts
    // as an attempt when OnHideButton picks its out-data.
    _madePurchaseAttempt = true;
    const auto store = services.store ? services.store() : nullptr;
    PaymentPage::OptionPtr option;
    // The option is looked up again at the press, not kept from the showing. The condition fills
    // option before the first branch reads its id.
    const std::int32_t optionId =
        PiggyBankExtensions::TryGetPiggyOption(store.get(), *_piggy, option) ? option->Id() : _piggy->PaymentOption();
    // Catches what is thrown before there is a task to wait for; errors carried by the task end in
    // BreakPiggy.
    try {
        Forget(BreakPiggy(_piggy->PurchaseAsync(optionId, _funnel)));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[PiggyBank] The purchase could not start: ") + error.what());
    }
}

void PiggyBank2Popup::OnHideButton() {
    if (!_madePurchaseAttempt) {
        Hide(true);
        return;
    }
    Hide(true, std::make_shared<PiggyBank2PopupOutData>(Data() ? Data()->Funnel : _funnel, false, SkuBundle()),
         Popups::PopupCloseCompleted());
}

void PiggyBank2Popup::Receive(PiggyBankRewardCollectedMessage& message) {
    // Returns while still registered, so a later message that is not deferred can still close the
    // popup.
    if (message.IsDeferredPurchase()) {
        return;
    }
    // Comes before Hide so that another message during the closing cannot hide the popup a second
    // time.
    Unregister();
    Hide(false, std::make_shared<PiggyBank2PopupOutData>(message.Funnel(), true, message.Reward()),
         Popups::PopupCloseCompleted());
}

void PiggyBank2Popup::OnInfoPressed() {
    const auto& services = PiggyBankEnvironment::Current();
    // A service that is not installed and one that answers false take the same way to the
    // no-internet popup.
    if (services.runInAppMessage && services.runInAppMessage(InfoInAppMessage, Corvella::Funnel::CreateDefault())) {
        return;
    }
    if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
        manager->ShowNoInternetPopup(nullptr);
    }
}

void PiggyBank2Popup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    // The popup's _view names a component of this type, so the loader must know it as well.
    PiggyBank2PopupView::RegisterLayout(loader);
    Popups::PopupLayouts::Register<PiggyBank2Popup>(
        loader, "PiggyBank2Popup",
        [](PiggyBank2Popup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            Popups::PopupLayouts::Reference(go, c, "_view", later, popup._view);
            Popups::PopupLayouts::Reference(go, c, "_infoButton", later, popup._infoButton);
        });
}

} // namespace Corvella::Tillora
