#pragma once

// The levels of the shipped "en" pack as the game reads them, for the tests that play them: each level's board
// words, a wrong word of its letters and, for a difficulty group, its rules row.

#include "puzzle/levelbank/ShippedLevelBank.h"

#include "backend/http/EngineWebRequestHttpMessageHandler.h"
#include "backend/http/HttpClientFactory.h"
#include "framework/core/TaskUtilities.h"
#include "framework/globalization/Culture.h"
#include "framework/logging/NullLogger.h"
#include "framework/platform/JsonObjectSerializer.h"
#include "puzzle/levelbank/CustomBytesLevelBankExtensions.h"
#include "puzzle/plugins/WordLevelRulesV2.h"
#include "puzzle/serialization/CrossWordLevelDataExtensions.h"
#include "puzzle/serialization/WordPuzzleChunkLevelDto.h"
#include "support/BuildPaths.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifdef TILLORA_SHIPPED_DIR

namespace Corvella::App::Testing {

class ShippedLevels {
public:
    // How long a read of the pack may take before it fails the test: a guard against a hang, not a measure (a
    // read writes the level cache through to the disk, which a loaded machine may hold up for seconds).
    static constexpr std::chrono::seconds ReadPatience{60};

    // The main pack, or another shipped pack with its levels' prefix (the saga's: "saga_banks").
    explicit ShippedLevels(const std::filesystem::path& cache, const std::string& folder = "banks",
                           std::string prefix = LevelBank::DiffConfig::LevelDiffConfig::MainLevelsPrefix)
        : clients_(std::make_shared<Http::HttpClientFactory>(
              Logging::NullLoggerFactory::Instance(), std::make_shared<Http::EngineWebRequestHttpMessageHandler>())),
          bank_(LevelBank::Testing::MakeShippedLevelBank(TILLORA_SHIPPED_DIR, cache, *clients_, "en", folder)),
          prefix_(std::move(prefix)) {}
    ~ShippedLevels() { clients_->Dispose(); }

    // The board words of the level, in lower case.
    std::vector<std::string> Words(std::int32_t level) const {
        const auto built = Build(level);
        std::vector<std::string> words;
        for (const auto* word : built->Words().ToVector()) {
            words.push_back(Lower(word->WordStr()));
        }
        return words;
    }
    // The level's extra words (valid words of its letters that are not on the board), in lower case.
    std::vector<std::string> ExtraWords(std::int32_t level) const {
        const auto built = Build(level);
        std::vector<std::string> words;
        for (const auto* word : built->ExtraWords().ToVector()) {
            words.push_back(Lower(word->WordStr()));
        }
        return words;
    }
    // Three of the level's letters that spell neither a board word nor an extra word: a wrong word.
    std::string NotAWord(std::int32_t level) const {
        const auto built = Build(level);
        const std::string letters = Lower(built->LettersStr());
        for (std::size_t a = 0; a < letters.size(); ++a) {
            for (std::size_t b = 0; b < letters.size(); ++b) {
                for (std::size_t c = 0; c < letters.size(); ++c) {
                    if (a == b || b == c || a == c) {
                        continue;
                    }
                    const std::string text{letters[a], letters[b], letters[c]};
                    const WordPuzzle::WordPuzzleLevel::Word* word = nullptr;
                    const WordPuzzle::WordPuzzleLevel::ExtraWord* extra = nullptr;
                    if (!built->Words().TryGetValue(text, word) && !built->ExtraWords().TryGetValue(text, extra)) {
                        return text;
                    }
                }
            }
        }
        return {};
    }
    Tillora::WordLevelRulesV2 Rules(std::int32_t level, const std::string& group) const {
        return GetResult(LevelBank::CustomBytesLevelBankExtensions::ReadDiffConfig<Tillora::WordLevelRulesV2>(
                             bank_, "en", level, Group(group), JsonObjectSerializer::Instance(), {}),
                         ReadPatience);
    }

private:
    static std::string Lower(std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    }
    std::shared_ptr<const WordPuzzle::WordPuzzleLevel> Build(std::int32_t level) const {
        using WordPuzzle::Serialization::WordPuzzleChunkLevelDto;
        const auto record =
            GetResult(LevelBank::CustomBytesLevelBankExtensions::GetEncryptedLevelDto<WordPuzzleChunkLevelDto>(
                          bank_, "en", level, Group("A"), JsonObjectSerializer::Instance(), {}),
                      ReadPatience);
        return WordPuzzle::Serialization::CrossWordLevelDataExtensions::BuildLevel(record,
                                                                                   Globalization::Culture::Get("en"));
    }
    std::shared_ptr<const LevelBank::DiffConfig::ILevelDiffConfig> Group(std::string group) const {
        return LevelBank::Testing::ShippedGroup(std::move(group), prefix_);
    }

    std::shared_ptr<Http::HttpClientFactory> clients_;
    std::shared_ptr<LevelBank::LevelBankImpl> bank_;
    std::string prefix_;
};

} // namespace Corvella::App::Testing

#endif
