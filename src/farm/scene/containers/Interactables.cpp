#include "farm/scene/containers/Interactables.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/tween/TweenManager.h"

#include <cmath>
#include <memory>

namespace Corvella::Tillora {

namespace {

Engine::TweenManager& Tweens() {
    return Effects::BaseEffect::Tweens();
}

bool InRange(std::int32_t index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

std::string Format(const char* text, const std::string& name) {
    std::string out = text;
    const auto at = out.find("{0}");
    if (at != std::string::npos) {
        out.replace(at, 3, name);
    }
    return out;
}

// A float of an object, tweened through a getter and a setter that skip a destroyed object.
template <typename O, typename Get, typename Set>
Engine::Tween FloatTween(O* object, Get get, Set set, float to, float seconds) {
    Engine::ObjectPtr<O> held(object);
    return Tweens().To<float>([held, get]() -> float { return held ? get(*held) : 0.0f; },
                              [held, set](float v) {
                                  if (held) {
                                      set(*held, v);
                                  }
                              },
                              to, seconds);
}

// The shortest turn from `from` to `to` degrees.
float ShortestTarget(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    return from + delta;
}

template <typename S> void RemapVariants(std::vector<S>& variants, const Engine::CloneMap& map) {
    for (auto& variant : variants) {
        variant.stateObject.Reset(map.Remap(variant.stateObject.Get()));
    }
}

} // namespace

// ---- InteractableGameobjects

void InteractableGameobjects::SetState(std::int32_t index) {
    if (InRange(index, _variants.size())) {
        _currentVariant = _variants[static_cast<std::size_t>(index)].stateObject;
    }
    for (const auto& variant : _variants) {
        if (variant.stateObject) {
            variant.stateObject->SetActive(false);
        }
    }
    if (InRange(index, _variants.size()) && _variants[static_cast<std::size_t>(index)].stateObject) {
        _variants[static_cast<std::size_t>(index)].stateObject->SetActive(true);
    }
}

void InteractableGameobjects::SetStatePreview(std::int32_t index) {
    if (InRange(index, _variants.size())) {
        _currentVariant = _variants[static_cast<std::size_t>(index)].stateObject;
    }
}

void InteractableGameobjects::AnimateState(std::int32_t index, float duration) {
    switch (_changeStateAnimationType) {
    case ChangeStateAnimationEnum::CrossFade:
        CrossFade(index, duration);
        break;
    case ChangeStateAnimationEnum::ScaleDownScaleUp:
        ScaleDownUpAnim(index, duration);
        break;
    default:
        DefaultAnimState(index, duration);
        break;
    }
}

void InteractableGameobjects::SetInteractablesVariantsObjects() {
    variantsRenderers.clear();
    const std::string name = GetGameObject()->Name();
    for (const auto& variant : _variants) {
        InteractableGameObjectsRendererData data;
        if (!variant.stateObject) {
            Engine::Debug::LogError(Format("Game object not setted in {0}", name), this);
        } else {
            for (Engine::Renderer* renderer : variant.stateObject->GetComponentsInChildren<Engine::Renderer>(true)) {
                data.sceneItemRenderers.emplace_back(renderer);
            }
            if (data.sceneItemRenderers.empty()) {
                Engine::Debug::LogWarning(Format("Renderers in children not present in {0}", name), this);
            }
        }
        variantsRenderers.push_back(std::move(data));
    }
}

void InteractableGameobjects::CrossFade(std::int32_t index, float duration) {
    Engine::ObjectPtr<InteractableGameobjects> self(this);
    // The routine is not tracked: it runs through chained delayed calls.
    Tweens().DelayedCall(startDelay, [self, index, duration] {
        if (!self) {
            return;
        }
        for (const auto& data : self->variantsRenderers) {
            for (const auto& renderer : data.sceneItemRenderers) {
                if (auto* sprite = dynamic_cast<Engine::SpriteRenderer*>(renderer.Get())) {
                    FloatTween(sprite, [](Engine::SpriteRenderer& r) { return r.Alpha(); },
                               [](Engine::SpriteRenderer& r, float a) { r.SetAlpha(a); }, 0.0f, duration / 2)
                        .SetTarget(sprite);
                }
            }
        }
        const bool inVariants = InRange(index, self->_variants.size());
        const bool inRenderers = InRange(index, self->variantsRenderers.size());
        const auto each = [&](auto&& step) {
            if (!inRenderers) {
                return;
            }
            for (const auto& renderer : self->variantsRenderers[static_cast<std::size_t>(index)].sceneItemRenderers) {
                if (auto* sprite = dynamic_cast<Engine::SpriteRenderer*>(renderer.Get())) {
                    Tweens().KillByTarget(sprite);
                    step(*sprite);
                }
            }
        };
        Engine::GameObject* shown =
            inVariants ? self->_variants[static_cast<std::size_t>(index)].stateObject.Get() : nullptr;
        if (self->GetGameObject()->ActiveInHierarchy()) {
            if (shown != nullptr) {
                shown->SetActive(true);
                each([duration](Engine::SpriteRenderer& sprite) {
                    sprite.SetAlpha(0);
                    FloatTween(&sprite, [](Engine::SpriteRenderer& r) { return r.Alpha(); },
                               [](Engine::SpriteRenderer& r, float a) { r.SetAlpha(a); }, 1.0f, duration)
                        .SetTarget(&sprite);
                });
            }
            Tweens().DelayedCall(duration / 2, [self, index] {
                if (self) {
                    self->SetState(index);
                }
            });
        } else {
            if (shown != nullptr) {
                shown->SetActive(true);
            }
            each([](Engine::SpriteRenderer& sprite) { sprite.SetAlpha(1); });
            self->SetState(index);
        }
    });
}

void InteractableGameobjects::OnCloned(const Engine::CloneMap& map) {
    RemapVariants(_variants, map);
    _currentVariant.Reset(map.Remap(_currentVariant.Get()));
    for (auto& data : variantsRenderers) {
        for (auto& renderer : data.sceneItemRenderers) {
            renderer.Reset(map.Remap(renderer.Get()));
        }
    }
}

// ---- InteractablePosition

void InteractablePosition::SetStatePreview(std::int32_t index) {
    if (InRange(index, _variants.size())) {
        _currentVariant = _variants[static_cast<std::size_t>(index)].stateObject;
    }
}

void InteractablePosition::SetState(std::int32_t index) {
    SetStatePreview(index);
    if (_currentVariant) {
        GetTransform()->SetPosition(_currentVariant->Position());
    }
}

void InteractablePosition::AnimateState(std::int32_t index, float duration) {
    switch (_changeStateAnimationType) {
    case ChangeStateAnimationEnum::None:
        DefaultAnimState(index, duration);
        return;
    case ChangeStateAnimationEnum::ScaleDownScaleUp:
        ScaleDownUpAnim(index, duration);
        return;
    case ChangeStateAnimationEnum::CrossFade:
        return;
    default:
        break;
    }
    if (!InRange(index, _variants.size()) || !_variants[static_cast<std::size_t>(index)].stateObject) {
        return;
    }
    const Engine::Vector3 to = _variants[static_cast<std::size_t>(index)].stateObject->Position();
    Engine::Transform* transform = GetTransform();
    Engine::Tween x = FloatTween(
        transform, [](Engine::Transform& t) { return t.Position().x; },
        [](Engine::Transform& t, float v) {
            Engine::Vector3 p = t.Position();
            p.x = v;
            t.SetPosition(p);
        },
        to.x, duration);
    ApplyEase(x);
    _animTween = FloatTween(
        transform, [](Engine::Transform& t) { return t.Position().y; },
        [](Engine::Transform& t, float v) {
            Engine::Vector3 p = t.Position();
            p.y = v;
            t.SetPosition(p);
        },
        to.y, duration);
    ApplyEase(_animTween);
    Engine::ObjectPtr<InteractablePosition> self(this);
    _animTween.OnComplete([self, index] {
        if (self) {
            self->SetState(index);
        }
    });
}

void InteractablePosition::OnCloned(const Engine::CloneMap& map) {
    RemapVariants(_variants, map);
    _currentVariant.Reset(map.Remap(_currentVariant.Get()));
}

// ---- InteractableRotation

void InteractableRotation::SetStatePreview(std::int32_t index) {
    if (InRange(index, _variants.size())) {
        _currentVariant = _variants[static_cast<std::size_t>(index)].stateObject;
    }
}

void InteractableRotation::SetState(std::int32_t index) {
    SetStatePreview(index);
    Engine::Transform* transform = GetTransform();
    const float parent = transform->Parent() != nullptr ? transform->Parent()->RotationZ() : 0.0f;
    transform->SetLocalRotationZ(_currentVariant.z - parent);
}

void InteractableRotation::AnimateState(std::int32_t index, float duration) {
    switch (_changeStateAnimationType) {
    case ChangeStateAnimationEnum::None:
        DefaultAnimState(index, duration);
        return;
    case ChangeStateAnimationEnum::ScaleDownScaleUp:
        ScaleDownUpAnim(index, duration);
        return;
    case ChangeStateAnimationEnum::CrossFade:
        return;
    default:
        break;
    }
    if (!InRange(index, _variants.size())) {
        return;
    }
    Engine::Transform* transform = GetTransform();
    const float to = ShortestTarget(transform->RotationZ(), _variants[static_cast<std::size_t>(index)].stateObject.z);
    _animTween = FloatTween(
        transform, [](Engine::Transform& t) { return t.RotationZ(); },
        [](Engine::Transform& t, float v) {
            const float parent = t.Parent() != nullptr ? t.Parent()->RotationZ() : 0.0f;
            t.SetLocalRotationZ(v - parent);
        },
        to, duration);
    ApplyEase(_animTween);
    Engine::ObjectPtr<InteractableRotation> self(this);
    _animTween.OnComplete([self, index] {
        if (self) {
            self->SetState(index);
        }
    });
}

// ---- InteractableScale

void InteractableScale::SetStatePreview(std::int32_t index) {
    if (InRange(index, _variants.size())) {
        _currentVariant = _variants[static_cast<std::size_t>(index)].stateObject;
    }
}

void InteractableScale::SetState(std::int32_t index) {
    SetStatePreview(index);
    GetTransform()->SetLocalScale(_currentVariant);
}

void InteractableScale::AnimateState(std::int32_t index, float duration) {
    switch (_changeStateAnimationType) {
    case ChangeStateAnimationEnum::None:
        DefaultAnimState(index, duration);
        return;
    case ChangeStateAnimationEnum::ScaleDownScaleUp:
        ScaleDownUpAnim(index, duration);
        return;
    case ChangeStateAnimationEnum::CrossFade:
        SetState(index);
        return;
    default:
        break;
    }
    if (!InRange(index, _variants.size())) {
        return;
    }
    _animTween = ScaleTween(_variants[static_cast<std::size_t>(index)].stateObject, duration);
    ApplyEase(_animTween);
    Engine::ObjectPtr<InteractableScale> self(this);
    _animTween.OnComplete([self, index] {
        if (self) {
            self->SetState(index);
        }
    });
}

// ---- InteractableTransform

void InteractableTransform::SetState(std::int32_t index) {
    if (InRange(index, _variants.size())) {
        _currentVariant = _variants[static_cast<std::size_t>(index)].stateObject;
    }
    if (!_currentVariant) {
        return;
    }
    Engine::Transform* transform = GetTransform();
    transform->SetPosition(_currentVariant->Position());
    const float parent = transform->Parent() != nullptr ? transform->Parent()->RotationZ() : 0.0f;
    transform->SetLocalRotationZ(_currentVariant->RotationZ() - parent);
    transform->SetLocalScale(_currentVariant->LocalScale());
}

void InteractableTransform::AnimateState(std::int32_t index, float duration) {
    switch (_changeStateAnimationType) {
    case ChangeStateAnimationEnum::None:
        DefaultAnimState(index, duration);
        return;
    case ChangeStateAnimationEnum::ScaleDownScaleUp:
        ScaleDownUpAnim(index, duration);
        return;
    case ChangeStateAnimationEnum::CrossFade:
        return;
    default:
        break;
    }
    if (!InRange(index, _variants.size()) || !_variants[static_cast<std::size_t>(index)].stateObject) {
        return;
    }
    const Engine::Transform& target = *_variants[static_cast<std::size_t>(index)].stateObject;
    Engine::Transform* transform = GetTransform();
    const Engine::Vector3 to = target.Position();
    Engine::Tween x = FloatTween(
        transform, [](Engine::Transform& t) { return t.Position().x; },
        [](Engine::Transform& t, float v) {
            Engine::Vector3 p = t.Position();
            p.x = v;
            t.SetPosition(p);
        },
        to.x, duration);
    ApplyEase(x);
    Engine::Tween y = FloatTween(
        transform, [](Engine::Transform& t) { return t.Position().y; },
        [](Engine::Transform& t, float v) {
            Engine::Vector3 p = t.Position();
            p.y = v;
            t.SetPosition(p);
        },
        to.y, duration);
    ApplyEase(y);
    Engine::Tween turn = FloatTween(
        transform, [](Engine::Transform& t) { return t.RotationZ(); },
        [](Engine::Transform& t, float v) {
            const float parent = t.Parent() != nullptr ? t.Parent()->RotationZ() : 0.0f;
            t.SetLocalRotationZ(v - parent);
        },
        ShortestTarget(transform->RotationZ(), target.RotationZ()), duration);
    ApplyEase(turn);
    _animTween = ScaleTween(target.LocalScale(), duration);
    ApplyEase(_animTween);
    Engine::ObjectPtr<InteractableTransform> self(this);
    _animTween.OnComplete([self, index] {
        if (self) {
            self->SetState(index);
        }
    });
}

void InteractableTransform::OnCloned(const Engine::CloneMap& map) {
    RemapVariants(_variants, map);
    _currentVariant.Reset(map.Remap(_currentVariant.Get()));
}

// ---- InteractableFade

void InteractableFade::SetStatePreview(std::int32_t index) {
    if (InRange(index, _variants.size())) {
        _currentVariant = _variants[static_cast<std::size_t>(index)].stateObject;
    }
}

void InteractableFade::SetState(std::int32_t index) {
    if (_variants.empty()) {
        return;
    }
    SetStatePreview(index);
    for (const auto& fadable : _fadables) {
        if (fadable) {
            fadable->Fade(_currentVariant, false);
        }
    }
}

void InteractableFade::AnimateState(std::int32_t index, float duration) {
    if (_changeStateAnimationType != ChangeStateAnimationEnum::Tween) {
        DefaultAnimState(index, duration);
        return;
    }
    const bool wasFaded = _currentVariant;
    SetStatePreview(index);
    const Engine::Ease ease = wasFaded ? _easing : _fadeOutEasing;
    for (const auto& fadable : _fadables) {
        if (fadable) {
            fadable->Fade(_currentVariant, true, ease);
        }
    }
}

void InteractableFade::OnCloned(const Engine::CloneMap& map) {
    for (auto& fadable : _fadables) {
        fadable.Reset(map.Remap(fadable.Get()));
    }
}

// ---- InteractableAnimation

void InteractableAnimation::Show(std::int32_t index, Effects::AnimAction action) {
    for (const auto& variant : _variants) {
        if (variant.stateObject) {
            variant.stateObject->Play(Effects::AnimAction::Disabled);
        }
    }
    if (InRange(index, _variants.size()) && _variants[static_cast<std::size_t>(index)].stateObject) {
        _currentVariant = _variants[static_cast<std::size_t>(index)].stateObject;
        _currentVariant->Play(action);
    }
}

void InteractableAnimation::SetState(std::int32_t index) {
    Show(index, Effects::AnimAction::Idle);
}

void InteractableAnimation::AnimateState(std::int32_t index, float) {
    Show(index, Effects::AnimAction::Transition);
}

void InteractableAnimation::OnCloned(const Engine::CloneMap& map) {
    RemapVariants(_variants, map);
    _currentVariant.Reset(map.Remap(_currentVariant.Get()));
}

// ---- InteractableAnimationEffect

void InteractableAnimationEffect::SetState(std::int32_t index) {
    if (!InRange(index, _variants.size())) {
        return;
    }
    const InteractibleEffectSettings& chosen = _variants[static_cast<std::size_t>(index)];
    for (const auto& variant : _variants) {
        if (variant.stateObject) {
            variant.stateObject->Play(false);
        }
    }
    if (chosen.animatedObject) {
        for (const auto& variant : _variants) {
            if (variant.animatedObject) {
                variant.animatedObject->Play(false);
            }
        }
    }
    if (chosen.stateObject) {
        chosen.stateObject->Play(true);
    }
}

void InteractableAnimationEffect::AnimateState(std::int32_t index, float) {
    if (!InRange(index, _variants.size())) {
        return;
    }
    const InteractibleEffectSettings& chosen = _variants[static_cast<std::size_t>(index)];
    if (!chosen.autoreset && chosen.animatedObject) {
        for (const auto& variant : _variants) {
            if (variant.stateObject) {
                variant.stateObject->Play(false);
            }
        }
    }
    if (chosen.animatedObject) {
        chosen.animatedObject->Play(true);
    }
}

void InteractableAnimationEffect::OnCloned(const Engine::CloneMap& map) {
    for (auto& variant : _variants) {
        variant.stateObject.Reset(map.Remap(variant.stateObject.Get()));
        variant.animatedObject.Reset(map.Remap(variant.animatedObject.Get()));
    }
}

// ---- InteractableColor

void InteractableColor::SetStatePreview(std::int32_t index) {
    if (InRange(index, _variants.size())) {
        _currentVariant = _variants[static_cast<std::size_t>(index)].stateObject;
    }
}

void InteractableColor::Show() {
    if (!_renderer) {
        return;
    }
    if (auto* sprite = dynamic_cast<Engine::SpriteRenderer*>(_renderer.Get())) {
        sprite->SetColor(_currentVariant);
        return;
    }
    if (dynamic_cast<Engine::MeshRenderer*>(_renderer.Get()) != nullptr ||
        dynamic_cast<Engine::SkinnedMeshRenderer*>(_renderer.Get()) != nullptr) {
        if (!_materialColorProp.empty() && _material) {
            _material->SetColor(_materialColorProp, _currentVariant);
        }
        return;
    }
    Engine::Debug::LogWarning(Format("No rendereres present in: {0}", GetGameObject()->Name()), this);
}

void InteractableColor::SetState(std::int32_t index) {
    SetStatePreview(index);
    Show();
}

void InteractableColor::AnimateState(std::int32_t state, float duration) {
    Engine::ObjectPtr<InteractableColor> self(this);
    auto* sprite = dynamic_cast<Engine::SpriteRenderer*>(_renderer.Get());
    switch (_changeStateAnimationType) {
    case ChangeStateAnimationEnum::None:
        _animTween = Tweens().DelayedCall(duration / 2, [self, state] {
            if (self) {
                self->SetState(state);
            }
        });
        break;
    case ChangeStateAnimationEnum::ScaleDownScaleUp:
        ScaleDownUpAnim(state, duration);
        break;
    case ChangeStateAnimationEnum::Tween:
        if (sprite != nullptr) {
            Engine::ObjectPtr<Engine::SpriteRenderer> held(sprite);
            Tweens().To<Engine::Color>([held] { return held ? held->GetColor() : Engine::Color(); },
                                       [held](Engine::Color c) {
                                           if (held) {
                                               held->SetColor(c);
                                           }
                                       },
                                       _currentVariant, duration);
        }
        break;
    case ChangeStateAnimationEnum::Curve: {
        // The renderer's own material, or without a renderer the configured one.
        Engine::ObjectPtr<Engine::Renderer> owner = _renderer;
        std::shared_ptr<Engine::Material> fallback = _renderer ? nullptr : _material;
        if (!owner && !fallback) {
            break;
        }
        const auto target = [owner, fallback]() -> Engine::Material* {
            return owner ? &owner->Material() : fallback.get();
        };
        _animTween = Tweens().To<Engine::Color>(
            [target] {
                Engine::Material* material = target();
                return material != nullptr ? material->MainColor() : Engine::Color();
            },
            [target](Engine::Color c) {
                if (Engine::Material* material = target()) {
                    material->SetMainColor(c);
                }
            },
            _currentVariant, duration);
        _animTween.SetEase(_customCurve).OnComplete([self, state] {
            if (self) {
                self->SetState(state);
            }
        });
        break;
    }
    case ChangeStateAnimationEnum::CrossFade:
        Tweens().DelayedCall(startDelay, [self, state, duration] {
            if (!self || !InRange(state, self->_variants.size())) {
                return;
            }
            auto* fading = dynamic_cast<Engine::SpriteRenderer*>(self->_renderer.Get());
            if (fading == nullptr) {
                return;
            }
            Engine::ObjectPtr<Engine::SpriteRenderer> held(fading);
            Tweens()
                .To<Engine::Color>([held] { return held ? held->GetColor() : Engine::Color(); },
                                   [held](Engine::Color c) {
                                       if (held) {
                                           held->SetColor(c);
                                       }
                                   },
                                   self->_variants[static_cast<std::size_t>(state)].stateObject, duration)
                .OnComplete([self, state] {
                    if (self) {
                        self->SetState(state);
                    }
                });
        });
        break;
    }
}

void InteractableColor::Reset() {
    _renderer.Reset(GetComponent<Engine::Renderer>());
    if (!_renderer) {
        return;
    }
    const bool mesh = dynamic_cast<Engine::MeshRenderer*>(_renderer.Get()) != nullptr ||
                      dynamic_cast<Engine::SkinnedMeshRenderer*>(_renderer.Get()) != nullptr;
    if (!mesh) {
        if (dynamic_cast<Engine::SpriteRenderer*>(_renderer.Get()) == nullptr) {
            Engine::Debug::LogWarning(Format("No rendereres present in: {0}", GetGameObject()->Name()), this);
        }
        return;
    }
    const std::shared_ptr<Engine::Material>& material = _renderer->SharedMaterial();
    if (!material) {
        return;
    }
    if (material->HasProperty(COLOR_P)) {
        _materialColorProp = COLOR_P;
    } else if (material->HasProperty(COLOR_TINT_P)) {
        _materialColorProp = COLOR_TINT_P;
    }
}

void InteractableColor::OnCloned(const Engine::CloneMap& map) {
    _renderer.Reset(map.Remap(_renderer.Get()));
}

} // namespace Corvella::Tillora
