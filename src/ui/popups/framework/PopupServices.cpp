/*
 * Keeps one process-wide pointer to the installed service set, which Install replaces and a scope
 * swaps for its own lifetime. The manager lookup and delayed calls read it through Current, so
 * they follow whichever set is installed when they run.
 */
#include "ui/popups/framework/PopupServices.h"

#include "ui/popups/framework/PopupManager.h"

#include "backend/localization/LocalizationExtensions.h"
#include "platform/tween/engine/EngineTweens.h"

#include <utility>

namespace Corvella::Popups {

namespace {

// Built on first use, so installing from another file's static initializer works.
std::shared_ptr<const PopupServices>& Installed() {
    static std::shared_ptr<const PopupServices> services;
    return services;
}

} // namespace

std::string PopupServices::Localized(const std::string& key, const std::string& defaultValue) const {
    return Localization::LocalizationExtensions::GetString(localization.get(), key, defaultValue);
}

void PopupEnvironment::Install(std::shared_ptr<const PopupServices> services) {
    Installed() = std::move(services);
}

// The reference lasts only while something still owns the set, so do not hold it across an
// Install.
const PopupServices& PopupEnvironment::Current() noexcept {
    static const PopupServices none;
    const auto& installed = Installed();
    return installed ? *installed : none;
}

PopupManager* PopupEnvironment::Manager() noexcept {
    return Current().popupManager.Get();
}

void PopupEnvironment::CallAfter(float seconds, std::function<void()> callback) {
    if (!callback) {
        return;
    }
    if (const auto& coroutines = Current().coroutines) {
        coroutines->CallAfter(seconds, std::move(callback));
    } else if (Engine::EngineTweens::IsInstalled()) {
        Engine::EngineTweens::Manager().DelayedCall(seconds > 0 ? seconds : 0, std::move(callback), false);
    } else {
        callback();
    }
}

// Nested scopes must end in reverse order, or an older set replaces a newer one.
PopupEnvironmentScope::PopupEnvironmentScope(std::shared_ptr<const PopupServices> services)
    : previous_(std::exchange(Installed(), std::move(services))) {}

PopupEnvironmentScope::~PopupEnvironmentScope() {
    Installed() = std::move(previous_);
}

} // namespace Corvella::Popups
