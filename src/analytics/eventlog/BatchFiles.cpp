/*
 * Names new batch files, lists a folder's batches by write time and cuts a torn last record off a
 * batch. The repair works in layers: CutToLastCompleteRecord loads the file, CompleteLength picks
 * how many bytes stay, and IsCompleteRecord judges one line by parsing it. No state is kept
 * between calls. The listing depends on the files' write times, so the repair puts the time back
 * after a cut.
 */
#include "analytics/eventlog/BatchFiles.h"

#include "framework/common/HashUtility.h"
#include "framework/core/Exceptions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace Corvella::Analytics::EventLog {
namespace {

// The file clock's epoch differs between libraries, so the time passes through to_sys before it is
// compared with other UtcTime values.
UtcTime FileTimeToUtc(std::filesystem::file_time_type time) {
    return std::chrono::time_point_cast<UtcTime::duration>(std::chrono::file_clock::to_sys(time));
}

} // namespace

std::string BatchFiles::NewBatchFileName(std::string_view originalUserId) {
    std::string name = HashUtility::GenerateHash32();
    name += "__";
    name += originalUserId;
    name += BatchExtension;
    return name;
}

std::vector<BatchFiles::Listed> BatchFiles::ListByTime(const std::filesystem::path& folder,
                                                       std::string_view extension) {
    std::vector<Listed> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::error_code error;
        // The extension is compared with its dot: "x.jsonl" matches ".jsonl", "x.jsonl.tmp" does
        // not. With the error_code, an entry that cannot be examined is skipped instead of ending
        // the listing.
        if (!entry.is_regular_file(error) || entry.path().extension().string() != extension) {
            continue;
        }
        const auto time = entry.last_write_time(error);
        // A file whose time cannot be read stays in the list with the epoch as its time.
        files.push_back({entry.path(), error ? UtcTime{} : FileTimeToUtc(time)});
    }
    std::sort(files.begin(), files.end(), [](const Listed& a, const Listed& b) {
        return a.Time != b.Time ? a.Time < b.Time : a.Path.filename() < b.Path.filename();
    });
    return files;
}

bool BatchFiles::IsCompleteRecord(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || line[first] != '{') {
        return false;
    }
    // accept takes any JSON value, such as 12 or [1], hence the brace test before it.
    return nlohmann::json::accept(line.begin(), line.end());
}

std::size_t BatchFiles::CompleteLength(std::string_view text) {
    // In {"a":1}, a line feed and {"b" the feed is at index 7 and the last line does not parse, so
    // 7 bytes stay. A text that ends in a line feed has an empty last line and loses that feed.
    const std::size_t feed = text.rfind('\n');
    const std::string_view last = feed == std::string_view::npos ? text : text.substr(feed + 1);
    if (IsCompleteRecord(last)) {
        return text.size();
    }
    return feed == std::string_view::npos ? 0 : feed;
}

BatchFiles::RepairResult BatchFiles::CutToLastCompleteRecord(const std::filesystem::path& file) {
    std::string text;
    {
        // The inner scope closes the input before the file is removed or resized, which some
        // systems refuse for an open file.
        std::ifstream input(file, std::ios::binary);
        if (!input) {
            throw IOException("Could not read the batch " + file.string());
        }
        text.assign(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
        if (input.bad()) {
            throw IOException("Could not read the batch " + file.string());
        }
    }
    // A batch without one whole record (also one of no bytes, left by a kill right after its creation) goes:
    // queued, it would be sent as an empty upload.
    const std::size_t keep = CompleteLength(text);
    if (keep == 0) {
        std::filesystem::remove(file);
        return {Repair::Removed, 0};
    }
    if (keep == text.size()) {
        return {Repair::Complete, text.size()};
    }
    // Resizing sets a new write time, so the old one is read first; otherwise the repaired batch
    // would sort as the newest.
    const auto time = std::filesystem::last_write_time(file);
    std::filesystem::resize_file(file, keep);
    std::filesystem::last_write_time(file, time);
    return {Repair::Cut, keep};
}

} // namespace Corvella::Analytics::EventLog
