#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvella::LevelBank {

struct LevelBankPathUtilities {
    // Empty for an empty URL, else the URL ending with "/".
    static std::string FormatServerUrl(std::string_view url);
    static std::string GetBanksBaseUrl(std::string_view serverUrl, std::string_view banksName);
    // The banks URL with "v{version}/".
    static std::string GetVersionedBanksUrl(std::string_view banksUrl, std::int32_t version);
    // "chunk_{n}.zip"
    static std::string GetChunkFileName(std::int32_t chunkNumber);
    static std::string GetChunkFileUrl(std::string_view versionedBanksUrl, std::string_view language,
                                       std::int32_t chunkNumber);
};

} // namespace Corvella::LevelBank
