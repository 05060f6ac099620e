/*
 * Answers each load request at once with a warning and a failed result, and names error codes as
 * text.
 */
#include "platform/graphics/Ktx2Decoder.h"

#include "platform/engine/Debug.h"

#include <string>

namespace Corvella::Engine {

const char* ToString(Ktx2ErrorCode code) noexcept {
    switch (code) {
    case Ktx2ErrorCode::Success:
        return "Success";
    case Ktx2ErrorCode::InvalidFormat:
        return "InvalidFormat";
    case Ktx2ErrorCode::UnsupportedVersion:
        return "UnsupportedVersion";
    case Ktx2ErrorCode::UnsupportedFormat:
        return "UnsupportedFormat";
    case Ktx2ErrorCode::NotSupported:
        return "NotSupported";
    }
    // Reached only by a value outside the enumerators.
    return "NotSupported";
}

Task<Ktx2LoadResult> Ktx2Decoder::LoadFromBytes(std::span<const std::uint8_t> data, Ktx2LoadSettings settings) {
    (void)settings;
    // Only the length of the data is used, so the bytes need not outlive the call.
    Debug::LogWarning("KTX2 texture of " + std::to_string(data.size()) +
                      " bytes not decoded: this build has no KTX2 decoder.");
    // The default result carries the error code and a null texture.
    return Task<Ktx2LoadResult>::FromResult(Ktx2LoadResult{});
}

} // namespace Corvella::Engine
