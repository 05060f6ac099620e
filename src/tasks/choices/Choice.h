#pragma once

// Choice: one tile of the choices popup. It shows the option's preview picture in the option's tint, its name
// and its price: free (no price; the gold frame only while a rewarded video is offered), coins, coins or a
// video, or a video only. A tap raises OnSelected with the option; the popup decides what follows.
//
// In the text front end a tile is a button listed with its name and price ("Marble 100", "Gold FREE",
// "Gold video"); typing its name alone taps it too.
//
// Layout component "Choice": paths _button (button), _previewImage (image), _costText, _costHandlerText,
// _designCost, _nameText (labels), _orRVCoins, _costHandler, _adsIconHandler, _coinHandler, _orHandler,
// _nameBackground, _selectedEffectObj, _selectedGoldEffectObj, _videoAdsImage, _goldFrame, _freeMark (objects),
// _blinkEffect (effect). Main thread only.

#include "tasks/choices/ChoiceDesignPointsView.h"
#include "tasks/model/ChoiceInfo.h"
#include "tasks/rules/ChoiceSelectionMode.h"
#include "ui/popups/framework/UIComponent.h"

#include "framework/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Effects {
class BaseEffect;
}

namespace Corvella::Tillora {

class TasksUtility;

class Choice : public Larkspire::UIComponent, public Engine::UI::ITextCommandTarget {
public:
    // (sender, the tile's option).
    using OnSelectedEvent = Event<Choice*, Tillora::ChoiceInfo*>;

    Choice() = default;
    Choice(const Choice& other);

    Engine::ObjectPtr<Engine::UI::Button> _button;
    Engine::ObjectPtr<Engine::UI::Image> _previewImage;
    Engine::ObjectPtr<Engine::UI::TextLabel> _costText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _designCost;
    Engine::ObjectPtr<Engine::GameObject> _orRVCoins;
    Engine::ObjectPtr<Engine::GameObject> _costHandler;
    Engine::ObjectPtr<Engine::GameObject> _adsIconHandler;
    Engine::ObjectPtr<Engine::UI::TextLabel> _costHandlerText;
    Engine::ObjectPtr<Engine::GameObject> _coinHandler;
    Engine::ObjectPtr<Engine::GameObject> _orHandler;
    Engine::ObjectPtr<Engine::GameObject> _nameBackground;
    Engine::ObjectPtr<Engine::UI::TextLabel> _nameText;
    Engine::ObjectPtr<Engine::GameObject> _selectedEffectObj;
    Engine::ObjectPtr<Engine::GameObject> _selectedGoldEffectObj;
    Engine::ObjectPtr<Effects::BaseEffect> _blinkEffect;
    Engine::ObjectPtr<Engine::GameObject> _videoAdsImage;
    Engine::ObjectPtr<Engine::GameObject> _goldFrame;
    // Shown on a free tile (the price groups are hidden then).
    Engine::ObjectPtr<Engine::GameObject> _freeMark;
    // The design points badge; taken from the tile's own object when not set.
    Engine::ObjectPtr<ChoiceDesignPointsView> _pointsView;

    // The price recalculation of re-choices and the localized name ("{0}.{1}" of task and choice id, the
    // option's name by default).
    void SetCosts(const TasksUtility* costs) noexcept { costs_ = costs; }
    void SetLocalizer(std::function<std::string(const std::string& key, const std::string& fallback)> localize) {
        localize_ = std::move(localize);
    }

    // The option belongs to the task the popup shows and outlives the tile's showing.
    void LoadChoice(Tillora::ChoiceInfo* choice, ChoiceSelectionMode mode, bool canShowRv);
    void SetupCost(std::int32_t cost, bool rvAvailable, bool onlyRv);
    void RebuildGrid();
    void ShowName(bool value);
    // The tile's tap: raises OnSelected when someone listens.
    void SelectChoice();
    void SetGlow(bool on);
    void SetCostText(const std::string& text);
    // The icon address of the design points badge.
    void SetDesignPointSkuImage(const std::string& url);
    ChoiceDesignPointsView* PointsView() const noexcept { return _pointsView.Get(); }

    Tillora::ChoiceInfo* ChoiceInfo() const noexcept { return _choiceInfo; }
    OnSelectedEvent& OnSelected() noexcept { return onSelected_; }
    Effects::BaseEffect* BlinkEffect() const noexcept { return _blinkEffect.Get(); }
    // The coin price shown, after the recalculation; 0 for a free tile.
    std::int32_t Cost() const noexcept { return cost_; }
    bool CostActive() const noexcept { return _costActive; }
    bool VideoEnabled() const noexcept { return _videoEnable; }
    bool GoldFrameShown() const;
    bool NameShown() const;
    // The localized name the tile shows.
    std::string DisplayName() const;

    bool TakesTextCommand(const std::string& line) const override;
    bool RunTextCommand(const std::string& line) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Tillora::ChoiceInfo* _choiceInfo = nullptr;
    OnSelectedEvent onSelected_;
    bool _videoEnable = false;
    bool _costActive = false;
    std::int32_t cost_ = 0;
    const TasksUtility* costs_ = nullptr;
    std::function<std::string(const std::string&, const std::string&)> localize_;
};

} // namespace Corvella::Tillora
