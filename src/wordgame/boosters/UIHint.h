#pragma once

// One booster button of the booster bar, bound to one booster (AHint). It shows how many the player owns (at
// most "99"), or the campaign's instant-buy price with a coin sign, or a plus sign; it hides while the booster
// is locked at the level (or, for the magic wand, not owned) and before the level has started; while a booster
// is in use it takes the in-use look and every other button of the bar is disabled, and all come back at the
// end. A press uses the booster, buys one use on the spot, opens the store, the boosters-purchasing offer or the
// buy popup (BuyBoostersByCoinsPopup). Using the hammer or the magic wand shows the booster tooltip beside the
// button with the board's cells raised above the dimmed screen.
//
// Set up by the bar (UIHintLayout::Build): the booster, the services, and the parts of its layout.

#include "wordgame/boosters/BoosterBarServices.h"
#include "wordgame/boosters/HintTexts.h"
#include "wordgame/hints/AHint.h"

#include "farm/scene/TooltipData.h"
#include "farm/scene/UISortingData.h"
#include "framework/app/IMessenger.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
class WordBoardCell;
class WordGame;
} // namespace Corvella::Tillora

namespace Corvella::Lexiweave {

class HintController;

class UIHint : public Engine::Behaviour {
public:
    static constexpr std::int64_t MaxShownCount = 99;
    static constexpr const char* NoControllerError = "UIHint.RegisterEvents : HintController is null";
    static constexpr const char* SortingMissingError = "UISortingChangeble not setted, cannot get it name for tutorial";

    UIHint() = default;
    UIHint(const UIHint& other);
    ~UIHint() override;

    Event<UIHint&, bool>& ButtonInteractableSet() noexcept { return buttonInteractableSet_; }

    // Parts of the button.
    Engine::ObjectPtr<Engine::UI::Button> _useButton;
    Engine::ObjectPtr<Engine::UI::Image> _iconImage;
    Engine::ObjectPtr<Engine::UI::Image> _amountImage;
    Engine::ObjectPtr<Tillora::TooltipData> _tooltipData;
    Engine::ObjectPtr<Tillora::UISortingData> _uISortingData;
    std::string _greenIcon;
    std::string _blueIcon;
    std::string _greenAmount;
    std::string _blueAmount;
    std::string _usableIcon;
    std::string _unusableIcon;
    Engine::ObjectPtr<Engine::GameObject> _plusSign;
    Engine::ObjectPtr<Engine::GameObject> _coinsSign;
    Engine::ObjectPtr<Engine::UI::TextLabel> _coinsSignText;
    Engine::ObjectPtr<Engine::GameObject> counterTextGO;
    Engine::ObjectPtr<Engine::UI::TextLabel> counterText;
    bool _changeGridSotrings = true;

    void Setup(std::shared_ptr<AHint> hint, HintTexts texts, std::shared_ptr<const BoosterBarServices> services);

    Tillora::SkuId HintType() const;
    AHint* Hint() const noexcept { return hint_.get(); }
    const std::shared_ptr<AHint>& SharedHint() const noexcept { return hint_; }
    const HintTexts& Texts() const noexcept { return texts_; }
    Engine::UI::Button* UseButton() const noexcept { return _useButton.Get(); }
    void SetUseButton(Engine::UI::Button* button) { _useButton.Reset(button); }
    HintController* GetHintController() const;
    bool IsLocked() const noexcept { return locked_; }
    bool IsToolTipSetup() const noexcept { return isToolTipSetup_; }

    void RegisterEvents(bool warn);
    void UnRegisterEvents();
    void SetUsable(bool usable);
    void SetButtonInteractable(bool interactable);
    void UpdateCounterText(bool instantBuy, std::int64_t coinsAmount);
    // Uses the booster (options may be null).
    void UseHint(const HintOptions* options);
    void ShowToolTip(const std::string& title, const std::string& description, float x, float y, bool noValidHintTOUse,
                     bool boobleEnabled, bool autohide, float tailPos);

    // Ends the booster's pending steps and sets it up again (a level starts on this screen).
    void SetUpHintAnew();

    virtual void OnUseButtonPressed();
    virtual void OnHintUsed(Tillora::SkuId sku);
    virtual void OnHintEnded(Tillora::SkuId sku);
    virtual void OnHintCanceled();
    virtual void KillAndClear();

protected:
    // The booster was set up (its Init ran): views that listen to it subscribe here.
    virtual void OnHintSetUp() {}

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

    // The booster is locked at the running level, as the bar says.
    bool IsLockedSku() const;
    std::int64_t OwnedAmount() const;
    Tillora::WordGame* LevelScreen() const;
    const BoosterBarServices* Services() const noexcept { return services_.get(); }
    void LogError(const std::string& text) const;
    void ShowAmountBadge(std::int64_t amount);
    void SetButtonSprite(const std::string& sprite);
    void RestoreSortings();

private:
    void RaiseBoardCells();
    void ShowBoosterTooltip();

    std::shared_ptr<AHint> hint_;
    HintTexts texts_;
    std::shared_ptr<const BoosterBarServices> services_;
    std::shared_ptr<IMessenger> messenger_;
    Event<UIHint&, bool> buttonInteractableSet_;
    EventSubscription pressed_;
    EventSubscription canceled_;
    EventSubscription used_;
    EventSubscription ended_;
    EventSubscription purchased_;
    std::vector<Engine::ObjectPtr<Tillora::WordBoardCell>> wordSortingChangableList_;
    Engine::Tween tooltipHideDelay_;
    bool isToolTipSetup_ = false;
    bool locked_ = false;
    bool started_ = false;
};

} // namespace Corvella::Lexiweave
