#pragma once

// Real PNG and JPEG files made in memory (stb_image_write), for decoding tests and benchmarks.

#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Testing {

// A gradient of `channels` (1 to 4) bytes a pixel; pixel (x, y) of channel c is (x * 7 + y * 3 + c * 50) & 255.
inline std::vector<std::uint8_t> GradientPixels(int width, int height, int channels) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * channels));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                pixels[static_cast<std::size_t>((y * width + x) * channels + c)] =
                    static_cast<std::uint8_t>((x * 7 + y * 3 + c * 50) & 255);
            }
        }
    }
    return pixels;
}

inline void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

inline std::string MakePng(int width, int height, int channels = 4) {
    const auto pixels = GradientPixels(width, height, channels);
    std::string out;
    stbi_write_png_to_func(&AppendBytes, &out, width, height, channels, pixels.data(), width * channels);
    return out;
}

inline std::string MakeJpeg(int width, int height, int quality = 90) {
    const auto pixels = GradientPixels(width, height, 3);
    std::string out;
    stbi_write_jpg_to_func(&AppendBytes, &out, width, height, 3, pixels.data(), quality);
    return out;
}

inline std::string MakeBmp(int width, int height) {
    const auto pixels = GradientPixels(width, height, 3);
    std::string out;
    stbi_write_bmp_to_func(&AppendBytes, &out, width, height, 3, pixels.data());
    return out;
}

// The first bytes of a PNG that announces a size and holds no pixels at all.
inline std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::string png = MakePng(1, 1, 3);
    const auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            png[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
        }
    };
    // Signature (8), IHDR length (4), "IHDR" (4), then width and height.
    put(16, width);
    put(20, height);
    return png.substr(0, 33);
}

inline std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

} // namespace Corvella::Testing
