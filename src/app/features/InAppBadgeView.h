#pragma once

// The in-app badge's view as the badge sub-states share it: the loaded badge object, which tells when the
// player taps it and shows the badge's picture with its caption. Its holder is the root's
// SharedView<InAppBadgeView>.

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"

#include <memory>
#include <string>

namespace Corvella::Engine {
class Sprite;
}

namespace Corvella::App {

class InAppBadgeView : public Engine::Behaviour {
public:
    InAppBadgeView() = default;
    InAppBadgeView(const InAppBadgeView& other) : Behaviour(other) {}

    // Raised when the player taps the badge.
    Event<>& Clicked() noexcept { return clicked_; }

    // Without a caption text the caption and its plate hide; with one the caption shows `text` and the plate
    // shows as `needTextBackground` says. The icon shows `sprite`.
    void SetToActive(std::string text, bool needTextBackground, std::shared_ptr<Engine::Sprite> sprite) {
        captionShown_ = !text.empty();
        plateShown_ = captionShown_ && needTextBackground;
        caption_ = std::move(text);
        sprite_ = std::move(sprite);
    }
    const std::string& Caption() const noexcept { return caption_; }
    bool CaptionShown() const noexcept { return captionShown_; }
    bool PlateShown() const noexcept { return plateShown_; }
    const std::shared_ptr<Engine::Sprite>& Icon() const noexcept { return sprite_; }

private:
    Event<> clicked_;
    std::string caption_;
    bool captionShown_ = false;
    bool plateShown_ = false;
    std::shared_ptr<Engine::Sprite> sprite_;
};

} // namespace Corvella::App
