#pragma once

// Batches of the old format (".bin" in the folder "Analytics"), sent as JSON lines. The file is a sequence of
// entries, each a length-prefixed text (its byte count in 7-bit groups, least significant first; an empty text
// ends the file; the text itself is not used), a signed 32-bit little-endian byte count N and, when N is at
// least 1, N bytes of gzip holding a UTF-8 JSON array of event objects (fewer bytes at the end of the file; an
// entry without bytes has no payload). Each payload becomes lines: the text between its first "[" and its last
// "]", trimmed, split after every "}" that "},{" follows, each part with its line feeds left out. Lines are
// separated by one "\n" across the whole file, with none after the last: the text of a new batch.
//
// A damaged payload (gzip that does not inflate, a text without brackets, an entry larger than 64 MiB once
// inflated) or a damaged prefix is an InvalidDataException: it fails the request that reads the body, and the
// batch stays.

#include "backend/http/HttpContent.h"

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

namespace Corvella::Analytics::EventLog {

// Reads the entries of an old batch one at a time.
class OldBatchReader {
public:
    static constexpr std::size_t MaxInflatedEntrySize = 64u * 1024u * 1024u;

    // `length`: the byte count of the input (the reader stops there).
    OldBatchReader(std::istream& input, std::int64_t length);

    // Appends the lines of the next entry with a payload to `out` (a "\n" first when a line was written before);
    // false at the end of the file. InvalidDataException for a damaged entry.
    bool AppendNextEntry(std::string& out);

    // Writes `chars` leaving out every line feed.
    static void WriteAllExceptEndOfLine(std::string_view chars, std::string& out);
    // The lines of one inflated payload text, appended as above; `lineWritten` is updated.
    static void AppendLines(std::string_view text, bool& lineWritten, std::string& out);
    // Inflates one gzip payload. InvalidDataException when it does not inflate or grows past the limit.
    static std::string Inflate(std::string_view payload);

private:
    std::istream& input_;
    std::int64_t length_;
    std::int64_t position_ = 0;
    bool ended_ = false;
    bool lineWritten_ = false;
};

class OldContentAdapter final : public Http::HttpContent {
public:
    // Content type "application/jsonl". The file is opened only when the body is read.
    explicit OldContentAdapter(std::filesystem::path file);

    Task<std::shared_ptr<Http::HttpContentStream>> ReadAsStreamAsync(CancellationToken cancellationToken = {}) override;
    Task<std::string> ReadAsStringAsync(CancellationToken cancellationToken = {}) override;
    Task<> CopyToAsync(std::ostream& stream, CancellationToken cancellationToken = {}) override;
    bool TryComputeLength(std::int64_t& length) const override {
        length = -1;
        return false;
    }

    const std::filesystem::path& File() const noexcept { return file_; }

protected:
    std::span<const char> Data() const override { return {}; }

private:
    std::filesystem::path file_;
};

} // namespace Corvella::Analytics::EventLog
