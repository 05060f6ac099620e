/*
 * Pulses a label's letters by rescaling their mesh corners every frame. SetPlay fixes the start
 * time and cycle length, and Update rebuilds the plain mesh, lets AnimateText scale it and uploads
 * it. The rebuild has to come first, since otherwise each frame would scale the already scaled
 * letters of the last.
 */
#include "ui/widgets/LabelWaveAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <cmath>

namespace Corvella::Widgets {

using Engine::Vector3;

void LabelWaveAnimation::Awake() {
    labelText_.Reset(GetComponent<Engine::UI::TextLabel>());
    // Without a label geometry_ stays null and Update does nothing.
    if (labelText_) {
        auto* geometry = GetComponent<Engine::UI::LabelGeometry>();
        geometry_.Reset(geometry ? geometry : GetGameObject()->AddComponent<Engine::UI::LabelGeometry>());
    }
}

void LabelWaveAnimation::SetPlay(bool play) {
    play_ = play;
    if (play) {
        startTime_ = static_cast<float>(Engine::Time::ScaledTime());
        // 2π over the angular speed: a waveSpeed of 10 gives about 0.628 seconds. It is computed
        // only here, so a later change of waveSpeed affects the pulse at once but the letters'
        // start delays only at the next SetPlay(true).
        fullCycleDuration_ = 6.2831855f / waveSpeed;
    } else {
        ResetTextToOriginal();
    }
}

void LabelWaveAnimation::ResetTextToOriginal() {
    // Does nothing until the first Update with a geometry has set originalVerticesStored_.
    if (labelText_ && geometry_ && originalVerticesStored_) {
        geometry_->UpdateVertexData();
    }
}

void LabelWaveAnimation::StoreOriginalVertices(const Engine::UI::LabelTextInfo& textInfo) {
    originalVertices_.clear();
    for (const auto& mesh : textInfo.meshInfo) {
        originalVertices_.push_back(mesh.vertices);
    }
    originalVerticesStored_ = true;
}

void LabelWaveAnimation::AnimateText(Engine::UI::LabelTextInfo& textInfo) {
    const float now = static_cast<float>(Engine::Time::ScaledTime());
    float sum = 0;
    for (std::size_t i = 0; i < textInfo.characterInfo.size(); ++i) {
        const auto& character = textInfo.characterInfo[i];
        if (!character.isVisible) {
            continue;
        }
        // The index counts invisible characters too, so a space leaves a gap in the wave. With the
        // default settings letter 2 starts after 2 × (0.628 + 0.05), about 1.36 seconds.
        const float elapsed = now - (startTime_ + (fullCycleDuration_ + characterOffset) * static_cast<float>(i));
        if (elapsed < 0) {
            continue;
        }
        // The halved sine makes scaleMagnitude the full span of the swing: 0.1 runs from 0.95 to
        // 1.05.
        const float scale = 1 + scaleMagnitude * std::sin(elapsed * waveSpeed) * 0.5f;
        sum += spacingFactor * (scale - 1);
        auto& vertices = textInfo.meshInfo[static_cast<std::size_t>(character.materialReferenceIndex)].vertices;
        Vector3* quad = &vertices[static_cast<std::size_t>(character.vertexIndex)];
        const float anchorX = (quad[0].x + quad[3].x) / 2 + sum;
        // Scaling is vertical about the middle of corners 0 and 3, so that level stays put while
        // the letter grows.
        const float anchorY = (quad[0].y + quad[3].y) / 2;
        const float xScale = enableXScale ? scale : 1;
        for (int k = 0; k < 4; ++k) {
            quad[k].x = anchorX + (quad[k].x - anchorX) * xScale;
            quad[k].y = anchorY + (quad[k].y - anchorY) * scale;
        }
    }
}

void LabelWaveAnimation::Update() {
    Engine::UI::LabelGeometry* geometry = geometry_.Get();
    if (!labelText_ || geometry == nullptr) {
        return;
    }
    geometry->ForceMeshUpdate();
    if (!originalVerticesStored_) {
        StoreOriginalVertices(geometry->TextInfo());
    }
    if (play_) {
        AnimateText(geometry->MutableTextInfo());
        geometry->UpdateVertexData();
    }
}

} // namespace Corvella::Widgets
