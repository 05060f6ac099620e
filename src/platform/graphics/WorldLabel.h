#pragma once

// A short text shown on a world renderer's shape (a task object's state, a location's name), where art would
// tell it. The window writes it over the shape of a renderer on the same object.

#include "platform/engine/Behaviour.h"

#include <string>

namespace Corvella::Engine {

class WorldLabel : public Behaviour {
public:
    WorldLabel() = default;
    explicit WorldLabel(std::string text) : text_(std::move(text)) {}
    WorldLabel(const WorldLabel&) = default;

    const std::string& Text() const noexcept { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

} // namespace Corvella::Engine
