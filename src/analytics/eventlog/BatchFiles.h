#pragma once

// The batch folders on disk: the names of new batch files, the order and age of those left by earlier runs, and
// the repair of a batch whose last record a killed process cut short.
//
// A batch file's time is its last write: a batch is written only while it is the open one, and the next batch
// opens after it closes, so the times of closed batches order them as their creation does. The repair keeps
// that time.

#include "framework/core/Clock.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Analytics::EventLog {

struct BatchFiles {
    static constexpr std::string_view BatchFolderName = "AnalyticsV2";
    static constexpr std::string_view OldFolderName = "Analytics";
    static constexpr std::string_view BatchExtension = ".jsonl";
    static constexpr std::string_view OldBatchExtension = ".bin";

    // 32 random lower-case hexadecimal digits, "__", the original user id, ".jsonl".
    static std::string NewBatchFileName(std::string_view originalUserId);

    struct Listed {
        std::filesystem::path Path;
        UtcTime Time;
    };
    // The regular files of `folder` with the extension, oldest first (by name where two times are equal).
    // std::filesystem::filesystem_error when the folder cannot be listed.
    static std::vector<Listed> ListByTime(const std::filesystem::path& folder, std::string_view extension);

    enum class Repair { Complete, Cut, Removed };
    struct RepairResult {
        Repair Outcome = Repair::Complete;
        // The bytes left in the file.
        std::uint64_t KeptBytes = 0;
    };
    // Whether `line` reads as one JSON object (white space around it allowed).
    static bool IsCompleteRecord(std::string_view line);
    // Cuts the file back to its last complete record: when its last line is not one JSON object, the file is
    // truncated in place at the line feed before that line (no line feed then ends it) and keeps its time; a
    // file left empty is deleted. Complete records are kept byte for byte. std::filesystem::filesystem_error
    // or IOException when the file cannot be read or changed.
    static RepairResult CutToLastCompleteRecord(const std::filesystem::path& file);
    // The same over text in memory: the length of the text that stays.
    static std::size_t CompleteLength(std::string_view text);
};

} // namespace Corvella::Analytics::EventLog
