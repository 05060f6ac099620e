#pragma once

// The fader on a clone of a task object's graphics: the highlight overlay (index 0: the shared pattern
// material on every active sprite renderer, faded in to alpha 0.5 over 0.25 s) or the old look of a
// crossfade (any other index: each renderer gets its own material copy). Fade(index) fades the clone out
// (0.35 s for the highlight, 0.5 s otherwise) and then destroys it; on an inactive clone the fade waits until
// it is enabled.

#include "platform/engine/Behaviour.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvella::Tillora {

class ChoiceFader : public Engine::Behaviour {
public:
    static constexpr const char* PatternMaterialName = "Choice Pattern Highlight";
    static constexpr float HighlightAlpha = 0.5f;
    static constexpr float HighlightFadeIn = 0.25f;
    static constexpr float HighlightFadeOut = 0.35f;
    static constexpr float ChoiceFadeOut = 0.5f;

    ChoiceFader() = default;
    ChoiceFader(const ChoiceFader&) = default;

    void Init(std::int32_t index);
    void Fade(std::int32_t index);
    bool IsPlaying() const noexcept { return isPlaying_; }
    const std::vector<Engine::ObjectPtr<Engine::SpriteRenderer>>& SpriteRenderers() const noexcept {
        return spriteRenderers_;
    }
    static Engine::Tween FadeOutHighlight(Engine::SpriteRenderer& renderer);
    static Engine::Tween FadeOutChoice(Engine::SpriteRenderer& renderer);
    // The pattern material every fader shares (made on first need).
    static const std::shared_ptr<Engine::Material>& PatternMaterial();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    // All renderers together from their alphas to `target` over `seconds`, then `done`.
    void FadeAll(float target, float seconds, std::function<void()> done);

    std::vector<Engine::ObjectPtr<Engine::SpriteRenderer>> spriteRenderers_;
    bool fadeOnEnable_ = false;
    bool isPlaying_ = false;
    std::int32_t fadeIndex_ = 0;
    Engine::Tween tween_;
};

} // namespace Corvella::Tillora
