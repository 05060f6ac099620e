#pragma once

// The window's frame capture: the last frame the window drew as a texture (through the window's screenshot,
// read back into a texture). Before the first frame, or when the read fails, a blank texture of the screen
// size, with a warning on the console. Main thread only.

#include "platform/graphics/FrameCapture.h"

namespace Corvella::Engine::Window {

class WindowFrontEnd;

class WindowFrameCapture final : public IFrameCapture {
public:
    explicit WindowFrameCapture(const WindowFrontEnd& window) : window_(&window) {}

    std::shared_ptr<Texture2D> CaptureFrame() override;

private:
    const WindowFrontEnd* window_;
};

} // namespace Corvella::Engine::Window
