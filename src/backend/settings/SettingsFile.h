#pragma once

// The settings file "prefs.bin": byte 0xE7, a version byte, then the pairs.
//
// Version 1 (the only one written): the pair count as a signed 32-bit little-endian number, then each key
// and value as its UTF-8 byte count in 7-bit groups (SevenBitEncoding, 1 to 5 bytes) followed by the bytes.
// Version 0 (still read): key, value, key, value ... to the end of the file, each an unsigned 16-bit
// little-endian byte count followed by the bytes.
//
// The file is outside input: reading never fails. Whatever cannot be read is reported as damage, with the
// pairs read before it; text that is not UTF-8 is read with U+FFFD in place of each ill-formed byte.

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Corvella {

struct SettingsFile {
    static constexpr std::uint8_t Signature = 0xE7;
    static constexpr std::uint8_t CurrentVersion = 1;

    struct Content {
        // In file order; the same key may appear twice (readers keep the first).
        std::vector<std::pair<std::string, std::string>> Pairs;
        // The file ended early or held a length that cannot be right: Pairs are only the part read before.
        bool Damaged = false;
    };

    // The pairs of a file's bytes. An empty file, another first byte or an unknown version give no pairs and
    // no damage (such a file is simply replaced by the next write).
    static Content Read(std::span<const std::uint8_t> bytes);

    // The bytes of a version-1 file holding the pairs in the given order.
    static std::string Write(const std::vector<std::pair<std::string, std::string>>& pairs);
};

} // namespace Corvella
