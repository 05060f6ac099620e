#pragma once

// The interactables: small scene components that each switch one property of a scene object among
// configured variants by index, at once (SetState) or animated (AnimateState) in the style their
// `_changeStateAnimationType` names. No code path of the game calls them; events configured on scene objects
// do. An index at or beyond the variants keeps the current variant and applies it again, unless a class
// says otherwise.

#include "farm/scene/containers/Fadable.h"

#include "platform/animation/SkeletonData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/engine/AudioSourceComponent.h"
#include "platform/graphics/Mesh.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/ui/Image.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/engine/TransformTweens.h"
#include "ui/effects/BaseEffect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Corvella::Tillora {

enum class ChangeStateAnimationEnum : std::int32_t {
    None = 0,
    ScaleDownScaleUp = 1,
    Tween = 2,
    Curve = 3,
    CrossFade = 4
};

// One variant of an interactable: a label (not read) and the value.
template <typename T> struct InteractableSetting {
    std::string stateId;
    T stateObject{};
};

// A variant with a second value used when the variant is reached with animation.
template <typename T> struct InteractableMultyObjactsSetting {
    std::string stateId;
    T stateObject{};
    T animatedObject{};
    bool autoreset = false;
};

// An asset a variant of InteractableAssetObject holds: a sprite (by name, as renderers and images name
// theirs), skeleton data, a mesh, an audio clip or a material; or none.
struct SpriteAssetName {
    std::string name;
    bool operator==(const SpriteAssetName&) const = default;
};
using InteractableAsset = std::variant<std::monostate, SpriteAssetName, std::shared_ptr<const Engine::SkeletonData>,
                                       std::shared_ptr<Engine::Mesh>, std::shared_ptr<const Engine::AudioClip>,
                                       std::shared_ptr<Engine::Material>>;

using InteractableAssetObjectSetting = InteractableSetting<InteractableAsset>;
using InteractableColorSetting = InteractableSetting<Engine::Color>;
using InteractableFadeSetting = InteractableSetting<bool>;
using InteractableGameobjectsSetting = InteractableSetting<Engine::ObjectPtr<Engine::GameObject>>;
using InteractablePositionSetting = InteractableSetting<Engine::ObjectPtr<Engine::Transform>>;
using InteractableTransformSetting = InteractableSetting<Engine::ObjectPtr<Engine::Transform>>;
using InteractableRotationSetting = InteractableSetting<Engine::Vector3>;
using InteractableScaleSetting = InteractableSetting<Engine::Vector3>;
using InteractableAnimationSetting = InteractableSetting<Engine::ObjectPtr<Effects::BaseEffect>>;
using InteractibleEffectSettings = InteractableMultyObjactsSetting<Engine::ObjectPtr<Effects::BaseEffect>>;

struct InteractableGameObjectsRendererData {
    std::vector<Engine::ObjectPtr<Engine::Renderer>> sceneItemRenderers;
};

class AInteractable : public Engine::Behaviour {
public:
    virtual void SetState(std::int32_t index) = 0;
    virtual void AnimateState(std::int32_t index, float duration) = 0;
    virtual void ScaleDownUpAnim(std::int32_t index, float duration) = 0;
    virtual void DefaultAnimState(std::int32_t index, float duration) = 0;
    virtual void SetInteractablesVariantsObjects() {}

protected:
    AInteractable() = default;
    AInteractable(const AInteractable& other) = default;
};

template <typename T> class AInteractableVistaraObject : public AInteractable {
public:
    ChangeStateAnimationEnum _changeStateAnimationType = ChangeStateAnimationEnum::None;
    Engine::Ease _easing = Engine::Ease::Linear;
    Engine::AnimationCurve _customCurve;

    const T& CurrentVariant() const noexcept { return _currentVariant; }
    void KillTweens() { _animTween.Kill(false); }
    void AnimateState(std::int32_t, float) override {}
    virtual void SetStatePreview(std::int32_t) {}

    // Down to scale 0 over half the duration, then SetState and up to scale 1 over the other half.
    void ScaleDownUpAnim(std::int32_t index, float duration) override {
        _animTween.Kill(false);
        Engine::ObjectPtr<AInteractableVistaraObject> self(this);
        _animTween = ScaleTween({0, 0, 0}, duration / 2).OnComplete([self, index, duration] {
            if (self) {
                self->_animTween = self->ScaleTween({1, 1, 1}, duration / 2);
                self->SetState(index);
            }
        });
    }
    // SetState after half the duration.
    void DefaultAnimState(std::int32_t index, float duration) override {
        _animTween.Kill(false);
        Engine::ObjectPtr<AInteractableVistaraObject> self(this);
        _animTween = Effects::BaseEffect::Tweens().DelayedCall(duration / 2, [self, index] {
            if (self) {
                self->SetState(index);
            }
        });
    }
    const Engine::Tween& AnimTween() const noexcept { return _animTween; }

protected:
    AInteractableVistaraObject() = default;
    AInteractableVistaraObject(const AInteractableVistaraObject& other)
        : AInteractable(other), _changeStateAnimationType(other._changeStateAnimationType), _easing(other._easing),
          _customCurve(other._customCurve), _currentVariant(other._currentVariant) {}
    void OnDestroy() override { _animTween.Kill(false); }

    Engine::Tween ScaleTween(Engine::Vector3 to, float seconds);
    // Eases `tween` by the curve (Curve style) or by `_easing`.
    void ApplyEase(Engine::Tween& tween) const;
    // The styles the placement interactables share: None (the delayed set), ScaleDownScaleUp and CrossFade
    // (nothing, or with `crossFadeSets` the set at once). False for Tween and Curve, which the caller runs.
    bool RunPlainStyle(std::int32_t index, float duration, bool crossFadeSets) {
        switch (_changeStateAnimationType) {
        case ChangeStateAnimationEnum::None:
            DefaultAnimState(index, duration);
            return true;
        case ChangeStateAnimationEnum::ScaleDownScaleUp:
            ScaleDownUpAnim(index, duration);
            return true;
        case ChangeStateAnimationEnum::CrossFade:
            if (crossFadeSets) {
                SetState(index);
            }
            return true;
        default:
            return false;
        }
    }
    // `tween`, eased, kept as the running animation; SetState(index) when it completes.
    void KeepAndSetWhenDone(Engine::Tween tween, std::int32_t index) {
        ApplyEase(tween);
        _animTween = tween;
        Engine::ObjectPtr<AInteractableVistaraObject> self(this);
        _animTween.OnComplete([self, index] {
            if (self) {
                self->SetState(index);
            }
        });
    }
    // current := the indexed variant's value, when the index is within the variants.
    template <typename S> void TakeVariant(const std::vector<S>& variants, std::int32_t index) {
        if (index >= 0 && static_cast<std::size_t>(index) < variants.size()) {
            _currentVariant = variants[static_cast<std::size_t>(index)].stateObject;
        }
    }

    T _currentVariant{};
    Engine::Tween _animTween;
};

// Which child objects are shown.
class InteractableGameobjects : public AInteractableVistaraObject<Engine::ObjectPtr<Engine::GameObject>> {
public:
    InteractableGameobjects() = default;
    InteractableGameobjects(const InteractableGameobjects&) = default;
    std::vector<InteractableGameobjectsSetting> _variants;
    std::vector<InteractableGameObjectsRendererData> variantsRenderers;
    float startDelay = 0.5f;

    void SetState(std::int32_t index) override;
    void AnimateState(std::int32_t index, float duration) override;
    void SetStatePreview(std::int32_t index) override;
    void SetInteractablesVariantsObjects() override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void CrossFade(std::int32_t index, float duration);
};

// Which asset the object's own parts use (sprite renderer and image, skeleton, mesh filter, audio source,
// renderer or image material), found on its object when it wakes.
class InteractableAssetObject : public AInteractableVistaraObject<InteractableAsset> {
public:
    InteractableAssetObject() = default;
    InteractableAssetObject(const InteractableAssetObject& other)
        : AInteractableVistaraObject<InteractableAsset>(other), _variants(other._variants) {}
    std::vector<InteractableAssetObjectSetting> _variants;

    void SetState(std::int32_t index) override;
    void AnimateState(std::int32_t index, float duration) override;
    void SetStatePreview(std::int32_t index) override { TakeVariant(_variants, index); }
    // Finds the parts on its own object.
    void SetInteractablesVariantsObjects() override;

protected:
    void Awake() override { SetInteractablesVariantsObjects(); }
    void OnCloned(const Engine::CloneMap&) override { SetInteractablesVariantsObjects(); }

private:
    Engine::ObjectPtr<Engine::SpriteRenderer> spriteRenderer_;
    Engine::ObjectPtr<Engine::Renderer> renderer_;
    Engine::ObjectPtr<Engine::AudioSourceComponent> audioSource_;
    Engine::ObjectPtr<Engine::MeshFilter> meshFilter_;
    Engine::ObjectPtr<Engine::SkeletonAnimationComponent> skeleton_;
    Engine::ObjectPtr<Engine::UI::Image> image_;
};

// A world position, rotation (about z), local scale or whole placement from the variant.
class InteractablePosition : public AInteractableVistaraObject<Engine::ObjectPtr<Engine::Transform>> {
public:
    InteractablePosition() = default;
    InteractablePosition(const InteractablePosition&) = default;
    std::vector<InteractablePositionSetting> _variants;
    void SetState(std::int32_t index) override;
    void AnimateState(std::int32_t index, float duration) override;
    void SetStatePreview(std::int32_t index) override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

class InteractableRotation : public AInteractableVistaraObject<Engine::Vector3> {
public:
    InteractableRotation() = default;
    InteractableRotation(const InteractableRotation&) = default;
    std::vector<InteractableRotationSetting> _variants;
    void SetState(std::int32_t index) override;
    void AnimateState(std::int32_t index, float duration) override;
    void SetStatePreview(std::int32_t index) override;
};

class InteractableScale : public AInteractableVistaraObject<Engine::Vector3> {
public:
    InteractableScale() = default;
    InteractableScale(const InteractableScale&) = default;
    std::vector<InteractableScaleSetting> _variants;
    void SetState(std::int32_t index) override;
    void AnimateState(std::int32_t index, float duration) override;
    void SetStatePreview(std::int32_t index) override;
};

class InteractableTransform : public AInteractableVistaraObject<Engine::ObjectPtr<Engine::Transform>> {
public:
    InteractableTransform() = default;
    InteractableTransform(const InteractableTransform&) = default;
    std::vector<InteractableTransformSetting> _variants;
    void SetState(std::int32_t index) override;
    void AnimateState(std::int32_t index, float duration) override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

// Faded (true) or shown, through the fadables.
class InteractableFade : public AInteractableVistaraObject<bool> {
public:
    InteractableFade() = default;
    InteractableFade(const InteractableFade&) = default;
    std::vector<InteractableFadeSetting> _variants;
    std::vector<Engine::ObjectPtr<Fadable>> _fadables;
    Engine::Ease _fadeOutEasing = Engine::Ease::Linear;
    void SetState(std::int32_t index) override;
    void AnimateState(std::int32_t index, float duration) override;
    void SetStatePreview(std::int32_t index) override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

// Which effect plays: the indexed one Idle (or Transition when animated), the others Disabled.
class InteractableAnimation : public AInteractableVistaraObject<Engine::ObjectPtr<Effects::BaseEffect>> {
public:
    InteractableAnimation() = default;
    InteractableAnimation(const InteractableAnimation&) = default;
    std::vector<InteractableAnimationSetting> _variants;
    void SetState(std::int32_t index) override;
    void AnimateState(std::int32_t index, float duration) override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Show(std::int32_t index, Effects::AnimAction action);
};

// Effect pairs played backward and forward.
class InteractableAnimationEffect : public AInteractableVistaraObject<Engine::ObjectPtr<Effects::BaseEffect>> {
public:
    InteractableAnimationEffect() = default;
    InteractableAnimationEffect(const InteractableAnimationEffect&) = default;
    std::vector<InteractibleEffectSettings> _variants;
    void SetState(std::int32_t index) override;
    void AnimateState(std::int32_t index, float duration) override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

// A colour: a sprite renderer's colour, or the colour property `_materialColorProp` of `_material` for a
// mesh renderer.
class InteractableColor : public AInteractableVistaraObject<Engine::Color> {
public:
    static constexpr const char* COLOR_P = "_Color";
    static constexpr const char* COLOR_TINT_P = "_ColorTint";

    InteractableColor() = default;
    InteractableColor(const InteractableColor&) = default;
    std::vector<InteractableColorSetting> _variants;
    float startDelay = 0.5f;
    std::string _materialColorProp;
    Engine::ObjectPtr<Engine::Renderer> _renderer;
    std::shared_ptr<Engine::Material> _material;

    void SetState(std::int32_t index) override;
    void SetStatePreview(std::int32_t index) override;
    void AnimateState(std::int32_t index, float duration) override;
    // The editor's reset: the renderer of the object and the material's colour property.
    void Reset();

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Show();
};

template <typename T> Engine::Tween AInteractableVistaraObject<T>::ScaleTween(Engine::Vector3 to, float seconds) {
    return Engine::TransformTweens::ScaleTo(Effects::BaseEffect::Tweens(), *GetTransform(), to, seconds);
}

template <typename T> void AInteractableVistaraObject<T>::ApplyEase(Engine::Tween& tween) const {
    if (_changeStateAnimationType == ChangeStateAnimationEnum::Curve) {
        tween.SetEase(_customCurve);
    } else {
        tween.SetEase(_easing);
    }
}

} // namespace Corvella::Tillora
