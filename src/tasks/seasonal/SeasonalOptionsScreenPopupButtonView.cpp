/*
 * One option button that stands for either a seasonal room or the current farm; _isSeasonalItem
 * decides between them for the timer and for clicks. SetupSeasonal or SetupCurrentFarm stores the
 * item and fills title and picture, then ShowView scales the button in. Update keeps a room's
 * countdown fresh. A click either moves into the room or raises OnCurrentFarmSelected for the
 * popup view. The services have to be set before either setup, or the title stays unfilled.
 */
#include "tasks/seasonal/SeasonalOptionsScreenPopupButtonView.h"

#include "tasks/seasonal/SeasonalLobbyButton.h"
#include "tasks/seasonal/SeasonalTweens.h"

#include "ui/widgets/UISafeTool.h"

#include "platform/engine/Time.h"

namespace Corvella::Tillora {

namespace {

// Replaces the first "{0}" only, 3 being its length: "Play {0}" with "Meadow" gives "Play Meadow".
// A pattern without it comes back unchanged.
std::string FormatName(std::string pattern, const std::string& name) {
    const auto at = pattern.find("{0}");
    if (at != std::string::npos) {
        pattern.replace(at, 3, name);
    }
    return pattern;
}

} // namespace

// The room, the farm and the loaded sprite are not copied, so a copy has to be set up again.
SeasonalOptionsScreenPopupButtonView::SeasonalOptionsScreenPopupButtonView(
    const SeasonalOptionsScreenPopupButtonView& other)
    : Behaviour(other), _button(other._button), _seasonRoomImage(other._seasonRoomImage), _holder(other._holder),
      _timerHeaderGO(other._timerHeaderGO), _timerText(other._timerText), _nameRoomText(other._nameRoomText),
      _isAdjustableWidth(other._isAdjustableWidth), _interval(other._interval), services_(other.services_) {}

// Points the copied references at the clone's own widgets; otherwise setting up the clone would
// change the source's title, image and timer.
void SeasonalOptionsScreenPopupButtonView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _button.Reset(map.Remap(_button.Get()));
    _seasonRoomImage.Reset(map.Remap(_seasonRoomImage.Get()));
    _holder.Reset(map.Remap(_holder.Get()));
    _timerHeaderGO.Reset(map.Remap(_timerHeaderGO.Get()));
    _timerText.Reset(map.Remap(_timerText.Get()));
    _nameRoomText.Reset(map.Remap(_nameRoomText.Get()));
}

void SeasonalOptionsScreenPopupButtonView::Awake() {
    const Engine::ObjectPtr<SeasonalOptionsScreenPopupButtonView> self(this);
    Widgets::UISafeTool::AddListenerToButton(_button.Get(), [self] {
        if (SeasonalOptionsScreenPopupButtonView* view = self.Get()) {
            view->OnButtonClicked();
        }
    });
}

void SeasonalOptionsScreenPopupButtonView::OnDestroy() {
    _sprite.Release();
    Widgets::UISafeTool::RemoveAllListenersFromButton(_button.Get());
}

void SeasonalOptionsScreenPopupButtonView::SetupSeasonal(SeasonalRoomPtr seasonalRoom) {
    _activeSeasonalRoom = std::move(seasonalRoom);
    // Set before the early return: without a room or services, a click then ends quietly in
    // RunSeasonalRoom and is not taken for a choice of the farm.
    _isSeasonalItem = true;
    if (!_activeSeasonalRoom || !services_) {
        return;
    }
    // PreloadIcon dereferences the room unchecked, so it has to stay behind the guard above.
    PreloadIcon();
    // The title's name comes from the farm whose type string equals the room's farm id. With no
    // match the label keeps its text; with several, the last one wins.
    for (const FarmDataPtr& farm : services_->SeasonalFarmList()) {
        if (farm && farm->FarmStringType() == _activeSeasonalRoom->FarmId()) {
            Widgets::UISafeTool::SetText(
                _nameRoomText.Get(),
                FormatName(services_->Text(_seasonalLocalizedTitleKey, SeasonalTitleDefault), farm->FarmName()));
        }
    }
    // Fills the countdown now, so that it does not wait for the next interval in Update.
    UpdateTimerText();
}

void SeasonalOptionsScreenPopupButtonView::SetupCurrentFarm(FarmDataPtr farm,
                                                            std::optional<FarmTransitionImage> farmSprite) {
    _currentFarm = std::move(farm);
    // Has to be false for the label to stay hidden, since UpdateTimerText would show it again
    // while a stored room has time left.
    _isSeasonalItem = false;
    Widgets::UISafeTool::SetSceneItemActive(_timerHeaderGO.Get(), false);
    Widgets::UISafeTool::SetSceneItemActive(_timerText.Get(), false);
    if (Engine::UI::Image* image = _seasonRoomImage.Get(); image != nullptr && farmSprite) {
        image->SetSprite(farmSprite->Shape);
        image->SetColor(farmSprite->Color);
        image->SetPreserveAspect(_isAdjustableWidth);
    }
    if (services_ && _currentFarm) {
        Widgets::UISafeTool::SetText(
            _nameRoomText.Get(),
            FormatName(services_->Text(_farmLocalizedTitleKey, FarmTitleDefault), _currentFarm->FarmName()));
    }
}

void SeasonalOptionsScreenPopupButtonView::ShowView() {
    // Both objects are first shrunk to nothing in x and y, so that the tweens to 1 have something
    // to grow from. A missing label gives a null entry, which is skipped.
    for (Engine::GameObject* go : {_holder.Get(), _nameRoomText ? _nameRoomText->GetGameObject() : nullptr}) {
        if (go != nullptr) {
            go->GetTransform()->SetLocalScale({0.0f, 0.0f, 1.0f});
        }
    }
    SeasonalTweens::Scale(_holder.Get(), 1.0f, 0.33f, 0.0f);
    SeasonalTweens::Scale(_nameRoomText ? _nameRoomText->GetGameObject() : nullptr, 1.0f, 0.33f, 0.2f);
}

void SeasonalOptionsScreenPopupButtonView::Update() {
    const double now = Engine::Time::ScaledTime();
    if (now < _nextTime) {
        return;
    }
    UpdateTimerText();
    // Steps from the planned time and not from now, so frame delays do not add up: planned for 10
    // with an interval of 1, a frame at 10.3 sets 11 and not 11.3.
    _nextTime += _interval;
}

void SeasonalOptionsScreenPopupButtonView::UpdateTimerText() {
    if (_isSeasonalItem) {
        SeasonalLobbyButton::UpdateTimerText(_timerText.Get(), _activeSeasonalRoom.get(), services_.get());
    }
}

void SeasonalOptionsScreenPopupButtonView::PreloadIcon() {
    const Engine::ObjectPtr<SeasonalOptionsScreenPopupButtonView> self(this);
    // The room's id is part of the name, so two rooms do not share one: id 7 gives
    // "seasonal_root_icon_7".
    _sprite.Load(services_, "seasonal_root_icon_" + std::to_string(_activeSeasonalRoom->Id()),
                 _activeSeasonalRoom->SmallIconUrl(),
                 [self](const std::string& sprite) {
                     SeasonalOptionsScreenPopupButtonView* view = self.Get();
                     return view != nullptr && SeasonalIcon::Show(view->_seasonRoomImage.Get(), sprite);
                 },
                 {});
}

void SeasonalOptionsScreenPopupButtonView::OnButtonClicked() {
    if (_isSeasonalItem) {
        RunSeasonalRoom();
    } else {
        OnCurrentFarmSelected.Raise();
    }
}

void SeasonalOptionsScreenPopupButtonView::RunSeasonalRoom() {
    if (!_activeSeasonalRoom || !services_) {
        return;
    }
    const std::string farm = _activeSeasonalRoom->FarmId();
    // Called before the move because the move takes the parameters it returns. It runs even when
    // no move callback is set.
    const SeasonalServices::EventParams parameters = services_->OpenRoomFromButton(farm);
    if (services_->MoveToSeasonalRoom) {
        services_->MoveToSeasonalRoom(farm, false, parameters);
    }
}

} // namespace Corvella::Tillora
