/*
 * Switches a renderer and an image between two looks, each half working alone if the other handle
 * is empty. The renderer is given material pointers and the image material names, so Awake and
 * Reset record the defaults that OffHighlight puts back.
 */
#include "farm/scene/containers/Highlightable.h"

#include "platform/engine/GameObject.h"
#include "ui/effects/EffectSupport.h"

namespace Corvella::Tillora {

using Effects::Support::IsDegraded;

void Highlightable::Awake() {
    if (_image) {
        defaultMaterialName = _image->MaterialName();
    }
}

void Highlightable::OnHighlight() {
    if (IsDegraded()) {
        return;
    }
    if (_renderer) {
        _renderer->SetSharedMaterial(highlightMaterial);
    }
    if (_image) {
        _image->SetMaterialName(highlightMaterialName);
    }
}

void Highlightable::OffHighlight() {
    if (IsDegraded()) {
        return;
    }
    if (_renderer) {
        _renderer->SetSharedMaterial(defaultMaterial);
    }
    if (_image) {
        _image->SetMaterialName(defaultMaterialName);
    }
}

void Highlightable::Reset() {
    _renderer.Reset(GetComponent<Engine::Renderer>());
    _image.Reset(GetComponent<Engine::UI::Image>());
    // With no renderer, or one without a material, the earlier default is kept.
    if (_renderer && _renderer->SharedMaterial()) {
        defaultMaterial = _renderer->SharedMaterial();
    }
}

void Highlightable::OnCloned(const Engine::CloneMap& map) {
    _image.Reset(map.Remap(_image.Get()));
    _renderer.Reset(map.Remap(_renderer.Get()));
}

} // namespace Corvella::Tillora
