#pragma once

// Marks an object that takes every touch meant for what is drawn below it (a tutorial's input blocker): the
// window's hit test already stops at its graphic; the text front end leaves the widgets of the layers below
// its own unnumbered, so that only what is drawn above it can be pressed.

#include "platform/ui/UIBehaviour.h"

namespace Corvella::Engine::UI {

class InputBlocker : public UIBehaviour {
public:
    InputBlocker() = default;
    InputBlocker(const InputBlocker& other) = default;
};

} // namespace Corvella::Engine::UI
