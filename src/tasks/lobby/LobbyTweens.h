#pragma once

// The engine's tween manager as the lobby's views use it: none while it is not installed (the views then set
// their values at once), and kills that are safe once it has gone (a view destroyed at shutdown).

#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/CanvasGroup.h"

#include <vector>

namespace Corvella::Tillora::LobbyTweens {

inline Engine::TweenManager* Manager() {
    return Engine::EngineTweens::IsInstalled() ? &Engine::EngineTweens::Manager() : nullptr;
}

inline void Kill(Engine::Tween& tween) {
    if (Engine::EngineTweens::IsInstalled()) {
        tween.Kill();
    }
    tween = Engine::Tween();
}

inline void KillAll(std::vector<Engine::Tween>& tweens) {
    for (Engine::Tween& tween : tweens) {
        Kill(tween);
    }
    tweens.clear();
}

// Fades a panel group's alpha; the tween does nothing once the group is gone.
inline Engine::Tween Fade(Engine::TweenManager& tweens, const Engine::ObjectPtr<Engine::UI::CanvasGroup>& group,
                          float alpha, float seconds) {
    return tweens.To([group] { return group ? group->Alpha() : 0.0f; },
                     [group](float value) {
                         if (group) {
                             group->SetAlpha(value);
                         }
                     },
                     alpha, seconds);
}

} // namespace Corvella::Tillora::LobbyTweens
