/*
 * Issues and checks tokens made of a hex user id, for ID tokens a serial, and an HMAC-SHA256
 * signature, joined by dots. Issuing and verifying build the same signed text and run it through
 * Signature, so a change to that text on one side makes the other refuse the tokens. The texts
 * start with "custom:" or "id:", which keeps the two kinds of signature apart. No state is kept
 * between calls.
 */
#include "platform/cloud/CustomTokens.h"

#include "framework/core/Exceptions.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>

namespace Corvella::Cloud {

namespace {

constexpr char Digits[] = "0123456789abcdef";

std::string Hex(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and index
        // outside Digits.
        const auto byte = static_cast<unsigned char>(c);
        text += Digits[byte >> 4];
        text += Digits[byte & 0x0F];
    }
    return text;
}

// Capitals give -1, so only the lower-case spelling that Hex writes is accepted.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Reads pairs of digits: "4a" gives 4 * 16 + 10 = 74, the letter J. Empty text succeeds with no
// bytes, which is why the callers also test for an empty id. After a failure bytes may hold the
// part read so far.
bool TryUnhex(std::string_view text, std::string& bytes) {
    if (text.size() % 2 != 0) {
        return false;
    }
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexValue(text[i]);
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

std::string Signature(std::string_view secret, std::string_view message) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(), &length)) {
        throw InvalidOperationException("HMAC-SHA256 is not available.");
    }
    return Hex(std::string_view(reinterpret_cast<const char*>(digest.data()), length));
}

bool SameSignature(const std::string& expected, std::string_view actual) {
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the lengths must be equal
    // first.
    return expected.size() == actual.size() && CRYPTO_memcmp(expected.data(), actual.data(), expected.size()) == 0;
}

} // namespace

std::string CustomTokens::Issue(std::string_view secret, std::string_view userId) {
    if (secret.empty()) {
        throw ArgumentException("The signing secret is empty.", "secret");
    }
    if (userId.empty()) {
        throw ArgumentException("The user id is empty.", "userId");
    }
    // The user id "ab" gives "6162.", then the 64 hex digits of the 32-byte digest.
    return Hex(userId) + "." + Signature(secret, "custom:" + std::string(userId));
}

bool CustomTokens::TryVerify(std::string_view secret, std::string_view token, std::string& userId) {
    const auto dot = token.find('.');
    std::string id;
    if (secret.empty() || dot == std::string_view::npos || !TryUnhex(token.substr(0, dot), id) || id.empty()) {
        return false;
    }
    if (!SameSignature(Signature(secret, "custom:" + id), token.substr(dot + 1))) {
        return false;
    }
    // Assigned only after the signature matched, so a refused token leaves the caller's userId as
    // it was.
    userId = std::move(id);
    return true;
}

std::string CustomTokens::IssueIdToken(std::string_view secret, std::string_view userId, std::int64_t serial) {
    const std::string serialText = std::to_string(serial);
    return Hex(userId) + "." + serialText + "." + Signature(secret, "id:" + std::string(userId) + ":" + serialText);
}

bool CustomTokens::TryVerifyIdToken(std::string_view secret, std::string_view token, std::string& userId) {
    const auto first = token.find('.');
    // Without a first dot, second is npos as well, so the one test below covers both.
    const auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
    std::string id;
    if (second == std::string_view::npos || !TryUnhex(token.substr(0, first), id) || id.empty()) {
        return false;
    }
    const auto serial = token.substr(first + 1, second - first - 1);
    // The serial is signed as the text found in the token and is not parsed as a number, so "07"
    // does not match a signature made for "7".
    if (!SameSignature(Signature(secret, "id:" + id + ":" + std::string(serial)), token.substr(second + 1))) {
        return false;
    }
    userId = std::move(id);
    return true;
}

} // namespace Corvella::Cloud
