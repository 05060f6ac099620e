#pragma once

// One ant of the ants booster: it carries a letter from its spawn point to its board cell and back. After the
// start delay its object shows, the letter grows and the ant turns towards the cell (0.1 of its lifetime),
// walks there (0.4), turns back while the letter shrinks (0.1) and walks to its dying point (0.4); then it is
// dead and its die callback gets its object. With isTTLused, an ant still alive 0.2 s past its lifetime is
// logged ("Ant out by TTL") and dies at once.
//
// The delays run on the root scheduler handed to SetAntToHisDestiny (they outlive the level screen); the
// moves are tweens of the ant's own object. Main thread only.

#include "framework/logging/ILogger.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Lexiweave {

class AntBehaviourComponent : public Engine::Behaviour {
public:
    static constexpr const char* OutByTtlError = "Ant out by TTL";
    // Shares of the lifetime: a turn, a walk.
    static constexpr float TurnShare = 0.1f;
    static constexpr float WalkShare = 0.4f;
    // How long past its lifetime an ant may live with isTTLused.
    static constexpr float TtlGrace = 0.2f;

    // Where the ant is in its walk.
    enum class Phase : std::int32_t {
        Waiting = 0,
        TurningIn = 1,
        WalkingIn = 2,
        TurningOut = 3,
        WalkingOut = 4,
        Dead = 5,
    };

    AntBehaviourComponent() = default;
    AntBehaviourComponent(const AntBehaviourComponent& other);
    ~AntBehaviourComponent() override;

    Engine::Vector3 targetPosition{};
    Engine::Vector3 dyingPoint{};
    float lifetime = 0.0f;
    float currentLifetime = 0.0f;
    Engine::ObjectPtr<Engine::UI::TextLabel> letterText;
    Engine::ObjectPtr<Engine::GameObject> letterGO;
    std::function<void(Engine::GameObject&)> dieCallback;
    bool isAlive = false;
    bool isTTLused = false;
    Engine::ObjectPtr<Engine::UI::RectTransform> objectRT;

    // Runs `action` after `seconds`; the ant's start delay waits on it.
    using DelayScheduler = std::function<void(float seconds, std::function<void()> action)>;

    // `scheduler` may be empty: the delay runs as a tween delay of the ant. `logger` may be null.
    void SetAntToHisDestiny(Engine::Vector3 startPosition, Engine::UI::RectTransform* target,
                            Engine::Vector3 deathPoint, float antLifetime, const std::string& letter,
                            std::function<void(Engine::GameObject&)> onDie, float startDelay,
                            DelayScheduler scheduler = nullptr, std::shared_ptr<Logging::ILogger> logger = nullptr);

    Phase CurrentPhase() const noexcept { return phase_; }
    // The ant's turn about z in degrees (0 along +x), as animated.
    float Angle() const noexcept { return angle_; }

    // Degrees about z from `from` towards `to`; 0 when they are 0.00001 apart or closer.
    static float AngleTowards(Engine::Vector3 from, Engine::Vector3 to);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartWalk();
    // The next step of this walk; does nothing once the ant walks again or has died.
    std::function<void()> Then(void (AntBehaviourComponent::*next)());
    void Turn(Phase phase, Engine::Vector3 towards, void (AntBehaviourComponent::*next)());
    void Walk(Phase phase, Engine::Vector3 to, void (AntBehaviourComponent::*next)());
    void WalkIn();
    void TurnOut();
    void WalkOut();
    void Die();
    void KillTweens();
    Engine::UI::RectTransform* Rect();

    Phase phase_ = Phase::Dead;
    // The lifetime the moves of the current walk were timed with.
    float walkLifetime_ = 0.0f;
    float angle_ = 0.0f;
    std::vector<Engine::Tween> tweens_;
    std::shared_ptr<Logging::ILogger> logger_;
    // Set again on every SetAntToHisDestiny: a delay of an earlier walk does nothing.
    std::shared_ptr<int> walk_;
};

} // namespace Corvella::Lexiweave
