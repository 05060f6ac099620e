/*
 * Writes analytics entries as JSON text through a buffered writer that appends to a file or
 * collects in memory. WriteEvent builds one object per entry from the nested parameter, static,
 * user and inventory objects, and all names and string values go through WriteString for escaping.
 * The text gathers in buffer_ and leaves it only through Flush, which runs when the buffer would
 * overflow, on request, or from Close for a file. Commas are written by the member helpers, so the
 * order of calls decides whether the result is valid JSON.
 */
#include "analytics/eventlog/AnalyticsEntry.h"

#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace Corvella::Analytics::EventLog {
namespace {

// The same names WriteUserData writes itself. A name added there belongs here too, since
// WriteFields does not check and a custom property could then repeat a key in the same object.
constexpr std::array<std::string_view, 9> ReservedUserNames = {
    "user_id", "ouid", "dgroup", "language", "session_id", "install_ts", "level", "is_paying", "is_AT_Enabled"};

// std::to_chars ignores the locale, so no grouping signs or decimal commas can get into the JSON.
// The 24 characters hold any 64-bit integer, which needs at most 20.
template <typename Number> void WriteEntryNumber(BatchTextWriter& writer, Number value) {
    std::array<char, 24> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    writer.Write(std::string_view(digits.data(), static_cast<std::size_t>(written.ptr - digits.data())));
}

void WriteName(BatchTextWriter& writer, std::string_view name) {
    AnalyticsEntryExtensions::WriteString(writer, name);
    writer.Write(':');
}

// Puts the comma before the member, so exactly the first member of an object must pass first as
// true.
void WriteStringMember(BatchTextWriter& writer, std::string_view name, std::string_view value, bool first = false) {
    if (!first) {
        writer.Write(',');
    }
    WriteName(writer, name);
    AnalyticsEntryExtensions::WriteString(writer, value);
}

// Leaves the member out altogether when the value is empty. It always writes a comma otherwise, so
// it cannot open an object.
void WriteOptionalMember(BatchTextWriter& writer, std::string_view name, std::string_view value) {
    if (!value.empty()) {
        WriteStringMember(writer, name, value);
    }
}

template <typename Number> void WriteNumberMember(BatchTextWriter& writer, std::string_view name, Number value) {
    writer.Write(',');
    WriteName(writer, name);
    WriteEntryNumber(writer, value);
}

void WriteFlagMember(BatchTextWriter& writer, std::string_view name, bool value) {
    writer.Write(',');
    WriteName(writer, name);
    writer.Write(value ? std::string_view("true") : std::string_view("false"));
}

} // namespace

bool AnalyticsEntryUserData::IsReservedName(std::string_view name) noexcept {
    for (const std::string_view reserved : ReservedUserNames) {
        // The case is ignored, so "Level" and "LEVEL" are reserved as well as "level".
        if (AsciiText::EqualsIgnoreCase(name, reserved)) {
            return true;
        }
    }
    return false;
}

BatchTextWriter::BatchTextWriter(const std::string& path) {
    // Append mode keeps what an earlier writer left in the file.
    file_ = std::fopen(path.c_str(), "ab");
    if (file_ == nullptr) {
        throw IOException("Could not open the batch file " + path + ": " + std::strerror(errno));
    }
    // Turns off the C library's own buffering, so buffer_ is the only one and a Flush hands its
    // bytes on at once.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    buffer_.reserve(BufferSize);
}

// Without a file, Flush moves the text to memory_. Close returns at once for such a writer, so
// text still in buffer_ needs an explicit Flush to get there.
BatchTextWriter::BatchTextWriter() : inMemory_(true) {
    buffer_.reserve(BufferSize);
}

BatchTextWriter::~BatchTextWriter() {
    try {
        Close();
    } catch (...) { // NOLINT(bugprone-empty-catch): a destructor closes quietly; Close reports to callers
    }
}

void BatchTextWriter::Write(std::string_view text) {
    if (buffer_.size() + text.size() > BufferSize) {
        Flush();
        if (text.size() > BufferSize) {
            // A text larger than the whole buffer still passes through it, so Flush alone deals
            // with memory, closed files and partial writes.
            buffer_.assign(text);
            Flush();
            return;
        }
    }
    buffer_.append(text);
}

void BatchTextWriter::Write(char c) {
    if (buffer_.size() >= BufferSize) {
        Flush();
    }
    buffer_.push_back(c);
}

void BatchTextWriter::Flush() {
    if (buffer_.empty()) {
        return;
    }
    if (inMemory_) {
        memory_.append(buffer_);
        buffer_.clear();
        return;
    }
    if (file_ == nullptr) {
        throw IOException("The batch file is closed.");
    }
    const std::size_t written = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    if (written != buffer_.size()) {
        // Drops just the bytes that were written, so a later Flush continues where this one
        // stopped and repeats nothing: with 1000 of 4096 bytes written, 3096 remain.
        buffer_.erase(0, written);
        throw IOException(std::string("Could not write the batch file: ") + std::strerror(errno));
    }
    buffer_.clear();
}

// Writes out the first half of the buffer and keeps the rest: of 101 bytes, 50 go out and 51 stay.
// The cut is by bytes, so the file may end in the middle of an entry until the next flush. A
// single byte is left where it is.
void BatchTextWriter::FlushHalf() {
    const std::size_t half = buffer_.size() / 2;
    if (half == 0) {
        return;
    }
    std::string rest = buffer_.substr(half);
    buffer_.resize(half);
    Flush();
    buffer_ = std::move(rest);
}

void BatchTextWriter::Close() {
    if (file_ == nullptr) {
        return;
    }
    std::FILE* file = file_;
    try {
        Flush();
    } catch (...) {
        // Cleared on both paths because fclose ends the stream even when it fails; a second Close,
        // such as the destructor's, then finds nothing to do.
        file_ = nullptr;
        std::fclose(file);
        throw;
    }
    file_ = nullptr;
    if (std::fclose(file) != 0) {
        throw IOException(std::string("Could not close the batch file: ") + std::strerror(errno));
    }
}

// Copies runs of plain characters in one piece and breaks only at those JSON requires to be
// escaped. For a"b it writes a, then the escaped quote, then b as the remaining run.
void AnalyticsEntryExtensions::WriteString(BatchTextWriter& writer, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    writer.Write('"');
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so the bytes of multi-byte UTF-8 characters are not taken for negative values
        // below 0x20 and pass through unchanged.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        writer.Write(text.substr(start, i - start));
        switch (c) {
        case '"':
            writer.Write(std::string_view("\\\""));
            break;
        case '\\':
            writer.Write(std::string_view("\\\\"));
            break;
        case '\n':
            writer.Write(std::string_view("\\n"));
            break;
        case '\r':
            writer.Write(std::string_view("\\r"));
            break;
        case '\t':
            writer.Write(std::string_view("\\t"));
            break;
        case '\b':
            writer.Write(std::string_view("\\b"));
            break;
        case '\f':
            writer.Write(std::string_view("\\f"));
            break;
        default: {
            const char escaped[] = {'\\', 'u', '0', '0', Hex[c >> 4], Hex[c & 0xF]};
            writer.Write(std::string_view(escaped, sizeof(escaped)));
        }
        }
        start = i + 1;
    }
    writer.Write(text.substr(start));
    writer.Write('"');
}

void AnalyticsEntryExtensions::WriteFields(BatchTextWriter& writer, const AnalyticsEntryParams& list,
                                           bool leadingComma) {
    // With leadingComma the members continue an object that already has some. An empty list writes
    // nothing, so no stray comma is left behind.
    bool first = !leadingComma;
    for (const AnalyticsEntryParam& member : list) {
        if (!first) {
            writer.Write(',');
        }
        first = false;
        WriteName(writer, member.Key);
        // Null is tested first and wins over IsString, whatever Value holds.
        if (member.IsNull) {
            writer.Write(std::string_view("null"));
        } else if (member.IsString) {
            WriteString(writer, member.Value);
        } else {
            // Written as it stands, without quotes or escaping, so Value must already be a valid
            // JSON literal such as 12 or true.
            writer.Write(member.Value);
        }
    }
}

void AnalyticsEntryExtensions::WriteParameters(BatchTextWriter& writer, const AnalyticsEntryParams& list) {
    writer.Write('{');
    WriteFields(writer, list, false);
    writer.Write('}');
}

void AnalyticsEntryExtensions::WriteStaticData(BatchTextWriter& writer, const AnalyticsEntryStaticData& s) {
    writer.Write('{');
    // The opening member is one that is always written, even when empty; the optional ones further
    // down depend on that for their commas.
    WriteStringMember(writer, "DeviceID", s.DeviceID, true);
    WriteStringMember(writer, "OS", s.OS);
    WriteStringMember(writer, "DeviceModel", s.DeviceModel);
    WriteStringMember(writer, "ClientVersion", s.ClientVersion);
    WriteStringMember(writer, "Platform", s.Platform);
    WriteNumberMember(writer, "VersionCode", s.VersionCode);
    WriteOptionalMember(writer, "Idfa", s.Idfa);
    WriteStringMember(writer, "SystemLanguage", s.SystemLanguage);
    WriteOptionalMember(writer, "VendorID", s.VendorID);
    WriteOptionalMember(writer, "ScreenResolution", s.ScreenResolution);
    WriteNumberMember(writer, "ram", s.ram);
    WriteNumberMember(writer, "graphic_ram", s.graphic_ram);
    WriteStringMember(writer, "graphic_device", s.graphic_device);
    WriteStringMember(writer, "ConnectionType", s.ConnectionType);
    WriteOptionalMember(writer, "env", s.env);
    writer.Write('}');
}

void AnalyticsEntryExtensions::WriteUserData(BatchTextWriter& writer, const AnalyticsEntryUserData& u) {
    writer.Write('{');
    WriteStringMember(writer, "user_id", u.UserId, true);
    WriteStringMember(writer, "ouid", u.OriginalUserId);
    WriteStringMember(writer, "dgroup", u.DiffGroup);
    WriteStringMember(writer, "language", u.Language);
    WriteStringMember(writer, "session_id", u.SessionId);
    WriteNumberMember(writer, "install_ts", u.InstallTime);
    WriteNumberMember(writer, "level", u.Level);
    WriteFlagMember(writer, "is_paying", u.IsPaying);
    WriteFlagMember(writer, "is_AT_Enabled", u.IsAdvertisingTrackingEnabled);
    // Custom properties join the same object as the fixed members, hence the leading comma.
    WriteFields(writer, u.Properties, true);
    writer.Write('}');
}

// Writes a single object with no separator or line break after it, so the caller must put one
// between entries. The literals carry their own commas, so moving a member means checking the
// punctuation around it.
void AnalyticsEntryExtensions::WriteEvent(BatchTextWriter& writer, const AnalyticsEntry& entry) {
    writer.Write(std::string_view("{\"ts\":"));
    WriteEntryNumber(writer, entry.ts);
    WriteNumberMember(writer, "cn", entry.cn);
    WriteStringMember(writer, "e", entry.e);
    WriteStringMember(writer, "xguid", entry.xguid);
    writer.Write(std::string_view(",\"p\":"));
    WriteParameters(writer, entry.Parameters);
    writer.Write(std::string_view(",\"s\":"));
    WriteStaticData(writer, entry.s);
    writer.Write(std::string_view(",\"u\":"));
    WriteUserData(writer, entry.u);
    writer.Write(std::string_view(",\"i\":"));
    WriteParameters(writer, entry.Inventory);
    writer.Write('}');
}

} // namespace Corvella::Analytics::EventLog
