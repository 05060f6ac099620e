/*
 * Moves scene objects between numbered variants, which may be child objects, placements, fades,
 * animations, assets or colours. SetState applies a variant at once, while AnimateState works
 * through tweens, delayed calls or effects, and several of those paths end by calling SetState so
 * that the final state is exact. Delayed work holds object handles and tests them before use,
 * because the object can be destroyed while it waits. SetInteractablesVariantsObjects has to run
 * first where a class uses gathered renderers or components. OnCloned redirects copied handles
 * from the source's objects to the clone's.
 */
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

// Rejects a negative index before the cast to unsigned. With 3 variants, 0 to 2 pass while -1 and
// 3 do not; an empty list accepts no index.
bool InRange(std::int32_t index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

// Replaces the first "{0}" only, and 3 is the length of that placeholder. A text without it comes
// back unchanged.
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
    // Both callbacks copy this handle, so they do not depend on the raw pointer staying valid
    // after the call returns.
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
    // fmod keeps the sign of the difference and leaves it between -360 and 360, so one correction
    // by a full turn is enough to bring it within -180 to 180. From 350 to 10 the difference is
    // -340, which becomes 20.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    // The result may lie outside 0 to 360 on purpose: 350 to 10 gives 370, and 10 to 350 gives
    // -10. Wrapping it here would send the tween the long way round.
    return from + delta;
}

// Serves variant types whose stateObject is an object handle. Variants that hold plain values,
// such as a scale or a colour, have nothing to remap.
template <typename S> void RemapVariants(std::vector<S>& variants, const Engine::CloneMap& map) {
    for (auto& variant : variants) {
        variant.stateObject.Reset(map.Remap(variant.stateObject.Get()));
    }
}

} // namespace

// ---- InteractableGameobjects

void InteractableGameobjects::SetState(std::int32_t index) {
    TakeVariant(_variants, index);
    // Everything is hidden before the chosen object is shown, so an object listed under two
    // variants still ends up active. An index out of range leaves all variant objects hidden.
    for (const auto& variant : _variants) {
        if (variant.stateObject) {
            variant.stateObject->SetActive(false);
        }
    }
    if (InRange(index, _variants.size()) && _variants[static_cast<std::size_t>(index)].stateObject) {
        _variants[static_cast<std::size_t>(index)].stateObject->SetActive(true);
    }
}

// Takes the variant without changing which objects are active.
void InteractableGameobjects::SetStatePreview(std::int32_t index) {
    TakeVariant(_variants, index);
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
    // Starts from an empty list so that a second call does not add the same renderers twice.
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
        // An entry is added even when the variant has no object, so that variantsRenderers[i]
        // always belongs to _variants[i]. CrossFade uses one index for both lists.
        variantsRenderers.push_back(std::move(data));
    }
}

void InteractableGameobjects::CrossFade(std::int32_t index, float duration) {
    // The delayed calls can run after this object is destroyed, so they capture a handle instead
    // of this and test it first.
    Engine::ObjectPtr<InteractableGameobjects> self(this);
    // The routine is not tracked: it runs through chained delayed calls.
    Tweens().DelayedCall(startDelay, [self, index, duration] {
        if (!self) {
            return;
        }
        for (const auto& data : self->variantsRenderers) {
            for (const auto& renderer : data.sceneItemRenderers) {
                // Only sprite renderers have their alpha tweened; renderers of other kinds change
                // when SetState switches the objects.
                if (auto* sprite = dynamic_cast<Engine::SpriteRenderer*>(renderer.Get())) {
                    // The fade-out covers the sprites of every variant, the chosen one included,
                    // and takes half the duration. The sprite is set as the tween's target so that
                    // KillByTarget can find it below.
                    FloatTween(
                        sprite, [](Engine::SpriteRenderer& r) { return r.Alpha(); },
                        [](Engine::SpriteRenderer& r, float a) { r.SetAlpha(a); }, 0.0f, duration / 2)
                        .SetTarget(sprite);
                }
            }
        }
        const bool inVariants = InRange(index, self->_variants.size());
        // Checked apart from _variants because the renderer list is filled by a separate call and
        // can be shorter or empty. In that case the objects still switch, but without a fade-in.
        const bool inRenderers = InRange(index, self->variantsRenderers.size());
        const auto each = [&](auto&& step) {
            if (!inRenderers) {
                return;
            }
            for (const auto& renderer : self->variantsRenderers[static_cast<std::size_t>(index)].sceneItemRenderers) {
                if (auto* sprite = dynamic_cast<Engine::SpriteRenderer*>(renderer.Get())) {
                    // The loop above has just started a fade-out on this sprite too. It must be
                    // killed before the step runs, or two tweens would write the same alpha in
                    // opposite directions.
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
                    // Starts the fade-in from fully transparent, whatever alpha the sprite had
                    // before.
                    sprite.SetAlpha(0);
                    FloatTween(
                        &sprite, [](Engine::SpriteRenderer& r) { return r.Alpha(); },
                        [](Engine::SpriteRenderer& r, float a) { r.SetAlpha(a); }, 1.0f, duration)
                        .SetTarget(&sprite);
                });
            }
            // By now the old sprites have finished fading out, so SetState can hide their objects
            // without a visible jump. With a duration of 1, the old ones reach 0 at 0.5, the
            // switch happens then, and the new one reaches alpha 1 at 1.0.
            Tweens().DelayedCall(duration / 2, [self, index] {
                if (self) {
                    self->SetState(index);
                }
            });
        } else {
            if (shown != nullptr) {
                shown->SetActive(true);
            }
            // An inactive object switches without a fade-in. The chosen sprites still need their
            // fade-out killed and their alpha put back to 1, or they would be transparent when the
            // object is next shown.
            each([](Engine::SpriteRenderer& sprite) { sprite.SetAlpha(1); });
            self->SetState(index);
        }
    });
}

void InteractableGameobjects::OnCloned(const Engine::CloneMap& map) {
    RemapVariants(_variants, map);
    _currentVariant.Reset(map.Remap(_currentVariant.Get()));
    // The gathered renderers are handles as well; left alone, a cross-fade on the clone would fade
    // the sprites of the source.
    for (auto& data : variantsRenderers) {
        for (auto& renderer : data.sceneItemRenderers) {
            renderer.Reset(map.Remap(renderer.Get()));
        }
    }
}

// ---- placements

namespace {

Engine::Tween MoveAxis(Engine::Transform* transform, int axis, float to, float duration) {
    return FloatTween(
        transform, [axis](Engine::Transform& t) { return axis == 0 ? t.Position().x : t.Position().y; },
        [axis](Engine::Transform& t, float v) {
            // Reads the position again at each step and changes one coordinate, so the x and y
            // tweens can run together without undoing each other's work. The z value is kept.
            Engine::Vector3 p = t.Position();
            (axis == 0 ? p.x : p.y) = v;
            t.SetPosition(p);
        },
        to, duration);
}

// Subtracts the parent's rotation, since only the local angle is written: 90 degrees under a
// parent turned by 30 becomes a local 60. Without a parent the angle is used as it is.
void SetWorldRotation(Engine::Transform& t, float degrees) {
    const float parent = t.Parent() != nullptr ? t.Parent()->RotationZ() : 0.0f;
    t.SetLocalRotationZ(degrees - parent);
}

// The target angle is worked out once, from the rotation at the start of the turn, so the object
// takes the shorter way round.
Engine::Tween TurnTo(Engine::Transform* transform, float degrees, float duration) {
    return FloatTween(
        transform, [](Engine::Transform& t) { return t.RotationZ(); }, SetWorldRotation,
        ShortestTarget(transform->RotationZ(), degrees), duration);
}

} // namespace

void InteractablePosition::SetStatePreview(std::int32_t index) {
    TakeVariant(_variants, index);
}

void InteractablePosition::SetState(std::int32_t index) {
    SetStatePreview(index);
    // A variant without an object leaves the position as it is.
    if (_currentVariant) {
        GetTransform()->SetPosition(_currentVariant->Position());
    }
}

void InteractablePosition::AnimateState(std::int32_t index, float duration) {
    // RunPlainStyle stands first in the condition, so it is called even for an index out of range.
    // When it returns true, no move is started here.
    if (RunPlainStyle(index, duration, false) || !InRange(index, _variants.size()) ||
        !_variants[static_cast<std::size_t>(index)].stateObject) {
        return;
    }
    const Engine::Vector3 to = _variants[static_cast<std::size_t>(index)].stateObject->Position();
    // The two axes are separate tweens of equal duration, so they arrive together. Only the y
    // tween is handed to KeepAndSetWhenDone, once for the whole move; the x tween gets its easing
    // here.
    Engine::Tween x = MoveAxis(GetTransform(), 0, to.x, duration);
    ApplyEase(x);
    KeepAndSetWhenDone(MoveAxis(GetTransform(), 1, to.y, duration), index);
}

void InteractablePosition::OnCloned(const Engine::CloneMap& map) {
    RemapVariants(_variants, map);
    _currentVariant.Reset(map.Remap(_currentVariant.Get()));
}

void InteractableRotation::SetStatePreview(std::int32_t index) {
    TakeVariant(_variants, index);
}

void InteractableRotation::SetState(std::int32_t index) {
    SetStatePreview(index);
    // Rotation variants are vectors, of which only z is used, as a world angle in degrees.
    SetWorldRotation(*GetTransform(), _currentVariant.z);
}

void InteractableRotation::AnimateState(std::int32_t index, float duration) {
    if (RunPlainStyle(index, duration, false) || !InRange(index, _variants.size())) {
        return;
    }
    KeepAndSetWhenDone(TurnTo(GetTransform(), _variants[static_cast<std::size_t>(index)].stateObject.z, duration),
                       index);
}

void InteractableScale::SetStatePreview(std::int32_t index) {
    TakeVariant(_variants, index);
}

void InteractableScale::SetState(std::int32_t index) {
    SetStatePreview(index);
    // The variant is a value and not a handle, so there is no null case to test.
    GetTransform()->SetLocalScale(_currentVariant);
}

void InteractableScale::AnimateState(std::int32_t index, float duration) {
    if (RunPlainStyle(index, duration, true) || !InRange(index, _variants.size())) {
        return;
    }
    KeepAndSetWhenDone(ScaleTween(_variants[static_cast<std::size_t>(index)].stateObject, duration), index);
}

void InteractableTransform::SetState(std::int32_t index) {
    TakeVariant(_variants, index);
    if (!_currentVariant) {
        return;
    }
    Engine::Transform* transform = GetTransform();
    transform->SetPosition(_currentVariant->Position());
    // The angle is applied in world terms, but the scale below is copied as a local one, so the
    // scale of the target's parent is not carried over.
    SetWorldRotation(*transform, _currentVariant->RotationZ());
    transform->SetLocalScale(_currentVariant->LocalScale());
}

void InteractableTransform::AnimateState(std::int32_t index, float duration) {
    if (RunPlainStyle(index, duration, false) || !InRange(index, _variants.size()) ||
        !_variants[static_cast<std::size_t>(index)].stateObject) {
        return;
    }
    const Engine::Transform& target = *_variants[static_cast<std::size_t>(index)].stateObject;
    // The target's position, rotation and scale are read once, when the tweens are made; a target
    // that moves later is not followed.
    const Engine::Vector3 to = target.Position();
    // Position and rotation run as three tweens beside the scale tween, all with the same
    // duration. These three only get their easing here, and the scale tween alone is passed on
    // with the index.
    for (Engine::Tween tween :
         {MoveAxis(GetTransform(), 0, to.x, duration), MoveAxis(GetTransform(), 1, to.y, duration),
          TurnTo(GetTransform(), target.RotationZ(), duration)}) {
        ApplyEase(tween);
    }
    KeepAndSetWhenDone(ScaleTween(target.LocalScale(), duration), index);
}

void InteractableTransform::OnCloned(const Engine::CloneMap& map) {
    RemapVariants(_variants, map);
    _currentVariant.Reset(map.Remap(_currentVariant.Get()));
}

// ---- InteractableFade

void InteractableFade::SetStatePreview(std::int32_t index) {
    TakeVariant(_variants, index);
}

void InteractableFade::SetState(std::int32_t index) {
    // With no variants there is no state to apply, so the fadables keep the alpha they have.
    if (_variants.empty()) {
        return;
    }
    SetStatePreview(index);
    for (const auto& fadable : _fadables) {
        if (fadable) {
            // The variant is a flag: true sends the part to alpha 0, false to alpha 1, here
            // without animation.
            fadable->Fade(_currentVariant, false);
        }
    }
}

void InteractableFade::AnimateState(std::int32_t index, float duration) {
    if (_changeStateAnimationType != ChangeStateAnimationEnum::Tween) {
        DefaultAnimState(index, duration);
        return;
    }
    // Has to be read before SetStatePreview replaces the current variant, because the easing
    // depends on the state being left.
    const bool wasFaded = _currentVariant;
    SetStatePreview(index);
    const Engine::Ease ease = wasFaded ? _easing : _fadeOutEasing;
    for (const auto& fadable : _fadables) {
        if (fadable) {
            // The duration argument is not passed on: in this style each part fades over
            // Fadable::FADE_TIME.
            fadable->Fade(_currentVariant, true, ease);
        }
    }
}

void InteractableFade::OnCloned(const Engine::CloneMap& map) {
    // The variants are plain flags, so the fadables are the handles to remap here.
    for (auto& fadable : _fadables) {
        fadable.Reset(map.Remap(fadable.Get()));
    }
}

// ---- InteractableAnimation

void InteractableAnimation::Show(std::int32_t index, Effects::AnimAction action) {
    // Every variant is disabled before the chosen one plays, so two do not run at once. An index
    // out of range leaves all of them disabled and _currentVariant as it was.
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

// Differs from SetState only in the action played; the duration is ignored.
void InteractableAnimation::AnimateState(std::int32_t index, float) {
    Show(index, Effects::AnimAction::Transition);
}

void InteractableAnimation::OnCloned(const Engine::CloneMap& map) {
    RemapVariants(_variants, map);
    _currentVariant.Reset(map.Remap(_currentVariant.Get()));
}

// ---- InteractableAnimationEffect

void InteractableAnimationEffect::SetState(std::int32_t index) {
    // An index out of range changes nothing here, so the effects that are playing go on.
    if (!InRange(index, _variants.size())) {
        return;
    }
    const InteractibleEffectSettings& chosen = _variants[static_cast<std::size_t>(index)];
    for (const auto& variant : _variants) {
        if (variant.stateObject) {
            variant.stateObject->Play(false);
        }
    }
    // The animated effects are stopped only if the chosen variant has one of its own. Otherwise a
    // transition started by AnimateState may go on playing beside the new state effect.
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
    // With autoreset set, the state effects keep playing under the animated one; without it they
    // are stopped first. A variant with no animated object changes nothing, so the current state
    // effect is not lost.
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
    // Each variant holds two handles, and RemapVariants covers only stateObject, so both are
    // remapped here.
    for (auto& variant : _variants) {
        variant.stateObject.Reset(map.Remap(variant.stateObject.Get()));
        variant.animatedObject.Reset(map.Remap(variant.animatedObject.Get()));
    }
}

// ---- InteractableAssetObject

void InteractableAssetObject::SetInteractablesVariantsObjects() {
    // Looks up every kind of component an asset may be applied to. SetState tests each handle
    // before using it, so an object needs only those that suit its assets.
    spriteRenderer_.Reset(GetComponent<Engine::SpriteRenderer>());
    renderer_.Reset(GetComponent<Engine::Renderer>());
    audioSource_.Reset(GetComponent<Engine::AudioSourceComponent>());
    meshFilter_.Reset(GetComponent<Engine::MeshFilter>());
    skeleton_.Reset(GetComponent<Engine::SkeletonAnimationComponent>());
    image_.Reset(GetComponent<Engine::UI::Image>());
}

void InteractableAssetObject::SetState(std::int32_t index) {
    TakeVariant(_variants, index);
    // The type held by the variant decides which component is changed, and an asset whose
    // component is absent is skipped. A sprite goes to both the sprite renderer and the image if
    // the object has both.
    if (const auto* sprite = std::get_if<SpriteAssetName>(&_currentVariant)) {
        if (spriteRenderer_) {
            spriteRenderer_->SetSprite(sprite->name);
        }
        if (image_) {
            image_->SetSprite(sprite->name);
        }
    } else if (const auto* data = std::get_if<std::shared_ptr<const Engine::SkeletonData>>(&_currentVariant)) {
        if (skeleton_) {
            skeleton_->Skeleton().SetSkeletonData(*data);
            // Follows SetSkeletonData so that the skeleton is set up from the new data and not
            // from the previous one.
            skeleton_->Skeleton().Initialize(true);
        }
    } else if (const auto* mesh = std::get_if<std::shared_ptr<Engine::Mesh>>(&_currentVariant)) {
        if (meshFilter_) {
            meshFilter_->SetSharedMesh(*mesh);
        }
    } else if (const auto* clip = std::get_if<std::shared_ptr<const Engine::AudioClip>>(&_currentVariant)) {
        if (audioSource_) {
            audioSource_->Source().SetClip(*clip);
        }
    } else if (const auto* material = std::get_if<std::shared_ptr<Engine::Material>>(&_currentVariant)) {
        if (renderer_) {
            renderer_->SetSharedMaterial(*material);
        } else if (image_ && *material) {
            image_->SetMaterialName((*material)->Name());
        }
    }
}

void InteractableAssetObject::AnimateState(std::int32_t index, float duration) {
    // Stops a change still held in _animTween before the next one starts, so that the older one
    // cannot finish over it.
    _animTween.Kill(false);
    if (_changeStateAnimationType == ChangeStateAnimationEnum::ScaleDownScaleUp) {
        ScaleDownUpAnim(index, duration);
    } else {
        DefaultAnimState(index, duration);
    }
}

// ---- InteractableColor

void InteractableColor::SetStatePreview(std::int32_t index) {
    TakeVariant(_variants, index);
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
        // Mesh renderers are coloured through the configured material and property, not through
        // the renderer itself. If either is missing, nothing is changed and no warning is logged.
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
        // Without an animation the colour still waits for half the duration before it switches: a
        // duration of 1 changes it after 0.5.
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
        // This style works on sprite renderers only; for any other renderer nothing is started.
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
        // Set only when there is no renderer at the start. If the renderer is destroyed during the
        // tween, target() returns null and the remaining steps write nothing.
        std::shared_ptr<Engine::Material> fallback = _renderer ? nullptr : _material;
        if (!owner && !fallback) {
            break;
        }
        // Looks the material up again at each step instead of keeping a raw pointer, which could
        // outlive the renderer that owns it.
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
            // Tested when the delayed call runs, because the state indexes _variants directly
            // below and the object may be gone by then.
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
                    // The tween only moves the sprite's colour; SetState then takes the variant as
                    // current and writes its exact colour.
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
    // A sprite renderer is coloured directly, so only mesh renderers need the search for a colour
    // property below.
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
    // COLOR_P wins when the material has both properties. With neither, the earlier property name
    // is kept.
    if (material->HasProperty(COLOR_P)) {
        _materialColorProp = COLOR_P;
    } else if (material->HasProperty(COLOR_TINT_P)) {
        _materialColorProp = COLOR_TINT_P;
    }
}

void InteractableColor::OnCloned(const Engine::CloneMap& map) {
    // The variants hold colours, so the renderer is the only object handle remapped here.
    _renderer.Reset(map.Remap(_renderer.Get()));
}

} // namespace Corvella::Tillora
