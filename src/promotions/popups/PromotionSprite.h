#pragma once

// PromotionSprite: one remote picture a promotion's view shows (the button's icon, the puzzle's title and picture).
// A load goes through the image loader as a sprite with foreground priority, no time-out and the given log; the
// sprite that arrives replaces the held one (whose reference is released) and is handed to the view's callback; a
// load that brought nothing hands over none and keeps what is held. Releasing (or destroying the holder) cancels a
// running load and disposes the held reference; a sprite that arrives for a load given up since is disposed at
// once and never handed over. Main thread only.

#include "backend/images/IImageLoader.h"
#include "backend/images/ISpriteReference.h"
#include "backend/images/ImageId.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"
#include "platform/graphics/Sprite.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {

class PromotionSprite {
public:
    // The sprite that arrived, or null when the load brought nothing. A callback that holds a view holds it weakly.
    using Arrived = std::function<void(const std::shared_ptr<Engine::Sprite>& sprite)>;

    PromotionSprite() = default;
    PromotionSprite(const PromotionSprite&) = delete;
    PromotionSprite& operator=(const PromotionSprite&) = delete;
    ~PromotionSprite() { Release(); }

    // Starts loading `image` (a load still running is given up first). Without a loader nothing happens.
    void Load(const std::shared_ptr<Assets::IImageLoader>& loader, Assets::ImageId image,
              std::shared_ptr<Logging::ILogger> logger, Arrived arrived);
    // Gives up a running load and releases the held sprite.
    void Release();

    bool Holds() const noexcept { return state_ && state_->held; }
    bool Loading() const noexcept { return state_ && state_->loading; }

private:
    // Shared with the running load, which never touches the holder itself.
    struct State {
        std::shared_ptr<Assets::ISpriteReference> held;
        std::shared_ptr<CancellationTokenSource> current;
        bool loading = false;
    };
    static Task<> Run(std::shared_ptr<State> state, std::shared_ptr<CancellationTokenSource> cts,
                      std::shared_ptr<Assets::IImageLoader> loader, Assets::ImageId image,
                      std::shared_ptr<Logging::ILogger> logger, Arrived arrived);

    std::shared_ptr<State> state_;
};

} // namespace Corvella::Tillora
