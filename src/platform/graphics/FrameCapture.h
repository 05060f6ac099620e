#pragma once

// The screen's current frame as a texture. The window front end captures what it drew last; without a window
// the capture is a blank texture of the screen size (BlankFrameCapture). The caller owns the texture and
// destroys it. Main thread only.

#include "platform/graphics/Texture2D.h"

#include <memory>

namespace Corvella::Engine {

class IFrameCapture {
public:
    virtual ~IFrameCapture() = default;
    virtual std::shared_ptr<Texture2D> CaptureFrame() = 0;
};

// A blank RGBA texture of the runtime's screen size (1 x 1 without a runtime).
class BlankFrameCapture final : public IFrameCapture {
public:
    std::shared_ptr<Texture2D> CaptureFrame() override;
};

} // namespace Corvella::Engine
