/*
 * Plays a list of effects as one unit. Play sets up the start step and the follow-up separately,
 * both counted from the same moment, and a looped play adds a repeating start beside them. The
 * timer callbacks hold an object handle and check it, so they do nothing once the compositor is
 * gone. Interrupting stops these timers and passes the interruption on to the members, while
 * destruction stops the timers only. Calls to members walk a copy of the list.
 */
#include "ui/effects/CompositorEffect.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/TweenerExtensions.h"

#include <string>

namespace Corvella::Effects {
namespace {
// A member counts only while its handle resolves and its game object exists and is alive, so a
// component on a dead object is treated as missing.
bool Present(const Engine::ObjectPtr<BaseEffect>& member) {
    return member && member->GetGameObject() != nullptr && member->GetGameObject()->IsAlive();
}
} // namespace

CompositorEffect::CompositorEffect(const CompositorEffect& other)
    : BaseEffect(other), Effects(other.Effects), onCompleteEffect(other.onCompleteEffect) {}

void CompositorEffect::OnCloned(const Engine::CloneMap& map) {
    if (Effects) {
        for (auto& member : *Effects) {
            member.Reset(map.Remap(member.Get()));
        }
    }
    onCompleteEffect.Reset(map.Remap(onCompleteEffect.Get()));
}

void CompositorEffect::LogNullMember(bool withObjectName) {
    std::string text = std::string(EffectLog::Error) + ClassName() + " has NULL Effects. Update the effects list";
    if (withObjectName) {
        text += " " + ObjectName();
    }
    Engine::Debug::LogWarning(text, this);
}

template <typename F> void CompositorEffect::ForEachPresent(F&& call) {
    if (!Effects) {
        return;
    }
    // A member may change the list while it plays; walk a copy.
    const auto members = *Effects;
    for (const auto& member : members) {
        if (Present(member)) {
            call(*member);
        } else {
            LogNullMember(false);
        }
    }
}

void CompositorEffect::Play() {
    BaseEffect::Play();
    Engine::ObjectPtr<CompositorEffect> self(this);
    auto start = [self] {
        if (CompositorEffect* c = self.Get()) {
            c->Do();
        }
    };
    if (isLooped) {
        // Finished loops are dropped here so that the list does not grow with each looped play.
        std::erase_if(loopTweens_, [](const Engine::Tween& t) { return !t.IsActive(); });
        Engine::Tween loop = Tweens().DelayedCall(Delay(), nullptr, true);
        loop.OnStepComplete(start).SetLoops(GetLoops());
        loopTweens_.push_back(loop);
        // A positive delay replaces this handle with the one-shot start below, so loopTweens_ is
        // what keeps the loop within reach of KillAndClear.
        tweenDelay_ = loop;
    }
    if (Delay() > 0) {
        tweenDelay_ = Tweens().DelayedCall(Delay(), start, true);
    } else {
        Do();
    }
    auto followUp = [self] {
        if (CompositorEffect* c = self.Get()) {
            if (BaseEffect* next = c->onCompleteEffect.Get()) {
                next->Play();
            }
        }
    };
    // With a delay of 0.5 and a duration of 2 the follow-up comes 2.5 seconds after Play; with
    // both at zero it runs at once, after Do has started the members. The members' own durations
    // are not consulted.
    if (Delay() > 0 || duration > 0) {
        tweenOnComplete_ = Tweens().DelayedCall(Delay() + Duration(), followUp, true);
    } else {
        followUp();
    }
}

void CompositorEffect::LogRun() {
    Engine::Debug::LogError(ObjectName() + " " + std::to_string(Engine::Time::ScaledTime()), this);
}

void CompositorEffect::Do() {
    if (isDebug) {
        LogRun();
    }
    if (!Effects) {
        return;
    }
    const auto members = *Effects;
    for (const auto& member : members) {
        if (Present(member)) {
            member->Play();
        } else if (GetGameObject() != nullptr && GetGameObject()->IsAlive()) {
            LogNullMember(true);
        } else {
            Engine::Debug::LogWarning(std::string(EffectLog::Error) + " has NULL Effects. Update the effects list ",
                                      this);
        }
    }
}

void CompositorEffect::Play(float value) {
    BaseEffect::Play(value);
    // The value is stored, so a later Play without arguments waits for it too. No follow-up is
    // scheduled here.
    SetDelay(value);
    Engine::ObjectPtr<CompositorEffect> self(this);
    tweenDelay_ = Tweens().DelayedCall(
        Delay(),
        [self] {
            if (CompositorEffect* c = self.Get()) {
                c->Do();
            }
        },
        true);
}

// Hands the direction straight to the members without setting a timer here; missing members are
// skipped without a warning.
void CompositorEffect::Play(bool forward) {
    BaseEffect::Play(forward);
    if (!Effects) {
        return;
    }
    const auto members = *Effects;
    for (const auto& member : members) {
        if (Present(member)) {
            member->Play(forward);
        }
    }
}

void CompositorEffect::Play(Engine::Vector3 vector, bool forced) {
    if (!Effects) {
        return;
    }
    const auto members = *Effects;
    for (const auto& member : members) {
        if (Present(member)) {
            member->Play(vector, forced);
        }
    }
}

void CompositorEffect::Rewind() {
    ForEachPresent([](BaseEffect& member) { member.Rewind(); });
}

void CompositorEffect::Interrupting() {
    // The timers go first, so no pending start can replay the members after they are interrupted.
    KillAndClear();
    ForEachPresent([](BaseEffect& member) { member.Interrupting(); });
}

void CompositorEffect::KillAndClear() {
    TweenerExtensions::KillAndClear(tweenDelay_);
    for (auto& loop : loopTweens_) {
        TweenerExtensions::KillAndClear(loop);
    }
    loopTweens_.clear();
    TweenerExtensions::KillAndClear(tweenOnComplete_);
}

std::size_t CompositorEffect::RunningLoopCount() const {
    std::size_t count = 0;
    for (const auto& loop : loopTweens_) {
        // Finished loops stay in the list until the next looped play or KillAndClear, hence the
        // check.
        count += loop.IsActive() ? 1 : 0;
    }
    return count;
}

void CompositorEffect::GetSummDuration() {
    // Starting from zero makes repeated calls give the same sum: members of 0.5 and 1.5 seconds
    // give 2, and an absent list gives 0.
    duration = 0;
    ForEachPresent([this](BaseEffect& member) { duration += member.Duration(); });
}

bool CompositorEffect::IsValid(const std::string& sender) {
    const std::string path = sender + " <b><color=darkblue>" + ObjectName() + "</color></b> ";
    const std::string className = ClassName();
    if (!Effects) {
        Engine::Debug::LogWarning(std::string(EffectLog::Error) + path + " <color=orange><b>" + className +
                                      "</b></color><color=red><b> renderers container is NULL</b></color>",
                                  this);
        return false;
    }
    // An empty list only earns a warning, whereas an absent one fails the check.
    if (Effects->empty()) {
        Engine::Debug::LogWarning(std::string(EffectLog::Warning) + path + " <color=orange><b>" + className +
                                      "</b></color> <color=red><b>Effects container " + ObjectName() +
                                      " is empty</b></color>",
                                  this);
        return true;
    }
    bool result = true;
    const auto members = *Effects;
    for (const auto& member : members) {
        if (!Present(member)) {
            Engine::Debug::LogWarning(std::string(EffectLog::Error) + " " + path + " <color=orange><b>" + className +
                                          "</b></color><color=red><b> has NULL Effects. Update the effects "
                                          "list</b></color>",
                                      this);
            result = false;
        } else if (result) {
            // After the first failure the remaining members are checked for presence only. The
            // path built so far is passed down as the sender, so nested compositors name their
            // parents in warnings.
            result = member->IsValid(path);
        }
    }
    return result;
}

void CompositorEffect::OnDestroy() {
    KillAndClear();
}

} // namespace Corvella::Effects
