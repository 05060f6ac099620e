#pragma once

// The reward collect popup ("welcome_back_gift"), which most rewards are presented through: the header and body,
// coins, lives and shovels in their own slots with counters, every other SKU in a grid beside the player's
// holding of it, and the collection (a tap, or by itself with auto-collect): the items fly to their holdings,
// the slots and the reward overlay count, the holdings show the real amounts, and the popup closes. The bundle is
// in the inventory already; closing early only skips the animation.
//
// Showing clears both grids; a bundle of SKUs without pictures shows an empty frame whose collect button still
// closes it. With auto-collect the collect button goes (its label emptied, not interactable, hidden). The slot of lives
// (also unlimited lives) reads the rewarded SKU's own balance. Every timer and delayed call of a showing dies with the
// popup and with its hiding; a showing starts with the window opaque (a kept instance's last hide faded it out).
//
// Layout component "WelcomeBackGiftPopup" (besides the shared popup members): paths _headerText, _bodyText,
// _buttonText (labels), _collectButton (button), _backgroundCanvasGroup, _baseCanvasGroup (canvas groups),
// _collectTextGo (object), _coins, _lives, _shovels (GenericSKUGridItem), _itemCoinBalance, _itemLivesBalance,
// _itemShovelsBalance (UITextCounterEffect), _topGridController, _targetItemGridController
// (TargetItemGridController), _gridHandler (rectangle); _buttonStoredString, _delayStartItem, _goodsDuration,
// _delayRealAmount. The template is resources/layouts/welcome_back_gift_popup.json.

#include "rewards/WelcomeBackGiftPopupInData.h"

#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/record/IPlayerInventory.h"
#include "ui/effects/UITextCounterEffect.h"
#include "ui/items/SkuAssetData_SO.h"
#include "ui/items/grid/GenericSKUGridItem.h"
#include "ui/items/grid/TargetItemGridController.h"
#include "ui/items/rewards/FakeBalanceOverride.h"
#include "ui/popups/framework/GenericPopup.h"

#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

struct WelcomeBackGiftPopupServices {
    std::shared_ptr<const SkuAssetData_SO> Assets;
    std::shared_ptr<const IPlayerInventory> Inventory;
    // The reward overlay above the popups (none: no overlay).
    std::function<FakeBalanceOverride*()> Overlay;
    // The text of a localization key, else the default.
    std::function<std::string(const std::string& key, const std::string& fallback)> Localize;
    // Plays the "reward" sound; null: silent.
    std::function<void()> PlayRewardSound;
    std::shared_ptr<Logging::ILogger> Logger;
};

class WelcomeBackGiftPopup : public Popups::GenericPopup<WelcomeBackGiftPopupInData, Popups::DummyPopupData> {
public:
    static constexpr const char* LayoutKey = "welcome_back_gift_popup";
    static constexpr const char* DefaultButtonKey = "WelcomeBackGiftPopup.claimbtn";
    static constexpr const char* DefaultButtonText = "Tap to Claim!";
    static constexpr float DefaultAutoCollectDelay = 1.0f;
    static constexpr float GridBottomOffset = -50.0f;
    static constexpr float OverlayCounterDelay = 0.5f;
    static constexpr float OverlayCounterDuration = 0.6f;

    WelcomeBackGiftPopup() = default;
    WelcomeBackGiftPopup(const WelcomeBackGiftPopup& other);

    // Scene settings.
    Engine::ObjectPtr<Engine::UI::TextLabel> _headerText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _bodyText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _buttonText;
    std::string _buttonStoredString = DefaultButtonKey;
    Engine::ObjectPtr<Engine::UI::Button> _collectButton;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> _backgroundCanvasGroup;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> _baseCanvasGroup;
    Engine::ObjectPtr<Engine::GameObject> _collectTextGo;
    Engine::ObjectPtr<GenericSKUGridItem> _coins;
    Engine::ObjectPtr<GenericSKUGridItem> _lives;
    Engine::ObjectPtr<GenericSKUGridItem> _shovels;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _itemCoinBalance;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _itemLivesBalance;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _itemShovelsBalance;
    Engine::ObjectPtr<TargetItemGridController> _topGridController;
    Engine::ObjectPtr<TargetItemGridController> _targetItemGridController;
    Engine::ObjectPtr<Engine::UI::RectTransform> _gridHandler;
    float _delayStartItem = 0.1f;
    float _goodsDuration = 0.8f;
    float _delayRealAmount = 0.5f;
    WelcomeBackGiftPopupServices services;

    // The showing.
    const SkuBundle& InDataBundle() const noexcept;
    std::int32_t BoostersCount() const noexcept { return boostersCount_; }
    const std::vector<Engine::ObjectPtr<GenericSKUGridItem>>& SkuGrid() const noexcept { return _skuGrid; }
    // The grid row each other SKU went to, in bundle order.
    const std::vector<std::int32_t>& Rows() const noexcept { return rows_; }
    const FakeBalanceOverride::FakeBalanceInData& OverlayData() const noexcept { return overlayData_; }
    bool IsCollecting() const noexcept { return collecting_; }

    // The collect: bound to the button, and run by the automatic collect.
    void CollectAndHide();
    float DurationMinusGoods() const;

    using GenericPopup::Hide;
    void Hide(bool cancelled) override;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader,
                               std::function<WelcomeBackGiftPopupServices()> services);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<WelcomeBackGiftPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    void StopTimers();
    Engine::Tween Later(float seconds, std::function<void(WelcomeBackGiftPopup&)> action);
    FakeBalanceOverride* Overlay() const { return services.Overlay ? services.Overlay() : nullptr; }

    std::vector<Engine::ObjectPtr<GenericSKUGridItem>> _skuGrid;
    std::shared_ptr<WelcomeBackGiftPopupInData> shown_;
    std::int32_t boostersCount_ = 0;
    std::vector<std::int32_t> rows_;
    FakeBalanceOverride::FakeBalanceInData overlayData_;
    bool collecting_ = false;
    EventSubscription collectClick_;
    // The showing's timers: the automatic collect, the fade and the delayed calls.
    std::vector<Engine::Tween> timers_;
};

} // namespace Corvella::Tillora::Presentation
