/*
 * Shows a reward found in the story and books it in the player's inventory. OnShowing loads the
 * setting for the requested id, fills the widgets, adds the reward and then lets the base popup
 * show. The claim button merely plays the animation, because the reward is already booked by then.
 * _currentSetting marks a successful show and is cleared again in OnHiding. Register prepares a
 * popup from its layout, and the copy constructor with OnCloned carries that setup over to clones.
 */
#include "ui/popups/shared/StoryItemFoundPopup.h"

#include "ui/items/SkuIconTable.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/popups/shared/ClaimAnimation.h"
#include "ui/popups/shared/SharedPopupLayouts.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

using Widgets::UISafeTool;

// These sprite names are defaults: Register later overwrites those for which the layout component
// has a text.
StoryItemFoundPopup::StoryItemFoundPopup()
    : _coin(SkuIconTable::SpriteOf(SkuId::Coins)), _hammer(SkuIconTable::SpriteOf(SkuId::Hammer)),
      _fireworks(SkuIconTable::SpriteOf(SkuId::Fireworks)), _ant(SkuIconTable::SpriteOf(SkuId::Ant)),
      _pecker(SkuIconTable::SpriteOf(SkuId::Pecker)), _lives(SkuIconTable::SpriteOf(SkuId::Lives)),
      _unlimLives(SkuIconTable::SpriteOf(SkuId::LivesUnlimited)),
      _doubleHourlyBonus(SkuIconTable::SpriteOf(SkuId::DoubleHourlyBonus)),
      _magicWandBonus(SkuIconTable::SpriteOf(SkuId::MagicWand)), _tileBonus(SkuIconTable::SpriteOf(SkuId::Tile)),
      _wheelOfFortuneBonus(SkuIconTable::SpriteOf(SkuId::WheelOfFortune)) {}

// The widget pointers copied here still refer to the source popup's objects until OnCloned remaps
// them. _currentSetting, _currentCoin and _sprites are not copied, so a clone starts with no
// current reward and builds its own sprite map. A new layout field has to be added here, and in
// OnCloned too if it points to an object.
StoryItemFoundPopup::StoryItemFoundPopup(const StoryItemFoundPopup& other)
    : GenericPopup(other), _claimButton(other._claimButton), _iconImage(other._iconImage),
      _descriptionText(other._descriptionText), _headerFront(other._headerFront), _coinPanel(other._coinPanel),
      _coinCounterFakeText(other._coinCounterFakeText), _rewardAmountText(other._rewardAmountText),
      _coinEffect(other._coinEffect), _rewardImage(other._rewardImage), _coin(other._coin), _hammer(other._hammer),
      _fireworks(other._fireworks), _ant(other._ant), _pecker(other._pecker), _lives(other._lives),
      _unlimLives(other._unlimLives), _doubleHourlyBonus(other._doubleHourlyBonus),
      _magicWandBonus(other._magicWandBonus), _tileBonus(other._tileBonus),
      _wheelOfFortuneBonus(other._wheelOfFortuneBonus), services_(other.services_) {}

// Swaps each widget pointer for its counterpart in the cloned hierarchy. Without this, a clone
// would write its texts and images into the source popup's widgets.
void StoryItemFoundPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _claimButton.Reset(map.Remap(_claimButton.Get()));
    _iconImage.Reset(map.Remap(_iconImage.Get()));
    _descriptionText.Reset(map.Remap(_descriptionText.Get()));
    _headerFront.Reset(map.Remap(_headerFront.Get()));
    _coinPanel.Reset(map.Remap(_coinPanel.Get()));
    _coinCounterFakeText.Reset(map.Remap(_coinCounterFakeText.Get()));
    _rewardAmountText.Reset(map.Remap(_rewardAmountText.Get()));
    _coinEffect.Reset(map.Remap(_coinEffect.Get()));
    _rewardImage.Reset(map.Remap(_rewardImage.Get()));
}

void StoryItemFoundPopup::Awake() {
    GenericPopup::Awake();
    // The listener keeps an object pointer instead of a bare `this` and tests it on every click,
    // so a click that finds no popup does nothing.
    Engine::ObjectPtr<StoryItemFoundPopup> self(this);
    UISafeTool::AddListenerToButton(_claimButton.Get(), [self] {
        if (StoryItemFoundPopup* popup = self.Get()) {
            popup->OnClaimButtonClick();
        }
    });
}

void StoryItemFoundPopup::OnDestroy() {
    GenericPopup::OnDestroy();
    UISafeTool::RemoveAllListenersFromButton(_claimButton.Get());
}

// Both early exits call Hide(false) and return before the base OnShowing, so nothing is granted
// for a missing id or setting. On the successful path the order matters: the widgets are filled
// first, because the coin counter has to start from the balance before the reward is added.
void StoryItemFoundPopup::OnShowing(std::shared_ptr<Popups::StoryItemFoundPopupInData> inData,
                                    std::shared_ptr<ICompletionAware> completionAware) {
    (void)completionAware;
    if (!inData || inData->Id.empty()) {
        Hide(false);
        return;
    }
    // Emptied before loading, so that after a failed load OnHiding finds no setting and skips its
    // cleanup.
    _currentSetting.reset();
    const std::string& id = inData->Id;
    std::optional<AchivementPopupReward_SO> setting;
    if (services_ && services_->rewardSettings) {
        setting = services_->rewardSettings->Load(id);
    }
    // A setting whose own id differs from the requested one is treated like a missing one: asking
    // for "a" and getting a record marked "b" ends in the warning and no reward.
    if (!setting || setting->id != id) {
        const std::string message = "[<color=red>ACHIEVEMENT SETTINGS ERROR</color>] There is no <color=cyan>" + id +
                                    "</color> file in Resources/RewardPopupSettings/...! folder. Achivement Popup is "
                                    "skipped";
        if (services_) {
            services_->LogWarning(message);
        } else {
            Engine::Debug::LogWarning(message);
        }
        // A mismatched setting was still loaded, so it is released under the id it was requested
        // with.
        if (setting && services_ && services_->rewardSettings) {
            services_->rewardSettings->Release(id);
        }
        Hide(false);
        return;
    }
    _currentSetting = setting;
    SetupPupupSettings(*setting);
    // The reward is granted at show time, so it does not depend on the claim button being pressed.
    // Without an inventory the popup still shows, but nothing is added.
    if (services_ && services_->inventory) {
        services_->inventory->Add(SkuItem(static_cast<std::uint16_t>(setting->reward), setting->rewardAmount),
                                  SkuTransactionContext("Storyline", "AchivementPopup", nullptr));
    }
    if (services_ && services_->rewardSettings) {
        services_->rewardSettings->Release(id);
    }
    GenericPopup::OnShowing(inData, nullptr);
}

// Must run before the reward reaches the inventory. With 100 coins and a reward of 50, the coin
// counter gets 100 and 50, and the reward amount gets 50 and -50. Were the reward added first, the
// coin counter would get 150 and 50.
void StoryItemFoundPopup::SetupPupupSettings(const AchivementPopupReward_SO& setting) {
    UISafeTool::SetText(_headerFront.Get(), setting.headerText);
    UISafeTool::SetImageSprite(_iconImage.Get(), setting.contentSprite);
    UISafeTool::SetText(_descriptionText.Get(), setting.contentText);
    UISafeTool::SetSceneItemActive(_claimButton.Get(), true);
    _currentCoin = services_ ? services_->Coins() : 0;
    if (Effects::UITextCounterEffect* coins = _coinCounterFakeText.Get()) {
        coins->SetValues(static_cast<std::int32_t>(_currentCoin), setting.rewardAmount);
    }
    if (Effects::UITextCounterEffect* amount = _rewardAmountText.Get()) {
        amount->SetValues(setting.rewardAmount, -setting.rewardAmount);
    }
    // The panel is switched on every show, so a popup reused for another reward after a coin
    // reward hides it again.
    UISafeTool::SetSceneItemActive(_coinPanel.Get(), setting.reward == SkuId::Coins);
    // Built on the first show rather than in the constructor, because the layout may replace the
    // sprite names after construction. Once the map is filled, later changes to those fields have
    // no effect on it.
    if (_sprites.empty()) {
        InitSpriteDictionary();
    }
    // A reward with no entry in the map leaves the reward image as it was.
    if (const auto found = _sprites.find(setting.reward); found != _sprites.end()) {
        UISafeTool::SetImageSprite(_rewardImage.Get(), found->second);
    }
}

// MagicWand and PreGameMagicWand share one sprite. A new kind of reward needs an entry here to get
// its own image.
void StoryItemFoundPopup::InitSpriteDictionary() {
    _sprites = {
        {SkuId::Coins, _coin},
        {SkuId::Hammer, _hammer},
        {SkuId::Fireworks, _fireworks},
        {SkuId::Ant, _ant},
        {SkuId::Pecker, _pecker},
        {SkuId::Lives, _lives},
        {SkuId::LivesUnlimited, _unlimLives},
        {SkuId::DoubleHourlyBonus, _doubleHourlyBonus},
        {SkuId::MagicWand, _magicWandBonus},
        {SkuId::PreGameMagicWand, _magicWandBonus},
        {SkuId::Tile, _tileBonus},
        {SkuId::WheelOfFortune, _wheelOfFortuneBonus},
    };
}

// Changes no balance itself; it hands the widgets that SetupPupupSettings filled to the shared
// claim animation.
void StoryItemFoundPopup::OnClaimButtonClick() {
    ClaimAnimation::Play(*this, _rewardAmountText.Get(), _coinCounterFakeText.Get(), _coinEffect.Get(),
                         _claimButton.Get());
}

void StoryItemFoundPopup::OnHiding() {
    if (_currentSetting) {
        if (Engine::UI::Image* image = _iconImage.Get()) {
            image->SetSprite("");
        }
        if (services_ && services_->rewardSettings) {
            services_->rewardSettings->Release(_currentSetting->id);
        }
        // Cleared last because the steps above still read the id from it; a repeated OnHiding then
        // skips this branch.
        _currentSetting.reset();
    }
    GenericPopup::OnHiding();
}

// The loader's callback keeps its own copy of `services` and sets it on each popup it fills, and
// the copy constructor passes it on to clones.
void StoryItemFoundPopup::Register(Engine::UI::UILayoutLoader& loader, SharedPopupServicesPtr services) {
    using Popups::PopupLayouts;
    PopupLayouts::Register<StoryItemFoundPopup>(
        loader, "StoryItemFoundPopup",
        [services](StoryItemFoundPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_claimButton", later, popup._claimButton);
            PopupLayouts::Reference(go, c, "_iconImage", later, popup._iconImage);
            PopupLayouts::Reference(go, c, "_descriptionText", later, popup._descriptionText);
            PopupLayouts::Reference(go, c, "_headerFront", later, popup._headerFront);
            SharedPopupLayouts::ObjectRef(go, c, "_coinPanel", later, popup._coinPanel);
            PopupLayouts::Reference(go, c, "_coinCounterFakeText", later, popup._coinCounterFakeText);
            PopupLayouts::Reference(go, c, "_rewardAmountText", later, popup._rewardAmountText);
            PopupLayouts::Reference(go, c, "_coinEffect", later, popup._coinEffect);
            PopupLayouts::Reference(go, c, "_rewardImage", later, popup._rewardImage);
            // Pairs each layout key with the address of its field. A key missing from the layout
            // keeps the name the constructor took from SkuIconTable.
            for (auto [key, field] :
                 {std::pair{"_coin", &popup._coin}, std::pair{"_hammer", &popup._hammer},
                  std::pair{"_fireworks", &popup._fireworks}, std::pair{"_ant", &popup._ant},
                  std::pair{"_pecker", &popup._pecker}, std::pair{"_lives", &popup._lives},
                  std::pair{"_unlimLives", &popup._unlimLives},
                  std::pair{"_doubleHourlyBonus", &popup._doubleHourlyBonus},
                  std::pair{"_magicWandBonus", &popup._magicWandBonus}, std::pair{"_tileBonus", &popup._tileBonus},
                  std::pair{"_wheelOfFortuneBonus", &popup._wheelOfFortuneBonus}}) {
                SharedPopupLayouts::Text(c, key, *field);
            }
            popup.SetServices(services);
        });
}

} // namespace Corvella::Tillora
