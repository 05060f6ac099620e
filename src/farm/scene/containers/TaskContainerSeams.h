#pragma once

// What a task container reaches beyond itself, filled by the re-choice and the task animations as they
// land:
// - `ChangeChoiceHandler`: a re-choice tap target of a task; the container switches it on above state 0 and
//   the location fades it with its overlay (the re-choice reads the two flags);
// - `ITaskAnimationList`: the farm's generic task animations by kind, loaded and played where the container
//   says (none installed: no animation plays).

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Tillora {

class ChangeChoiceHandler : public Engine::Behaviour {
public:
    ChangeChoiceHandler() = default;
    ChangeChoiceHandler(const ChangeChoiceHandler&) = default;

    bool IsEnabled() const noexcept { return enabled_; }
    virtual void SetIsEnabled(bool enabled) { enabled_ = enabled; }
    bool IsFaded() const noexcept { return faded_; }
    virtual void SetIsFaded(bool faded) { faded_ = faded; }

private:
    bool enabled_ = false;
    bool faded_ = false;
};

// Where and how a generic task animation plays.
struct GenericAnimationRequest {
    std::int32_t kind = 0;
    Engine::Vector3 position{};
    float duration = 2;
    Engine::Vector3 start{};
    Engine::Vector3 end{1, 1, 1};
    float scale = 1;
    bool flipped = false;
};

// One playing generic animation.
class IGenericTaskAnimation {
public:
    virtual ~IGenericTaskAnimation() = default;
    virtual void Stop() = 0;
};

class ITaskAnimationList {
public:
    virtual ~ITaskAnimationList() = default;
    // Loads the animation of `request.kind` and plays it; `ready` gets it once it plays (or never).
    virtual void LoadAndPlay(const GenericAnimationRequest& request,
                             std::function<void(std::shared_ptr<IGenericTaskAnimation>)> ready) = 0;

    // The farm's list (null: none).
    static ITaskAnimationList* Current() noexcept { return current_.get(); }
    static void Install(std::shared_ptr<ITaskAnimationList> list) { current_ = std::move(list); }

private:
    static inline std::shared_ptr<ITaskAnimationList> current_;
};

} // namespace Corvella::Tillora
