/*
 * Keeps one process-wide pointer to the active build-information asset and formats that asset's
 * values as text. Enabling and disabling assets moves the pointer through atomic
 * compare-exchanges, so readers need no lock.
 */
#include "framework/app/BuildInfo.h"

#include "framework/common/StringBuilderPool.h"

#include <atomic>

namespace Corvella {

namespace {
std::atomic<BuildInfo*> instance{nullptr};
}

bool IsReleaseBuild() noexcept {
#if TILLORA_RELEASE_BUILD
    return true;
#else
    return false;
#endif
}

BuildInfo* BuildInfo::Instance() noexcept {
    return instance.load();
}

void BuildInfo::OnEnable() {
    BuildInfo* expected = nullptr;
    // Succeeds only while no asset is registered. If A and then B are enabled and A is disabled,
    // Instance is null until some asset is enabled again.
    instance.compare_exchange_strong(expected, this);
}

void BuildInfo::OnDisable() {
    // Only the asset that is the instance clears it: another asset going away leaves it in place.
    BuildInfo* self = this;
    instance.compare_exchange_strong(self, nullptr);
}

std::string BuildInfo::ToString() const {
    auto scope = StringBuilderPool::GetScoped();
    std::string& sb = scope.Value();
    sb.append("SemVer: ").append(values_.SemVer).append("\n");
    sb.append("Branch: ").append(values_.Branch).append("\n");
    sb.append("Commit: ").append(values_.Sha).append("\n");
    sb.append("ScriptingDefines: ").append(values_.ScriptingDefines).append("\n");
    sb.append("Tag: ").append(values_.Tag).append("\n");
    sb.append("Platform: ").append(values_.Platform).append("\n");
    sb.append("VersionCode: ").append(std::to_string(values_.VersionCode)).append("\n");
    // Returns a copy, because sb refers to the buffer held by the scope.
    return sb;
}

} // namespace Corvella
