#pragma once

// A screenshot the game wrote, read back for the window tests: the colour at a point and how many pixels are
// near a colour.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace Corvella::App::Testing {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

inline Rgb ToRgb(float r, float g, float b) {
    return {static_cast<int>(r * 255 + 0.5f), static_cast<int>(g * 255 + 0.5f), static_cast<int>(b * 255 + 0.5f)};
}

inline bool Near(Rgb a, Rgb b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (loaded != nullptr) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface_ != nullptr) {
            SDL_FreeSurface(surface_);
        }
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    // The pixel at a picture point (rows from the top).
    Rgb At(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
        return {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
                static_cast<int>(pixel & 0xff)};
    }
    // The pixels within `tolerance` of the colour.
    int Count(Rgb colour, int tolerance = 8) const {
        int count = 0;
        for (int y = 0; y < Height(); ++y) {
            for (int x = 0; x < Width(); ++x) {
                count += Near(At(x, y), colour, tolerance) ? 1 : 0;
            }
        }
        return count;
    }

    // The same within the box from (left, top) to (right, bottom), both included.
    int CountIn(Rgb colour, int left, int top, int right, int bottom, int tolerance = 8) const {
        int count = 0;
        for (int y = std::max(top, 0); y <= std::min(bottom, Height() - 1); ++y) {
            for (int x = std::max(left, 0); x <= std::min(right, Width() - 1); ++x) {
                count += Near(At(x, y), colour, tolerance) ? 1 : 0;
            }
        }
        return count;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

} // namespace Corvella::App::Testing
