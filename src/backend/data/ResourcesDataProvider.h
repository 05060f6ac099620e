#pragma once

// Records out of the engine's built-in text resources: the resource at the router's path (or the tag) is
// loaded on the main thread and handed to the JSON deserializer. A missing resource is InvalidDataException
// "Failed to load data from '<path>'"; the loaded text is dropped after every read.

#include "backend/data/DataDeserializer.h"
#include "backend/data/IDataProvider.h"
#include "framework/logging/ILogger.h"
#include "platform/assets/ResourceStore.h"

#include <memory>

namespace Corvella::Data {

class ResourcesDataProvider final : public IDataProvider {
public:
    // The running engine's resources. ArgumentNullException "logger"; the router may be empty.
    ResourcesDataProvider(std::shared_ptr<Logging::ILogger> logger, DataRouter router);
    // The given resources (tests and tools).
    ResourcesDataProvider(std::shared_ptr<Logging::ILogger> logger, DataRouter router,
                          std::shared_ptr<const Engine::ResourceStore> resources);

    using IDataProvider::GetDataAsync;
    // ArgumentException "tag" for an empty tag.
    Task<std::any> GetDataAsync(std::string tag, const DataType& dataType,
                                CancellationToken cancellationToken) override;

private:
    static Task<std::any> ReadAsync(std::shared_ptr<Logging::ILogger> logger,
                                    std::shared_ptr<const Engine::ResourceStore> resources, std::string tag,
                                    std::string path, const DataType* dataType, CancellationToken token);

    std::shared_ptr<Logging::ILogger> logger_;
    DataRouter router_;
    std::shared_ptr<const Engine::ResourceStore> resources_;
};

} // namespace Corvella::Data
