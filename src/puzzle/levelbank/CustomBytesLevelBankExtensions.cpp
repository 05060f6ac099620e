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
