#pragma once

// The widgets of this folder that layouts place by class name:
//   Set2ColorImage {clickedColor, normalColor, image: path}
//   LabelStoreColor {storedColor: [r, g, b, a] in 0..1, label: path}
// (A member of the wrong kind, or a path that names nothing of the kind wanted, fails the layout.)

#include "platform/ui/UILayoutLoader.h"

namespace Corvella::Widgets {

struct WidgetLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader);
};

} // namespace Corvella::Widgets
