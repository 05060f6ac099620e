/*
 * Converts between the bytes of a settings file and a list of key and value texts. Read checks the
 * leading bytes, then a Reader walks the rest in file order; at the first entry that does not fit,
 * Read sets Damaged and keeps the pairs read so far. Write emits the counted layout that Read
 * expects for version byte 1, so a change to one must be matched in the other.
 */
#include "backend/settings/SettingsFile.h"

#include "backend/files/SevenBitEncoding.h"
#include "framework/globalization/Unicode.h"

#include <limits>

namespace Corvella {

namespace {

// UTF-8 text of the bytes; each byte that does not start a well-formed sequence becomes U+FFFD.
std::string DecodeText(std::span<const std::uint8_t> bytes) {
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (Globalization::Unicode::IsValidUtf8(raw)) {
        return std::string(raw);
    }
    std::string text;
    // The eight spare bytes cover four replacements, each putting three bytes in place of one.
    text.reserve(raw.size() + 8);
    std::size_t offset = 0;
    while (offset < raw.size()) {
        const std::size_t start = offset;
        char32_t codePoint = 0;
        if (Globalization::Unicode::TryDecodeUtf8(raw, offset, codePoint)) {
            text.append(raw.substr(start, offset - start));
        } else {
            text.append("\xEF\xBF\xBD");
            // Set from start, whatever the failed decode did to offset, so the loop moves on by
            // exactly one byte: 41 FF 42 becomes "A", U+FFFD, "B".
            offset = start + 1;
        }
    }
    return text;
}

// A cursor over bytes it does not own. A failed read may already have consumed a length, so
// reading must stop at the first failure, as Read does.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool AtEnd() const { return offset_ >= bytes_.size(); }

    bool ReadVersion0String(std::string& text) {
        if (bytes_.size() - offset_ < 2) {
            return false;
        }
        // Low byte first: 2C 01 is 0x2C + 0x01 * 256 = 300 bytes.
        const std::size_t length = bytes_[offset_] | (static_cast<std::size_t>(bytes_[offset_ + 1]) << 8);
        offset_ += 2;
        return ReadBytes(length, text);
    }

    bool ReadVersion1String(std::string& text) {
        std::uint32_t length = 0;
        if (!SevenBitEncoding::TryRead(bytes_, offset_, length) ||
            length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
            return false;
        }
        return ReadBytes(length, text);
    }

    bool ReadInt32(std::int32_t& value) {
        if (bytes_.size() - offset_ < 4) {
            return false;
        }
        std::uint32_t raw = 0;
        for (int i = 0; i < 4; ++i) {
            raw |= static_cast<std::uint32_t>(bytes_[offset_ + static_cast<std::size_t>(i)]) << (8 * i);
        }
        offset_ += 4;
        value = static_cast<std::int32_t>(raw);
        return true;
    }

private:
    // The length is checked against what is left before anything is allocated.
    bool ReadBytes(std::size_t length, std::string& text) {
        // Compares with the remainder, because offset_ + length could wrap.
        if (bytes_.size() - offset_ < length) {
            return false;
        }
        text = DecodeText(bytes_.subspan(offset_, length));
        offset_ += length;
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    // Skips the signature and the version. With fewer than two bytes the remainder would wrap, so
    // Read checks the size first.
    std::size_t offset_ = 2;
};

} // namespace

SettingsFile::Content SettingsFile::Read(std::span<const std::uint8_t> bytes) {
    Content content;
    if (bytes.size() < 2 || bytes[0] != Signature) {
        return content;
    }
    Reader reader(bytes);
    if (bytes[1] == 0) {
        // This layout has no count; pairs run until the bytes end, and an end inside a pair is
        // damage.
        while (!reader.AtEnd()) {
            std::string key;
            std::string value;
            if (!reader.ReadVersion0String(key) || !reader.ReadVersion0String(value)) {
                content.Damaged = true;
                break;
            }
            content.Pairs.emplace_back(std::move(key), std::move(value));
        }
    } else if (bytes[1] == 1) {
        std::int32_t count = 0;
        if (!reader.ReadInt32(count)) {
            content.Damaged = true;
            return content;
        }
        // Nothing is reserved from count, so one that is too large costs no memory and ends at the
        // first short read.
        for (std::int32_t i = 0; i < count; ++i) {
            std::string key;
            std::string value;
            if (!reader.ReadVersion1String(key) || !reader.ReadVersion1String(value)) {
                content.Damaged = true;
                break;
            }
            content.Pairs.emplace_back(std::move(key), std::move(value));
        }
    }
    return content;
}

std::string SettingsFile::Write(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::size_t size = 6;
    for (const auto& [key, value] : pairs) {
        // Ten bytes allow for two length prefixes of up to five bytes, as 32 bits in groups of
        // seven need.
        size += key.size() + value.size() + 10;
    }
    std::string bytes;
    bytes.reserve(size);
    bytes.push_back(static_cast<char>(Signature));
    bytes.push_back(static_cast<char>(CurrentVersion));
    const auto count = static_cast<std::uint32_t>(pairs.size());
    for (int i = 0; i < 4; ++i) {
        // Low byte first, as ReadInt32 puts it together: 300 pairs give 2C 01 00 00.
        bytes.push_back(static_cast<char>(static_cast<std::uint8_t>(count >> (8 * i))));
    }
    for (const auto& [key, value] : pairs) {
        SevenBitEncoding::Write(bytes, static_cast<std::uint32_t>(key.size()));
        bytes.append(key);
        SevenBitEncoding::Write(bytes, static_cast<std::uint32_t>(value.size()));
        bytes.append(value);
    }
    return bytes;
}

} // namespace Corvella
