/*
 * Builds the bank's URLs by joining parts so that exactly one slash is added where a base lacks
 * it. For example, base "host" and folder "Banks" give "host/Banks", version 3 gives
 * "host/Banks/v3/", and chunk 12 of "en" gives "host/Banks/v3/en/chunk_12.zip".
 */
#include "puzzle/levelbank/LevelBankPathUtilities.h"

namespace Corvella::LevelBank {

std::string LevelBankPathUtilities::FormatServerUrl(std::string_view url) {
    if (url.empty()) {
        return {};
    }
    std::string result(url);
    if (result.back() != '/') {
        result += '/';
    }
    return result;
}

// The result has no trailing slash; GetVersionedBanksUrl adds it. An empty server URL yields the
// bare folder name, without a leading slash.
std::string LevelBankPathUtilities::GetBanksBaseUrl(std::string_view serverUrl, std::string_view banksName) {
    return FormatServerUrl(serverUrl) + std::string(banksName);
}

std::string LevelBankPathUtilities::GetVersionedBanksUrl(std::string_view banksUrl, std::int32_t version) {
    return FormatServerUrl(banksUrl) + "v" + std::to_string(version) + "/";
}

std::string LevelBankPathUtilities::GetChunkFileName(std::int32_t chunkNumber) {
    return "chunk_" + std::to_string(chunkNumber) + ".zip";
}

std::string LevelBankPathUtilities::GetChunkFileUrl(std::string_view versionedBanksUrl, std::string_view language,
                                                    std::int32_t chunkNumber) {
    return FormatServerUrl(versionedBanksUrl) + std::string(language) + "/" + GetChunkFileName(chunkNumber);
}

} // namespace Corvella::LevelBank
