/*
 * Runs each fade, move or scale down one of two paths: the end value written on the spot, or a
 * tween handed to the engine's manager. Animated picks the path, and Guarded wraps the caller's
 * handler for the tween path. On the immediate path the handler runs inside the caller's own call,
 * so callers must be ready for it before they start an animation.
 */
#include "story/scene/SceneTweens.h"

#include "platform/engine/Object.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"

#include <utility>

namespace Corvella::Story {
namespace {

// Negative durations and NaN fail the comparison too, so -0.1 is applied at once just like 0.
bool Animated(float duration) {
    return duration > 0.0f && Engine::EngineTweens::IsInstalled();
}

void Call(const SceneTweens::Done& done) {
    if (done) {
        done();
    }
}

// `done` runs only while `owner` still exists.
template <typename T> std::function<void()> Guarded(T& owner, SceneTweens::Done done) {
    // The handler may be called long after this function returns, so it holds an engine pointer
    // that reads null once the owner is gone; a captured reference would dangle.
    return [alive = Engine::ObjectPtr<T>(&owner), done = std::move(done)] {
        if (alive.Get() != nullptr && done) {
            done();
        }
    };
}

// Fades anything with Alpha and SetAlpha (a canvas group, a graphic).
template <typename T> void Fade(T& target, float alpha, float duration, SceneTweens::Done done) {
    // The value is written before `done` runs, so a handler that reads the alpha or starts the
    // next fade finds the end state.
    if (!Animated(duration)) {
        target.SetAlpha(alpha);
        Call(done);
        return;
    }
    const Engine::ObjectPtr<T> alive(&target);
    // The getter gives the manager the alpha the target has now: a fade to 1 begun at 0.4 goes on
    // from 0.4.
    Engine::EngineTweens::Manager()
        .To<float>([alive] { return alive.Get() ? alive->Alpha() : 0.0f; },
                   [alive](const float& value) {
                       if (auto* faded = alive.Get()) {
                           faded->SetAlpha(value);
                       }
                   },
                   alpha, duration)
        .SetTarget(&target)
        .OnComplete(Guarded(target, std::move(done)));
}

} // namespace

void SceneTweens::FadeGroup(Engine::UI::CanvasGroup& group, float alpha, float duration, Done done) {
    Fade(group, alpha, duration, std::move(done));
}

// Finds the fades by the target pointer that Fade sets on its tweens; without that SetTarget call
// there would be nothing to match.
void SceneTweens::StopFades(Engine::UI::CanvasGroup& group) {
    if (Engine::EngineTweens::IsInstalled()) {
        Engine::EngineTweens::Manager().KillByTarget(&group);
    }
}

void SceneTweens::FadeGraphic(Engine::UI::Graphic& graphic, float alpha, float duration, Done done) {
    Fade(graphic, alpha, duration, std::move(done));
}

void SceneTweens::MoveLocal(Engine::Transform& transform, Engine::Vector3 position, float duration, Done done) {
    if (!Animated(duration)) {
        transform.SetLocalPosition(position);
        Call(done);
        return;
    }
    Engine::TransformTweens::LocalMoveTo(transform, position, duration).OnComplete(Guarded(transform, std::move(done)));
}

void SceneTweens::MoveWorldY(Engine::Transform& transform, float y, float duration, Engine::Ease ease, Done done) {
    // Takes x and z from the present position: from (3, 5, 0) with y = 9 the goal is (3, 9, 0).
    // They are read once, when the move starts.
    Engine::Vector3 target = transform.Position();
    target.y = y;
    if (!Animated(duration)) {
        transform.SetPosition(target);
        Call(done);
        return;
    }
    Engine::TransformTweens::MoveTo(transform, target, duration)
        .SetEase(ease)
        .OnComplete(Guarded(transform, std::move(done)));
}

void SceneTweens::ScaleLocal(Engine::Transform& transform, Engine::Vector3 scale, float duration, Done done) {
    if (!Animated(duration)) {
        transform.SetLocalScale(scale);
        Call(done);
        return;
    }
    Engine::TransformTweens::ScaleTo(transform, scale, duration).OnComplete(Guarded(transform, std::move(done)));
}

} // namespace Corvella::Story
