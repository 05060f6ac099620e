/*
 * Builds a level bank from the game's context and a settings asset, and disposes it at the game's
 * end.
 */
#include "app/GameLevelBanks.h"

#include "puzzle/levelbank/LevelBankBuilder.h"
#include "puzzle/levelbank/StreamingAssetsFallbackChunkProvider.h"

#include "framework/core/IDisposable.h"
#include "framework/platform/JsonObjectSerializer.h"

namespace Corvella::App {

namespace {

constexpr const char* NoContentServer = "http://127.0.0.1:9/";

} // namespace

std::shared_ptr<LevelBank::ILevelBank> MakeGameLevelBank(const GameContext& facts,
                                                         const LevelBank::LevelBankOptionsScriptableObject& asset) {
    // Only an empty content address is replaced; the data folder is passed on either way.
    const auto options =
        asset.ToOptions(facts.ContentUrl.empty() ? std::string(NoContentServer) : facts.ContentUrl, facts.DataPath);
    // The serializer is a shared instance that the bank must not delete, hence the deleter that
    // does nothing. The logger factory and HTTP clients are dereferenced here and must be set.
    return LevelBank::LevelBankBuilder::Create(
        options, *facts.LoggerFactory, *facts.HttpClients,
        std::shared_ptr<const IObjectSerializer>(&JsonObjectSerializer::Instance(), [](const IObjectSerializer*) {}),
        std::make_shared<LevelBank::StreamingAssetsFallbackChunkProvider>(
            asset.Tag(), asset.StreamingAssetsFolderName(), facts.Shipped.string()),
        nullptr, facts.Clock);
}

void EndGameLevelBank(const std::shared_ptr<LevelBank::ILevelBank>& bank) {
    // The cast of a null bank, or of one that is not disposable, gives null and skips the call.
    if (const auto disposable = std::dynamic_pointer_cast<IDisposable>(bank)) {
        disposable->Dispose();
    }
}

} // namespace Corvella::App
