/*
 * Turns the window's last drawn frame into a texture by encoding it as a PNG in memory and
 * decoding that again; whichever step fails, control falls through to the blank frame at the end.
 */
#include "platform/window/WindowFrameCapture.h"

#include "platform/engine/Debug.h"
#include "platform/window/WindowFrontEnd.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Engine::Window {

std::shared_ptr<Texture2D> WindowFrameCapture::CaptureFrame() {
    if (window_->FramesDrawn() > 0) {
        // Encoded in memory: no file of its own, which two games capturing at once would share.
        try {
            const std::vector<std::uint8_t> bytes = window_->EncodeScreenshot();
            auto texture = Texture2D::Create(1, 1, TextureFormat::RGBA32, false);
            if (texture->LoadImage(bytes)) {
                return texture;
            }
            // This texture took no picture and is not returned, so it is destroyed before the
            // blank one replaces it.
            Object::Destroy(texture.get());
            Debug::LogWarning("The frame capture could not read the window's frame back.");
        } catch (const std::exception& error) {
            Debug::LogWarning(std::string("The frame capture failed: ") + error.what());
        }
    }
    return BlankFrameCapture().CaptureFrame();
}

} // namespace Corvella::Engine::Window
