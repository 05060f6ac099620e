/*
 * Prepares a booster effect once it is in the scene: it can hold the animator back for a start
 * delay, puts the texture on the material and turns the object by the side it stands on. The turn
 * is made in Update, as soon as the local x is no longer zero.
 */
#include "wordgame/hints/pregame/PreGameBoosterFXWoodpacker.h"

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Material.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"

namespace Corvella::Lexiweave {

// Leaves out the pending delay, which belongs to the original; a copy of an already turned object
// counts as turned too.
PreGameBoosterFXWoodpacker::PreGameBoosterFXWoodpacker(const PreGameBoosterFXWoodpacker& other)
    : Engine::Behaviour(other), _mainAnimator(other._mainAnimator), _startDelay(other._startDelay),
      _peckerMat(other._peckerMat), _texture(other._texture), _initialized(other._initialized) {}

void PreGameBoosterFXWoodpacker::OnCloned(const Engine::CloneMap& map) {
    Engine::Behaviour::OnCloned(map);
    _mainAnimator.Reset(map.Remap(_mainAnimator.Get()));
}

void PreGameBoosterFXWoodpacker::OnEnable() {
    Engine::AnimatorComponent* animator = _mainAnimator.Get();
    if (_startDelay <= 0 || !animator || !Engine::EngineTweens::IsInstalled()) {
        return;
    }
    animator->SetEnabled(false);
    // Ends a delay still running from an earlier enable, which would otherwise switch the animator
    // on too soon.
    startAnimator_.Kill();
    Engine::ObjectPtr<Engine::AnimatorComponent> delayed(animator);
    startAnimator_ = Engine::EngineTweens::Manager().DelayedCall(
        _startDelay,
        [delayed] {
            if (Engine::AnimatorComponent* late = delayed.Get()) {
                late->SetEnabled(true);
            }
        },
        false);
}

void PreGameBoosterFXWoodpacker::Start() {
    if (_peckerMat && _texture) {
        _peckerMat->SetTexture(Engine::Material::MainTextureProperty, _texture);
    }
}

void PreGameBoosterFXWoodpacker::Update() {
    if (_initialized) {
        return;
    }
    Engine::Transform* transform = GetTransform();
    const float x = transform->LocalPosition().x;
    // Zero is taken as not placed yet, so the check repeats next frame. After that, x = 150
    // mirrors the object with scale -1, x = -150 gives scale 1, and later moves change nothing.
    if (x == 0.0f) {
        return;
    }
    transform->SetLocalScale(x > 0 ? Engine::Vector3{-1, 1, 1} : Engine::Vector3{1, 1, 1});
    _initialized = true;
}

void PreGameBoosterFXWoodpacker::OnDestroy() {
    startAnimator_.Kill();
}

} // namespace Corvella::Lexiweave
