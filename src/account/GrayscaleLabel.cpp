/*
 * Greys one label and puts it back, always computing from the values InitMaterial captured and not
 * from what the label shows now, so repeated switching cannot drift. InitMaterial has to find a
 * label first; until then SetGrayscale and OnDestroy do nothing.
 */
#include "account/GrayscaleLabel.h"

#include "platform/engine/GameObject.h"

namespace Corvella::Tillora {

Engine::Color GrayscaleLabel::ConvertToGrayscale(Engine::Color color) {
    // The weights add up to 1, so white stays white, while pure red (1, 0, 0) becomes 0.299 in
    // each channel.
    const float grey = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    return Engine::Color{grey, grey, grey, color.a};
}

void GrayscaleLabel::InitMaterial(std::string grayscaleFaceTexture) {
    Engine::UI::TextLabel* label = GetGameObject()->GetComponent<Engine::UI::TextLabel>();
    if (label == nullptr) {
        return;
    }
    textMesh_.Reset(label);
    grayscaleFaceTexture_ = std::move(grayscaleFaceTexture);
    // Name and colours are read before the switch to the copy, so they describe the label's own
    // material.
    originalMaterial_ = label->MaterialName();
    originalTextColor_ = label->GetColor();
    for (std::size_t at = 0; at < ColorParameters.size(); ++at) {
        originalColors_[at] = label->GetColorParameter(ColorParameters[at]);
    }
    // The label's own copy: greying it leaves the material the other labels share alone.
    label->SetMaterialName(originalMaterial_ + CopySuffix);
    initialized_ = true;
}

void GrayscaleLabel::SetGrayscale(bool grayscale) {
    Engine::UI::TextLabel* label = textMesh_.Get();
    if (!initialized_ || label == nullptr) {
        return;
    }
    grayscale_ = grayscale;
    label->SetColor(grayscale ? ConvertToGrayscale(originalTextColor_) : originalTextColor_);
    for (std::size_t at = 0; at < ColorParameters.size(); ++at) {
        // A colour the material does not have was recorded as empty and is left out.
        if (const auto& original = originalColors_[at]) {
            label->SetColorParameter(ColorParameters[at], grayscale ? ConvertToGrayscale(*original) : *original);
        }
    }
}

void GrayscaleLabel::OnDestroy() {
    // The copy goes with the companion: the label draws its own material again.
    if (Engine::UI::TextLabel* label = textMesh_.Get(); label != nullptr && initialized_) {
        // The text colour is set on the label, not through the material name, so it has to be put
        // back separately.
        SetGrayscale(false);
        label->SetMaterialName(originalMaterial_);
    }
}

void GrayscaleLabel::OnCloned(const Engine::CloneMap& map) {
    textMesh_.Reset(map.Remap(textMesh_.Get()));
}

} // namespace Corvella::Tillora
