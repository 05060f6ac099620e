#pragma once

// The seasonal screens' scale-in and scale-out: an object's local scale tweened to `to` (overshooting on the
// way in) after `delay`; without the tween layer the scale is set at once. The tween does nothing once the
// object is gone. Main thread only.

#include "tasks/lobby/LobbyTweens.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Corvella::Tillora::SeasonalTweens {

inline Engine::Tween Scale(Engine::GameObject* go, float to, float seconds, float delay) {
    if (go == nullptr) {
        return {};
    }
    Engine::TweenManager* tweens = LobbyTweens::Manager();
    if (tweens == nullptr) {
        go->GetTransform()->SetLocalScale({to, to, 1.0f});
        return {};
    }
    const Engine::ObjectPtr<Engine::GameObject> target(go);
    return tweens
        ->To([target, to] { return target ? target->GetTransform()->LocalScale().x : to; },
             [target](float scale) {
                 if (target) {
                     target->GetTransform()->SetLocalScale({scale, scale, 1.0f});
                 }
             },
             to, seconds)
        .SetDelay(delay)
        .SetEase(to > 0.0f ? Engine::Ease::OutBack : Engine::Ease::InBack);
}

} // namespace Corvella::Tillora::SeasonalTweens
