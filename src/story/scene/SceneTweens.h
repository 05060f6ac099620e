#pragma once

// The story layer's animations: fades of canvas groups and graphics, moves and scales of transforms, on the
// engine's tween manager. A zero duration, or a runtime without a tween manager (a headless tool), applies
// the end value at once and calls `done` at once. A target destroyed before the end is no longer written and
// `done` is not called. Main thread only.

#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

#include <functional>

namespace Corvella::Story {

struct SceneTweens {
    using Done = std::function<void()>;

    static void FadeGroup(Engine::UI::CanvasGroup& group, float alpha, float duration, Done done = nullptr);
    // Stops the fades running on the group where they stand.
    static void StopFades(Engine::UI::CanvasGroup& group);
    static void FadeGraphic(Engine::UI::Graphic& graphic, float alpha, float duration, Done done = nullptr);
    static void MoveLocal(Engine::Transform& transform, Engine::Vector3 position, float duration, Done done = nullptr);
    // The world vertical position only.
    static void MoveWorldY(Engine::Transform& transform, float y, float duration, Engine::Ease ease,
                           Done done = nullptr);
    static void ScaleLocal(Engine::Transform& transform, Engine::Vector3 scale, float duration, Done done = nullptr);
};

} // namespace Corvella::Story
