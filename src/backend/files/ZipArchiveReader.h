#pragma once

// A read-only ZIP archive held in memory. Every failure of the archive's structure or data (no archive,
// truncated, inconsistent directory, damaged compressed data, checksum mismatch, an entry larger than the
// caller's bound) is an InvalidDataException; a missing entry is not an error but an empty answer.
// Not thread-safe: one archive serves one read at a time.

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella {

class ZipArchiveReader {
public:
    // Reads the rest of the stream (at most maxArchiveBytes, else InvalidDataException) and opens it. The
    // stream is left open.
    static std::unique_ptr<ZipArchiveReader> Open(std::istream& stream, std::int64_t maxArchiveBytes);
    static std::unique_ptr<ZipArchiveReader> FromBytes(std::vector<std::uint8_t> bytes);

    ~ZipArchiveReader();
    ZipArchiveReader(const ZipArchiveReader&) = delete;
    ZipArchiveReader& operator=(const ZipArchiveReader&) = delete;

    bool HasEntry(std::string_view name);
    // The inflated content of the entry of exactly that name; none when the archive has no such entry.
    // InvalidDataException when the entry claims more than maxBytes or its data is damaged.
    std::optional<std::vector<std::uint8_t>> TryReadEntry(std::string_view name, std::int64_t maxBytes);
    std::vector<std::string> EntryNames();

    // A fixed description of the archive object, used in messages.
    std::string ToString() const { return "ZipArchive (read-only, in memory)"; }

private:
    struct Impl;
    explicit ZipArchiveReader(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace Corvella
