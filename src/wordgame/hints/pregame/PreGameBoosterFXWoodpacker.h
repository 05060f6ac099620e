#pragma once

// The woodpecker's look on the level screen: it faces the board from either side (mirrored when it stands
// right of its parent's origin, decided once, as soon as it has been placed off the origin), wears its
// texture, and may start its animation late.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

#include <memory>

namespace Corvella::Engine {
class AnimatorComponent;
class Material;
class Texture2D;
} // namespace Corvella::Engine

namespace Corvella::Lexiweave {

class PreGameBoosterFXWoodpacker : public Engine::Behaviour {
public:
    PreGameBoosterFXWoodpacker() = default;
    PreGameBoosterFXWoodpacker(const PreGameBoosterFXWoodpacker& other);

    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;
    float _startDelay = 0.0f;
    std::shared_ptr<Engine::Material> _peckerMat;
    std::shared_ptr<Engine::Texture2D> _texture;

    bool Initialized() const noexcept { return _initialized; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    bool _initialized = false;
    Engine::Tween startAnimator_;
};

} // namespace Corvella::Lexiweave
