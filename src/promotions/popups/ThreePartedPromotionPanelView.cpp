/*
 * Turns one offer's bundle, price and state into what its panel's widgets show, and turns button
 * clicks back into buy or watch events. Setters such as Unlock, SetClaimed and SetWatchButtonIsOn
 * store a flag and end in Render, which works out visibility from the stored flags together, so
 * these flags may be set in any order. SetBundle rebuilds the item views and, on its first call,
 * subscribes the buttons; until then no click reaches Press. RegisterLayout fills the widget
 * references from the layout's JSON, and the copy constructor with OnCloned carries them over to a
 * cloned panel.
 */
#include "promotions/popups/ThreePartedPromotionPanelView.h"

#include "player/skus/SkusExtensions.h"
#include "ui/effects/EffectLayoutMembers.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/widgets/ImageResizer.h"
#include "ui/widgets/UISafeTool.h"

#include "platform/engine/GameObject.h"

#include "platform/engine/Application.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Corvella::Tillora {

namespace {

// Switches the widget's whole GameObject, not just the component, and skips a part the layout left
// out.
template <typename T> void SetShown(const Engine::ObjectPtr<T>& part, bool shown) {
    if (T* widget = part.Get()) {
        widget->GetGameObject()->SetActive(shown);
    }
}

void Play(const Engine::ObjectPtr<Effects::BaseEffect>& effect, bool value) {
    if (Effects::BaseEffect* played = effect.Get()) {
        played->Play(value);
    }
}

// Takes the raw number because SkuItem::Sku is compared before it is cast to SkuId.
bool IsStampCard(std::uint16_t sku) {
    return sku == static_cast<std::uint16_t>(SkuId::StampCard) ||
           sku == static_cast<std::uint16_t>(SkuId::StampCardFree);
}

// A Stairs tier's base count of items: its extra items are shown as "+n".
std::int32_t StairsBaseItems(std::int32_t offerId) {
    // Tiers other than 1 to 3 give -1, which SetupAdditionalSkusView's "> 0" test turns into no
    // "+n" at all.
    switch (offerId) {
    case 1:
        return 3;
    case 2:
        return 4;
    case 3:
        return 5;
    default:
        return -1;
    }
}

// An item look record of the layout: {"textSize": 30, "textColor": [r, g, b, a], "textEnable": true,
// "withoutTextScale": 1.2}, each key optional.
void ReadPanelItemParams(const nlohmann::json& c, const char* key, const std::string& what,
                         GenericSKUItemParamPtr& field) {
    // A missing key leaves the field as it was, null on a new panel. ParamsFor relies on that null
    // to tell which set of records the layout uses.
    const auto found = c.find(key);
    if (found == c.end()) {
        return;
    }
    const std::string member = what + "." + key;
    if (!found->is_object()) {
        Popups::PopupLayouts::Fail(member, "expected an object");
    }
    // Keys absent from the JSON keep the defaults of GenericSKUItemParam, since the reads below
    // write to a field only when its key is found.
    auto params = std::make_shared<GenericSKUItemParam>();
    // Accepts integers as well as fractions, so both 30 and 1.2 are read as floats.
    const auto number = [&](const char* name, float& value) {
        if (const auto it = found->find(name); it != found->end()) {
            if (!it->is_number()) {
                Popups::PopupLayouts::Fail(member + "." + name, "expected a number");
            }
            value = it->get<float>();
        }
    };
    number("textSize", params->TextSizeMax);
    number("withoutTextScale", params->ItemWithoutTextScale);
    if (const auto it = found->find("textEnable"); it != found->end()) {
        if (!it->is_boolean()) {
            Popups::PopupLayouts::Fail(member + ".textEnable", "expected true or false");
        }
        params->TextEnable = it->get<bool>();
    }
    if (const auto it = found->find("textColor"); it != found->end()) {
        // The array test comes first, so the size and the elements are looked at only for a real
        // array. The four numbers go into the colour as they stand, without scaling.
        if (!it->is_array() || it->size() != 4 ||
            !std::all_of(it->begin(), it->end(), [](const nlohmann::json& v) { return v.is_number(); })) {
            Popups::PopupLayouts::Fail(member + ".textColor", "expected [r, g, b, a]");
        }
        params->TextColor =
            Engine::Color{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
    }
    // Assigned after the keys have been read, so the panel's field does not point at a half-filled
    // record.
    field = std::move(params);
}

} // namespace

// Copies the layout references and shares the look records, but leaves the runtime state at its
// defaults: id 0, not locked, not claimed, no items, no subscriptions. bound_ starting false
// matters most, as it lets the copy subscribe its own buttons on its first SetBundle. The copied
// references still point at the original's widgets until OnCloned remaps them. A new layout member
// has to be added here as well as in RegisterLayout, and in OnCloned if it refers to an object.
ThreePartedPromotionPanelView::ThreePartedPromotionPanelView(const ThreePartedPromotionPanelView& other)
    : UIBehaviour(other), _itemsText(other._itemsText), _claimButton(other._claimButton),
      _buttonText(other._buttonText), _coinHandler(other._coinHandler), _watchButton(other._watchButton),
      _lockedButton(other._lockedButton), _additionalSkusIndicatorText(other._additionalSkusIndicatorText),
      _stampCardIcon(other._stampCardIcon), UnlockedStateBool(other.UnlockedStateBool),
      UnlockedStateForcedBool(other.UnlockedStateForcedBool), LockedStateBool(other.LockedStateBool),
      ClamedStateBool(other.ClamedStateBool), _tryBuyLocked(other._tryBuyLocked), _imageLoader(other._imageLoader),
      _imageLoaderClaim(other._imageLoaderClaim), _lockedLoaderClaim(other._lockedLoaderClaim),
      _skuItemUIPrefab(other._skuItemUIPrefab), _grid(other._grid),
      genericSkuItemParamsSO(other.genericSkuItemParamsSO), _goldSkuParam(other._goldSkuParam),
      _boostersSkuParam(other._boostersSkuParam), _livesSkuParam(other._livesSkuParam),
      _applePayButtonRoot(other._applePayButtonRoot), _applePayButton(other._applePayButton),
      _applePayPriceText(other._applePayPriceText), _shortTop(other._shortTop), _longTop(other._longTop) {}

// Replaces each reference taken over by the copy constructor with what the clone map gives for it.
// A reference missed here would leave the copy driving the original's widget. The look records are
// not remapped: they are shared data, not objects of the scene.
void ThreePartedPromotionPanelView::OnCloned(const Engine::CloneMap& map) {
    UIBehaviour::OnCloned(map);
    _itemsText.Reset(map.Remap(_itemsText.Get()));
    _claimButton.Reset(map.Remap(_claimButton.Get()));
    _buttonText.Reset(map.Remap(_buttonText.Get()));
    _coinHandler.Reset(map.Remap(_coinHandler.Get()));
    _watchButton.Reset(map.Remap(_watchButton.Get()));
    _lockedButton.Reset(map.Remap(_lockedButton.Get()));
    _additionalSkusIndicatorText.Reset(map.Remap(_additionalSkusIndicatorText.Get()));
    _stampCardIcon.Reset(map.Remap(_stampCardIcon.Get()));
    for (auto* effect :
         {&UnlockedStateBool, &UnlockedStateForcedBool, &LockedStateBool, &ClamedStateBool, &_tryBuyLocked}) {
        effect->Reset(map.Remap(effect->Get()));
    }
    for (auto* picture : {&_imageLoader, &_imageLoaderClaim, &_lockedLoaderClaim}) {
        picture->Reset(map.Remap(picture->Get()));
    }
    _skuItemUIPrefab.Reset(map.Remap(_skuItemUIPrefab.Get()));
    _grid.Reset(map.Remap(_grid.Get()));
    for (auto* object : {&_applePayButtonRoot, &_shortTop, &_longTop}) {
        object->Reset(map.Remap(object->Get()));
    }
    _applePayButton.Reset(map.Remap(_applePayButton.Get()));
    _applePayPriceText.Reset(map.Remap(_applePayPriceText.Get()));
    // The items belong to the original; the copy makes its own.
    _items.clear();
}

// Ends the picture and click subscriptions before the base class tears down, so the buttons and
// loaders do not go on calling handlers made for this panel.
void ThreePartedPromotionPanelView::OnDestroy() {
    for (auto& arrived : picturesArrived_) {
        arrived.Dispose();
    }
    claimClick_.Dispose();
    watchClick_.Dispose();
    lockedClick_.Dispose();
    applePayClick_.Dispose();
    UIBehaviour::OnDestroy();
}

void ThreePartedPromotionPanelView::Bind() {
    // SetBundle calls this on each setup, and the flag keeps the buttons from being subscribed
    // again. A button reference set after the first SetBundle is therefore not wired up.
    if (bound_) {
        return;
    }
    bound_ = true;
    // The handler holds an ObjectPtr and checks it on each click instead of capturing a raw
    // `this`. The four buttons share the one handler: Press decides what a click means from the
    // panel's state, not from which button was hit.
    Engine::ObjectPtr<ThreePartedPromotionPanelView> self(this);
    const auto press = [self] {
        if (ThreePartedPromotionPanelView* view = self.Get()) {
            view->Press();
        }
    };
    if (Engine::UI::Button* button = _claimButton.Get()) {
        claimClick_ = button->OnClick().Subscribe(press);
    }
    if (Engine::UI::Button* button = _watchButton.Get()) {
        watchClick_ = button->OnClick().Subscribe(press);
    }
    if (Engine::UI::Button* button = _lockedButton.Get()) {
        lockedClick_ = button->OnClick().Subscribe(press);
    }
    if (Engine::UI::Button* button = _applePayButton.Get()) {
        applePayClick_ = button->OnClick().Subscribe(press);
    }
}

// The static inside gives one formatter shared by all panels. The caller assigns through the
// returned reference, and Pictures() below works the same way.
std::function<std::string(std::chrono::seconds)>& ThreePartedPromotionPanelView::TimerText() {
    static std::function<std::string(std::chrono::seconds)> text;
    return text;
}

std::function<std::shared_ptr<Assets::IImageLoader>()>& ThreePartedPromotionPanelView::Pictures() {
    static std::function<std::shared_ptr<Assets::IImageLoader>()> source;
    return source;
}

void ThreePartedPromotionPanelView::ShowPicture(Presentation::ImageLoader* picture, const std::string& url,
                                                EventSubscription& arrived, bool fitHeight) {
    if (picture == nullptr || url.empty()) {
        return;
    }
    // The function is tested before it is called because calling an empty std::function throws.
    // The source it returns may also be null, and then the image keeps its present look.
    auto source = Pictures() ? Pictures()() : nullptr;
    if (!source) {
        return;
    }
    // Subscribed before the address is set, so a picture that arrives during SetImageUrl itself is
    // still handled. The subscription goes to the caller's `arrived`, which has to outlive the
    // load.
    arrived = picture->ImageLoaded().Subscribe([fitHeight](Presentation::ImageLoader& loaded) {
        if (Engine::UI::Image* image = loaded.Image()) {
            image->SetColor(Engine::Color{1, 1, 1, 1});
            if (fitHeight) {
                Widgets::ImageResizer::AdjustAspectHeight(image);
            }
        }
    });
    picture->SetImageLoader(std::move(source));
    picture->SetImageUrl(url);
}

void ThreePartedPromotionPanelView::ReadPicture(Engine::GameObject& go, const nlohmann::json& component,
                                                const char* key, const Engine::UI::LayoutReaders::Later& later,
                                                std::function<void(Presentation::ImageLoader&)> found) {
    // The callback gets its own copy of the name, so it does not depend on the caller's `key`
    // pointer if it runs later.
    const std::string member = key;
    Popups::PopupLayouts::Object(go, component, key, later,
                                 [member, found = std::move(found)](Engine::GameObject& object) {
                                     // The path must lead to an object with an Image, because the
                                     // loader is attached to that image before `found` receives
                                     // it.
                                     auto* image = object.GetComponent<Engine::UI::Image>();
                                     if (image == nullptr) {
                                         Popups::PopupLayouts::Fail(member, "\"" + object.Name() + "\" has no image");
                                     }
                                     found(Presentation::ImageLoader::AttachTo(*image));
                                 });
}

void ThreePartedPromotionPanelView::SetPanelImageUrl(std::string url) {
    imageUrl_ = std::move(url);
    // The order here pairs each picture with the slot of the same index in picturesArrived_, which
    // has three entries. A fourth picture needs that array enlarged too. An empty address is
    // stored but loads nothing, so ShowPicture leaves the images as they are.
    const Engine::ObjectPtr<Presentation::ImageLoader>* pictures[] = {&_imageLoader, &_imageLoaderClaim,
                                                                      &_lockedLoaderClaim};
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        ShowPicture(pictures[i]->Get(), imageUrl_, picturesArrived_[i]);
    }
}

std::string ThreePartedPromotionPanelView::ItemText(SkuId sku, std::int64_t amount,
                                                    const std::function<std::string(std::chrono::seconds)>& timerText) {
    const std::string name = ToString(sku);
    // A tile's amount is its id, not a quantity, so it is written without the "x".
    if (sku == SkuId::Tile) {
        return name + " " + std::to_string(amount);
    }
    // The amount is in minutes and converts to seconds without loss: LivesUnlimited with 60
    // becomes 3600 seconds, which reads "LivesUnlimited 3600s" when there is no formatter.
    if (SkusExtensions::IsTimer(sku)) {
        const std::chrono::seconds time = std::chrono::minutes(amount);
        return name + " " + (timerText ? timerText(time) : std::to_string(time.count()) + "s");
    }
    if (sku == SkuId::WheelOfFortune || sku == SkuId::ExclusiveItem) {
        return name;
    }
    return name + " x" + std::to_string(amount);
}

// One group record is enough to switch the panel to group records, and the general record is then
// ignored. With just _goldSkuParam set, Coins gets it while Hammer gets the null
// _boostersSkuParam, meaning the template's own look.
GenericSKUItemParamPtr ThreePartedPromotionPanelView::ParamsFor(SkuId sku) const {
    if (!_goldSkuParam && !_boostersSkuParam && !_livesSkuParam) {
        return genericSkuItemParamsSO;
    }
    if (sku == SkuId::Coins) {
        return _goldSkuParam;
    }
    if (sku == SkuId::Lives || sku == SkuId::RefillLives || sku == SkuId::LivesUnlimited) {
        return _livesSkuParam;
    }
    return _boostersSkuParam;
}

// Rebuilds the items from nothing, so repeated calls do not add up. A null bundle clears the
// panel. The button text and the locked, claimed and watch flags are left alone, and `offerId`
// only picks the Stairs tier: the id raised by a press comes from SetId.
void ThreePartedPromotionPanelView::SetBundle(const SkuBundle* bundle, std::int32_t offerId,
                                              ThreePartedPromotionType type) {
    Bind();
    items_.clear();
    stampCard_ = false;
    extraItems_ = 0;
    for (auto& made : _items) {
        if (ThreePartedPromotionPanelItemView* item = made.Get()) {
            // Out of sight at once; gone at the end of the frame (at once outside play).
            item->GetGameObject()->SetActive(false);
            if (Engine::Application::IsPlaying()) {
                Engine::Object::Destroy(item->GetGameObject());
            } else {
                Engine::Object::DestroyImmediate(item->GetGameObject());
            }
        }
    }
    _items.clear();
    ThreePartedPromotionPanelItemView* prefab = _skuItemUIPrefab.Get();
    Engine::GameObject* parent = _grid.Get() != nullptr ? _grid->GetGameObject() : nullptr;
    // Without a template or a grid no view is made, yet the caller still builds items_, so the
    // items label and Text() work in a layout that has neither.
    const auto makeItem = [this, prefab, parent](SkuId sku, std::int64_t amount) {
        if (prefab == nullptr || parent == nullptr) {
            return;
        }
        ThreePartedPromotionPanelItemView* item = Engine::GameObject::Instantiate(*prefab, parent);
        // The cast gives null when the panel's grid is a plain Transform, and the item then stays
        // without a grid.
        if (item->_grid.Get() == nullptr) {
            // The items are laid out again in the panel's grid.
            item->_grid.Reset(dynamic_cast<Engine::UI::RectTransform*>(parent->GetTransform()));
        }
        // Makes the view visible whatever the active state of the template it was copied from.
        item->GetGameObject()->SetActive(true);
        item->Setup(sku, amount);
        _items.emplace_back(item);
    };
    if (bundle != nullptr) {
        std::int32_t index = 0;
        for (const SkuItem item : *bundle) {
            // The index counts places in the bundle, stamp cards included. Coins, StampCard, Bomb,
            // Hats, Hammer outside Stairs gives three item views and the stamp card icon; Hammer,
            // at index 4, is left out.
            const bool shown = type == ThreePartedPromotionType::Stairs || index < ShownItems;
            ++index;
            if (!shown) {
                continue;
            }
            // A stamp card lights its icon and is skipped before the text and the view are made,
            // so it appears in neither.
            if (IsStampCard(item.Sku)) {
                stampCard_ = true;
                continue;
            }
            if (!items_.empty()) {
                items_ += ", ";
            }
            items_ += ItemText(static_cast<SkuId>(item.Sku), item.Amount, TimerText());
            makeItem(static_cast<SkuId>(item.Sku), item.Amount);
        }
    }
    // The record is chosen by the view's own current_sku rather than by a place in the bundle,
    // because stamp cards and cut items can leave _items shorter than the bundle.
    for (auto& made : _items) {
        if (ThreePartedPromotionPanelItemView* item = made.Get()) {
            item->SetStartParams(ParamsFor(item->current_sku));
        }
    }
    SetupAdditionalSkusView(bundle, offerId, type);
    Render();
}

// Holds one item more than ShownItems, so filling a panel with it also shows the cut after the
// fourth item.
SkuBundle ThreePartedPromotionPanelView::SampleBundle() {
    SkuBundle bundle;
    const std::pair<SkuId, std::int64_t> items[] = {{SkuId::AntUnlimited, 30},
                                                    {SkuId::Bomb, 15},
                                                    {SkuId::GaeMultiplier, 12},
                                                    {SkuId::Hats, 5},
                                                    {SkuId::Hammer, 999}};
    for (const auto& [sku, amount] : items) {
        bundle.Add(SkuItem(static_cast<std::uint16_t>(sku), amount));
    }
    return bundle;
}

void ThreePartedPromotionPanelView::FillWithSampleBundle() {
    const SkuBundle bundle = SampleBundle();
    // A local bundle is enough because SetBundle keeps no pointer to it. With the type None the id
    // passed here selects no tier.
    SetBundle(&bundle, id_, ThreePartedPromotionType::None);
}

void ThreePartedPromotionPanelView::SetupAdditionalSkusView(const SkuBundle* bundle, std::int32_t offerId,
                                                            ThreePartedPromotionType type) {
    extraItems_ = 0;
    if (bundle != nullptr && type == ThreePartedPromotionType::Stairs && StairsBaseItems(offerId) > 0) {
        // Tier 2 has a base of 4, so a count of 6 gives "+2", while a count of 3 would give -1 and
        // is held at 0.
        extraItems_ = std::max(0, bundle->Count() - StairsBaseItems(offerId));
    }
    // This label is set here directly and not by Render, so a call to this method alone brings it
    // up to date. At zero it is both emptied and hidden.
    Widgets::UISafeTool::SetText(_additionalSkusIndicatorText.Get(),
                                 extraItems_ > 0 ? "+" + std::to_string(extraItems_) : std::string());
    SetShown(_additionalSkusIndicatorText, extraItems_ > 0);
}

// SetFree, SetCoinsPrice and SetPriceTag share button_ and coinsShown_, so the last one called
// decides the button's text and whether the coin icon may show.
void ThreePartedPromotionPanelView::SetFree(const std::string& text) {
    button_ = text;
    coinsShown_ = false;
    Render();
}

void ThreePartedPromotionPanelView::SetCoinsPrice(std::int32_t coins) {
    // The number is written plainly, without separators: 2500 becomes "2500".
    button_ = std::to_string(coins);
    coinsShown_ = true;
    Render();
}

void ThreePartedPromotionPanelView::SetPriceTag(const std::string& text) {
    // The price goes to the express-pay label as well as to button_, so SetApplePayButtonVisible
    // can later swap the two buttons without being given the price again.
    Widgets::UISafeTool::SetText(_applePayPriceText.Get(), text);
    button_ = text;
    coinsShown_ = false;
    Render();
}

// `animated` picks which of the two unlocked effects receives the value; the other is not played.
// LockedStateBool gets the opposite value either way. Unlock(false, true) plays UnlockedStateBool
// with false and LockedStateBool with true, and later presses then give the locked feedback.
void ThreePartedPromotionPanelView::Unlock(bool unlocked, bool animated) {
    Play(animated ? UnlockedStateBool : UnlockedStateForcedBool, unlocked);
    Play(LockedStateBool, !unlocked);
    locked_ = !unlocked;
    Render();
}

// Leaves locked_ as it was. Where both are set the claimed look wins in Render and Text, and
// clearing the claim brings the locked look back.
void ThreePartedPromotionPanelView::SetClaimed(bool claimed) {
    Play(ClamedStateBool, claimed);
    claimed_ = claimed;
    Render();
}

void ThreePartedPromotionPanelView::SetApplePayButtonVisible(bool visible) {
    applePay_ = visible;
    Render();
}

void ThreePartedPromotionPanelView::SetWatchButtonIsOn(bool on) {
    watchOn_ = on;
    Render();
}

// Needs no Render, as visibility does not depend on this flag. The watch button is not greyed out
// here, but Press checks the same flag, so its presses are dropped too.
void ThreePartedPromotionPanelView::SetInteractable(bool interactable) {
    interactable_ = interactable;
    for (Engine::UI::Button* button : {_claimButton.Get(), _applePayButton.Get()}) {
        if (button != nullptr) {
            button->SetInteractable(interactable);
        }
    }
}

void ThreePartedPromotionPanelView::EnableView() {
    if (Engine::GameObject* go = GetGameObject()) {
        go->SetActive(true);
    }
}

// Of the claim, express-pay, watch and locked buttons at most one is shown, because their
// conditions exclude one another. A claimed panel shows none of them. A new button state has to
// keep that exclusion, and Press has to agree with it.
void ThreePartedPromotionPanelView::Render() {
    Widgets::UISafeTool::SetText(_itemsText.Get(), items_);
    Widgets::UISafeTool::SetText(_buttonText.Get(), button_);
    const bool open = !locked_ && !claimed_;
    SetShown(_claimButton, open && !watchOn_ && !applePay_);
    // Follows applePay_ alone, not the locked, claimed or watch state.
    SetShown(_buttonText, !applePay_);
    if (Engine::GameObject* root = _applePayButtonRoot.Get()) {
        root->SetActive(open && !watchOn_ && applePay_);
    }
    SetShown(_watchButton, open && watchOn_);
    SetShown(_lockedButton, locked_ && !claimed_);
    SetShown(_coinHandler, coinsShown_ && open && !watchOn_);
    SetShown(_stampCardIcon, stampCard_);
}

// The order of the checks matters. Locked or claimed comes first, so the feedback effect plays
// even while the panel is not interactable; after that a non-interactable panel ignores the press.
// An open panel with id 3 then raises 3 on the watch event if watchOn_ is set, else on the buy
// event.
void ThreePartedPromotionPanelView::Press() {
    if (locked_ || claimed_) {
        if (Effects::BaseEffect* effect = _tryBuyLocked.Get()) {
            effect->Play();
        }
        return;
    }
    if (!interactable_) {
        return;
    }
    if (watchOn_) {
        watchPressed_.Raise(id_);
    } else {
        buyPressed_.Raise(id_);
    }
}

// Built from the stored state and not from the widgets, so it works without labels. "Coins x2500"
// with two extra items, a stamp card and a free claim reads "Coins x2500 +2 +StampCard [Free]",
// given "Free" as the button text.
std::string ThreePartedPromotionPanelView::Text() const {
    std::string text = items_;
    if (extraItems_ > 0) {
        text += " +" + std::to_string(extraItems_);
    }
    if (stampCard_) {
        text += " +StampCard";
    }
    if (claimed_) {
        text += " claimed";
    } else if (locked_) {
        text += " locked";
    } else {
        text += " [" + (watchOn_ ? std::string("Watch") : button_) + "]";
    }
    return text;
}

void ThreePartedPromotionPanelView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    // Registered along with the panel because `_skuItemUIPrefab` refers to an item view component.
    ThreePartedPromotionPanelItemView::RegisterLayout(loader);
    // The X-parted popup's layout names its panels "XPartedPromotionPanelView": the same panel.
    for (const char* type : {"ThreePartedPromotionPanelView", "XPartedPromotionPanelView"}) {
        // `type` is captured as a bare pointer, which stays valid after the loop because it points
        // to a string literal.
        loader.RegisterComponent(type, [type](Engine::GameObject& go, const nlohmann::json& c,
                                              const Engine::UI::LayoutReaders::Later& later) {
            auto* panel = go.AddComponent<ThreePartedPromotionPanelView>();
            const Effects::LayoutMembers::Members m{go, c, go.Name() + "." + type, later};
            m.Reference("_itemsText", panel->_itemsText);
            m.Reference("_claimButton", panel->_claimButton);
            m.Reference("_buttonText", panel->_buttonText);
            m.Reference("_coinHandler", panel->_coinHandler);
            m.Reference("_watchButton", panel->_watchButton);
            m.Reference("_lockedButton", panel->_lockedButton);
            m.Reference("_additionalSkusIndicatorText", panel->_additionalSkusIndicatorText);
            m.Reference("_stampCardIcon", panel->_stampCardIcon);
            m.Reference("UnlockedStateBool", panel->UnlockedStateBool);
            m.Reference("UnlockedStateForcedBool", panel->UnlockedStateForcedBool);
            m.Reference("LockedStateBool", panel->LockedStateBool);
            m.Reference("ClamedStateBool", panel->ClamedStateBool);
            m.Reference("_tryBuyLocked", panel->_tryBuyLocked);
            m.Reference("_skuItemUIPrefab", panel->_skuItemUIPrefab);
            m.Reference("_grid", panel->_grid);
            m.Reference("_applePayButtonRoot", panel->_applePayButtonRoot);
            m.Reference("_applePayButton", panel->_applePayButton);
            m.Reference("_applePayPriceText", panel->_applePayPriceText);
            m.Reference("_shortTop", panel->_shortTop);
            m.Reference("_longTop", panel->_longTop);
            const std::string what = go.Name() + "." + type;
            // The records are plain values inside this component's JSON, so they are read at once
            // and need no `later`.
            ReadPanelItemParams(c, "genericSkuItemParamsSO", what, panel->genericSkuItemParamsSO);
            ReadPanelItemParams(c, "_goldSkuParam", what, panel->_goldSkuParam);
            ReadPanelItemParams(c, "_boostersSkuParam", what, panel->_boostersSkuParam);
            ReadPanelItemParams(c, "_livesSkuParam", what, panel->_livesSkuParam);
            // The picture callbacks may run after this function has returned, so they reach the
            // panel through a checked ObjectPtr and do nothing if it is gone.
            Engine::ObjectPtr<ThreePartedPromotionPanelView> self(panel);
            ReadPicture(go, c, "_imageLoader", later, [self](Presentation::ImageLoader& picture) {
                if (ThreePartedPromotionPanelView* view = self.Get()) {
                    view->_imageLoader.Reset(&picture);
                }
            });
            ReadPicture(go, c, "_imageLoaderClaim", later, [self](Presentation::ImageLoader& picture) {
                if (ThreePartedPromotionPanelView* view = self.Get()) {
                    view->_imageLoaderClaim.Reset(&picture);
                }
            });
            ReadPicture(go, c, "_lockedLoaderClaim", later, [self](Presentation::ImageLoader& picture) {
                if (ThreePartedPromotionPanelView* view = self.Get()) {
                    view->_lockedLoaderClaim.Reset(&picture);
                }
            });
        });
    }
}

} // namespace Corvella::Tillora
