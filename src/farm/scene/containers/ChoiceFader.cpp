/*
 * Fades groups of sprite renderers by driving their alphas from tweens. Init collects the
 * renderers that Fade later works on, so it has to run first. Both go through FadeAll, which keeps
 * a single tween per fader, and a fade-out ends by destroying the whole game object that carries
 * the fader. A Fade asked for on an inactive object is remembered and started from OnEnable.
 */
#include "farm/scene/containers/ChoiceFader.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/BaseEffect.h"

#include <memory>

namespace Corvella::Tillora {

namespace {

Engine::Tween AlphaTo(Engine::SpriteRenderer& renderer, float seconds) {
    // The pointer is tested at each step, because the renderer can be destroyed while the tween
    // runs.
    Engine::ObjectPtr<Engine::SpriteRenderer> held(&renderer);
    return Effects::BaseEffect::Tweens()
        .To<float>([held]() -> float { return held ? held->Alpha() : 0.0f; },
                   [held](float a) {
                       if (held) {
                           held->SetAlpha(a);
                       }
                   },
                   0.0f, seconds)
        .SetTarget(&renderer);
}

} // namespace

const std::shared_ptr<Engine::Material>& ChoiceFader::PatternMaterial() {
    static const std::shared_ptr<Engine::Material> pattern = [] {
        auto material = Engine::Material::Create(PatternMaterialName);
        material->SetMainColor(Engine::Color::White());
        return material;
    }();
    return pattern;
}

Engine::Tween ChoiceFader::FadeOutHighlight(Engine::SpriteRenderer& renderer) {
    return AlphaTo(renderer, HighlightFadeOut);
}

Engine::Tween ChoiceFader::FadeOutChoice(Engine::SpriteRenderer& renderer) {
    return AlphaTo(renderer, ChoiceFadeOut);
}

// One tween runs a progress value from 0 to 1 and each renderer is interpolated from its own
// starting alpha. From 0.8 to a target of 0, a progress of 0.25 gives 0.6. The earlier tween is
// killed first, or both would write the same alphas.
void ChoiceFader::FadeAll(float target, float seconds, std::function<void()> done) {
    tween_.Kill(false);
    auto starts = std::make_shared<std::vector<float>>();
    for (const auto& renderer : spriteRenderers_) {
        // A missing renderer still gets an entry, which keeps the indexes of both lists in step.
        starts->push_back(renderer ? renderer->Alpha() : 0.0f);
    }
    auto progress = std::make_shared<float>(0.0f);
    // The tween works on a copy of the list, so a later Init cannot shift it against the starting
    // alphas.
    const auto renderers = spriteRenderers_;
    tween_ = Effects::BaseEffect::Tweens().To<float>([progress]() -> float { return *progress; },
                                                     [progress, starts, renderers, target](float t) {
                                                         *progress = t;
                                                         for (std::size_t i = 0; i < renderers.size(); ++i) {
                                                             if (renderers[i]) {
                                                                 renderers[i]->SetAlpha((*starts)[i] +
                                                                                        ((target - (*starts)[i]) * t));
                                                             }
                                                         }
                                                     },
                                                     1.0f, seconds);
    tween_.SetTarget(this);
    if (done) {
        tween_.OnComplete(std::move(done));
    }
}

void ChoiceFader::Init(std::int32_t index) {
    spriteRenderers_.clear();
    for (Engine::SpriteRenderer* renderer : GetGameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(false)) {
        if (renderer->Enabled()) {
            spriteRenderers_.emplace_back(renderer);
        }
    }
    if (index == 0) {
        for (const auto& renderer : spriteRenderers_) {
            renderer->SetSharedMaterial(PatternMaterial());
            renderer->SetAlpha(0);
        }
        FadeAll(HighlightAlpha, HighlightFadeIn, {});
        return;
    }
    // The result is dropped because the call itself is what makes the copy.
    for (const auto& renderer : spriteRenderers_) {
        (void)renderer->Material();
    }
}

void ChoiceFader::Fade(std::int32_t index) {
    if (isPlaying_) {
        return;
    }
    fadeIndex_ = index;
    if (!GetGameObject()->ActiveInHierarchy()) {
        // isPlaying_ stays false here, otherwise the call repeated from OnEnable would be turned
        // away.
        fadeOnEnable_ = true;
        return;
    }
    isPlaying_ = true;
    Engine::ObjectPtr<ChoiceFader> self(this);
    FadeAll(0.0f, index == 0 ? HighlightFadeOut : ChoiceFadeOut, [self] {
        if (self) {
            self->isPlaying_ = false;
            Engine::Object::Destroy(self->GetGameObject());
        }
    });
}

void ChoiceFader::OnEnable() {
    if (fadeOnEnable_) {
        // Cleared before the call, since Fade sets it again if the object still counts as
        // inactive.
        fadeOnEnable_ = false;
        Fade(fadeIndex_);
    }
}

void ChoiceFader::OnDestroy() {
    tween_.Kill(false);
}

} // namespace Corvella::Tillora
