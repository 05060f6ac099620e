/*
 * Presents one personal offer with its bundle card or piggy view, sale badges, picture and
 * countdown, and handles the end of a purchase. OnShowing takes the offer, funnel and source from
 * its data, fills the views and installs their purchase callbacks. Those callbacks can run after
 * the popup is gone, so OnPurchaseCompleted is reached through an object handle and chooses
 * between closing the popup and presenting the reward itself. The timer is refreshed from the kept
 * offer, first on showing and then by UpdateEverySecond.
 */
#include "store/popups/PersonalOfferPopup.h"

#include "store/actions/SkuBundleRewardAction.h"
#include "store/engine/PurchaseEvents.h"
#include "store/popups/PersonalOfferScreenServices.h"
#include "store/views/StoreLocalization.h"

#include "player/tools/AppTools.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/engine/Debug.h"

namespace Corvella::Tillora {

// An installed timerText function takes precedence; without one the localized timer of AppTools is
// used.
std::string PersonalOfferTimerText(std::chrono::seconds left) {
    const auto& services = PersonalOfferEnvironment::Current();
    if (services.timerText) {
        return services.timerText(left);
    }
    return AppTools::GetLocalizedTimerString(std::chrono::duration_cast<SkuDuration>(left), nullptr);
}

namespace {

// An unset reference is skipped, so a layout may leave out optional parts.
void SetActive(const Engine::ObjectPtr<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* held = object.Get()) {
        held->SetActive(active);
    }
}

void SetLabelActive(const Engine::ObjectPtr<Engine::UI::TextLabel>& label, bool active) {
    if (Engine::UI::TextLabel* held = label.Get()) {
        held->GetGameObject()->SetActive(active);
    }
}

} // namespace

// Takes over the references and leaves out _po, _funnel and _source, so a copy does not carry the
// offer its original was showing.
PersonalOfferPopup::PersonalOfferPopup(const PersonalOfferPopup& other)
    : GenericPopup(other), _bundle(other._bundle), _piggyBundle(other._piggyBundle), _timer_Text(other._timer_Text),
      saleBadge(other.saleBadge), salePercentsText(other.salePercentsText), wasPriceBadge(other.wasPriceBadge),
      wasPriceText(other.wasPriceText), _was_price_Handler(other._was_price_Handler), _adsBadge(other._adsBadge),
      _backgroundImage(other._backgroundImage), AnchoredUis(other.AnchoredUis) {}

// The copied references still name the source's objects. Each one, including every entry of
// AnchoredUis, has to pass through the clone map; a reference added to the class needs a line both
// here and in the copy constructor.
void PersonalOfferPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _bundle.Reset(map.Remap(_bundle.Get()));
    _piggyBundle.Reset(map.Remap(_piggyBundle.Get()));
    _timer_Text.Reset(map.Remap(_timer_Text.Get()));
    saleBadge.Reset(map.Remap(saleBadge.Get()));
    salePercentsText.Reset(map.Remap(salePercentsText.Get()));
    wasPriceBadge.Reset(map.Remap(wasPriceBadge.Get()));
    wasPriceText.Reset(map.Remap(wasPriceText.Get()));
    _was_price_Handler.Reset(map.Remap(_was_price_Handler.Get()));
    _adsBadge.Reset(map.Remap(_adsBadge.Get()));
    _backgroundImage.Reset(map.Remap(_backgroundImage.Get()));
    for (auto& anchored : AnchoredUis) {
        anchored.Reset(map.Remap(anchored.Get()));
    }
}

void PersonalOfferPopup::OnShowing(std::shared_ptr<PersonalOfferPopupInData> inData,
                                   std::shared_ptr<ICompletionAware> completionAware) {
    // Both arguments are passed on without a move, because inData is still read below.
    GenericPopup::OnShowing(inData, completionAware);
    SetActive(_was_price_Handler, false);
    for (const auto& anchored : AnchoredUis) {
        if (Widgets::UIAnchorePercentage* rect = anchored.Get()) {
            rect->SetNewPositions();
        }
    }
    // Without data the offer, funnel and source of an earlier showing stay as they are. With data,
    // a missing funnel is replaced by the default one, while a missing offer clears _po and leads
    // to the branch without an offer.
    if (inData) {
        _funnel = inData->Funnel ? inData->Funnel : Funnel::CreateDefault();
        _po = inData->Po;
        _source = inData->Placement;
    }
    // All sale parts are switched off first, since ShowSale runs only for an option on sale;
    // otherwise a popup shown again would keep the badges of its previous offer.
    SetActive(saleBadge, false);
    SetLabelActive(salePercentsText, false);
    SetActive(wasPriceBadge, false);
    SetLabelActive(wasPriceText, false);
    if (_po) {
        const auto feature =
            PersonalOfferEnvironment::Current().feature ? PersonalOfferEnvironment::Current().feature() : nullptr;
        if (feature) {
            feature->SendOfferOpened(*_po, _source, _funnel);
        }
        SetActive(_adsBadge, _po->ShowAdsBadge());
        const PersonalOffer::OptionPtr option = _po->PpOption();
        // The callback holds a handle instead of this, because the purchase may finish after the
        // popup has been destroyed.
        Engine::ObjectPtr<PersonalOfferPopup> self(this);
        const auto completed = [self](const PurchaseCompletedEventArgs& args) { OnPurchaseCompleted(self, args); };
        UIBundleItem* card = _bundle.Get();
        // Both conditions are needed: a piggy offer in a layout without the piggy view falls back
        // to the ordinary card.
        const bool piggy = _po->VisualType() == PersonalOfferType::Piggy && _piggyBundle.Get() != nullptr;
        if (piggy) {
            _piggyBundle->GetGameObject()->SetActive(true);
            _piggyBundle->PurchaseCompleted = completed;
            _piggyBundle->SetupItem(option, _funnel, false, std::any());
            if (card != nullptr) {
                card->GetGameObject()->SetActive(false);
            }
        } else if (card == nullptr) {
            // Only the error is logged; the sale parts, the picture and the timer are still filled
            // in.
            Engine::Debug::LogError("BUNDLE IS NULL!");
        } else {
            // The piggy view may be visible from an earlier showing, so it is hidden before the
            // card is set up.
            if (PiggyExtraRewardView* other = _piggyBundle.Get()) {
                other->GetGameObject()->SetActive(false);
            }
            card->GetGameObject()->SetActive(true);
            card->PurchaseCompleted = completed;
            card->SetupItem(option, _funnel, false, std::any(_source));
            // Held weakly, so the callback stored on the card does not keep the offer alive; a
            // click after the offer is gone reports nothing. Source and funnel are captured by
            // value and stay those of this showing.
            std::weak_ptr<PersonalOffer> offer = _po;
            card->PurchaseClicked = [offer, source = _source, funnel = _funnel] {
                const auto held = offer.lock();
                const auto& services = PersonalOfferEnvironment::Current();
                // Looked up at the time of the click, so the feature installed then receives the
                // report.
                const auto feature = services.feature ? services.feature() : nullptr;
                if (held && feature) {
                    feature->SendOfferClicked(*held, source, funnel);
                }
            };
        }
        // An open sale counts even when the sale mode is None. ShowSale then shows the sale label
        // alone, because the sale badge needs a mode other than None and the old price needs
        // WasPrice.
        if (!option) {
            Engine::Debug::LogError("pp || option IS NULL!");
        } else if (option->SaleMode() != PaymentSaleModes::None || option->IsSaleOpen(_po->Now())) {
            ShowSale(*option);
        }
        if (Presentation::ImageLoader* background = _backgroundImage.Get()) {
            background->SetImageUrl(_po->ImageUrl());
        }
    } else {
        // The sale parts are already off at this point, so the ads badge is the only one left to
        // hide.
        SetActive(_adsBadge, false);
    }
    // Fills the timer at once instead of leaving the old text until the next update.
    UpdateTimer();
    GetTransform()->SetAsLastSibling();
}

// The percentage is appended directly, without a space: "SALE!" with Percent mode and 50 gives
// "SALE!50%". In other modes, or at 0 percent, the text stays "SALE!".
std::string PersonalOfferPopup::SaleText(const PaymentPageOption& option) {
    std::string text = Popups::PopupEnvironment::Current().Localized("lobby_sale", "SALE!");
    if (option.SaleMode() == PaymentSaleModes::Percent && option.MoreCoinsPercent() > 0) {
        text += std::to_string(option.MoreCoinsPercent()) + "%";
    }
    return text;
}

void PersonalOfferPopup::ShowSale(const PaymentPageOption& option) {
    if (Engine::UI::TextLabel* label = salePercentsText.Get()) {
        label->GetGameObject()->SetActive(true);
        label->SetText(SaleText(option));
    }
    SetActive(saleBadge, option.SaleMode() != PaymentSaleModes::None);
    const std::optional<std::string> previous = option.PrevPriceString();
    // The old price needs both the WasPrice mode and a text: "$9.99" in WasPrice mode is shown,
    // the same text in Percent mode is not, and neither is an empty one.
    const bool wasPrice = option.SaleMode() == PaymentSaleModes::WasPrice && previous && !previous->empty();
    SetActive(wasPriceBadge, wasPrice);
    if (Engine::UI::TextLabel* label = wasPriceText.Get()) {
        label->GetGameObject()->SetActive(wasPrice);
        if (wasPrice) {
            label->SetText(*previous);
        }
    }
}

void PersonalOfferPopup::UpdateEverySecond() {
    UpdateTimer();
}

// Also called without an offer, when it writes NoTimerText in place of a countdown.
void PersonalOfferPopup::UpdateTimer() {
    if (Engine::UI::TextLabel* timer = _timer_Text.Get()) {
        timer->SetText(_po ? PersonalOfferTimerText(_po->TimeLeftSmart()) : std::string(NoTimerText));
    }
}

// Static, so that it can run without a popup. There are two outcomes: a popup still showing closes
// and hands on the result, and otherwise a successful purchase has its reward presented through
// the placements.
void PersonalOfferPopup::OnPurchaseCompleted(Engine::ObjectPtr<PersonalOfferPopup> popup,
                                             const PurchaseCompletedEventArgs& args) {
    // The handle may be empty, or the popup may exist but already be hidden; both count as gone. A
    // showing popup closes on a failed purchase too, with the result in its out data.
    if (PersonalOfferPopup* shown = popup.Get(); shown != nullptr && shown->IsShowing()) {
        shown->Hide(false, std::make_shared<PurchaseResultOutData>(args.Result()), Popups::PopupCloseCompleted());
        return;
    }
    // With no popup left, a failed purchase has nothing to present.
    if (!args.Succeeded()) {
        return;
    }
    // The popup has gone: the reward is presented from the placements' default queue.
    const auto placements = PersonalOfferEnvironment::Current().placements.lock();
    if (!placements) {
        return;
    }
    // May be null; the action then gets an empty bundle, because it takes the bundle itself and
    // not a pointer.
    const std::shared_ptr<SkuBundle>& reward = args.BundleReward();
    placements->Invoke(std::make_shared<Presentation::SkuBundleRewardAction>(
                           reward ? *reward : SkuBundle(), nullptr, args.Funnel(),
                           StoreLocalization::StorePurchaseText(), std::string(), true, 0.0f, 0.0f),
                       0);
}

void PersonalOfferPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    Popups::PopupLayouts::Register<PersonalOfferPopup>(
        loader, "PersonalOfferPopup",
        [](PersonalOfferPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            using Popups::PopupLayouts;
            PopupLayouts::Reference(go, c, "_bundle", later, popup._bundle);
            PopupLayouts::Reference(go, c, "_piggyBundle", later, popup._piggyBundle);
            PopupLayouts::Reference(go, c, "_timer_Text", later, popup._timer_Text);
            // Plain objects go through a callback that stores the found object, while component
            // references are passed directly. The names in quotes are the layout's keys, so
            // renaming one breaks the layouts that use it.
            PopupLayouts::Object(go, c, "saleBadge", later,
                                 [&popup](Engine::GameObject& found) { popup.saleBadge.Reset(&found); });
            PopupLayouts::Reference(go, c, "salePercentsText", later, popup.salePercentsText);
            PopupLayouts::Object(go, c, "wasPriceBadge", later,
                                 [&popup](Engine::GameObject& found) { popup.wasPriceBadge.Reset(&found); });
            PopupLayouts::Reference(go, c, "wasPriceText", later, popup.wasPriceText);
            PopupLayouts::Object(go, c, "_was_price_Handler", later,
                                 [&popup](Engine::GameObject& found) { popup._was_price_Handler.Reset(&found); });
            PopupLayouts::Object(go, c, "_adsBadge", later,
                                 [&popup](Engine::GameObject& found) { popup._adsBadge.Reset(&found); });
            // The list is optional, but when present it must be an array of paths.
            if (const auto anchored = c.find("AnchoredUis"); anchored != c.end()) {
                if (!anchored->is_array()) {
                    PopupLayouts::Fail("AnchoredUis", "a list of paths is needed");
                }
                // Sized once before the loop, so the entries passed by reference below are not
                // moved by a growing vector.
                popup.AnchoredUis.resize(anchored->size());
                for (std::size_t i = 0; i < anchored->size(); ++i) {
                    // Reference looks a path up by key, so each bare path is wrapped in a small
                    // object under "rect".
                    const nlohmann::json entry{{"rect", (*anchored)[i]}};
                    PopupLayouts::Reference(go, entry, "rect", later, popup.AnchoredUis[i]);
                }
            }
            // The offer's picture behind the window's content: an image that loads the offer's address.
            PopupLayouts::Object(go, c, "_backgroundImage", later, [&popup](Engine::GameObject& found) {
                auto* image = found.GetComponent<Engine::UI::Image>();
                if (image == nullptr) {
                    PopupLayouts::Fail("_backgroundImage", "\"" + found.Name() + "\" has no image");
                }
                // The layout names an object with a plain image; the loader attached to it here is
                // what OnShowing gives the offer's address.
                popup._backgroundImage.Reset(&Presentation::ImageLoader::AttachTo(*image));
            });
        });
}

} // namespace Corvella::Tillora
