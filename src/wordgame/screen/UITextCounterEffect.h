#pragma once

// A label that counts from a start value by a delta: Set shows the start value, Count runs the count (the
// label reaches start + delta after `duration` seconds of game time). The effects library's counter plugs in
// here; this one counts linearly in whole units.

#include "platform/engine/Behaviour.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>

namespace Corvella::Tillora::Presentation {

class UITextCounterEffect : public Engine::Behaviour {
public:
    UITextCounterEffect() = default;
    UITextCounterEffect(const UITextCounterEffect& other)
        : Behaviour(other), label(other.label), duration(other.duration) {}

    Engine::ObjectPtr<Engine::UI::TextLabel> label;
    float duration = 1;

    virtual void Set(std::int64_t start, std::int64_t delta);
    virtual void Count();

    std::int64_t Start() const noexcept { return start_; }
    std::int64_t Delta() const noexcept { return delta_; }
    // The value on the label now.
    std::int64_t Shown() const noexcept { return shown_; }
    bool IsCounting() const noexcept { return counting_; }

protected:
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override { label.Reset(map.Remap(label.Get())); }

private:
    void Show(std::int64_t value);

    std::int64_t start_ = 0;
    std::int64_t delta_ = 0;
    std::int64_t shown_ = 0;
    float elapsed_ = 0;
    bool counting_ = false;
};

} // namespace Corvella::Tillora::Presentation
