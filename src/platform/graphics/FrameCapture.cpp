/*
 * Stands in for a screen capture with a newly created texture on each call.
 */
#include "platform/graphics/FrameCapture.h"

#include "platform/engine/EngineRuntime.h"

#include <algorithm>

namespace Corvella::Engine {

std::shared_ptr<Texture2D> BlankFrameCapture::CaptureFrame() {
    std::int32_t width = 1;
    std::int32_t height = 1;
    if (const EngineRuntime* runtime = EngineRuntime::Current()) {
        // A screen side of 0 becomes 1, and one above MaxSide is cut to MaxSide.
        width = std::clamp(runtime->Options().screenWidth, 1, Texture2D::MaxSide);
        height = std::clamp(runtime->Options().screenHeight, 1, Texture2D::MaxSide);
    }
    return Texture2D::Create(width, height, TextureFormat::RGBA32, false);
}

} // namespace Corvella::Engine
