/*
 * Serves records from the engine's text resources. GetDataAsync validates the tag and routes it to
 * a resource path, then ReadAsync moves to the engine thread, loads the text and turns it into raw
 * bytes or a JSON record. The provider keeps no loaded data between calls, so each request loads
 * its resource again.
 */
#include "backend/data/ResourcesDataProvider.h"

#include "backend/data/RemoteDataLog.h"
#include "backend/data/Utf8JsonDataDeserializer.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/assets/engine/EngineAssets.h"

namespace Corvella::Data {

ResourcesDataProvider::ResourcesDataProvider(std::shared_ptr<Logging::ILogger> logger, DataRouter router)
    : ResourcesDataProvider(std::move(logger), std::move(router), nullptr) {}

ResourcesDataProvider::ResourcesDataProvider(std::shared_ptr<Logging::ILogger> logger, DataRouter router,
                                             std::shared_ptr<const Engine::ResourceStore> resources)
    : logger_(std::move(logger)), router_(std::move(router)), resources_(std::move(resources)) {
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
}

Task<std::any> ResourcesDataProvider::GetDataAsync(std::string tag, const DataType& dataType,
                                                   CancellationToken cancellationToken) {
    if (tag.empty()) {
        throw ArgumentException("The value cannot be an empty string.", "tag");
    }
    std::string path = DataDeserializers::Route(router_, tag);
    // Only the address of dataType is passed on, so the caller's object must live until the task
    // ends. Everything else is handed over by value, and the read does not depend on this provider
    // staying alive.
    return ReadAsync(logger_, resources_, std::move(tag), std::move(path), &dataType, std::move(cancellationToken));
}

Task<std::any> ResourcesDataProvider::ReadAsync(std::shared_ptr<Logging::ILogger> logger,
                                                std::shared_ptr<const Engine::ResourceStore> resources, std::string tag,
                                                std::string path, const DataType* dataType, CancellationToken token) {
    // The resource store is used only after this switch. The token is checked behind it because
    // cancellation may arrive while the read waits for its turn on that thread.
    co_await SyncContextUtility::SwitchToEngineThread();
    token.ThrowIfCancellationRequested();
    RemoteDataLog::LogReadFile(*logger, "<Resources>/" + path, tag);
    const Engine::ResourceStore& store = resources ? *resources : Engine::EngineAssets::Resources();
    std::shared_ptr<const Engine::TextAsset> asset = store.LoadText(path);
    if (!asset) {
        throw InvalidDataException("Failed to load data from '" + path + "'");
    }
    const std::string& text = asset->Text();
    // A view into the asset's text, not a copy. It is valid only while the asset is held, so the
    // result has to be complete before the reset below; the bytes branch copies for that reason.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::any result;
    if (dataType->IsBytes()) {
        result = std::any(std::make_shared<DataBytes>(bytes.begin(), bytes.end()));
    } else {
        result = Utf8JsonDataDeserializer::Deserialize(bytes, *dataType);
    }
    // The asset goes as soon as the record is made.
    asset.reset();
    co_return result;
}

} // namespace Corvella::Data
