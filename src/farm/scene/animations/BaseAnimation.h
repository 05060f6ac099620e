#pragma once

// A generic task animation played over a task object when its task is done (a repair, a clean-up, ...). The
// task object hands it its duration and its start and end points, then plays it; the animation switches
// itself off when it is over, and switching it off gives its template and instance back to the animation
// list that made it. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

namespace Corvella::Tillora {

class BaseAnimation : public Engine::Behaviour {
public:
    ~BaseAnimation() override = default;

    virtual void Play() = 0;
    virtual void Play(bool flipp) = 0;
    virtual void Stop() = 0;
    virtual void SetPoints(Engine::Vector3 start, Engine::Vector3 end) = 0;
    virtual void SetDuration(float duration) = 0;

protected:
    BaseAnimation() = default;
    BaseAnimation(const BaseAnimation&) = default;

    // Gives this animation's template and instance back to the published animation list (when there is one).
    void OnDisable() override;
};

} // namespace Corvella::Tillora
