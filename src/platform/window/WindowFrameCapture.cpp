#include "platform/window/WindowFrameCapture.h"

#include "platform/engine/Debug.h"
#include "platform/window/WindowFrontEnd.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace Corvella::Engine::Window {

namespace {

std::filesystem::path TemporaryFile() {
    static std::atomic<int> counter{0};
    std::error_code error;
    std::filesystem::path dir = std::filesystem::temp_directory_path(error);
    if (error) {
        dir = ".";
    }
    return dir / ("tillora-frame-" + std::to_string(counter++) + ".png");
}

} // namespace

std::shared_ptr<Texture2D> WindowFrameCapture::CaptureFrame() {
    if (window_->FramesDrawn() > 0) {
        const std::filesystem::path file = TemporaryFile();
        try {
            window_->SaveScreenshot(file);
            std::ifstream in(file, std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            in.close();
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
            auto texture = Texture2D::Create(1, 1, TextureFormat::RGBA32, false);
            if (texture->LoadImage(bytes)) {
                return texture;
            }
            Object::Destroy(texture.get());
            Debug::LogWarning("The frame capture could not read the window's frame back.");
        } catch (const std::exception& error) {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
            Debug::LogWarning(std::string("The frame capture failed: ") + error.what());
        }
    }
    return BlankFrameCapture().CaptureFrame();
}

} // namespace Corvella::Engine::Window
