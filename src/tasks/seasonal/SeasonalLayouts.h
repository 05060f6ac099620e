#pragma once

// The seasonal room screens as parts of layouts (resources/layouts), besides the shared popup members of
// PopupLayouts; every member is optional and a path names a descendant of the component's object:
//   SeasonalOptionsScreenPopup {_view}                                   (seasonal_options_popup.json)
//   SeasonalOptionsScreenPopupView {_button1, _button2}
//   SeasonalOptionsScreenPopupButtonView {_button, _seasonRoomImage, _holder, _timerHeaderGO, _timerText,
//                                         _nameRoomText, _isAdjustableWidth: flag}
//   SeasonalRoomTaskPopup {_taskButtonView, _playButtonView}              (seasonal_room_tasks_popup.json)
//   SeasonalRoomTaskButtonView {_parent, _taskButton, _progressText, _progressBar}
//   ShareSeasonalPopup {_screenshotImage, _shareButton, _buttonsHandler,
//                       _delayPhotoAppears, _durationPhotoAppears: seconds} (share_seasonal.json)
//   SeasonalTabController {_seasonalItem (the tile template's object), _seasonalContentParent,
//                          _seasonalTabWindowGo, _seasonalLockerWindowGo, _lockerLevelText} (seasonal_tab.json)
//   SeasonalNavigationItemUI {_tooltipGift, _giftButton, _iconImage, _enterButton, _enterButtonImage,
//                             _progressSlider, _progressText, _tasksIcon, _progressBarText, _glowEffect,
//                             _enterButtonNormal, _enterButtonDisable: sprite names}
//   SeasonalNavigationItemController {}
// A member of the wrong kind fails the layout with the loader's InvalidDataException naming it.

#include "tasks/seasonal/SeasonalServices.h"

#include "platform/ui/UILayoutLoader.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {

struct SeasonalLayouts {
    static constexpr const char* OptionsPopupKey = "seasonal_options_popup";
    static constexpr const char* TasksPopupKey = "seasonal_room_tasks_popup";
    static constexpr const char* SharePopupKey = "share_seasonal";
    static constexpr const char* TabKey = "seasonal_tab";

    // `services` (may be empty) gives each component its services as it is built.
    static void Register(Engine::UI::UILayoutLoader& loader,
                         std::function<std::shared_ptr<const SeasonalServices>()> services);
};

} // namespace Corvella::Tillora
