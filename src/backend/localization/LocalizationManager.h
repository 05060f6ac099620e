#pragma once

// The switchable localization provider: a default language that is always loaded and at most one selected
// language. One switch runs at a time (a second one fails at once with "The service is busy."); a key the
// selected language lacks is looked up in the default one; every switch is announced through Changed, on the
// given synchronization context when there is one. How a language's texts are fetched is the subclass's
// (FetchDataAsync); the provider it gives must carry that very culture object.
//
// Cultures are compared by identity (one name gives one shared object; a subclass may use a separate object for
// a special name). Fetches continue without returning to the caller's context, so the state may change on
// another thread; lookups read a consistent snapshot.

#include "backend/localization/ILocalizationProvider.h"
#include "framework/app/IAsyncInitializable.h"
#include "framework/app/INotifyChanged.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Event.h"
#include "framework/core/SynchronizationContext.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace Corvella::Localization {

class LocalizationManager : public ILocalizationProvider,
                            public IAsyncInitializable,
                            public INotifyChanged,
                            public std::enable_shared_from_this<LocalizationManager> {
public:
    ~LocalizationManager() override = default;

    // The current culture: the invariant one until initialized.
    const Globalization::CulturePtr& Culture() const override;
    // An empty key finds nothing; otherwise the current culture's text, else the default culture's.
    bool TryGetString(std::string_view key, std::string& value) const override;
    // Loads the default language and makes it current (again on a second call); announces the change.
    Task<> InitializeAsync(CancellationToken cancellationToken) override;
    Event<>& Changed() override { return changed_; }

    // Switches to the culture of `name`; false (nothing done) when it is the current one.
    Task<bool> SetCultureAsync(std::string name, CancellationToken cancellationToken);

    bool IsInitialized() const noexcept { return initialized_.load(); }
    const Globalization::CulturePtr& DefaultCulture() const noexcept { return defaultCulture_; }

protected:
    // ArgumentNullException "logger"; no default culture means the invariant one.
    LocalizationManager(std::shared_ptr<Logging::ILogger> logger, Globalization::CulturePtr defaultCulture,
                        SynchronizationContext* synchronizationContext);

    virtual Task<std::shared_ptr<ILocalizationProvider>> FetchDataAsync(Globalization::CulturePtr culture,
                                                                        CancellationToken cancellationToken) = 0;
    // The text of the key in that culture's provider (the selected or the default one), if it has one.
    virtual bool TryGetString(const Globalization::CulturePtr& culture, std::string_view key, std::string& value) const;
    // The shared culture object of the name; its error for a name that names no culture.
    virtual Globalization::CulturePtr GetCultureForName(const std::string& name) const;
    // Raises Changed.
    virtual void OnCultureChanged(const Globalization::CulturePtr& prevCulture,
                                  const Globalization::CulturePtr& culture);

    const std::shared_ptr<Logging::ILogger>& Logger() const noexcept { return logger_; }

private:
    struct Providers {
        std::shared_ptr<ILocalizationProvider> selected;
        std::shared_ptr<ILocalizationProvider> fallback;
    };

    static Task<> Initialize(std::shared_ptr<LocalizationManager> self, CancellationToken token);
    static Task<bool> SetCulture(std::shared_ptr<LocalizationManager> self, std::string name, CancellationToken token);
    void TakeBusy();
    void ReleaseBusy() noexcept;
    void SetCurrent(const Globalization::CulturePtr& culture);
    Providers Snapshot() const;
    void RaiseCultureChanged(Globalization::CulturePtr prevCulture, Globalization::CulturePtr culture);

    std::shared_ptr<Logging::ILogger> logger_;
    SynchronizationContext* synchronizationContext_;
    Globalization::CulturePtr defaultCulture_;
    std::atomic<std::int32_t> busy_{0};
    std::atomic<bool> initialized_{false};
    Event<> changed_;

    mutable std::mutex mutex_;
    Providers providers_;
    // Every culture made current so far; the current one is one of them (never moved, so Culture() can hand out
    // a reference while a switch finishes elsewhere).
    std::deque<Globalization::CulturePtr> cultures_;
    std::atomic<const Globalization::CulturePtr*> culture_{nullptr};
};

} // namespace Corvella::Localization
