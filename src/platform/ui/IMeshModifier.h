#pragma once

// A component that changes the mesh of the graphic on its object. The graphic runs every active and enabled
// modifier of its object, in component order, each time it rebuilds its mesh (see Graphic::Mesh).

#include "platform/ui/UIVertex.h"

namespace Corvella::Engine::UI {

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    // `stream` holds the graphic's triangles (and what earlier modifiers made of them); replace or change them.
    virtual void ModifyMesh(UIVertexStream& stream) = 0;
};

} // namespace Corvella::Engine::UI
