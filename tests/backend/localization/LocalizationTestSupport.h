/*
 * Turns key and text lists into providers and serves them through the FetchDataAsync override of a
 * LocalizationManager. A fetch notes the culture's name, then fails, waits in a list or completes
 * at once, depending on failNext and hold. Release completes the waiting fetches and reads their
 * tables only then, so a table changed in the meantime counts.
 */
#pragma once

// A localization manager whose languages are tables made by the test, with fetches that can be held, plus a
// plain provider for one culture.

#include "backend/localization/DictionaryLocalizationProvider.h"
#include "backend/localization/LocalizationManager.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/NullLogger.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Localization::Testing {

using Table = std::vector<std::pair<std::string, std::string>>;

inline std::shared_ptr<DictionaryLocalizationProvider> Provider(const Globalization::CulturePtr& culture,
                                                                const Table& texts) {
    auto provider = std::make_shared<DictionaryLocalizationProvider>(culture);
    for (const auto& [key, text] : texts) {
        provider->TryAdd(key, text);
    }
    return provider;
}

class TableManager final : public LocalizationManager {
public:
    static std::shared_ptr<TableManager> Create(std::string defaultCulture = "en",
                                                SynchronizationContext* context = nullptr) {
        // The constructor is private, so std::make_shared cannot reach it.
        return std::shared_ptr<TableManager>(new TableManager(Globalization::Culture::Get(defaultCulture), context));
    }

    std::map<std::string, Table> tables;
    // Fetches wait until Release; a failure set here ends the next fetch.
    bool hold = false;
    std::exception_ptr failNext;
    std::vector<std::string> fetched;

    void Release() {
        // Taken out before any source completes, so a fetch started by a completion lands in the
        // emptied pending_ and not in the list being walked.
        auto waiting = std::move(pending_);
        pending_.clear();
        for (auto& [culture, source] : waiting) {
            // Indexing adds an empty table for a culture the test did not list, so its provider
            // simply has no texts.
            source.TrySetResult(std::shared_ptr<ILocalizationProvider>(Provider(culture, tables[culture->Name()])));
        }
    }

protected:
    Task<std::shared_ptr<ILocalizationProvider>> FetchDataAsync(Globalization::CulturePtr culture,
                                                                CancellationToken) override {
        fetched.push_back(culture->Name());
        // The exchange clears the failure, so one fetch fails and later ones do not. It is tested
        // before hold: a fetch that fails is not parked.
        if (auto failure = std::exchange(failNext, nullptr)) {
            return Task<std::shared_ptr<ILocalizationProvider>>::FromException(failure);
        }
        if (hold) {
            pending_.emplace_back(culture, TaskCompletionSource<std::shared_ptr<ILocalizationProvider>>());
            return pending_.back().second.Task();
        }
        return Task<std::shared_ptr<ILocalizationProvider>>::FromResult(Provider(culture, tables[culture->Name()]));
    }

private:
    TableManager(Globalization::CulturePtr culture, SynchronizationContext* context)
        : LocalizationManager(Logging::NullLogger::Instance(), std::move(culture), context) {}

    std::vector<std::pair<Globalization::CulturePtr, TaskCompletionSource<std::shared_ptr<ILocalizationProvider>>>>
        pending_;
};

} // namespace Corvella::Localization::Testing
