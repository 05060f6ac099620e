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

// The bank of `language` over the shipped folder, its cache under `cache`; its requests go through `clients`.
inline std::shared_ptr<LevelBankImpl> MakeShippedLevelBank(const std::filesystem::path& shipped,
                                                           const std::filesystem::path& cache,
                                                           Http::HttpClientFactory& clients,
                                                           const std::string& language = "en") {
    LevelBankOptionsScriptableObject asset;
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

// The main levels of a difficulty group.
inline std::shared_ptr<const DiffConfig::ILevelDiffConfig> ShippedGroup(std::string group) {
    return std::make_shared<DiffConfig::LevelDiffConfig>(
        [group = std::move(group)] { return std::optional<std::string>(group); },
        DiffConfig::LevelDiffConfig::ConfigurationValue{}, DiffConfig::LevelDiffConfig::MainLevelsPrefix);
}

} // namespace Corvella::LevelBank::Testing
