#pragma once

// A read-only ZIP archive held in memory. Every failure of the archive's structure or data (no archive,
// truncated, inconsistent directory, damaged compressed data, checksum mismatch, an entry larger than the
// caller's bound) is an InvalidDataException; a missing entry is not an error but an empty answer.
// Opening checks the central directory against every entry's local header once; entry dates are never read.
// Stored and deflated entries are read (no encryption, no multi-disk or zip64 archives), each checked
// against its size and CRC. An opened archive is immutable: reads from several threads at once are safe.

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

    bool HasEntry(std::string_view name) const;
    // The inflated content of the entry of exactly that name; none when the archive has no such entry.
    // InvalidDataException when the entry claims more than maxBytes or its data is damaged.
    std::optional<std::vector<std::uint8_t>> TryReadEntry(std::string_view name, std::int64_t maxBytes) const;
    // In directory order.
    std::vector<std::string> EntryNames() const;

    // A fixed description of the archive object, used in messages.
    std::string ToString() const { return "ZipArchive (read-only, in memory)"; }

private:
    struct Impl;
    explicit ZipArchiveReader(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace Corvella
