#include "framework/common/HashUtility.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Random.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <mutex>

namespace Corvella {

namespace {

void MarkVersion4(std::array<std::uint8_t, 16>& bytes) {
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
}

// The fallback generator, made on first need.
std::array<std::uint8_t, 16> FallbackGuidBytes() {
    static std::mutex mutex;
    static std::shared_ptr<IRandom> rng;
    std::lock_guard lock(mutex);
    if (!rng) {
        rng = CreateEntropySeededRandom();
    }
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        std::uint64_t value = rng->NextUInt64();
        for (std::size_t j = 0; j < 8; ++j) {
            bytes[i + j] = static_cast<std::uint8_t>(value >> (8 * j));
        }
    }
    MarkVersion4(bytes);
    return bytes;
}

} // namespace

bool HashUtility::TryNewGuidBytes(std::array<std::uint8_t, 16>& bytes) {
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        return false;
    }
    MarkVersion4(bytes);
    return true;
}

std::string HashUtility::ToHex(const std::uint8_t* bytes, std::size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(count * 2, '0');
    for (std::size_t i = 0; i < count; ++i) {
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
    return text;
}

std::string HashUtility::GenerateHash32() {
    std::array<std::uint8_t, 16> bytes{};
    if (!TryNewGuidBytes(bytes)) {
        bytes = FallbackGuidBytes();
    }
    return ToHex(bytes.data(), bytes.size());
}

std::string HashUtility::GetMd5Hash(std::string_view str) {
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(str.data(), str.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        throw InvalidOperationException("The MD5 digest could not be computed.");
    }
    return ToHex(digest.data(), length);
}

std::optional<std::string> HashUtility::GetMd5Hash(const std::optional<std::string>& str) {
    if (!str) {
        return std::nullopt;
    }
    return GetMd5Hash(std::string_view(*str));
}

} // namespace Corvella
