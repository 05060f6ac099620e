// A chunk archive "chunk_<n>.zip", downloaded or shipped, read the way the game reads a level out of it: the
// rules entry of each difficulty group's file, then the level's record out of the nested "custom.bytes",
// unscrambled, read, built into a level and played to its end. The chunk holds levels 1 to 10; the first
// three and the last are read.

#include "FuzzSupport.h"
#include "LevelChecks.h"

#include "puzzle/levelbank/CustomBytesLevelBankExtensions.h"
#include "puzzle/levelbank/LevelDiffConfig.h"
#include "puzzle/levelbank/LevelNumberToFileNameDto.h"
#include "puzzle/levelbank/LevelsChunksParamsDto.h"
#include "puzzle/serialization/CrossWordLevelDataExtensions.h"
#include "puzzle/serialization/WordPuzzleChunkLevelDto.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/globalization/Culture.h"
#include "framework/platform/JsonObjectSerializer.h"

#include <memory>
#include <sstream>
#include <string>

using namespace Corvella;
using namespace Corvella::LevelBank;
using WordPuzzle::Serialization::CrossWordLevelDataExtensions;
using WordPuzzle::Serialization::WordPuzzleChunkLevelDto;

namespace {

constexpr std::int32_t LevelsPerChunk = 10;

// Hands the input as the chunk of every level.
class InputChunkReader final : public ILevelChunkReader {
public:
    explicit InputChunkReader(std::string bytes)
        : bytes_(std::move(bytes)),
          params_(std::make_shared<Chunks::LevelsChunksParamsDto>("en", LevelsPerChunk, 3 * LevelsPerChunk, 11)) {}

    Task<> ReadChunk(std::string, std::int32_t, ChunkReadOperation<void> readOperation,
                     CancellationToken cancellationToken) override {
        auto stream = std::make_shared<std::istringstream>(bytes_);
        Task<> read = readOperation(*stream, params_, cancellationToken);
        co_await read.ConfigureAwait(false);
    }

private:
    std::string bytes_;
    ChunkParamsPtr params_;
};

template <typename T> bool TryGet(const Task<T>& task, T& result) {
    try {
        result = GetResult(task, std::chrono::seconds{30});
        return true;
    } catch (const TimeoutException&) {
        Fuzz::Fail("a chunk read did not end");
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return false; // refused with a clear error
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& serializer = JsonObjectSerializer::Instance();
    auto reader = std::make_shared<InputChunkReader>(std::string(Fuzz::AsText(data, size)));
    for (const char* group : {"A", "B", "C"}) {
        auto diffConfig = std::make_shared<DiffConfig::LevelDiffConfig>(
            [group] { return std::optional<std::string>(group); }, DiffConfig::LevelDiffConfig::ConfigurationValue{},
            DiffConfig::LevelDiffConfig::MainLevelsPrefix);
        for (const std::int32_t level : {1, 2, 3, LevelsPerChunk}) {
            Chunks::LevelNumberToFileNameDto rules;
            if (!TryGet(CustomBytesLevelBankExtensions::ReadDiffConfig<Chunks::LevelNumberToFileNameDto>(
                            reader, "en", level, diffConfig, serializer, {}),
                        rules)) {
                continue;
            }
            Fuzz::Check(rules.id == level, "a rules entry for another level");
            WordPuzzleChunkLevelDto record;
            if (!TryGet(CustomBytesLevelBankExtensions::GetEncryptedLevelDto<WordPuzzleChunkLevelDto>(
                            reader, "en", level, diffConfig, serializer, {}),
                        record)) {
                continue;
            }
            std::shared_ptr<const WordPuzzle::WordPuzzleLevel> built;
            try {
                built = CrossWordLevelDataExtensions::BuildLevel(record, Globalization::Culture::Get("en"));
            } catch (const Exception& error) {
                Fuzz::Refused(error);
                continue;
            }
            Fuzz::PlayToTheEnd(built);
        }
    }
    return 0;
}
