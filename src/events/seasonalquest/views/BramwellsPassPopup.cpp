/*
 * Shows the offer for the pass, with an optional team-gift layout, and passes a finished purchase
 * on to the reward display. OnShowing clears the state of the earlier showing, fetches the offer,
 * fills the card and lets CheckTeamGift switch to the gift view when the current quest allows it.
 * That view spreads the bundles over SKU slots and raises a buy event, which the popup turns into
 * a purchase through the same card. Outside dependencies come as replaceable functions from shared
 * service objects, and they are tested before use. Each component also has a RegisterLayout that
 * builds it from layout JSON.
 */
#include "events/seasonalquest/views/BramwellsPassPopup.h"

#include "events/seasonalquest/BramwellsPassFeature.h"
#include "events/seasonalquest/SeasonalQuestFeature.h"
#include "events/seasonalquest/views/SeasonalQuestRewardItem.h"
#include "events/seasonalquest/views/SeasonalQuestViewTools.h"

#include "backend/localization/LabelExtensions.h"
#include "events/views/EventViewLayouts.h"
#include "player/skus/SkuId.h"
#include "ui/effects/EffectLayoutMembers.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"
#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Corvella::Tillora::Presentation {

// One instance for the whole program, built on the first call. Changes made through the returned
// reference are seen by every later caller.
BramwellsPassPopupServices& BramwellsPassPopupServices::Current() {
    static BramwellsPassPopupServices services;
    return services;
}

// --- the SKU slot

PassSkuSlot::PassSkuSlot(const PassSkuSlot& other)
    : Behaviour(other), _regularText(other._regularText), _itemHolder(other._itemHolder),
      _iconHolder(other._iconHolder), _tilePosition(other._tilePosition), _adsItemPosition(other._adsItemPosition),
      _exclusiveItemPosition(other._exclusiveItemPosition), item_(other.item_) {}

// The copy constructor takes over the source's references as they are. Each is replaced here
// through the clone map; otherwise filling the clone would write into the source's label and
// holders.
void PassSkuSlot::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _regularText.Reset(map.Remap(_regularText.Get()));
    _itemHolder.Reset(map.Remap(_itemHolder.Get()));
    _iconHolder.Reset(map.Remap(_iconHolder.Get()));
}

namespace {

// Accepts null so that SetSkuData need not check each optional part. The z scale stays 1.
void ScalePassSlotPart(Engine::UI::RectTransform* rect, float scale) {
    if (rect != nullptr) {
        rect->SetLocalScale({scale, scale, 1});
    }
}

void PlacePassSlotPart(Engine::UI::RectTransform* rect, Engine::Vector2 at) {
    if (rect != nullptr) {
        rect->SetAnchoredPosition(at);
    }
}

// A 2D place of the layout ([x, y]); the field stays as it is without one.
void ReadPassSlotPlace(const nlohmann::json& c, const char* key, Engine::Vector2& field) {
    const auto it = c.find(key);
    // Only an array of exactly two numbers counts; any other shape leaves the default in place
    // without an error.
    if (it != c.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        field = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
}

} // namespace

// Works in layers: first the text, then the placement and icon scale common to all SKUs, then the
// exceptions for a few of them. The exceptions must come last because they override the common
// values.
void PassSkuSlot::SetSkuData(const SkuItem& item) {
    item_ = item;
    Engine::UI::RectTransform* label =
        _regularText ? _regularText->GetGameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr;
    // Both positions are noted before the label changes and put back afterwards, so a new text or
    // font size cannot leave the label or the item holder shifted.
    const Engine::Vector2 labelAt = label != nullptr ? label->AnchoredPosition() : Engine::Vector2{};
    const Engine::Vector2 itemAt = _itemHolder ? _itemHolder->AnchoredPosition() : Engine::Vector2{};
    if (_regularText) {
        _regularText->SetText(ItemText(item));
        // Only ever lowers the size: a label already below the maximum keeps its own.
        _regularText->SetFontSize(std::min(_regularText->FontSize(), AmountMaxFontSize));
    }
    PlacePassSlotPart(label, labelAt);
    PlacePassSlotPart(_itemHolder.Get(), itemAt);
    // Applied for every SKU before the switch, so a slot that showed an ExclusiveItem earlier gets
    // the usual icon scale back for its next item.
    ScalePassSlotPart(_iconHolder.Get(), IconScale);
    // Tile and ExclusiveItem move the whole item holder, while NoAds moves just the icon inside
    // the slot. Any other SKU keeps the common placement.
    switch (static_cast<SkuId>(item.Sku)) {
    case SkuId::Tile:
        PlacePassSlotPart(_itemHolder.Get(), _tilePosition);
        ScalePassSlotPart(_itemHolder.Get(), TileScale);
        break;
    case SkuId::NoAds:
        PlacePassSlotPart(_iconHolder.Get(), _adsItemPosition);
        break;
    case SkuId::ExclusiveItem:
        PlacePassSlotPart(_itemHolder.Get(), _exclusiveItemPosition);
        ScalePassSlotPart(_iconHolder.Get(), ExclusiveIconScale);
        break;
    default:
        break;
    }
}

// Registers the builder that adds the component and fills it from JSON. The registered name and
// the member keys are what a layout has to use, so renaming one here breaks layouts that still
// carry the old name.
void PassSkuSlot::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("PassSkuSlot", [](Engine::GameObject& go, const nlohmann::json& c,
                                               const Engine::UI::LayoutReaders::Later& later) {
        auto* slot = go.AddComponent<PassSkuSlot>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".PassSkuSlot", later};
        m.Reference("_regularText", slot->_regularText);
        m.Reference("_itemHolder", slot->_itemHolder);
        m.Reference("_iconHolder", slot->_iconHolder);
        // The three places are optional; without a usable value the field keeps the default it has
        // in the new component.
        ReadPassSlotPlace(c, "_tilePosition", slot->_tilePosition);
        ReadPassSlotPlace(c, "_adsItemPosition", slot->_adsItemPosition);
        ReadPassSlotPlace(c, "_exclusiveItemPosition", slot->_exclusiveItemPosition);
    });
}

// --- the team layout's bundle

BramwellPassGiftBundle::BramwellPassGiftBundle(const BramwellPassGiftBundle& other)
    : Behaviour(other), _icon(other._icon), _prizeText(other._prizeText), _coinsSlot(other._coinsSlot),
      _coinsSlotText(other._coinsSlotText), _bundleSkuItemSlots(other._bundleSkuItemSlots), _soloSlot(other._soloSlot),
      _soloSecondSlot(other._soloSecondSlot), _targetRectTransform(other._targetRectTransform),
      _zoneRectTransform(other._zoneRectTransform) {}

// Every reference copied from the source has to pass through the map, so a field added to the copy
// constructor needs a line here too.
void BramwellPassGiftBundle::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _icon.Reset(map.Remap(_icon.Get()));
    _prizeText.Reset(map.Remap(_prizeText.Get()));
    _coinsSlot.Reset(map.Remap(_coinsSlot.Get()));
    _coinsSlotText.Reset(map.Remap(_coinsSlotText.Get()));
    // Iterates by reference, since remapping a copy of the pointer would leave the list itself
    // pointing at the source's slots.
    for (auto& slot : _bundleSkuItemSlots) {
        slot.Reset(map.Remap(slot.Get()));
    }
    _soloSlot.Reset(map.Remap(_soloSlot.Get()));
    _soloSecondSlot.Reset(map.Remap(_soloSecondSlot.Get()));
    _targetRectTransform.Reset(map.Remap(_targetRectTransform.Get()));
    _zoneRectTransform.Reset(map.Remap(_zoneRectTransform.Get()));
}

// Shows the player's own pass bundle in slots and the team's bundle as one line of text. Both are
// required: if either is null or empty the method returns before hiding anything, and the view
// stays as it was.
void BramwellPassGiftBundle::SetupBundle(const SkuBundle* passBundle, const SkuBundle* teamBundle) {
    if (passBundle == nullptr || passBundle->IsEmpty() || teamBundle == nullptr || teamBundle->IsEmpty()) {
        return;
    }
    // An earlier opening's slots go first.
    for (const auto* slot : {&_soloSlot, &_soloSecondSlot}) {
        SetShown(*slot ? (*slot)->GetGameObject() : nullptr, false);
    }
    for (const auto& slot : _bundleSkuItemSlots) {
        SetShown(slot ? slot->GetGameObject() : nullptr, false);
    }
    SetShown(_coinsSlot.Get(), false);
    // Tolerates a slot the layout did not provide. The object is switched on before its data is
    // set.
    const auto show = [](const Engine::ObjectPtr<PassSkuSlot>& slot, const SkuItem& item) {
        if (PassSkuSlot* shown = slot.Get()) {
            SetShown(shown->GetGameObject(), true);
            shown->SetSkuData(item);
        }
    };
    const auto isCoins = [](const SkuItem& item) { return item.Sku == static_cast<std::uint16_t>(SkuId::Coins); };
    const std::int32_t count = passBundle->Count();
    // The number of entries picks the layout: one or two entries use the solo slots, three or more
    // the list of bundle slots.
    if (count == 1) {
        if (!isCoins(passBundle->ElementAt(0))) {
            show(_soloSlot, passBundle->ElementAt(0));
        }
    } else if (count == 2) {
        if (!isCoins(passBundle->ElementAt(0))) {
            show(_soloSlot, passBundle->ElementAt(0));
        }
        show(_soloSecondSlot, passBundle->ElementAt(1));
    } else {
        // Coins take a slot of their own unless the bundle fills all eight.
        const bool coinsInSlots = static_cast<std::size_t>(count) >= MaxItems;
        // next counts filled slots and i counts entries, so skipped coins leave no gap. With A,
        // Coins 500, B, C the slots 0 to 2 get A, B and C, and the coin slot below reads "x500".
        std::size_t next = 0;
        const auto walked = std::min<std::size_t>(static_cast<std::size_t>(count), MaxItems);
        // Bounded twice: by the entries to walk, at most MaxItems, and by the slots the layout
        // really has.
        for (std::size_t i = 0; i < walked && next < _bundleSkuItemSlots.size(); ++i) {
            const SkuItem item = passBundle->ElementAt(static_cast<std::int32_t>(i));
            if (isCoins(item) && !coinsInSlots) {
                continue;
            }
            show(_bundleSkuItemSlots[next++], item);
        }
    }
    const std::int64_t coins = passBundle->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins));
    if (coins > 0 && count <= 5) {
        SetShown(_coinsSlot.Get(), true);
        if (_coinsSlotText) {
            _coinsSlotText->SetText("x" + std::to_string(coins));
        }
    }
    if (_prizeText) {
        std::string text;
        for (std::int32_t i = 0; i < teamBundle->Count(); ++i) {
            // The separator goes before each item but the first, so three items read "a + b + c".
            text += (i == 0 ? "" : " + ") + ItemText(teamBundle->ElementAt(i));
        }
        _prizeText->SetText(text);
    }
    // Has to come last, because it measures the layout that the slots and texts above have just
    // changed.
    AdjustView();
}

// An empty address keeps the present sprite; CheckTeamGift passes one when the quest names no
// icon.
void BramwellPassGiftBundle::LoadIcon(const std::string& address) {
    if (_icon && !address.empty()) {
        _icon->SetSprite(address);
    }
}

// Moves the target onto the zone and shrinks it to fit, with one factor for both axes so that its
// proportions hold. Does nothing unless both rectangles are set.
void BramwellPassGiftBundle::AdjustView() {
    Engine::UI::RectTransform* target = _targetRectTransform.Get();
    Engine::UI::RectTransform* zone = _zoneRectTransform.Get();
    if (target == nullptr || zone == nullptr) {
        return;
    }
    // Forces the layout now, because the size read below would otherwise still be the one from
    // before the slots changed.
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*target);
    target->GetTransform()->SetPosition(zone->GetTransform()->Position());
    const Engine::Vector2 size = target->SizeDelta();
    const Engine::Vector2 room = zone->SizeDelta();
    // Guards the divisions below. The target has already been moved by then; only the scaling is
    // left out.
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    // The tighter axis decides. A target of 800 x 200 in a zone of 400 x 300 gives min(0.5, 1.5) =
    // 0.5; one of 200 x 100 gives 2, which is held at 1, so content is never enlarged.
    const float scale = std::min(room.x / size.x, room.y / size.y);
    const float applied = scale < 1 ? scale : 1.0f;
    target->GetTransform()->SetLocalScale({applied, applied, 1});
}

void BramwellPassGiftBundle::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("BramwellPassGiftBundle", [](Engine::GameObject& go, const nlohmann::json& c,
                                                          const Engine::UI::LayoutReaders::Later& later) {
        auto* bundle = go.AddComponent<BramwellPassGiftBundle>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".BramwellPassGiftBundle", later};
        m.Reference("_icon", bundle->_icon);
        m.Reference("_prizeText", bundle->_prizeText);
        m.Reference("_coinsSlot", bundle->_coinsSlot);
        m.Reference("_coinsSlotText", bundle->_coinsSlotText);
        m.References("_bundleSkuItemSlots", bundle->_bundleSkuItemSlots);
        m.Reference("_soloSlot", bundle->_soloSlot);
        m.Reference("_soloSecondSlot", bundle->_soloSecondSlot);
        m.Reference("_targetRectTransform", bundle->_targetRectTransform);
        m.Reference("_zoneRectTransform", bundle->_zoneRectTransform);
    });
}

// --- the team-gift view

BramwellPassTeamGiftView::BramwellPassTeamGiftView(const BramwellPassTeamGiftView& other)
    : Behaviour(other), _skuSlots(other._skuSlots), _buyButton(other._buyButton), _priceText(other._priceText),
      _defaultView(other._defaultView), _teamsView(other._teamsView), _timer(other._timer),
      _timerText(other._timerText), _teamBundle(other._teamBundle) {}

// Only layout references are copied and remapped. The click subscription is not copied, so a clone
// makes its own in OnEnable.
void BramwellPassTeamGiftView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    for (auto& slot : _skuSlots) {
        slot.Reset(map.Remap(slot.Get()));
    }
    _buyButton.Reset(map.Remap(_buyButton.Get()));
    _priceText.Reset(map.Remap(_priceText.Get()));
    for (auto* object : {&_defaultView, &_teamsView, &_timer}) {
        object->Reset(map.Remap(object->Get()));
    }
    _timerText.Reset(map.Remap(_timerText.Get()));
    _teamBundle.Reset(map.Remap(_teamBundle.Get()));
}

// Passes the button's click on as the view's own event, so the popup can subscribe without knowing
// the button.
void BramwellPassTeamGiftView::OnEnable() {
    if (_buyButton) {
        // The handler holds an ObjectPtr and tests it rather than capturing this, since the button
        // may raise a click after the view is gone.
        Engine::ObjectPtr<BramwellPassTeamGiftView> self(this);
        click_ = _buyButton->OnClick().Subscribe([self] {
            if (self) {
                self->buyClick_.Raise();
            }
        });
    }
}

// The counterpart of OnEnable: a disabled view no longer forwards clicks, and enabling it again
// subscribes afresh.
void BramwellPassTeamGiftView::OnDisable() {
    click_.Dispose();
}

// Exactly one of the two layouts is on: true shows the default one with the timer enlarged to 1.4,
// false the teams one with the timer at normal size.
void BramwellPassTeamGiftView::SetViewState(bool defaultView) {
    SetShown(_defaultView.Get(), defaultView);
    SetShown(_teamsView.Get(), !defaultView);
    if (Engine::GameObject* timer = _timer.Get()) {
        const float scale = defaultView ? 1.4f : 1.0f;
        timer->GetTransform()->SetLocalScale({scale, scale, 1});
    }
}

// Fills the slots from the front and hides the rest: three entries and five slots leave slots 3
// and 4 hidden. A null or empty bundle changes nothing.
void BramwellPassTeamGiftView::SetupBundle(const SkuBundle* bundle) {
    if (bundle == nullptr || bundle->IsEmpty()) {
        return;
    }
    // Never more than the bundle's count, which keeps the ElementAt index below in range.
    const auto shown = std::min<std::size_t>(static_cast<std::size_t>(bundle->Count()), MaxSlots);
    for (std::size_t i = 0; i < _skuSlots.size(); ++i) {
        PassSkuSlot* slot = _skuSlots[i].Get();
        if (slot == nullptr) {
            continue;
        }
        SetShown(slot->GetGameObject(), i < shown);
        if (i < shown) {
            slot->SetSkuData(bundle->ElementAt(static_cast<std::int32_t>(i)));
        }
    }
}

// With no time left, or a negative rest, the timer is hidden and its text is not touched.
void BramwellPassTeamGiftView::UpdateTimer(std::chrono::seconds left) {
    SetShown(_timer.Get(), left.count() > 0);
    if (_timerText && left.count() > 0) {
        const auto& text = BramwellsPassPopupServices::Current().TimerText;
        // The "s" belongs to the fallback alone: without a TimerText function 45 seconds read
        // "45s", while a supplied function decides the whole text.
        _timerText->SetText(text ? text(left) : std::to_string(left.count()) + "s");
    }
}

void BramwellPassTeamGiftView::SetPriceText(const std::string& text) {
    if (_priceText) {
        _priceText->SetText(text);
    }
}

void BramwellPassTeamGiftView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("BramwellPassTeamGiftView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                            const Engine::UI::LayoutReaders::Later& later) {
        auto* view = go.AddComponent<BramwellPassTeamGiftView>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".BramwellPassTeamGiftView", later};
        m.References("_skuSlots", view->_skuSlots);
        m.Reference("_buyButton", view->_buyButton);
        m.Reference("_priceText", view->_priceText);
        m.Reference("_defaultView", view->_defaultView);
        m.Reference("_teamsView", view->_teamsView);
        m.Reference("_timer", view->_timer);
        m.Reference("_timerText", view->_timerText);
        m.Reference("_teamBundle", view->_teamBundle);
    });
}

// --- the popup

BramwellsPassPopup::BramwellsPassPopup(const BramwellsPassPopup& other)
    : GenericPopup(other), _genericText0(other._genericText0), _genericText1(other._genericText1),
      _genericText2(other._genericText2), _oldPriceText(other._oldPriceText), _bundleItem(other._bundleItem),
      _tileImage(other._tileImage), _defaultView(other._defaultView), _teamsGiftView(other._teamsGiftView) {}

// The offer, funnel, countdown and buy subscription are not copied by the constructor; OnShowing
// sets them up for the clone when it is shown.
void BramwellsPassPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    for (auto* label : {&_genericText0, &_genericText1, &_genericText2, &_oldPriceText, &_tileImage}) {
        label->Reset(map.Remap(label->Get()));
    }
    _bundleItem.Reset(map.Remap(_bundleItem.Get()));
    _defaultView.Reset(map.Remap(_defaultView.Get()));
    _teamsGiftView.Reset(map.Remap(_teamsGiftView.Get()));
}

void BramwellsPassPopup::OnShowing(std::shared_ptr<Popups::PopupData> inData,
                                   std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // The funnel is settled before the card is set up, because the card receives it. Missing popup
    // data and data without a funnel both lead to the default one.
    purchaseFunnel_ = inData && inData->Funnel ? inData->Funnel : Funnel::CreateDefault();
    // A popup object can be shown again, so everything from the last showing is cleared before the
    // early returns below. Without this, a showing that finds no offer would still hold the old
    // one.
    option_.reset();
    teamBundle_.reset();
    buyWithGift_ = false;
    leftTime_ = std::chrono::seconds(0);
    // Dropped here so that a click during a showing without a team gift cannot reach BuyWithGift.
    giftBuy_.Dispose();
    // A player whose pass is already active has nothing to buy, so the popup closes before it
    // looks for an offer.
    if (SeasonalQuestPopupServices::IsPassActive()) {
        Hide(false);
        return;
    }
    const auto& find = BramwellsPassPopupServices::Current().PassOption;
    option_ = find ? find() : nullptr;
    // Without an offer the card and its buy button stay hidden.
    SetShown(_bundleItem ? _bundleItem->GetGameObject() : nullptr, option_ != nullptr);
    if (!option_) {
        Engine::Debug::LogWarning("[BramwellsPassPopup] No pass offer for the player's segments", this);
        return;
    }
    if (UIPassBundleItem* card = _bundleItem.Get()) {
        card->SetupItem(option_, purchaseFunnel_, false, {});
        Engine::ObjectPtr<BramwellsPassPopup> self(this);
        // The callback gets the guarded pointer instead of this, because a purchase may finish
        // after the popup is gone and the reward is still due then.
        card->PurchaseCompleted = [self](const PurchaseCompletedEventArgs& args) { OnPassPurchased(self, args); };
    }
    // The label is written only for a present, non-empty old price; otherwise it keeps its current
    // text.
    if (const std::optional<std::string> old = option_->PrevPriceString(); old && !old->empty() && _oldPriceText) {
        _oldPriceText->SetText(*old);
    }
    if (_genericText1) {
        Localization::LabelExtensions::SetLocalizedText(*_genericText1,
                                                        option_->PpDynamicText1().value_or(std::string()), false);
    }
    if (_genericText2) {
        Localization::LabelExtensions::SetLocalizedText(*_genericText2,
                                                        option_->PpDynamicText2().value_or(std::string()), false);
    }
    const auto bundle = option_->Bundle();
    // The Tile amount goes straight into the label, so 45 shows "Tile 45". A missing bundle or an
    // amount of 0 hides the image.
    const std::int64_t tile = bundle ? bundle->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Tile)) : 0;
    if (_tileImage) {
        SetShown(_tileImage->GetGameObject(), tile > 0);
        if (tile > 0) {
            _tileImage->SetText("Tile " + std::to_string(tile));
        }
    }
    // Called only once an offer is known, since CheckTeamGift uses option_ without testing it.
    CheckTeamGift();
}

// Replaces the default view when the current quest has team gifts enabled and the layout has the
// gift view; otherwise it returns with nothing changed. Requires option_ to be set.
void BramwellsPassPopup::CheckTeamGift() {
    const auto& feature = SeasonalQuestPopupServices::Current().Feature;
    const auto quest = feature ? feature->CurrentSeasonalQuestRecord() : nullptr;
    const SeasonalQuestDto* record = quest ? quest->Quest().get() : nullptr;
    BramwellPassTeamGiftView* view = _teamsGiftView.Get();
    if (record == nullptr || !record->team_gift_enabled || view == nullptr) {
        return;
    }
    SetShown(_defaultView.Get(), false);
    SetShown(view->GetGameObject(), true);
    const auto bundle = option_->Bundle();
    view->SetupBundle(bundle.get());
    view->SetPriceText(option_->PriceString().value_or(std::string()));
    const auto& services = BramwellsPassPopupServices::Current();
    const auto now = services.Now ? services.Now() : std::chrono::system_clock::now();
    // end_ts is read as Unix seconds. An end 60.9 seconds away gives 60, as the cast drops the
    // fraction, and an end in the past gives a negative value.
    leftTime_ = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::time_point(std::chrono::seconds(record->end_ts)) - now);
    // Draws the timer at once instead of waiting for the first tick of UpdateEverySecond.
    view->UpdateTimer(leftTime_);
    const auto& findBundle = SeasonalQuestPopupServices::Current().FindBundle;
    // The team layout needs both a team and a bundle that can be found and is not empty. Failing
    // that, the gift view still opens with the price, the timer and the player's own slots.
    if (services.HasTeam && services.HasTeam() && findBundle) {
        if (std::optional<SkuBundle> team = findBundle(record->team_gift_bundle); team && !team->IsEmpty()) {
            // Stored in the popup because team is local to this block.
            teamBundle_.emplace(*team);
            view->SetViewState(false);
            if (BramwellPassGiftBundle* gift = view->TeamBundleView()) {
                gift->SetupBundle(bundle.get(), &*teamBundle_);
                gift->LoadIcon(record->team_gift_icon.value_or(std::string()));
            }
        }
    }
    buyWithGift_ = true;
    Engine::ObjectPtr<BramwellsPassPopup> self(this);
    // Completes the chain from the button through the view's event to BuyWithGift. The guarded
    // pointer covers a click that arrives after the popup is gone.
    giftBuy_ = view->OnBuyClick().Subscribe([self] {
        if (self) {
            self->BuyWithGift();
        }
    });
}

// Zero means no countdown is running: OnShowing sets it, and CheckTeamGift alone gives it another
// value. The clock is read only on showing; from then on each call takes off one second, so the
// method relies on being called once a second.
void BramwellsPassPopup::UpdateEverySecond() {
    if (leftTime_.count() == 0) {
        return;
    }
    if (BramwellPassTeamGiftView* view = _teamsGiftView.Get()) {
        view->UpdateTimer(leftTime_);
    }
    leftTime_ -= std::chrono::seconds(1);
}

// Buys through the pass card rather than directly, so the PurchaseCompleted handler set in
// OnShowing serves this path too. The payload marks the purchase as one with a team gift.
void BramwellsPassPopup::BuyWithGift() {
    if (UIPassBundleItem* card = _bundleItem.Get(); card != nullptr && option_) {
        card->Buy(std::string(BramwellsPassFeature::TeamGiftPayload), true);
    }
}

// Runs for success, failure and cancellation alike. It is a free function with a guarded pointer,
// so it works with the popup open, hidden or already destroyed.
void OnPassPurchased(Engine::ObjectPtr<BramwellsPassPopup> popup, const PurchaseCompletedEventArgs& args) {
    // The reward is part of the test because it is dereferenced below.
    const bool succeeded = !args.Error && !args.Cancelled && args.BundleReward();
    // Noted before Hide, since the choice of the reward's header and body further down depends on
    // whether the popup was open when the purchase ended.
    const bool open = popup && popup->IsShowing();
    if (open) {
        popup->Hide(false);
    }
    // A failed or cancelled purchase still closes the popup above, but no reward follows.
    if (!succeeded) {
        return;
    }
    const auto& show = BramwellsPassPopupServices::Current().ShowReward;
    // Without a ShowReward function the reward is simply not displayed.
    if (show) {
        Popups::PopupEventData eventData;
        eventData.Name = Popups::PopupIDs::ToString(Popups::PopupID::welcome_back_gift);
        eventData.IsInapp = false;
        eventData.TriggerPlace = BramwellsPassPopup::RewardTriggerPlace;
        // Without the popup the reward shows under the store's purchase text (an empty header).
        show(*args.BundleReward(), args.Funnel(), open ? BramwellsPassPopup::RewardHeader : std::string(),
             open ? BramwellsPassPopup::RewardBody : std::string(), eventData);
    }
}

// One call registers the popup together with the slot, bundle and gift view components its layout
// can contain, so callers need not register those themselves.
void BramwellsPassPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    // The pass card's items.
    EventViewLayouts::Register(loader);
    PassSkuSlot::RegisterLayout(loader);
    BramwellPassGiftBundle::RegisterLayout(loader);
    BramwellPassTeamGiftView::RegisterLayout(loader);
    Popups::PopupLayouts::Register<BramwellsPassPopup>(
        loader, "BramwellsPassPopup",
        [](BramwellsPassPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            const Effects::LayoutMembers::Members m{go, c, go.Name() + ".BramwellsPassPopup", later};
            m.Reference("_genericText0", popup._genericText0);
            m.Reference("_genericText1", popup._genericText1);
            m.Reference("_genericText2", popup._genericText2);
            m.Reference("_oldPriceText", popup._oldPriceText);
            m.Reference("_bundleItem", popup._bundleItem);
            m.Reference("_tileImage", popup._tileImage);
            m.Reference("_defaultView", popup._defaultView);
            m.Reference("_teamsGiftView", popup._teamsGiftView);
        });
}

} // namespace Corvella::Tillora::Presentation
