#pragma once

// The level bank over the packs the build ships, as the game makes it on a device that has not reached its
// content server: the shipped chunks stand in for the downloads, and the server (a closed local port) is never
// reached. For the tests and benchmarks that read the shipped levels.

#include "backend/http/HttpClientFactory.h"
#include "framework/logging/NullLogger.h"
#include "framework/platform/JsonObjectSerializer.h"
#include "puzzle/levelbank/LevelBankImpl.h"
#include "puzzle/levelbank/LevelBankOptionsScriptableObject.h"
#include "puzzle/levelbank/LevelDiffConfig.h"
#include "puzzle/levelbank/StreamingAssetsFallbackChunkProvider.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::LevelBank::Testing {

// The bank of `language` over the shipped folder's pack `folder`, its cache under `cache`; its requests go through
// `clients`.
inline std::shared_ptr<LevelBankImpl> MakeShippedLevelBank(const std::filesystem::path& shipped,
                                                           const std::filesystem::path& cache,
                                                           Http::HttpClientFactory& clients,
                                                           const std::string& language = "en",
                                                           const std::string& folder = "banks") {
    LevelBankOptionsScriptableObject asset;
    asset.SetStreamingAssetsFolderName(folder);
    asset.SetCache({asset.DescribeShippedLanguage(shipped, language)});
    LevelBankServices services;
    services.Logger = Logging::NullLogger::Instance();
    services.HttpClient = clients.CreateClient(asset.Tag());
    services.Serializer =
        std::shared_ptr<const IObjectSerializer>(&JsonObjectSerializer::Instance(), [](const IObjectSerializer*) {});
    services.FallbackChunkProvider = std::make_shared<StreamingAssetsFallbackChunkProvider>(
        asset.Tag(), asset.StreamingAssetsFolderName(), shipped.string());
    return std::make_shared<LevelBankImpl>(asset.ToOptions("http://127.0.0.1:9/", cache), services);
}

// The main levels of a difficulty group (or the levels of another prefix: the saga's).
inline std::shared_ptr<const DiffConfig::ILevelDiffConfig>
ShippedGroup(std::string group, std::string prefix = DiffConfig::LevelDiffConfig::MainLevelsPrefix) {
    return std::make_shared<DiffConfig::LevelDiffConfig>(
        [group = std::move(group)] { return std::optional<std::string>(group); },
        DiffConfig::LevelDiffConfig::ConfigurationValue{}, std::move(prefix));
}

} // namespace Corvella::LevelBank::Testing
