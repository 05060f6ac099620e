#pragma once

// The character scramble of level records inside "custom.bytes". This is obfuscation, not protection: it
// only keeps level texts from being readable at a glance; anyone with the client can undo it.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Corvella::LevelBank {

struct StringUtil {
    // The bank's one key table; the packer scrambles with it and the readers unscramble with it. Every value
    // lies in 1..0x7F, so that a scrambled text stays valid UTF-16 and UTF-8: an ASCII unit stays ASCII and
    // any other unit stays in its own block of 128 (surrogates stay surrogates of the same kind).
    static const std::array<std::int32_t, 29> DefaultKey;

    // Each UTF-16 unit combined by exclusive or with key[index % key length], cut to 16 bits. Its own
    // inverse. An empty key fails with ArgumentException ("key").
    static std::u16string EncryptDecrypt(std::u16string_view text, std::span<const std::int32_t> key);
    // The same on UTF-8 text. Ill-formed input, or a key that turns the text into lone surrogates, fails with
    // FormatException.
    static std::string EncryptDecrypt(std::string_view text, std::span<const std::int32_t> key);
};

} // namespace Corvella::LevelBank
