#include "backend/files/ZipArchiveReader.h"

#include "framework/core/Exceptions.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

// The archive is read straight from its bytes: the end-of-central-directory record, the central directory
// and, per entry, the local header, checked against each other when the archive is opened. Entry dates are
// never read (converting them means asking the time zone), and nothing here allocates per read beyond the
// entry's own content, so reads of one opened archive cost only their inflation.

namespace Corvella {

namespace {

constexpr std::uint32_t EndOfDirectorySignature = 0x06054b50;
constexpr std::uint32_t DirectoryEntrySignature = 0x02014b50;
constexpr std::uint32_t LocalHeaderSignature = 0x04034b50;
constexpr std::size_t EndOfDirectorySize = 22;
constexpr std::size_t DirectoryEntrySize = 46;
constexpr std::size_t LocalHeaderSize = 30;
constexpr std::uint16_t MethodStored = 0;
constexpr std::uint16_t MethodDeflated = 8;
constexpr std::uint16_t FlagEncrypted = 0x0001;

[[noreturn]] void ThrowDamaged(const std::string& what) {
    throw InvalidDataException("The archive is damaged: " + what);
}

std::uint16_t Read16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::uint32_t Read32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

} // namespace

struct ZipArchiveReader::Impl {
    struct Entry {
        std::string name;
        std::uint16_t method = 0;
        std::uint32_t crc = 0;
        std::uint64_t compressedSize = 0;
        std::uint64_t size = 0;
        // Where the entry's (compressed) data starts.
        std::uint64_t dataOffset = 0;
    };

    std::vector<std::uint8_t> bytes;
    std::vector<Entry> entries;
    // The first entry of each name.
    std::unordered_map<std::string_view, std::size_t> byName;

    const Entry* Find(std::string_view name) const {
        const auto it = byName.find(name);
        return it == byName.end() ? nullptr : &entries[it->second];
    }

    void Parse() {
        const std::size_t total = bytes.size();
        if (total < EndOfDirectorySize) {
            ThrowDamaged("Not a zip archive");
        }
        // The end record sits at the end, followed only by its comment (at most 65535 bytes).
        const std::size_t lowest = total > EndOfDirectorySize + 0xFFFF ? total - EndOfDirectorySize - 0xFFFF : 0;
        std::size_t end = std::numeric_limits<std::size_t>::max();
        for (std::size_t at = total - EndOfDirectorySize + 1; at-- > lowest;) {
            if (Read32(&bytes[at]) == EndOfDirectorySignature &&
                at + EndOfDirectorySize + Read16(&bytes[at + 20]) == total) {
                end = at;
                break;
            }
        }
        if (end == std::numeric_limits<std::size_t>::max()) {
            ThrowDamaged("Not a zip archive");
        }
        const std::uint8_t* record = &bytes[end];
        const std::uint16_t disk = Read16(record + 4);
        const std::uint16_t directoryDisk = Read16(record + 6);
        const std::uint16_t entriesOnDisk = Read16(record + 8);
        const std::uint16_t entryCount = Read16(record + 10);
        const std::uint32_t directorySize = Read32(record + 12);
        const std::uint32_t directoryOffset = Read32(record + 16);
        if (disk != 0 || directoryDisk != 0 || entriesOnDisk != entryCount) {
            ThrowDamaged("Multi-disk zip archives not supported");
        }
        if (entryCount == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) {
            ThrowDamaged("Zip64 archives not supported");
        }
        if (static_cast<std::uint64_t>(directoryOffset) + directorySize > end) {
            ThrowDamaged("Zip archive inconsistent: central directory outside the archive");
        }

        entries.reserve(entryCount);
        byName.reserve(entryCount);
        std::size_t at = directoryOffset;
        const std::size_t directoryEnd = static_cast<std::size_t>(directoryOffset) + directorySize;
        for (std::uint16_t i = 0; i < entryCount; ++i) {
            if (at + DirectoryEntrySize > directoryEnd || Read32(&bytes[at]) != DirectoryEntrySignature) {
                ThrowDamaged("Zip archive inconsistent: damaged central directory");
            }
            const std::uint8_t* header = &bytes[at];
            const std::uint16_t flags = Read16(header + 8);
            Entry entry;
            entry.method = Read16(header + 10);
            entry.crc = Read32(header + 16);
            entry.compressedSize = Read32(header + 20);
            entry.size = Read32(header + 24);
            const std::size_t nameLength = Read16(header + 28);
            const std::size_t extraLength = Read16(header + 30);
            const std::size_t commentLength = Read16(header + 32);
            const std::uint32_t localOffset = Read32(header + 42);
            const std::size_t next = at + DirectoryEntrySize + nameLength + extraLength + commentLength;
            if (next > directoryEnd) {
                ThrowDamaged("Zip archive inconsistent: damaged central directory");
            }
            if (entry.compressedSize == 0xFFFFFFFF || entry.size == 0xFFFFFFFF || localOffset == 0xFFFFFFFF) {
                ThrowDamaged("Zip64 archives not supported");
            }
            entry.name.assign(reinterpret_cast<const char*>(header + DirectoryEntrySize), nameLength);
            if ((flags & FlagEncrypted) != 0) {
                ThrowDamaged("Encryption not supported (" + entry.name + ")");
            }
            if (entry.method != MethodStored && entry.method != MethodDeflated) {
                ThrowDamaged("Compression method not supported (" + entry.name + ")");
            }
            if (entry.method == MethodStored && entry.compressedSize != entry.size) {
                ThrowDamaged("Zip archive inconsistent: stored entry " + entry.name + " changes size");
            }

            // The local header must agree with the directory, and the data must lie before the directory.
            if (static_cast<std::uint64_t>(localOffset) + LocalHeaderSize > directoryOffset ||
                Read32(&bytes[localOffset]) != LocalHeaderSignature) {
                ThrowDamaged("Zip archive inconsistent: no local header for " + entry.name);
            }
            const std::uint8_t* local = &bytes[localOffset];
            const std::size_t localNameLength = Read16(local + 26);
            const std::size_t localExtraLength = Read16(local + 28);
            entry.dataOffset =
                static_cast<std::uint64_t>(localOffset) + LocalHeaderSize + localNameLength + localExtraLength;
            if (Read16(local + 8) != entry.method || localNameLength != nameLength ||
                entry.dataOffset > directoryOffset ||
                std::memcmp(local + LocalHeaderSize, entry.name.data(), nameLength) != 0) {
                ThrowDamaged("Zip archive inconsistent: local header of " + entry.name + " differs from the directory");
            }
            if (entry.dataOffset + entry.compressedSize > directoryOffset) {
                ThrowDamaged("Zip archive inconsistent: data of " + entry.name + " outside the archive");
            }
            entries.push_back(std::move(entry));
            at = next;
        }
        if (at != directoryEnd) {
            ThrowDamaged("Zip archive inconsistent: central directory size does not match its entries");
        }
        // Names point into the entries, which no longer move.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            byName.emplace(std::string_view(entries[i].name), i);
        }
    }

    std::vector<std::uint8_t> Read(const Entry& entry) const {
        const std::uint8_t* data = bytes.data() + entry.dataOffset;
        std::vector<std::uint8_t> content(static_cast<std::size_t>(entry.size));
        if (entry.method == MethodStored) {
            std::copy(data, data + entry.size, content.begin());
        } else {
            Inflate(entry, data, content);
        }
        const auto crc = static_cast<std::uint32_t>(
            crc32_z(crc32_z(0L, Z_NULL, 0), content.data(), static_cast<z_size_t>(content.size())));
        if (crc != entry.crc) {
            ThrowDamaged("CRC error (" + entry.name + ")");
        }
        return content;
    }

    static void Inflate(const Entry& entry, const std::uint8_t* data, std::vector<std::uint8_t>& content) {
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
            throw InvalidOperationException("Unable to start inflating " + entry.name + ".");
        }
        std::uint8_t spare = 0;
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = static_cast<uInt>(entry.compressedSize);
        stream.next_out = content.empty() ? &spare : content.data();
        stream.avail_out = content.empty() ? 1 : static_cast<uInt>(content.size());
        int status = inflate(&stream, Z_FINISH);
        // Data that inflates to more than its header claims is damaged too: one byte of room more tells.
        if (status == Z_BUF_ERROR && stream.avail_out == 0 && !content.empty()) {
            stream.next_out = &spare;
            stream.avail_out = 1;
            status = inflate(&stream, Z_FINISH);
            if (stream.avail_out == 0) {
                status = Z_DATA_ERROR;
            }
        }
        const std::size_t produced = static_cast<std::size_t>(stream.total_out);
        inflateEnd(&stream);
        if (status != Z_STREAM_END) {
            ThrowDamaged("Compression error (" + entry.name + ")");
        }
        if (produced != content.size()) {
            ThrowDamaged("entry " + entry.name + " does not hold the size it claims");
        }
    }
};

ZipArchiveReader::ZipArchiveReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

ZipArchiveReader::~ZipArchiveReader() = default;

std::unique_ptr<ZipArchiveReader> ZipArchiveReader::Open(std::istream& stream, std::int64_t maxArchiveBytes) {
    std::vector<std::uint8_t> bytes;
    char buffer[64 * 1024];
    while (stream) {
        stream.read(buffer, sizeof buffer);
        const std::streamsize count = stream.gcount();
        if (count <= 0) {
            break;
        }
        if (static_cast<std::int64_t>(bytes.size()) + count > maxArchiveBytes) {
            throw InvalidDataException("The archive is larger than " + std::to_string(maxArchiveBytes) + " bytes.");
        }
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    if (stream.bad()) {
        throw IOException("Unable to read the archive stream.");
    }
    return FromBytes(std::move(bytes));
}

std::unique_ptr<ZipArchiveReader> ZipArchiveReader::FromBytes(std::vector<std::uint8_t> bytes) {
    if (bytes.empty()) {
        ThrowDamaged("no data");
    }
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    impl->Parse();
    return std::unique_ptr<ZipArchiveReader>(new ZipArchiveReader(std::move(impl)));
}

bool ZipArchiveReader::HasEntry(std::string_view name) const {
    return impl_->Find(name) != nullptr;
}

std::optional<std::vector<std::uint8_t>> ZipArchiveReader::TryReadEntry(std::string_view name,
                                                                        std::int64_t maxBytes) const {
    const Impl::Entry* entry = impl_->Find(name);
    if (entry == nullptr) {
        return std::nullopt;
    }
    if (maxBytes < 0 || entry->size > static_cast<std::uint64_t>(maxBytes)) {
        throw InvalidDataException("The archive entry " + entry->name + " claims " + std::to_string(entry->size) +
                                   " bytes, more than the " + std::to_string(maxBytes) + " allowed.");
    }
    return impl_->Read(*entry);
}

std::vector<std::string> ZipArchiveReader::EntryNames() const {
    std::vector<std::string> names;
    names.reserve(impl_->entries.size());
    for (const auto& entry : impl_->entries) {
        names.push_back(entry.name);
    }
    return names;
}

} // namespace Corvella
