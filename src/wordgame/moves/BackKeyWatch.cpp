/*
 * Turns back key events into a flag that a per-frame caller collects. Start and Stop both clear
 * it, so a press from an earlier watch is not reported later, and several presses before one Take
 * count as one.
 */
#include "wordgame/moves/BackKeyWatch.h"

#include "platform/ui/UISystem.h"

#include <utility>

namespace Corvella::Tillora {

void BackKeyWatch::Start() {
    pressed_ = false;
    if (Engine::UI::UISystem* ui = Engine::UI::UISystem::Current()) {
        subscription_ = ui->Events().BackPressed().Subscribe([this] { pressed_ = true; });
    }
}

void BackKeyWatch::Stop() {
    subscription_.Dispose();
    pressed_ = false;
}

bool BackKeyWatch::Take() {
    return std::exchange(pressed_, false);
}

} // namespace Corvella::Tillora
