#pragma once

// The game's localization manager: each language's texts are the data set "localization/<two-letter code>" of
// a data provider (a LocalizationDto: the shipped ones are resources/localization/<code>.json). At
// construction with `registerShared` it becomes the process-wide provider (LocalizationProvider::Shared).

#include "backend/localization/LocalizationManager.h"

#include <memory>
#include <string>

namespace Corvella::Data {
class IDataProvider;
} // namespace Corvella::Data

namespace Corvella::Localization {

class DataLocalizationManager final : public LocalizationManager {
public:
    static constexpr const char* TagPrefix = "localization/";

    // ArgumentNullException "dataProvider" (and "logger").
    static std::shared_ptr<DataLocalizationManager> Create(std::shared_ptr<Logging::ILogger> logger,
                                                           std::shared_ptr<Data::IDataProvider> dataProvider,
                                                           Globalization::CulturePtr defaultCulture,
                                                           SynchronizationContext* synchronizationContext,
                                                           bool registerShared);

    // "localization/" + the culture's two-letter code.
    static std::string GetTag(const Globalization::Culture& culture);

protected:
    // InvalidDataException when the data set is a null record; the record's own errors (wrong language, null
    // texts) pass on.
    Task<std::shared_ptr<ILocalizationProvider>> FetchDataAsync(Globalization::CulturePtr culture,
                                                                CancellationToken cancellationToken) override;

private:
    DataLocalizationManager(std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<Data::IDataProvider> dataProvider,
                            Globalization::CulturePtr defaultCulture, SynchronizationContext* synchronizationContext);
    static Task<std::shared_ptr<ILocalizationProvider>> Fetch(std::shared_ptr<Data::IDataProvider> dataProvider,
                                                              Globalization::CulturePtr culture,
                                                              CancellationToken token);

    std::shared_ptr<Data::IDataProvider> dataProvider_;
};

} // namespace Corvella::Localization
