#pragma once

// Base of the mesh modifiers: a UI behaviour whose switching on and off, and whose settings (through
// MarkGraphicDirty), make the graphic of its object rebuild its mesh.

#include "platform/ui/IMeshModifier.h"
#include "platform/ui/UIBehaviour.h"

namespace Corvella::Engine::UI {

class Graphic;

class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
public:
    // The graphic on the same object, or null.
    Graphic* GetGraphic() const;

protected:
    BaseMeshEffect() = default;
    BaseMeshEffect(const BaseMeshEffect& other) : UIBehaviour(other) {}

    // Asks the graphic (when there is one) for a new mesh.
    void MarkGraphicDirty() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace Corvella::Engine::UI
