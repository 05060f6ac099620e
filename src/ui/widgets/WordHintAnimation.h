#pragma once

// The blink of one letter of a word hint on the board: a board cell copies the animation's template onto
// its tile and calls SetupValuesAndPlay with its letter and its place in the word. The letter fades from the
// alpha of `color` to 1 and back (`duration` each way, linear) after `delay` x index seconds, so the letters
// of a word blink one after the other, and then the copy removes itself.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/tween/Tween.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/RunTime.h"

#include <cstdint>
#include <string>

namespace Corvella::Widgets {

class WordHintAnimation : public Engine::Behaviour {
public:
    WordHintAnimation() = default;
    WordHintAnimation(const WordHintAnimation&) = default;

    Engine::ObjectPtr<Engine::UI::TextLabel> text;
    Engine::Color color{1, 1, 1, 0};
    // The stagger step: the start delay is `delay` x index (the field keeps the product).
    float delay = 0.1f;
    // The length of one fade.
    float duration = 0.25f;

    void SetupValuesAndPlay(const std::string& letter, std::int32_t index);

    const Engine::Tween& FadeTween() const noexcept { return tween_; }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Effects::RunTime<Engine::Tween> tween_;
};

} // namespace Corvella::Widgets
