#pragma once

// HeldSprite: one remote picture a view shows and holds (a promotion's button icon, its puzzle's title and
// picture; the weekly bonus's lobby button). A load goes through the image loader as a sprite with the given
// priority (foreground unless told), no time-out and the given log; the
// sprite that arrives replaces the held one (whose reference is released) and is handed to the view's callback; a
// load that brought nothing hands over none and keeps what is held. Releasing (or destroying the holder) cancels a
// running load and disposes the held reference; a sprite that arrives for a load given up since is disposed at
// once and never handed over. Main thread only.

#include "backend/images/IImageLoader.h"
#include "backend/images/ISpriteReference.h"
#include "backend/images/ImageId.h"
#include "framework/app/IAsyncAction.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"
#include "platform/graphics/Sprite.h"

#include <functional>
#include <memory>

namespace Corvella::Assets {

class HeldSprite {
public:
    // The sprite that arrived, or null when the load brought nothing. A callback that holds a view holds it weakly.
    using Arrived = std::function<void(const std::shared_ptr<Engine::Sprite>& sprite)>;

    HeldSprite() = default;
    HeldSprite(const HeldSprite&) = delete;
    HeldSprite& operator=(const HeldSprite&) = delete;
    ~HeldSprite() { Release(); }

    // Starts loading `image` (a load still running is given up first). Without a loader nothing happens.
    void Load(const std::shared_ptr<Assets::IImageLoader>& loader, Assets::ImageId image,
              std::shared_ptr<Logging::ILogger> logger, Arrived arrived,
              AsyncActionPriority priority = AsyncActionPriority::Foreground);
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
                      std::shared_ptr<Logging::ILogger> logger, Arrived arrived, AsyncActionPriority priority);

    std::shared_ptr<State> state_;
};

} // namespace Corvella::Assets
