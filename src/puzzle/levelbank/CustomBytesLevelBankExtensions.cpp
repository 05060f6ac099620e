#include "puzzle/levelbank/CustomBytesLevelBankExtensions.h"

#include "framework/common/StreamUtility.h"
#include "framework/globalization/Unicode.h"

namespace Corvella::LevelBank {

std::string CustomBytesLevelBankExtensions::GetLevelName(std::string_view entryName) {
    constexpr std::string_view suffix = ".bytes";
    if (entryName.empty() || !entryName.ends_with(suffix)) {
        return std::string(entryName);
    }
    std::string name;
    std::size_t start = 0;
    for (std::size_t found = entryName.find(suffix); found != std::string_view::npos;
         found = entryName.find(suffix, start)) {
        name.append(entryName.substr(start, found - start));
        start = found + suffix.size();
    }
    name.append(entryName.substr(start));
    return name;
}

std::string CustomBytesLevelBankExtensions::UnscrambleLevelText(std::string_view scrambled) {
    std::u16string text =
        StringUtil::EncryptDecrypt(Globalization::Unicode::ToUtf16(scrambled), StringUtil::DefaultKey);
    if (text.empty()) {
        throw ArgumentOutOfRangeException("index", "Index was out of range. The level entry is empty.");
    }
    if (text.front() != u'{') {
        text.erase(0, 1);
    }
    return Globalization::Unicode::FromUtf16(text);
}

std::string CustomBytesLevelBankExtensions::ReadLevelText(std::istream& levelStream) {
    return StreamUtility::ReadAllText(&levelStream);
}

CustomBytesLevelBankExtensions::LevelEntry CustomBytesLevelBankExtensions::ReadLevelBytes(
    const OpenedLevelChunk& chunk, const Chunks::ILevelChunkParams& chunkParams, const DiffConfig::ILevelDiffConfig& diffConfig,
    const IObjectSerializer& serializer, std::int32_t levelId, const CancellationToken& token) {
    LevelEntry entry;
    entry.name =
        Chunks::LevelChunkArchiveExtensions::GetLevelFileName(chunk, diffConfig, chunkParams, serializer, levelId);
    token.ThrowIfCancellationRequested();
    const std::shared_ptr<const ZipArchiveReader> nested = chunk.NestedLevels();
    if (!nested) {
        throw InvalidOperationException("GetEntryData: custom.bytes is absent for level " + std::to_string(levelId));
    }
    std::optional<std::vector<std::uint8_t>> bytes =
        nested->TryReadEntry(entry.name, ChunkArchiveLimits::MaxLevelEntryBytes);
    if (!bytes) {
        throw InvalidOperationException("GetEntryData: Entry for path is null : " + nested->ToString() + " / " +
                                        entry.name);
    }
    entry.bytes = std::move(*bytes);
    return entry;
}

void CustomBytesLevelBankExtensions::CheckArguments(const void* bankCache, const void* diffConfig, bool hasOperation) {
    if (bankCache == nullptr) {
        throw ArgumentNullException("bankCache");
    }
    if (diffConfig == nullptr) {
        throw ArgumentNullException("diffConfig");
    }
    if (!hasOperation) {
        throw ArgumentNullException("operation");
    }
}

} // namespace Corvella::LevelBank
