/*
 * Collects an encoded picture from a stream into one contiguous byte buffer, then hands it to the
 * texture's decoder in a single call. The size limit and empty input are settled before decoding.
 */
#include "backend/images/TextureExtensions.h"

#include "framework/common/ArrayPool.h"
#include "framework/core/Exceptions.h"

namespace Corvella::Assets {

namespace {
constexpr std::int32_t BlockSize = 8192;
}

bool TextureExtensions::LoadImage(Engine::Texture2D* texture, std::istream* stream, std::vector<std::uint8_t>* memory,
                                  bool markNonReadable) {
    if (texture == nullptr) {
        throw ArgumentNullException("texture");
    }
    if (stream == nullptr) {
        throw ArgumentNullException("stream");
    }
    std::vector<std::uint8_t> local;
    std::vector<std::uint8_t>& bytes = memory ? *memory : local;
    // Clearing leaves the vector's capacity alone, so a caller's buffer is reused without a new
    // allocation when the next picture fits.
    bytes.clear();
    if (!memory) {
        bytes.reserve(BlockSize);
    }
    std::span<std::uint8_t> buffer;
    const auto rented = ArrayPoolExtensions::RentScoped(ArrayPool<std::uint8_t>::Shared(), BlockSize, buffer);
    while (true) {
        stream->read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
        const auto read = static_cast<std::size_t>(stream->gcount());
        // Reaching the end sets failbit as well, so bad() is what marks a real read error. A
        // stream of 20000 bytes gives 8192, 8192, 3616, then 0.
        if (read == 0) {
            if (stream->bad()) {
                throw IOException("The image stream could not be read.");
            }
            break;
        }
        if (bytes.size() + read > Engine::Texture2D::MaxEncodedBytes) {
            return false;
        }
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(read));
    }
    if (bytes.empty()) {
        return false;
    }
    return texture->LoadImage(bytes, markNonReadable);
}

} // namespace Corvella::Assets
