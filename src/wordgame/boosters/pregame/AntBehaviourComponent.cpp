/*
 * Moves one ant along a chain of tweens: each step records its phase, starts its tween and names
 * the step to run when that tween completes, from StartWalk through to Die. The steps share the
 * tween list and a walk token, which is replaced for a new walk and dropped on death or
 * destruction, so a callback left from an ended walk finds it gone and does nothing. Update runs
 * beside the chain and can end it early through the same Die.
 */
#include "wordgame/boosters/pregame/AntBehaviourComponent.h"

#include "platform/engine/Time.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"

#include <cmath>
#include <numbers>

namespace Corvella::Lexiweave {

using Engine::TransformTweens;

// Copies the setup only. The die callback, logger, tweens and walk token keep their defaults, so a
// copy is idle in phase Dead until SetAntToHisDestiny is called on it.
AntBehaviourComponent::AntBehaviourComponent(const AntBehaviourComponent& other)
    : Engine::Behaviour(other), targetPosition(other.targetPosition), dyingPoint(other.dyingPoint),
      lifetime(other.lifetime), letterText(other.letterText), letterGO(other.letterGO), isTTLused(other.isTTLused),
      objectRT(other.objectRT) {}

// The copied pointers still name the source's objects; passing them through the map keeps a clone
// from changing the source's letter.
void AntBehaviourComponent::OnCloned(const Engine::CloneMap& map) {
    letterText.Reset(map.Remap(letterText.Get()));
    letterGO.Reset(map.Remap(letterGO.Get()));
    objectRT.Reset(map.Remap(objectRT.Get()));
}

AntBehaviourComponent::~AntBehaviourComponent() {
    KillTweens();
}

// The result lies between -180 and 180: from (0, 0) to (0, 5) atan2 gives pi/2, so 90 degrees.
// Points that nearly coincide have no usable direction and give 0.
float AntBehaviourComponent::AngleTowards(Engine::Vector3 from, Engine::Vector3 to) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    if (std::sqrt(dx * dx + dy * dy) <= 0.00001f) {
        return 0.0f;
    }
    return std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
}

Engine::UI::RectTransform* AntBehaviourComponent::Rect() {
    if (!objectRT) {
        objectRT.Reset(dynamic_cast<Engine::UI::RectTransform*>(GetGameObject()->GetTransform()));
    }
    return objectRT.Get();
}

// Looks the rectangle up afresh on each enable, so a pointer taken from another object is not
// kept.
void AntBehaviourComponent::OnEnable() {
    objectRT.Reset(nullptr);
    Rect();
}

void AntBehaviourComponent::SetAntToHisDestiny(Engine::Vector3 startPosition, Engine::UI::RectTransform* target,
                                               Engine::Vector3 deathPoint, float antLifetime, const std::string& letter,
                                               std::function<void(Engine::GameObject&)> onDie, float startDelay,
                                               DelayScheduler scheduler, std::shared_ptr<Logging::ILogger> logger) {
    // Ends an earlier walk's tweens without calling its die callback, which is replaced below.
    // isAlive stays false during the start delay, so that delay does not count towards the TTL.
    KillTweens();
    isAlive = false;
    phase_ = Phase::Waiting;
    if (letterText) {
        letterText->SetText(letter);
    }
    currentLifetime = 0.0f;
    GetGameObject()->GetTransform()->SetPosition(startPosition);
    // The target's position is read once here, so a target that moves later is not followed. With
    // a null target the ant turns to angle 0 and walks in place.
    targetPosition = target ? target->Position() : startPosition;
    dyingPoint = deathPoint;
    lifetime = antLifetime;
    dieCallback = std::move(onDie);
    logger_ = std::move(logger);
    // The new token must exist before Then is called below, since Then captures it. It also
    // disarms a start still pending in the scheduler, which KillTweens cannot cancel.
    walk_ = std::make_shared<int>(0);
    std::function<void()> start = Then(&AntBehaviourComponent::StartWalk);
    if (startDelay <= 0.0f) {
        start();
    } else if (scheduler) {
        scheduler(startDelay, std::move(start));
    } else {
        tweens_.push_back(Engine::EngineTweens::Manager().DelayedCall(startDelay, std::move(start), false));
    }
}

void AntBehaviourComponent::SetAntToHisDestiny(Engine::Vector3 startPosition, Engine::UI::RectTransform* target,
                                               Engine::Vector3 deathPoint, float antLifetime, const std::string& letter,
                                               std::function<void(Engine::GameObject*)> onDie, float startDelay) {
    std::function<void(Engine::GameObject&)> die;
    if (onDie) {
        die = [onDie = std::move(onDie)](Engine::GameObject& object) { onDie(&object); };
    }
    SetAntToHisDestiny(startPosition, target, deathPoint, antLifetime, letter, std::move(die), startDelay, nullptr,
                       nullptr);
}

void AntBehaviourComponent::StartWalk() {
    Engine::GameObject* object = GetGameObject();
    object->SetActive(true);
    // Fixes the timing for the whole walk, so changing lifetime midway does not alter later moves.
    // With a lifetime of 5 the steps take 0.5, 2, 0.5 and 2 seconds, 5 in all.
    walkLifetime_ = lifetime;
    if (Engine::GameObject* letter = letterGO.Get()) {
        tweens_.push_back(TransformTweens::ScaleTo(*letter->GetTransform(), {1, 1, 1}, TurnShare * walkLifetime_));
    }
    isAlive = true;
    Turn(Phase::TurningIn, targetPosition, &AntBehaviourComponent::WalkIn);
}

std::function<void()> AntBehaviourComponent::Then(void (AntBehaviourComponent::*next)()) {
    Engine::ObjectPtr<AntBehaviourComponent> self(this);
    std::weak_ptr<int> walk = walk_;
    return [self, walk, next] {
        AntBehaviourComponent* ant = self.Get();
        // The expired test is needed besides the comparison: after Die both walk_ and the locked
        // pointer are null and would compare equal.
        if (ant && !walk.expired() && ant->walk_ == walk.lock()) {
            (ant->*next)();
        }
    };
}

void AntBehaviourComponent::Turn(Phase phase, Engine::Vector3 towards, void (AntBehaviourComponent::*next)()) {
    phase_ = phase;
    Engine::Transform& transform = *GetGameObject()->GetTransform();
    angle_ = AngleTowards(transform.Position(), towards);
    tweens_.push_back(
        TransformTweens::LocalRotateTo(transform, angle_, TurnShare * walkLifetime_).OnComplete(Then(next)));
}

void AntBehaviourComponent::Walk(Phase phase, Engine::Vector3 to, void (AntBehaviourComponent::*next)()) {
    phase_ = phase;
    tweens_.push_back(TransformTweens::MoveTo(*GetGameObject()->GetTransform(), to, WalkShare * walkLifetime_)
                          .OnComplete(Then(next)));
}

void AntBehaviourComponent::WalkIn() {
    Walk(Phase::WalkingIn, targetPosition, &AntBehaviourComponent::TurnOut);
}

void AntBehaviourComponent::TurnOut() {
    if (Engine::GameObject* letter = letterGO.Get()) {
        tweens_.push_back(TransformTweens::ScaleTo(*letter->GetTransform(), {0, 0, 0}, TurnShare * walkLifetime_));
    }
    Turn(Phase::TurningOut, dyingPoint, &AntBehaviourComponent::WalkOut);
}

void AntBehaviourComponent::WalkOut() {
    Walk(Phase::WalkingOut, dyingPoint, &AntBehaviourComponent::Die);
}

void AntBehaviourComponent::Update() {
    if (!isAlive) {
        return;
    }
    currentLifetime += Engine::Time::DeltaTime();
    // Reads the current lifetime, not walkLifetime_. With a lifetime of 5 the limit is 5.2 seconds
    // after StartWalk.
    if (isTTLused && currentLifetime >= lifetime + TtlGrace) {
        if (logger_) {
            logger_->LogError(OutByTtlError);
        }
        Die();
    }
}

// Reached from the last tween or from the TTL. Tweens and token go first, so the other route
// cannot call the callback a second time for the same walk.
void AntBehaviourComponent::Die() {
    KillTweens();
    walk_.reset();
    isAlive = false;
    phase_ = Phase::Dead;
    // Runs a copy as the last action, because the callback may start a new walk on this ant and so
    // replace dieCallback while it is being called.
    if (auto callback = dieCallback) {
        callback(*GetGameObject());
    }
}

void AntBehaviourComponent::KillTweens() {
    // The list is emptied before the first kill, so code run by a kill does not change the vector
    // being looped over.
    auto tweens = std::move(tweens_);
    tweens_.clear();
    for (auto& tween : tweens) {
        tween.Kill();
    }
}

void AntBehaviourComponent::OnDestroy() {
    KillTweens();
    walk_.reset();
}

} // namespace Corvella::Lexiweave
