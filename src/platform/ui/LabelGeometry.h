#pragma once

// The drawn geometry of a rich-text label: for each character of its plain text a quad of four vertices
// (bottom-left, top-left, top-right, bottom-right), its baseline and the sub-mesh it lives in. Sits beside a
// TextLabel on the same object. The headless layer lays a text out as TextLabel measures it (half the font
// size per letter, lines 1.2 font sizes apart, one sub-mesh), placed in the rectangle by the alignment.
//
// Each build raises TextChanged with the label; the component rebuilds by itself in LateUpdate when the
// label's text has changed since the last build. Components that bend or animate letters change the
// vertices and push them with UpdateVertexData. Main thread only.

#include "framework/core/Event.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIBehaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Engine::UI {

struct LabelCharacterInfo {
    char32_t character = 0;
    bool isVisible = false;
    std::int32_t materialReferenceIndex = 0;
    // Index of the quad's first vertex in its sub-mesh (visible characters only).
    std::int32_t vertexIndex = 0;
    float baseLine = 0;
};

struct LabelMeshInfo {
    std::vector<Vector3> vertices;
};

struct LabelTextInfo {
    std::int32_t characterCount = 0;
    std::vector<LabelCharacterInfo> characterInfo;
    std::vector<LabelMeshInfo> meshInfo;
};

class LabelGeometry : public UIBehaviour {
public:
    LabelGeometry() = default;
    LabelGeometry(const LabelGeometry& other) : UIBehaviour(other) {}

    // The label on the same object, or null.
    TextLabel* Label() const;
    // Rebuilds the unbent quads of the label's current text and raises TextChanged.
    void ForceMeshUpdate();
    // Asks for a rebuild at the next LateUpdate.
    void SetHavePropertiesChanged() noexcept { changed_ = true; }

    const LabelTextInfo& TextInfo() const noexcept { return info_; }
    LabelTextInfo& MutableTextInfo() noexcept { return info_; }
    // The bounds of the visible characters' quads at the last build (in the label's local space).
    Engine::Rect Bounds() const noexcept { return bounds_; }

    // Pushes the current vertices to the screen (kept as the drawn ones; counted).
    void UpdateVertexData();
    const std::vector<std::vector<Vector3>>& DrawnVertices() const noexcept { return drawn_; }
    std::int32_t UploadCount() const noexcept { return uploads_; }
    std::int32_t BuildCount() const noexcept { return builds_; }

    // Raised after every build, with the label's object.
    static Event<const GameObject*>& TextChanged();

protected:
    void LateUpdate() override;

private:
    LabelTextInfo info_;
    Engine::Rect bounds_{};
    std::vector<std::vector<Vector3>> drawn_;
    std::string builtText_;
    bool built_ = false;
    bool changed_ = false;
    std::int32_t uploads_ = 0;
    std::int32_t builds_ = 0;
};

} // namespace Corvella::Engine::UI
