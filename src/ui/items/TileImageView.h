#pragma once

// The view of one letter tile: the tile picture and the letter, whose look (colour, outline, shadow, scale,
// spacing and font style) comes from the tile style. The letter's font material is either a shared one
// handed in, or the view's own copy of its original material, made once; the outline and shadow settings
// are written into that copy only. Main thread only.

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "store/tiles/TileFeature.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

// A font material: named float and colour properties (only those it declares can be set) and keywords.
struct TileTextMaterial {
    std::string name;
    std::set<std::string> properties;
    std::map<std::string, float> floats;
    std::map<std::string, Engine::Color> colors;
    std::set<std::string> keywords;

    bool HasProperty(const std::string& property) const { return properties.count(property) != 0; }
    void SetFloat(const std::string& property, float value) { floats[property] = value; }
    void SetColor(const std::string& property, Engine::Color value) { colors[property] = value; }
    void EnableKeyword(const std::string& keyword) { keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords.erase(keyword); }
    // The font materials' usual properties.
    static TileTextMaterial Standard(std::string name);
};

class TileImageView : public Engine::Behaviour {
public:
    static constexpr float DEFAULT_BOTTOM_OFFSET = 15.0f;

    TileImageView() = default;
    TileImageView(const TileImageView& other);

    // Scene references and settings.
    Engine::ObjectPtr<Engine::UI::Image> _image;
    Engine::ObjectPtr<Engine::UI::TextLabel> _text;
    Engine::ObjectPtr<Engine::AnimatorComponent> _animator;
    std::shared_ptr<const TileTextMaterial> _originalMaterial;
    Engine::Color _defaultColor = Engine::Color::White();

    // A given material becomes the label's shared material; none: the view's own copy of the original.
    void SetupMaterial(std::shared_ptr<const TileTextMaterial> material);
    void SetTextColor(Engine::Color color);
    void SetOutlineColor(Engine::Color color);
    void SetOutlineWidth(std::int32_t width);
    void ApplyOutlineParams();
    void SetShadowWidth(std::int32_t width);
    void SetTextScale(float scale);
    void SetTextSpacing(float top, float bottom);
    void SetFontStyle(TileTextStyle style);
    void SetActive(bool state);
    // Plays "RightWord" or "none" on the animator (when there is one).
    void SetAnimationActive(bool state);
    const std::string& Text() const;
    void SetText(std::string text);
    Engine::UI::Image* Image() const { return _image.Get(); }

    // What was applied to the letter.
    const std::shared_ptr<const TileTextMaterial>& SharedMaterial() const noexcept { return sharedMaterial_; }
    const TileTextMaterial* ClonedMaterial() const noexcept { return clonedMaterial_.get(); }
    std::optional<float> TopOffset() const noexcept { return topOffset_; }
    float BottomOffset() const noexcept { return bottomOffset_; }
    TileTextStyle FontStyle() const noexcept { return fontStyle_; }

    // Equal within 1e-6 of the larger magnitude, or within 8 times the smallest positive float.
    static bool Approximately(float a, float b);

protected:
    void Awake() override;
    void OnDestroy() override { clonedMaterial_.reset(); }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::int32_t _outlineWidth = 0;
    Engine::Color _outlineColor = Engine::Color::Black();
    std::unique_ptr<TileTextMaterial> clonedMaterial_;
    std::shared_ptr<const TileTextMaterial> sharedMaterial_;
    std::optional<float> topOffset_;
    float bottomOffset_ = DEFAULT_BOTTOM_OFFSET;
    TileTextStyle fontStyle_ = TileTextStyle::Normal;
};

} // namespace Corvella::Tillora::Presentation
