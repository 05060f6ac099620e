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

namespace {

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Whether every value of the key is an ASCII code, so that ASCII text unscrambled stays ASCII and its UTF-8
// bytes can be combined one by one, as its UTF-16 units would be.
bool KeyIsAscii() {
    static const bool ascii = [] {
        for (const std::int32_t value : StringUtil::DefaultKey) {
            if (value < 0 || value >= 0x80) {
                return false;
            }
        }
        return true;
    }();
    return ascii;
}

} // namespace

std::string CustomBytesLevelBankExtensions::UnscrambleLevelText(std::string_view scrambled) {
    if (KeyIsAscii() && IsAscii(scrambled)) {
        // The level texts are ASCII: the bytes are the UTF-16 units, combined in place.
        if (scrambled.empty()) {
            throw ArgumentOutOfRangeException("index", "Index was out of range. The level entry is empty.");
        }
        const auto& key = StringUtil::DefaultKey;
        std::string text(scrambled);
        for (std::size_t i = 0; i < text.size(); ++i) {
            text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) ^ key[i % key.size()]);
        }
        if (text.front() != '{') {
            text.erase(0, 1);
        }
        return text;
    }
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
