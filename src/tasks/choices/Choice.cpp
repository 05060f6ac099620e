/*
 * Fills a choice tile from an option and shows its price as free, coins, video or both. LoadChoice
 * resets the state, sets picture and name and picks the price for the mode; SetupCost turns that
 * price into cost_ and the flags _costActive and _videoEnable, and RebuildGrid derives the visible
 * price groups from those two flags alone. A tap and a typed name both go through the button,
 * whose listener is there only while the tile is enabled.
 */
#include "tasks/choices/Choice.h"

#include "tasks/choices/ChoiceDesignPointsView.h"
#include "tasks/choices/DesignPointsInfo.h"

#include "tasks/model/TasksUtility.h"
#include "ui/effects/BaseEffect.h"
#include "ui/widgets/UISafeTool.h"

#include "framework/core/AsciiText.h"
#include "platform/engine/Debug.h"

#include <algorithm>

namespace Corvella::Tillora {

using Widgets::UISafeTool;

namespace {

void Show(const Engine::ObjectPtr<Engine::GameObject>& object, bool shown) {
    UISafeTool::SetSceneItemActive(object.Get(), shown);
}

// An object that was never set counts as hidden.
bool Shown(const Engine::ObjectPtr<Engine::GameObject>& object) {
    return object && object->ActiveSelf();
}

} // namespace

// Copies the references, the cost source and the localizer, but not the option, the price state or
// the OnSelected listeners: a copy needs its own LoadChoice and its own subscription. A new
// reference field has to be added both here and in OnCloned.
Choice::Choice(const Choice& other)
    : UIComponent(other), _button(other._button), _previewImage(other._previewImage), _costText(other._costText),
      _designCost(other._designCost), _orRVCoins(other._orRVCoins), _costHandler(other._costHandler),
      _adsIconHandler(other._adsIconHandler), _costHandlerText(other._costHandlerText),
      _coinHandler(other._coinHandler), _orHandler(other._orHandler), _nameBackground(other._nameBackground),
      _nameText(other._nameText), _selectedEffectObj(other._selectedEffectObj),
      _selectedGoldEffectObj(other._selectedGoldEffectObj), _blinkEffect(other._blinkEffect),
      _videoAdsImage(other._videoAdsImage), _goldFrame(other._goldFrame), _freeMark(other._freeMark),
      _pointsView(other._pointsView), costs_(other.costs_), localize_(other.localize_) {}

// The copied pointers still name the source tile's objects. Without the remapping the clone would
// change the source tile's picture and labels.
void Choice::OnCloned(const Engine::CloneMap& map) {
    UIComponent::OnCloned(map);
    _button.Reset(map.Remap(_button.Get()));
    _previewImage.Reset(map.Remap(_previewImage.Get()));
    _costText.Reset(map.Remap(_costText.Get()));
    _designCost.Reset(map.Remap(_designCost.Get()));
    _orRVCoins.Reset(map.Remap(_orRVCoins.Get()));
    _costHandler.Reset(map.Remap(_costHandler.Get()));
    _adsIconHandler.Reset(map.Remap(_adsIconHandler.Get()));
    _costHandlerText.Reset(map.Remap(_costHandlerText.Get()));
    _coinHandler.Reset(map.Remap(_coinHandler.Get()));
    _orHandler.Reset(map.Remap(_orHandler.Get()));
    _nameBackground.Reset(map.Remap(_nameBackground.Get()));
    _nameText.Reset(map.Remap(_nameText.Get()));
    _selectedEffectObj.Reset(map.Remap(_selectedEffectObj.Get()));
    _selectedGoldEffectObj.Reset(map.Remap(_selectedGoldEffectObj.Get()));
    _blinkEffect.Reset(map.Remap(_blinkEffect.Get()));
    _pointsView.Reset(map.Remap(_pointsView.Get()));
    _videoAdsImage.Reset(map.Remap(_videoAdsImage.Get()));
    _goldFrame.Reset(map.Remap(_goldFrame.Get()));
    _freeMark.Reset(map.Remap(_freeMark.Get()));
}

void Choice::Awake() {
    if (!_pointsView) {
        _pointsView.Reset(GetComponent<ChoiceDesignPointsView>());
    }
}

void Choice::OnEnable() {
    Show(_selectedEffectObj, false);
    Show(_selectedGoldEffectObj, false);
    Engine::ObjectPtr<Choice> self(this);
    UISafeTool::AddListenerToButton(_button.Get(), [self] {
        if (Choice* tile = self.Get()) {
            tile->SelectChoice();
        }
    });
}

void Choice::OnDisable() {
    // Pairs with OnEnable; otherwise each enabling would add one more listener, and a single tap
    // would raise the event several times.
    UISafeTool::RemoveAllListenersFromButton(_button.Get());
}

std::string Choice::DisplayName() const {
    if (_choiceInfo == nullptr) {
        return {};
    }
    // For the task name Hall and choice 2 the key is Hall.2.
    const std::string key = _choiceInfo->taskName + "." + std::to_string(_choiceInfo->choiceID);
    return localize_ ? localize_(key, _choiceInfo->name) : _choiceInfo->name;
}

void Choice::LoadChoice(Tillora::ChoiceInfo* choice, ChoiceSelectionMode mode, bool canShowRv) {
    _choiceInfo = choice;
    _costActive = false;
    _videoEnable = false;
    cost_ = 0;
    // ShowName also rebuilds the price grid, so the flags have to be cleared before it. For a null
    // option loading ends here, with the price groups hidden and the picture and name text as they
    // were.
    ShowName(false);
    if (choice == nullptr) {
        return;
    }
    if (Engine::UI::Image* preview = _previewImage.Get()) {
        preview->SetColor(choice->imageColor);
        if (!choice->selectionImagePath.RuntimeKey().empty()) {
            preview->SetSprite(choice->selectionImagePath.RuntimeKey());
        }
    }
    if (Engine::UI::TextLabel* name = _nameText.Get()) {
        name->SetText(DisplayName());
    }
    const bool rv = canShowRv && choice->isAdsRewarded;
    // A mode other than these two sets no price: the groups stay hidden and cost_ stays 0.
    if (mode == ChoiceSelectionMode::Change) {
        SetupCost(choice->changeCoinCost, rv, choice->isOnlyRv);
    } else if (mode == ChoiceSelectionMode::Initial) {
        SetupCost(choice->initialCoinCost, rv, choice->isOnlyRv);
    }
    // The badge of an option that grants design points counts its coin price, not the points, as a gain
    // ("+100" beside the price of 100).
    const auto& points = choice->designPointsInfo;
    // Has to follow SetupCost, which fills cost_: a price recalculated to 80 gives the badge +80.
    if (points && points->Points != 0 && cost_ != 0) {
        if (ChoiceDesignPointsView* view = _pointsView.Get()) {
            view->Show("+" + std::to_string(cost_));
            view->SetGiftRibbonActive(points->Bundle && !points->Bundle->IsEmpty());
        }
    }
}

void Choice::SetDesignPointSkuImage(const std::string& url) {
    if (ChoiceDesignPointsView* view = _pointsView.Get()) {
        view->SetSkuItemURL(url);
    }
}

void Choice::SetupCost(std::int32_t cost, bool rvAvailable, bool onlyRv) {
    // Zero and negative prices count as free. The video flag goes off even when a video is
    // offered; the gold frame alone tells of it.
    if (cost < 1) {
        _costActive = false;
        _videoEnable = false;
        cost_ = 0;
        Show(_goldFrame, rvAvailable);
        Show(_freeMark, true);
    } else {
        // Coins are dropped only when a video is really on offer. A price of 100 with onlyRv gives
        // a video-only tile if rvAvailable is true, and a coin tile if it is false, so the option
        // keeps a way to be paid for.
        _costActive = !(rvAvailable && onlyRv);
        _videoEnable = rvAvailable;
        Show(_goldFrame, true);
        Show(_freeMark, false);
        std::int32_t shown = cost;
        // Free or not was settled on the raw cost above, so the recalculation changes the number
        // shown but not the flags.
        if (costs_ != nullptr && costs_->IsNeedToRecalculateChoiceCost()) {
            shown = TasksUtility::GetRecalculatedCost(cost);
        }
        cost_ = shown;
        const std::string text = std::to_string(shown);
        if (Engine::UI::TextLabel* label = _costText.Get()) {
            label->SetText(text);
        }
        if (Engine::UI::TextLabel* label = _costHandlerText.Get()) {
            label->SetText(text);
        }
    }
    RebuildGrid();
}

void Choice::RebuildGrid() {
    Show(_coinHandler, _costActive);
    Show(_videoAdsImage, _videoEnable);
    Show(_orHandler, _costActive && _videoEnable);
    // Coins and video together use the combined group, one alone uses its own group, and with
    // neither, as on a free tile, all three are hidden.
    if (_costActive && _videoEnable) {
        Show(_orRVCoins, true);
        Show(_costHandler, false);
        Show(_adsIconHandler, false);
    } else {
        Show(_orRVCoins, false);
        Show(_costHandler, _costActive);
        Show(_adsIconHandler, _videoEnable);
    }
}

void Choice::ShowName(bool value) {
    Show(_nameBackground, value);
    RebuildGrid();
}

bool Choice::NameShown() const {
    return Shown(_nameBackground);
}

bool Choice::GoldFrameShown() const {
    return Shown(_goldFrame);
}

void Choice::SelectChoice() {
    if (onSelected_.HandlerCount() == 0) {
        return;
    }
    // The option passed is null if none was loaded. The grid is rebuilt after the handlers, from
    // the flags as they left them.
    onSelected_.Raise(this, _choiceInfo);
    RebuildGrid();
}

void Choice::SetGlow(bool on) {
    // Both effects must be set although one is used at a time; otherwise the call logs and changes
    // nothing.
    if (!_selectedEffectObj || !_selectedGoldEffectObj) {
        Engine::Debug::LogError(std::string("Glow not setted in choice obj ") +
                                    (_nameText ? _nameText->GetGameObject()->Name() : std::string("null")),
                                this);
        return;
    }
    Show(_selectedEffectObj, false);
    Show(_selectedGoldEffectObj, false);
    // The frame decides which effect glows, so the price has to be set up before this call. Both
    // were switched off first, so a tile whose frame has changed does not keep the other glow.
    if (GoldFrameShown()) {
        Show(_selectedGoldEffectObj, on);
    } else {
        Show(_selectedEffectObj, on);
    }
}

// Writes the _designCost label only; cost_ and the two price labels belong to SetupCost.
void Choice::SetCostText(const std::string& text) {
    if (Engine::UI::TextLabel* label = _designCost.Get()) {
        label->SetText(text);
    }
}

bool Choice::TakesTextCommand(const std::string& line) const {
    const std::string name = DisplayName();
    // The whole line must equal the name, case aside: marble taps Marble, marble 100 does not. A
    // tile without an option has an empty name and takes no line.
    return !name.empty() && AsciiText::EqualsIgnoreCase(line, name);
}

bool Choice::RunTextCommand(const std::string& line) {
    if (!TakesTextCommand(line) || !_button || !_button->Interactable()) {
        return false;
    }
    // Pressing the button instead of calling SelectChoice keeps typed and tapped choices on one
    // path.
    _button->Press();
    return true;
}

} // namespace Corvella::Tillora
