/*
 * Reads a language's texts from a data provider and turns them into a localization provider.
 * Create is the way in, since the constructor is private; it can also publish the new manager as
 * the shared one. FetchDataAsync passes its data provider to the static coroutine Fetch, which
 * builds the tag, awaits the record and converts it.
 */
#include "backend/localization/DataLocalizationManager.h"

#include "backend/data/IDataProvider.h"
#include "backend/localization/LocalizationDto.h"
#include "backend/localization/LocalizationProvider.h"
#include "framework/core/Exceptions.h"

namespace Corvella::Localization {

DataLocalizationManager::DataLocalizationManager(std::shared_ptr<Logging::ILogger> logger,
                                                 std::shared_ptr<Data::IDataProvider> dataProvider,
                                                 Globalization::CulturePtr defaultCulture,
                                                 SynchronizationContext* synchronizationContext)
    : LocalizationManager(std::move(logger), std::move(defaultCulture), synchronizationContext),
      dataProvider_(std::move(dataProvider)) {}

std::shared_ptr<DataLocalizationManager> DataLocalizationManager::Create(
    std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<Data::IDataProvider> dataProvider,
    Globalization::CulturePtr defaultCulture, SynchronizationContext* synchronizationContext, bool registerShared) {
    // Checked here because nothing else looks at the pointer until a fetch dereferences it.
    if (!dataProvider) {
        throw ArgumentNullException("dataProvider");
    }
    // Plain new, as std::make_shared cannot reach the private constructor.
    std::shared_ptr<DataLocalizationManager> manager(new DataLocalizationManager(
        std::move(logger), std::move(dataProvider), std::move(defaultCulture), synchronizationContext));
    if (registerShared) {
        LocalizationProvider::SetShared(manager);
    }
    return manager;
}

// The region plays no part: en-US and en-GB both read "localization/en".
std::string DataLocalizationManager::GetTag(const Globalization::Culture& culture) {
    return TagPrefix + culture.TwoLetterISOLanguageName();
}

Task<std::shared_ptr<ILocalizationProvider>>
DataLocalizationManager::FetchDataAsync(Globalization::CulturePtr culture, CancellationToken cancellationToken) {
    // Fetch is static and takes its arguments by value, so the running coroutine holds its own
    // share of the data provider and does not need this manager to stay alive.
    return Fetch(dataProvider_, std::move(culture), std::move(cancellationToken));
}

Task<std::shared_ptr<ILocalizationProvider>>
DataLocalizationManager::Fetch(std::shared_ptr<Data::IDataProvider> dataProvider, Globalization::CulturePtr culture,
                               CancellationToken token) {
    const std::string tag = GetTag(*culture);
    Task<std::shared_ptr<LocalizationDto>> read = dataProvider->GetDataAsync<LocalizationDto>(tag, token);
    // The rest may resume away from the caller's context; it touches only values held by this
    // call.
    const std::shared_ptr<LocalizationDto> record = co_await read.ConfigureAwait(false);
    if (!record) {
        throw InvalidDataException("The localization data set '" + tag + "' is empty.");
    }
    // Passing the culture makes the conversion reject a record written for another language.
    co_return record->ToDictionary(culture);
}

} // namespace Corvella::Localization
