#pragma once

// A room icon loaded for one view and held by reference until replaced, released or the holder goes. A load
// that arrives is offered to `accept` (false: the view is gone, the reference is released at once); `after`
// runs after every load that ended, with a sprite or not, but not after a load this holder cancelled. A failure
// is logged as a warning; a cancellation is quiet. Main thread only.

#include "tasks/seasonal/SeasonalServices.h"

#include "platform/ui/Image.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class SeasonalIcon {
public:
    SeasonalIcon();
    ~SeasonalIcon();
    SeasonalIcon(const SeasonalIcon&) = delete;
    SeasonalIcon& operator=(const SeasonalIcon&) = delete;

    // Nothing for an empty URL or without a loader.
    void Load(const std::shared_ptr<const SeasonalServices>& services, const std::string& imageId,
              const std::string& url, std::function<bool(const std::string& spriteName)> accept,
              std::function<void()> after);
    // Cancels a running load and releases the held icon.
    void Release();
    // The catalog name of the held sprite; empty without one.
    std::string SpriteName() const;

    // Shows the sprite in the image, keeping its aspect; false without an image.
    static bool Show(Engine::UI::Image* image, const std::string& spriteName);

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace Corvella::Tillora
