#pragma once

// The location-bound effects as layout components by class name, so that farm location content (read through
// the same loader as the UI layouts) places them. Members are the fields' names (see the effect headers), with
// the base settings of every effect; sound ids are numbers; `taskContainer` is the path of an object carrying
// a task container.

#include "platform/ui/UILayoutLoader.h"

namespace Corvella::Effects {

struct LocationEffectLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader);
};

} // namespace Corvella::Effects
