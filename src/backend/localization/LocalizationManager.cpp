/*
 * Keeps the providers of up to two cultures, a default and a selected one, and answers lookups
 * from the provider whose culture object matches. InitializeAsync and SetCultureAsync share one
 * path: take the busy flag, fetch, store the provider under the mutex, move the current culture,
 * release the flag, then announce. The busy flag keeps two switches from overlapping, while the
 * mutex covers only the short updates and is not held during a fetch. Lookups do not look at the
 * busy flag, so they keep answering during a switch.
 */
#include "backend/localization/LocalizationManager.h"

#include "framework/core/Exceptions.h"

#include <algorithm>

namespace Corvella::Localization {

LocalizationManager::LocalizationManager(std::shared_ptr<Logging::ILogger> logger,
                                         Globalization::CulturePtr defaultCulture,
                                         SynchronizationContext* synchronizationContext)
    : logger_(std::move(logger)), synchronizationContext_(synchronizationContext),
      defaultCulture_(defaultCulture ? std::move(defaultCulture) : Globalization::Culture::Invariant()) {
    // Checked after the members are built, so a null logger stops construction before any culture
    // is current.
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    // Gives culture_ something to point at: Culture() dereferences it without a null check.
    SetCurrent(Globalization::Culture::Invariant());
}

const Globalization::CulturePtr& LocalizationManager::Culture() const {
    return *culture_.load();
}

// An equal culture object is reused, so switching back and forth between two cultures leaves two
// entries, not one per switch. push_back on a deque leaves references to existing elements valid,
// which keeps pointers handed out earlier usable. Entries must not be erased for the same reason.
void LocalizationManager::SetCurrent(const Globalization::CulturePtr& culture) {
    std::lock_guard lock(mutex_);
    auto it = std::find(cultures_.begin(), cultures_.end(), culture);
    if (it == cultures_.end()) {
        cultures_.push_back(culture);
        it = std::prev(cultures_.end());
    }
    culture_.store(&*it);
}

// Copying both shared pointers under one lock gives a matching pair and keeps the providers alive
// for the whole lookup, even if a switch replaces them meanwhile.
LocalizationManager::Providers LocalizationManager::Snapshot() const {
    std::lock_guard lock(mutex_);
    return providers_;
}

bool LocalizationManager::TryGetString(std::string_view key, std::string& value) const {
    if (key.empty()) {
        return false;
    }
    // With "fr" current and "en" as default, a key absent from the French provider is tried in the
    // English one. Both calls go through the virtual overload, so a subclass's override takes part
    // in each step.
    return TryGetString(Culture(), key, value) || TryGetString(defaultCulture_, key, value);
}

bool LocalizationManager::TryGetString(const Globalization::CulturePtr& culture, std::string_view key,
                                       std::string& value) const {
    const Providers providers = Snapshot();
    const ILocalizationProvider* chosen = nullptr;
    // Culture objects are compared by pointer, and the selected provider is asked first. When
    // neither matches, as before initialization with a default other than the invariant culture,
    // the lookup finds nothing.
    if (providers.selected && providers.selected->Culture() == culture) {
        chosen = providers.selected.get();
    } else if (providers.fallback && providers.fallback->Culture() == culture) {
        chosen = providers.fallback.get();
    }
    return chosen != nullptr && chosen->TryGetString(key, value);
}

Globalization::CulturePtr LocalizationManager::GetCultureForName(const std::string& name) const {
    return Globalization::Culture::Get(name);
}

void LocalizationManager::TakeBusy() {
    std::int32_t idle = 0;
    // Goes from 0 to 1 in one atomic step. On failure the flag still belongs to the running
    // switch, so callers take it outside their try block and never release what they did not take.
    if (!busy_.compare_exchange_strong(idle, 1)) {
        throw InvalidOperationException("The service is busy.");
    }
}

void LocalizationManager::ReleaseBusy() noexcept {
    busy_.exchange(0);
}

Task<> LocalizationManager::InitializeAsync(CancellationToken cancellationToken) {
    // The coroutine receives an owning pointer by value, so the manager stays alive across the
    // suspended fetch. It must therefore be owned by a shared_ptr.
    return Initialize(shared_from_this(), std::move(cancellationToken));
}

Task<> LocalizationManager::Initialize(std::shared_ptr<LocalizationManager> self, CancellationToken token) {
    self->TakeBusy();
    const Globalization::CulturePtr prevCulture = self->Culture();
    std::exception_ptr failure;
    try {
        Task<std::shared_ptr<ILocalizationProvider>> fetch = self->FetchDataAsync(self->defaultCulture_, token);
        std::shared_ptr<ILocalizationProvider> provider = co_await fetch.ConfigureAwait(false);
        {
            std::lock_guard lock(self->mutex_);
            self->providers_.fallback = std::move(provider);
        }
        // The provider is in place before its culture becomes current, so a lookup that sees the
        // new culture also finds its texts.
        self->SetCurrent(self->defaultCulture_);
        self->initialized_.store(true);
    } catch (...) {
        // The error is kept rather than rethrown here so that the flag is released on both paths.
        failure = std::current_exception();
    }
    self->ReleaseBusy();
    if (failure) {
        std::rethrow_exception(failure);
    }
    // Announced only after the flag is released, so a handler may start another switch.
    self->RaiseCultureChanged(prevCulture, self->defaultCulture_);
}

Task<bool> LocalizationManager::SetCultureAsync(std::string name, CancellationToken cancellationToken) {
    return SetCulture(shared_from_this(), std::move(name), std::move(cancellationToken));
}

Task<bool> LocalizationManager::SetCulture(std::shared_ptr<LocalizationManager> self, std::string name,
                                           CancellationToken token) {
    // An unknown name fails here, before the flag is taken. Asking for the current culture returns
    // false even while another switch runs.
    const Globalization::CulturePtr culture = self->GetCultureForName(name);
    if (culture == self->Culture()) {
        co_return false;
    }
    const Globalization::CulturePtr prevCulture = self->Culture();
    self->TakeBusy();
    std::exception_ptr failure;
    try {
        if (culture == self->defaultCulture_) {
            {
                std::lock_guard lock(self->mutex_);
                // The default texts stay loaded in the fallback slot, so returning to the default
                // culture needs no fetch.
                self->providers_.selected.reset();
            }
            self->SetCurrent(culture);
        } else {
            Task<std::shared_ptr<ILocalizationProvider>> fetch = self->FetchDataAsync(culture, token);
            std::shared_ptr<ILocalizationProvider> provider = co_await fetch.ConfigureAwait(false);
            {
                std::lock_guard lock(self->mutex_);
                // Until the next step the old culture is still current but its provider may be
                // gone. Going from "fr" to "de" with default "en", a lookup in between matches no
                // French provider and takes the English text. A failed fetch leaves both provider
                // and culture as they were.
                self->providers_.selected = std::move(provider);
            }
            self->SetCurrent(culture);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    self->ReleaseBusy();
    if (failure) {
        std::rethrow_exception(failure);
    }
    self->RaiseCultureChanged(prevCulture, culture);
    co_return true;
}

void LocalizationManager::RaiseCultureChanged(Globalization::CulturePtr prevCulture,
                                              Globalization::CulturePtr culture) {
    if (synchronizationContext_ != nullptr && synchronizationContext_ != SynchronizationContext::Current()) {
        // The posted call holds only a weak pointer, so a queued announcement does not keep the
        // manager alive and is dropped if it has gone by then.
        std::weak_ptr<LocalizationManager> weak = weak_from_this();
        synchronizationContext_->Post([weak, prevCulture, culture] {
            if (auto self = weak.lock()) {
                self->OnCultureChanged(prevCulture, culture);
            }
        });
        return;
    }
    // Without a context, or when already on it, handlers run here, before the switch's task
    // completes.
    OnCultureChanged(prevCulture, culture);
}

void LocalizationManager::OnCultureChanged(const Globalization::CulturePtr& prevCulture,
                                           const Globalization::CulturePtr& culture) {
    (void)prevCulture;
    (void)culture;
    if (changed_.HandlerCount() > 0) {
        changed_.Raise();
    }
}

} // namespace Corvella::Localization
