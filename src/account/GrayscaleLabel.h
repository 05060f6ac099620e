#pragma once

// The grey look of one text label, the companion a grey-out of a subtree (the offline look) adds to each label it
// finds: InitMaterial remembers the label's colour and its material's face, outline, underlay and glow colours (the
// ones it has) and gives the label a private copy of its material, so greying it leaves the shared material alone;
// SetGrayscale(true) turns each of them to its grey value and SetGrayscale(false) restores them exactly. The grey
// face texture is kept for the materials that draw one (our UI's materials draw none). Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/ui/TextLabel.h"

#include <array>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class GrayscaleLabel : public Engine::Behaviour {
public:
    // The material colours a label's font material may have.
    static constexpr std::array<const char*, 4> ColorParameters{"_FaceColor", "_OutlineColor", "_UnderlayColor",
                                                                "_GlowColor"};
    // The copy's name: the label's material and this suffix.
    static constexpr const char* CopySuffix = " (grayscale)";

    // 0.299 r + 0.587 g + 0.114 b in each of r, g and b; alpha kept.
    static Engine::Color ConvertToGrayscale(Engine::Color color);

    // Takes the label on the same object (nothing without one).
    void InitMaterial(std::string grayscaleFaceTexture);
    void SetGrayscale(bool grayscale);
    bool Grayscale() const noexcept { return grayscale_; }
    const std::string& GrayscaleFaceTexture() const noexcept { return grayscaleFaceTexture_; }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::ObjectPtr<Engine::UI::TextLabel> textMesh_;
    std::string grayscaleFaceTexture_;
    std::string originalMaterial_;
    Engine::Color originalTextColor_;
    std::array<std::optional<Engine::Color>, 4> originalColors_;
    bool initialized_ = false;
    bool grayscale_ = false;
};

} // namespace Corvella::Tillora
