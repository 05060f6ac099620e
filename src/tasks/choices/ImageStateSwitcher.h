#pragma once

// Greys an image out: the inactive look puts the grey-out material on the target image, the active look (and
// any look in degraded mode, read from the effect environment) clears it. The target is the component's own
// image when left empty. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/ui/Image.h"

#include <string>

namespace Corvella::Tillora {

class ImageStateSwitcher : public Engine::Behaviour {
public:
    ImageStateSwitcher() = default;
    ImageStateSwitcher(const ImageStateSwitcher&) = default;

    Engine::ObjectPtr<Engine::UI::Image> _target;
    // The grey-out material's name.
    std::string _inactiveMaterial = "UI/Grayscale";

    // Shows or hides the target image's object; nothing without a target.
    void SetActive(bool active);
    // The normal look when `active`, the grey-out material otherwise.
    void SetActiveState(bool active);
    // The target image, the own image when left empty.
    Engine::UI::Image* Target() { return Resolve(); }

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override { _target.Reset(map.Remap(_target.Get())); }

private:
    Engine::UI::Image* Resolve();
};

} // namespace Corvella::Tillora
