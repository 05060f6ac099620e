/*
 * Enabling, disabling and destroying an effect all mark the graphic's vertices dirty, so the mesh
 * is rebuilt to match; with no object or no graphic, nothing happens.
 */
#include "platform/ui/BaseMeshEffect.h"

#include "platform/ui/Graphic.h"

namespace Corvella::Engine::UI {

Graphic* BaseMeshEffect::GetGraphic() const {
    const GameObject* go = GetGameObject();
    return go != nullptr ? go->GetComponent<Graphic>() : nullptr;
}

void BaseMeshEffect::MarkGraphicDirty() const {
    if (Graphic* graphic = GetGraphic()) {
        graphic->SetVerticesDirty();
    }
}

void BaseMeshEffect::OnEnable() {
    MarkGraphicDirty();
}

void BaseMeshEffect::OnDisable() {
    MarkGraphicDirty();
}

void BaseMeshEffect::OnDestroy() {
    MarkGraphicDirty();
}

} // namespace Corvella::Engine::UI
