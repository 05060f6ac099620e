/*
 * Owns the ad units of one platform and picks which of them to present. The constructor checks the
 * parts and indexes the groups by name; InitializeAsync then starts the platform, creates the
 * engine object that reports pauses, starts the units and tells the plugins. Presenting goes from
 * a unit name to its group, and from there to the ready unit of highest value. The flags for
 * initialization and disposal guard the start and the pause calls.
 */
#include "ads/runtime/AdProvider.h"

#include "ads/core/AdError.h"
#include "ads/core/AdLoggerExtensions.h"
#include "ads/core/AdProviderPluginCollection.h"
#include "ads/core/IAdUnitGroup.h"
#include "ads/runtime/AdEventListener.h"
#include "ads/runtime/AdUnitContext.h"
#include "ads/runtime/AdUnitGroupImpl.h"
#include "ads/runtime/AdUnitImpl.h"
#include "ads/runtime/IAdPlatform.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/GameObject.h"

#include <unordered_set>

namespace Corvella::Ads {
namespace {

void RequireUnitName(std::string_view name) {
    if (name.empty()) {
        throw ArgumentException("Value cannot be empty.", "adUnitName");
    }
}

std::string ReasonName(AdUnavailableReason reason) {
    return ToString(reason);
}

} // namespace

AdProvider::AdProvider(Parts parts)
    : providerId_(std::move(parts.ProviderId)), logger_(std::move(parts.Logger)), platform_(std::move(parts.Platform)),
      context_(std::move(parts.Context)), plugins_(std::move(parts.Plugins)), units_(std::move(parts.AdUnits)) {
    // The members are tested because the parts have already been moved into them.
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    if (!platform_) {
        throw ArgumentNullException("platform");
    }
    if (!context_) {
        throw ArgumentNullException("context");
    }
    if (!plugins_) {
        throw ArgumentNullException("plugins");
    }
    std::unordered_set<std::string> ids;
    for (const std::shared_ptr<AdUnitImpl>& unit : units_) {
        if (!unit) {
            throw ArgumentNullException("adUnits");
        }
        // insert reports false for an id already seen, so two units of one provider cannot share
        // an id.
        if (!ids.insert(unit->AdUnitId()).second) {
            throw ArgumentException("An ad unit with the id " + unit->AdUnitId() + " has already been added.",
                                    "adUnits");
        }
        adUnits_.push_back(unit);
    }
    for (std::shared_ptr<AdUnitGroupImpl>& group : parts.Groups) {
        if (group) {
            // The name is copied out before the group is moved from. If two groups have the same
            // name, emplace keeps the first.
            const std::string name = group->AdUnitName();
            groups_.emplace(name, std::move(group));
        }
    }
}

AdProvider::~AdProvider() = default;

void AdProvider::ThrowIfDisposed() const {
    if (disposed_) {
        throw ObjectDisposedException("AdProvider");
    }
}

const std::string& AdProvider::ProviderVersionStr() const {
    return platform_->ProviderVersionStr();
}

bool AdProvider::TryGetAdUnitsByName(std::string_view name, std::shared_ptr<IAdUnitGroup>& group) const {
    const auto found = groups_.find(name);
    if (found == groups_.end()) {
        // Cleared on a miss, so the caller is not left with a group from an earlier lookup.
        group.reset();
        return false;
    }
    group = found->second;
    return true;
}

const AdUnitGroupImpl* AdProvider::FindGroup(std::string_view name) const {
    const auto found = groups_.find(name);
    return found == groups_.end() ? nullptr : found->second.get();
}

Task<> AdProvider::InitializeAsync(CancellationToken cancellationToken) {
    // These checks are outside the coroutine, so misuse throws straight to the caller, while
    // failures of the start itself are only logged.
    ThrowIfDisposed();
    if (initializeCalled_) {
        throw InvalidOperationException("InitializeAsync has been called");
    }
    // Set before the work begins and not reset on failure, so each provider gets a single attempt.
    initializeCalled_ = true;
    return RunInitializeAsync(shared_from_this(), std::move(cancellationToken));
}

// The pointer is taken by value, so the coroutine's frame keeps the provider alive across the
// await.
Task<> AdProvider::RunInitializeAsync(std::shared_ptr<AdProvider> self, CancellationToken cancellationToken) {
    try {
        AdLoggerExtensions::LogInitializeStarted(*self->logger_, self->providerId_);
        co_await self->platform_->InitializeAsync(cancellationToken);
        // Dispose may have run during the await. Throwing here ends in the catch below, before an
        // engine object is created that Dispose could no longer destroy.
        self->ThrowIfDisposed();
        Engine::GameObject* host = Engine::GameObject::Create(self->providerId_);
        Engine::Object::DontDestroyOnLoad(host);
        AdEventListener* listener = host->AddComponent<AdEventListener>();
        // Bind stores a weak pointer, so the engine object does not keep the provider alive.
        listener->Bind(self);
        self->listener_.Reset(listener);
        // From here on OnApplicationPause passes calls to the units.
        self->initialized_ = true;
        AdLoggerExtensions::LogInitialized(*self->logger_, self->providerId_);
        for (const std::shared_ptr<AdUnitImpl>& unit : self->units_) {
            // Not awaited, so a slow unit holds up neither the others nor the plugins, which may
            // be told before the units are ready.
            Forget(InitializeUnitAsync(self, unit, cancellationToken));
        }
        std::vector<std::shared_ptr<IAdUnitInfo>> units(self->units_.begin(), self->units_.end());
        self->plugins_->OnInitialized(units);
    } catch (...) {
        // The failure is logged and not thrown on, so the awaiting caller sees a task that
        // completes normally.
        const AdError error(std::current_exception());
        AdLoggerExtensions::LogInitializeFailed(*self->logger_, self->providerId_, error);
    }
}

Task<> AdProvider::InitializeUnitAsync(std::shared_ptr<AdProvider> self, std::shared_ptr<AdUnitImpl> unit,
                                       CancellationToken cancellationToken) {
    // Nobody awaits this task, so each failure has to be caught and logged here, where it stays
    // with its own unit.
    try {
        AdLoggerExtensions::LogInitializeStarted(*self->logger_, *unit);
        co_await unit->InitializeAsync(cancellationToken);
    } catch (const std::exception& error) {
        self->logger_->LogError(std::current_exception(), "Initialize {AdUnit} {Tag} failed: {Error}",
                                unit->AdUnitName(), unit->Tag(), std::string(error.what()));
    } catch (...) {
        self->logger_->LogError(std::current_exception(), "Initialize {AdUnit} {Tag} failed: {Error}",
                                unit->AdUnitName(), unit->Tag(), std::string("unknown error"));
    }
}

bool AdProvider::CanPresent(const AdPlacement& placement, std::string_view unitName,
                            AdUnavailableReason& reason) const {
    RequireUnitName(unitName);
    // Stays the answer when no group has this name; otherwise the units asked below may replace
    // it.
    reason = AdUnavailableReason::NotRegistered;
    const AdUnitGroupImpl* group = FindGroup(unitName);
    if (!group) {
        return false;
    }
    for (const std::shared_ptr<IAdUnit>& unit : group->AdUnits()) {
        // Stops at the first ready unit, since this form needs no winner; the other overload
        // compares them all.
        if (unit->CanPresent(placement, reason)) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<AdUnitImpl> AdProvider::GetHighestValueAdUnit(const AdPlacement& placement, std::string_view name,
                                                              AdUnavailableReason& reason) const {
    reason = AdUnavailableReason::NotRegistered;
    const AdUnitGroupImpl* group = FindGroup(name);
    if (!group) {
        return nullptr;
    }
    std::shared_ptr<AdUnitImpl> winner;
    // Starts below zero so that a ready unit of value 0 can still win. With values 0, 3 and 3 the
    // second unit is chosen, because an equal value does not replace an earlier winner.
    double best = -1;
    for (std::int32_t i = 0; i < group->Count(); ++i) {
        // A group is a contiguous range of units_, given by its start and count, so the order of
        // units_ must match the groups.
        const std::shared_ptr<AdUnitImpl>& unit = units_[static_cast<std::size_t>(group->Start() + i)];
        double value = 0;
        if (unit->CanPresent(placement, value, reason) && value > best) {
            winner = unit;
            best = value;
        }
    }
    return winner;
}

bool AdProvider::CanPresent(const AdPlacement& placement, std::string_view unitName, AdUnavailableReason& reason,
                            std::shared_ptr<IAdUnitInfo>& adUnit) const {
    RequireUnitName(unitName);
    std::shared_ptr<AdUnitImpl> winner = GetHighestValueAdUnit(placement, unitName, reason);
    adUnit = winner;
    return winner != nullptr;
}

std::shared_ptr<AdPresentResult> AdProvider::Present(const AdPlacement& placement, std::string_view unitName,
                                                     std::optional<std::string> funnel,
                                                     CancellationToken cancellationToken) {
    RequireUnitName(unitName);
    AdUnavailableReason reason;
    // Sets the reason before anything else, so the message below never reads an unset value.
    const std::shared_ptr<AdUnitImpl> winner = GetHighestValueAdUnit(placement, unitName, reason);
    if (!winner) {
        throw InvalidOperationException("Ad unit " + std::string(unitName) +
                                        " cannot be presented: " + ReasonName(reason) + ".");
    }
    return winner->Present(placement, nullptr, std::move(funnel), std::move(cancellationToken));
}

void AdProvider::Dismiss(std::string_view unitName) {
    RequireUnitName(unitName);
    const AdUnitGroupImpl* group = FindGroup(unitName);
    if (!group) {
        return;
    }
    // Told to every unit of the group, without asking which one is showing.
    for (const std::shared_ptr<IAdUnit>& unit : group->AdUnits()) {
        unit->Dismiss();
    }
}

void AdProvider::OnApplicationPause(bool paused) {
    if (!initialized_ || disposed_) {
        return;
    }
    for (const std::shared_ptr<AdUnitImpl>& unit : units_) {
        unit->OnApplicationPause(paused);
    }
}

void AdProvider::Dispose() {
    if (disposed_) {
        return;
    }
    // Set first, so a repeated call returns at once and pauses stop reaching the units while they
    // are closed.
    disposed_ = true;
    // Null when the start never got as far as creating the engine object.
    if (AdEventListener* listener = listener_.Get()) {
        Engine::Object::Destroy(listener->GetGameObject());
    }
    listener_.Reset();
    // The units are closed before the platform they were started after.
    for (const std::shared_ptr<AdUnitImpl>& unit : units_) {
        unit->Dispose();
    }
    platform_->Dispose();
}

} // namespace Corvella::Ads
