#pragma once

// The engine's KTX2 texture decoder. This build has none: every request answers the error code
// NotSupported (and says so on the console), so KTX2 pictures fail like undecodable files. The settings are
// those a decoder takes; they are accepted and ignored.

#include "framework/core/Task.h"
#include "platform/graphics/Texture2D.h"

#include <cstdint>
#include <memory>
#include <span>

namespace Corvella::Engine {

enum class Ktx2ErrorCode : std::int32_t {
    Success = 0,
    InvalidFormat = 1,
    UnsupportedVersion = 2,
    UnsupportedFormat = 3,
    NotSupported = 4,
};
const char* ToString(Ktx2ErrorCode code) noexcept;

struct Ktx2Orientation {
    bool flipX = false;
    bool flipY = false;
};

struct Ktx2LoadSettings {
    bool linear = false;
    std::uint32_t layer = 0;
    std::uint32_t faceSlice = 0;
    std::uint32_t mipLevel = 0;
    bool importMipChain = false;
};

struct Ktx2LoadResult {
    std::shared_ptr<Texture2D> texture;
    Ktx2Orientation orientation;
    Ktx2ErrorCode errorCode = Ktx2ErrorCode::NotSupported;
};

struct Ktx2Decoder {
    // Never a texture here: a completed task with NotSupported.
    static Task<Ktx2LoadResult> LoadFromBytes(std::span<const std::uint8_t> data, Ktx2LoadSettings settings);
};

} // namespace Corvella::Engine
