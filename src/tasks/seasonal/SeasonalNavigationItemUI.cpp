/*
 * Draws one seasonal tile and reports its presses. Initialize keeps the data, rewires the button
 * and the toggle, sets the glow and the tooltip, and ends in InitProgressBar, which computes
 * _progress and moves the slider. UpdateSeasonalItemView then combines the room's state, the
 * stored icon name and _progress into what is visible and pressable. It does not read the farm's
 * progress again, so new task counts reach the tile only through another Initialize.
 */
#include "tasks/seasonal/SeasonalNavigationItemUI.h"

#include "tasks/lobby/LobbyTweens.h"

#include "ui/items/SkuIconTable.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora::Seasonal {

// Takes the scene references and the two button sprite names. Events, data, icon name, progress
// and tween start fresh, so a copy is unbound until Initialize and does not call the source's
// subscribers.
SeasonalNavigationItemUI::SeasonalNavigationItemUI(const SeasonalNavigationItemUI& other)
    : Behaviour(other), _tooltipGift(other._tooltipGift), _giftButton(other._giftButton), _iconImage(other._iconImage),
      _enterButton(other._enterButton), _enterButtonImage(other._enterButtonImage),
      _progressSlider(other._progressSlider), _progressText(other._progressText), _tasksIcon(other._tasksIcon),
      _progressBarText(other._progressBarText), _glowEffect(other._glowEffect),
      _enterButtonNormal(other._enterButtonNormal), _enterButtonDisable(other._enterButtonDisable) {}

// After the copy constructor the references still name the source's widgets; each is exchanged
// here for its counterpart in the clone. A new scene reference has to be added both here and in
// the copy constructor, or clones would drop it or drive the source's widget.
void SeasonalNavigationItemUI::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _tooltipGift.Reset(map.Remap(_tooltipGift.Get()));
    _giftButton.Reset(map.Remap(_giftButton.Get()));
    _iconImage.Reset(map.Remap(_iconImage.Get()));
    _enterButton.Reset(map.Remap(_enterButton.Get()));
    _enterButtonImage.Reset(map.Remap(_enterButtonImage.Get()));
    _progressSlider.Reset(map.Remap(_progressSlider.Get()));
    _progressText.Reset(map.Remap(_progressText.Get()));
    _tasksIcon.Reset(map.Remap(_tasksIcon.Get()));
    _progressBarText.Reset(map.Remap(_progressBarText.Get()));
    _glowEffect.Reset(map.Remap(_glowEffect.Get()));
}

void SeasonalNavigationItemUI::Initialize(std::shared_ptr<const SeasonalServices> services,
                                          FarmDataPtr seasonalRoomFarmData,
                                          std::shared_ptr<const SeasonalRoom> seasonalRoom) {
    services_ = std::move(services);
    _seasonalFarmData = std::move(seasonalRoomFarmData);
    _seasonalRoom = std::move(seasonalRoom);
    const Engine::ObjectPtr<SeasonalNavigationItemUI> self(this);
    if (Engine::UI::Button* enter = _enterButton.Get()) {
        // Initialize can run again on the same tile. Without clearing first, a second run would
        // make one press raise Pressed twice.
        Widgets::UISafeTool::RemoveAllListenersFromButton(enter);
        Widgets::UISafeTool::AddListenerToButton(enter, [self] {
            // The room is read at press time, so the id is that of the room bound last.
            if (SeasonalNavigationItemUI* tile = self.Get(); tile != nullptr && tile->_seasonalRoom) {
                tile->Pressed.Raise(tile->_seasonalRoom->FarmId());
            }
        });
    }
    if (Engine::UI::Toggle* gift = _giftButton.Get()) {
        gift->OnValueChanged().RemoveAllListeners();
        gift->OnValueChanged().AddListener([self](bool show) {
            if (SeasonalNavigationItemUI* tile = self.Get()) {
                tile->GiftTooltipTransitions(show);
            }
        });
    }
    // Used only when the parse succeeds; otherwise the image keeps the colour it already has.
    Engine::Color glow;
    if (Engine::UI::Image* image = _glowEffect.Get();
        image != nullptr && _seasonalRoom && SkuIconTable::TryParseColor(_seasonalRoom->GlowColor(), glow)) {
        image->SetColor(glow);
    }
    if (SeasonalItemTooltipView* tooltip = _tooltipGift.Get(); tooltip != nullptr && _seasonalRoom) {
        tooltip->Setup(_seasonalRoom->Reward().get());
    }
    InitProgressBar();
}

void SeasonalNavigationItemUI::InitProgressBar() {
    const std::string farm = _seasonalFarmData ? _seasonalFarmData->FarmStringType() : std::string();
    const LobbyFarms* farms = services_ ? &services_->Lobby.Farms : nullptr;
    _progress = farms != nullptr && farms->FarmTasksProgress ? farms->FarmTasksProgress(farm) : 0.0f;
    if (Engine::UI::Slider* slider = _progressSlider.Get()) {
        // An earlier tween still running would write to the same slider as the new one.
        LobbyTweens::Kill(progressTween_);
        if (Engine::TweenManager* tweens = LobbyTweens::Manager()) {
            const Engine::ObjectPtr<Engine::UI::Slider> target(slider);
            // The tween can outlive the slider, so both callbacks check the pointer. The start
            // value is read from the slider, so a repeated Initialize moves it on from where it
            // stands, not from zero.
            progressTween_ = tweens->To([target] { return target ? target->Value() : 0.0f; },
                                        [target](float value) {
                                            if (target) {
                                                target->SetValue(value);
                                            }
                                        },
                                        _progress, 0.5f);
        } else {
            slider->SetValue(_progress);
        }
    }
    // The text is set at once and does not follow the slider. A progress of 0.75 with counts of 3
    // and 4 reads "3/4"; from 1.0 on the counts are not asked for at all.
    if (_progress >= 1.0f) {
        Widgets::UISafeTool::SetText(_progressText.Get(), COMPLETED_TEXT);
        return;
    }
    const std::int32_t done = farms != nullptr && farms->CompletedTasksCount ? farms->CompletedTasksCount(farm) : 0;
    const std::int32_t total = farms != nullptr && farms->TasksCount ? farms->TasksCount(farm) : 0;
    Widgets::UISafeTool::SetText(_progressText.Get(), std::to_string(done) + "/" + std::to_string(total));
}

void SeasonalNavigationItemUI::UpdateSeasonalItemView() {
    if (!_seasonalRoom) {
        return;
    }
    const bool usable = _seasonalRoom->IsAvailable();
    // An empty name means no icon has arrived yet, and the image is left alone. A name that
    // arrives while the room is unavailable is kept and shown once it becomes available.
    if (usable && !_seasonalIcon.empty()) {
        Widgets::UISafeTool::SetImageSprite(_iconImage.Get(), _seasonalIcon);
    }
    if (Engine::UI::Button* enter = _enterButton.Get()) {
        enter->SetInteractable(usable);
    }
    Widgets::UISafeTool::SetImageSprite(_enterButtonImage.Get(), usable ? _enterButtonNormal : _enterButtonDisable);
    Widgets::UISafeTool::SetSceneItemActive(_progressBarText.Get(), usable);
    if (Engine::UI::Toggle* gift = _giftButton.Get()) {
        // Two separate rules: the room being active makes the gift pressable, and progress below 1
        // makes it visible. At 0.5 in an inactive room it is shown but cannot be pressed.
        gift->SetInteractable(_seasonalRoom->IsActive());
        Widgets::UISafeTool::SetSceneItemActive(gift, _progress < 1.0f);
    }
    Widgets::UISafeTool::SetSceneItemActive(_tasksIcon.Get(), _progress < 1.0f);
}

void SeasonalNavigationItemUI::SetGiftToggle(bool on) {
    if (Engine::UI::Toggle* gift = _giftButton.Get()) {
        gift->SetIsOn(on);
    }
}

bool SeasonalNavigationItemUI::IsGiftButtonEnabled() const {
    return _seasonalRoom && _seasonalRoom->IsActive();
}

void SeasonalNavigationItemUI::GiftTooltipTransitions(bool show) {
    if (SeasonalItemTooltipView* tooltip = _tooltipGift.Get()) {
        tooltip->Transition(show);
    }
    // Raised on opening only, so opening and closing the tooltip once reports one event.
    if (show && _seasonalRoom) {
        GiftTooltipClicked.Raise(_seasonalRoom->FarmId());
    }
}

void SeasonalNavigationItemUI::OnDestroy() {
    // The tween's callbacks watch the slider and not this tile, so they would not notice the
    // tile's end by themselves.
    LobbyTweens::Kill(progressTween_);
    if (Engine::UI::Toggle* gift = _giftButton.Get()) {
        gift->OnValueChanged().RemoveAllListeners();
    }
    Widgets::UISafeTool::RemoveAllListenersFromButton(_enterButton.Get());
}

} // namespace Corvella::Tillora::Seasonal
