// Batch files left on disk by earlier runs. The first byte chooses the reader: even, a ".jsonl" batch cut back
// to its last complete record at start-up; odd, an old ".bin" batch converted to JSON lines for its upload.
//
// The cut keeps a prefix of the file that is either all of it or ends just before its last line feed (only the
// last line can go), and what stays ends in a complete record. The conversion ends each payload's objects on
// lines of their own, none empty, joined by one line feed with none after the last; a refused payload is an
// InvalidDataException and fails only the body that reads it.

#include "FuzzSupport.h"

#include "analytics/eventlog/BatchFiles.h"
#include "analytics/eventlog/OldContentAdapter.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

#include <fstream>
#include <sstream>
#include <string>

using namespace Corvella;
using namespace Corvella::Analytics::EventLog;

namespace {

void WriteInput(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream output(file, std::ios::binary | std::ios::trunc);
    output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBack(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

void CheckCut(std::string_view input) {
    const std::filesystem::path file = std::filesystem::path(Fuzz::ScratchFolder()) / "batch.jsonl";
    WriteInput(file, input);
    const BatchFiles::RepairResult result = BatchFiles::CutToLastCompleteRecord(file);
    const bool exists = std::filesystem::exists(file);
    const std::string kept = exists ? ReadBack(file) : std::string();
    Fuzz::Check(exists == (result.Outcome != BatchFiles::Repair::Removed), "a file left or removed against its result");
    Fuzz::Check(kept.size() == result.KeptBytes, "the kept length is not the file's");
    Fuzz::Check(input.substr(0, kept.size()) == kept, "the repair changed bytes it kept");
    if (result.Outcome == BatchFiles::Repair::Complete) {
        Fuzz::Check(kept.size() == input.size(), "a complete batch lost bytes");
        return;
    }
    const std::size_t lastFeed = input.rfind('\n');
    Fuzz::Check(kept.size() == (lastFeed == std::string_view::npos ? 0 : lastFeed),
                "more than the last line was cut, or not at its line feed");
    Fuzz::Check(BatchFiles::CompleteLength(input) == kept.size(), "the file and the text disagree on the cut");
}

void CheckLines(const std::string& text) {
    if (text.empty()) {
        return;
    }
    Fuzz::Check(text.front() != '\n' && text.back() != '\n', "a line feed before the first or after the last line");
    Fuzz::Check(text.find("\n\n") == std::string::npos, "an empty line");
}

void CheckOldBatch(std::string_view input) {
    std::string lines;
    bool refused = false;
    try {
        std::istringstream stream{std::string(input)};
        OldBatchReader reader(stream, static_cast<std::int64_t>(input.size()));
        while (reader.AppendNextEntry(lines)) {
        }
    } catch (const InvalidDataException&) {
        refused = true;
    }
    CheckLines(lines);
    // The upload's body reads the file the same way; a refusal fails only that read.
    const std::filesystem::path file = std::filesystem::path(Fuzz::ScratchFolder()) / "old.bin";
    WriteInput(file, input);
    OldContentAdapter content(file);
    try {
        Task<std::string> read = content.ReadAsStringAsync();
        const std::string body = GetResult(read);
        Fuzz::Check(!refused && body == lines, "the body differs from the converted lines");
    } catch (const InvalidDataException&) {
        Fuzz::Check(refused, "the body refused what the reader took");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::string_view input = Fuzz::AsText(data + 1, size - 1);
    if ((data[0] & 1) == 0) {
        CheckCut(input);
    } else {
        CheckOldBatch(input);
    }
    return 0;
}
