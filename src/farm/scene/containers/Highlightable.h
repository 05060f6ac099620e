#pragma once

// Swaps the material of a scene renderer and of a UI image to a highlight material and back (ignored in
// degraded mode). When it wakes with an image, the image's current material (copied) becomes the default.

#include "platform/engine/Behaviour.h"
#include "platform/graphics/Renderer.h"
#include "platform/ui/Image.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class Highlightable : public Engine::Behaviour {
public:
    Highlightable() = default;
    Highlightable(const Highlightable& other) = default;

    Engine::ObjectPtr<Engine::UI::Image> _image;
    Engine::ObjectPtr<Engine::Renderer> _renderer;
    std::shared_ptr<Engine::Material> highlightMaterial;
    std::shared_ptr<Engine::Material> defaultMaterial;
    // The image takes materials by name: these are the names it is given.
    std::string highlightMaterialName = "Choice Pattern Highlight";
    std::string defaultMaterialName;

    void OnHighlight();
    void OffHighlight();
    // The editor's reset: the renderer and image of the same object, the renderer's shared material as default.
    void Reset();

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
