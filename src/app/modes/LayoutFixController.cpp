/*
 * Runs once in Start, overwriting one transform's height and another's y while keeping their other
 * coordinate, and points both references at the clone's own transforms when the object is cloned.
 */
#include "app/modes/LayoutFixController.h"

#include "player/tools/CorvellaUtil.h"

#include "platform/engine/SystemInfo.h"

namespace Corvella::App::Modes {

void LayoutFixController::Start() {
    Engine::UI::RectTransform* bar = topBar.Get();
    if (!fixLayoutOnCamUnderScreen || bar == nullptr ||
        !(Tillora::CorvellaUtil::HasCameraInScreen(Engine::SystemInfo::DeviceModel()) || turnOnDEBUG)) {
        return;
    }
    bar->SetSizeDelta({bar->SizeDelta().x, strechHeight});
    if (Engine::UI::RectTransform* buttons = buttonBar.Get()) {
        buttons->SetAnchoredPosition({buttons->AnchoredPosition().x, buttonBarY});
    }
}

void LayoutFixController::OnCloned(const Engine::CloneMap& map) {
    UIComponent::OnCloned(map);
    // The copied pointer still names the source's transform; without the remap, the clone's Start
    // would resize the bar it was copied from.
    topBar.Reset(map.Remap(topBar.Get()));
    buttonBar.Reset(map.Remap(buttonBar.Get()));
}

} // namespace Corvella::App::Modes
