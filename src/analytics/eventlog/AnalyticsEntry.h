#pragma once

// One event-log record and its writer. A record is a JSON object on one line:
//
//   {"ts":..,"cn":..,"e":"..","xguid":"..","p":{..},"s":{..},"u":{..},"i":{..}}
//
// Records are pooled by the client and filled again for later events: every list keeps its members (and their
// texts' storage) for reuse, so a record filled again allocates nothing once its lists have grown. The writer
// renders the members in exactly this order, without white space, into a BatchTextWriter.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Analytics::EventLog {

// One name/value member of a record block. IsString: the value is written as a JSON string (a null value as
// JSON null); otherwise its text is inserted as raw JSON (a number, true/false).
struct AnalyticsEntryParam {
    std::string Key;
    std::string Value;
    bool IsString = true;
    bool IsNull = false;

    void Set(std::string_view key, std::string_view value, bool isString) {
        Key.assign(key);
        Value.assign(value);
        IsString = isString;
        IsNull = false;
    }
};

// A list of members whose slots are reused: Clear keeps them, Add fills the next one.
class AnalyticsEntryParams {
public:
    void Clear() noexcept { count_ = 0; }
    AnalyticsEntryParam& Add() {
        if (count_ == items_.size()) {
            items_.emplace_back();
        }
        return items_[count_++];
    }
    std::size_t Size() const noexcept { return count_; }
    bool Empty() const noexcept { return count_ == 0; }
    const AnalyticsEntryParam* begin() const noexcept { return items_.data(); }
    const AnalyticsEntryParam* end() const noexcept { return items_.data() + count_; }
    const AnalyticsEntryParam& operator[](std::size_t index) const { return items_[index]; }

private:
    std::vector<AnalyticsEntryParam> items_;
    std::size_t count_ = 0;
};

// Block "s": the device and app facts. Idfa, VendorID, ScreenResolution and env are left out when empty.
struct AnalyticsEntryStaticData {
    std::string DeviceID;
    std::string OS;
    std::string DeviceModel;
    std::string ClientVersion;
    std::string Platform;
    std::int32_t VersionCode = 0;
    std::string Idfa;
    std::string SystemLanguage;
    std::string VendorID;
    std::string ScreenResolution;
    std::int32_t ram = 0;
    std::int32_t graphic_ram = 0;
    std::string graphic_device;
    std::string ConnectionType;
    std::string env;
};

// Block "u": the user facts, then the user properties.
struct AnalyticsEntryUserData {
    std::string UserId;
    std::string OriginalUserId;
    std::string DiffGroup;
    std::string Language;
    std::string SessionId;
    std::int64_t InstallTime = 0;
    std::int32_t Level = 0;
    bool IsPaying = false;
    bool IsAdvertisingTrackingEnabled = false;
    AnalyticsEntryParams Properties;

    // The nine member names of the block ("user_id", "ouid", "dgroup", "language", "session_id", "install_ts",
    // "level", "is_paying", "is_AT_Enabled"), compared without regard to letter case: a user property of one
    // of these names is never stored.
    static bool IsReservedName(std::string_view name) noexcept;
};

struct AnalyticsEntry {
    std::int64_t ts = 0;
    std::int32_t cn = 0;
    std::string e;
    std::string xguid;
    // Not written: the batch closes early after a conversion event.
    bool IsConversionEvent = false;
    AnalyticsEntryParams Parameters;
    AnalyticsEntryStaticData s;
    AnalyticsEntryUserData u;
    AnalyticsEntryParams Inventory;
};

// Buffered UTF-8 text over a file opened for appending: up to 4096 bytes are held, then handed to the file.
// Flush hands everything to the system, so a killed process loses nothing that was flushed. Failures of the
// file are IOException.
class BatchTextWriter {
public:
    // Opens (creating) `path` for appending. IOException when it cannot.
    explicit BatchTextWriter(const std::string& path);
    // A writer that keeps its text in memory (Text()); for tests and measurements.
    BatchTextWriter();
    ~BatchTextWriter();
    BatchTextWriter(const BatchTextWriter&) = delete;
    BatchTextWriter& operator=(const BatchTextWriter&) = delete;

    void Write(std::string_view text);
    void Write(char c);
    void Flush();
    // Hands the first half of the held text to the file and keeps the rest (kill tests: a record cut short).
    void FlushHalf();
    void Close();
    // The text written so far by a writer in memory.
    const std::string& Text() const noexcept { return memory_; }
    void ClearText() noexcept { memory_.clear(); }

private:
    static constexpr std::size_t BufferSize = 4096;
    std::FILE* file_ = nullptr;
    bool inMemory_ = false;
    std::string buffer_;
    std::string memory_;
};

struct AnalyticsEntryExtensions {
    // The whole record.
    static void WriteEvent(BatchTextWriter& writer, const AnalyticsEntry& entry);
    // "{", the members, "}".
    static void WriteParameters(BatchTextWriter& writer, const AnalyticsEntryParams& list);
    // The members without braces; with `leadingComma`, a "," before the first (members after others).
    static void WriteFields(BatchTextWriter& writer, const AnalyticsEntryParams& list, bool leadingComma = false);
    static void WriteStaticData(BatchTextWriter& writer, const AnalyticsEntryStaticData& s);
    static void WriteUserData(BatchTextWriter& writer, const AnalyticsEntryUserData& u);
    // `text` as a JSON string, quotes included.
    static void WriteString(BatchTextWriter& writer, std::string_view text);
};

} // namespace Corvella::Analytics::EventLog
