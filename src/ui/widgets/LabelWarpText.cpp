/*
 * Bends label text by editing the vertices of its generated mesh. Every warp first rebuilds the
 * plain mesh, so bends never accumulate, then lifts and turns each visible letter's four corners
 * and uploads the result. While enabled, a text-changed subscription triggers new warps, and
 * isForceUpdatingMesh_ keeps a warp's own rebuild from starting another.
 */
#include "ui/widgets/LabelWarpText.h"

#include "platform/engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Widgets {

using Engine::Vector3;

void LabelWarpText::Awake() {
    if (!text) {
        text.Reset(GetComponent<Engine::UI::TextLabel>());
    }
}

Engine::UI::LabelGeometry* LabelWarpText::Geometry() {
    Engine::UI::TextLabel* label = text.Get();
    if (label == nullptr) {
        return nullptr;
    }
    auto* geometry = label->GetComponent<Engine::UI::LabelGeometry>();
    // Adds the geometry component on first need, so null comes back only when there is no label.
    return geometry ? geometry : label->GetGameObject()->AddComponent<Engine::UI::LabelGeometry>();
}

void LabelWarpText::OnEnable() {
    WarpText();
    // The callback holds an object pointer rather than this, and does nothing once the component
    // is gone.
    Engine::ObjectPtr<LabelWarpText> self(this);
    textChanged_ = Engine::UI::LabelGeometry::TextChanged().Subscribe([self](const Engine::GameObject* go) {
        if (auto* warp = self.Get()) {
            warp->ReactToTextChanged(go);
        }
    });
}

void LabelWarpText::OnDisable() {
    // Unsubscribing first means a notice raised by the rebuild below cannot warp the text again.
    textChanged_.Dispose();
    if (Engine::UI::LabelGeometry* geometry = Geometry()) {
        geometry->ForceMeshUpdate();
    }
}

void LabelWarpText::ReactToTextChanged(const Engine::GameObject* labelObject) {
    if (!isForceUpdatingMesh_ && text && labelObject == text->GetGameObject()) {
        WarpText();
    }
}

void LabelWarpText::WarpText() {
    Engine::UI::LabelGeometry* geometry = Geometry();
    if (geometry == nullptr) {
        return;
    }
    // Every exit below must clear this flag; left set, it would make ReactToTextChanged ignore all
    // later changes.
    isForceUpdatingMesh_ = true;
    geometry->SetHavePropertiesChanged();
    geometry->ForceMeshUpdate();
    Engine::UI::LabelTextInfo& info = geometry->MutableTextInfo();
    if (info.characterCount == 0) {
        isForceUpdatingMesh_ = false;
        return;
    }
    const Engine::Rect bounds = geometry->Bounds();
    const float minX = bounds.XMin();
    const float maxX = bounds.XMax();
    // Text without width would make the division for x0 invalid.
    if (maxX <= minX) {
        isForceUpdatingMesh_ = false;
        return;
    }
    for (const auto& character : info.characterInfo) {
        if (!character.isVisible) {
            continue;
        }
        auto& vertices = info.meshInfo[static_cast<std::size_t>(character.materialReferenceIndex)].vertices;
        const auto at = static_cast<std::size_t>(character.vertexIndex);
        Vector3* quad = &vertices[at];
        const float midX = (quad[0].x + quad[2].x) / 2;
        // Moves the letter's origin to its horizontal middle on the baseline, so the rotation
        // turns it about that point; the offset is added back afterwards.
        const Vector3 offset{midX, character.baseLine, 0};
        for (int k = 0; k < 4; ++k) {
            quad[k] = quad[k] - offset;
        }
        // Place across the text from 0 to 1: with bounds from -100 to 100, a letter centred at 50
        // gets 0.75.
        const float x0 = (midX - minX) / (maxX - minX);
        const float x1 = x0 + 0.0001f;
        const float y0 = vertexCurve.Evaluate(x0) * yCurveScaling;
        const float y1 = vertexCurve.Evaluate(x1) * yCurveScaling;
        // The slope comes from a second sample just to the right. As x0 maps back to midX, tx is
        // the width times 0.0001, about 0.02 for a width of 200.
        float tx = minX + (maxX - minX) * x1 - midX;
        float ty = y1 - y0;
        const float length = std::sqrt(tx * tx + ty * ty);
        if (length > 0.00001f) {
            tx /= length;
            ty /= length;
        } else {
            tx = ty = 0;
        }
        const float angle = std::acos(std::clamp(tx, -1.0f, 1.0f)) * 57.29578f;
        // acos gives no sign, so a falling curve takes 360 minus the angle. A flat one gives 360,
        // a full turn that leaves the letter upright.
        const float degrees = y1 - y0 > 0 ? angle : 360 - angle;
        const float radians = degrees / 57.29578f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        for (int k = 0; k < 4; ++k) {
            const Vector3 v = quad[k];
            quad[k] = Vector3{v.x * c - v.y * s, v.x * s + v.y * c + y0, v.z} + offset;
        }
        geometry->UpdateVertexData();
    }
    isForceUpdatingMesh_ = false;
}

} // namespace Corvella::Widgets
