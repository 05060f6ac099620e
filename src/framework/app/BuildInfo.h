#pragma once

// The build-information asset: values written by the build, only read at run time. Instance is the first
// enabled asset (cleared again when that asset is disabled). Whether the build is a release build is the build's
// option TILLORA_RELEASE_BUILD (on unless the build type is Debug); a development build logs what a release build
// keeps quiet (the attribution SDK's own logging, the event log's "qa" environment) and sends no translated events.

#include "framework/app/BuildRevision.h"
#include "framework/app/IApplicationBuildInfo.h"
#include "platform/engine/ScriptableObject.h"

#include <cstdint>
#include <string>

namespace Corvella {

// Whether this build was configured as a release build (TILLORA_RELEASE_BUILD).
bool IsReleaseBuild() noexcept;

// The values of the asset. Branch and Sha start as the revision the build was made from.
struct BuildInfoValues {
    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Patch = 0;
    std::string MajorMinorPatch;
    std::string SemVer;
    std::string Branch = BuildRevision::Branch();
    std::string Sha = BuildRevision::Commit();
    std::string ScriptingDefines;
    std::string Platform;
    std::string Tag;
    std::int32_t VersionCode = 0;
    // A release build; what the build was configured as unless set.
    bool Release = IsReleaseBuild();
};

class BuildInfo final : public Engine::ScriptableObject, public IApplicationBuildInfo {
public:
    // Made through Engine::ScriptableObject::CreateInstance<BuildInfo>(values).
    explicit BuildInfo(BuildInfoValues values = {}) : values_(std::move(values)) {}

    static BuildInfo* Instance() noexcept;

    std::int32_t Major() const override { return values_.Major; }
    std::int32_t Minor() const override { return values_.Minor; }
    std::int32_t Patch() const override { return values_.Patch; }
    const std::string& Platform() const override { return values_.Platform; }
    std::int32_t VersionCode() const override { return values_.VersionCode; }
    bool IsRelease() const override { return values_.Release; }
    const std::string& MajorMinorPatch() const noexcept { return values_.MajorMinorPatch; }
    const std::string& SemVer() const noexcept { return values_.SemVer; }
    const std::string& Branch() const noexcept { return values_.Branch; }
    const std::string& Sha() const noexcept { return values_.Sha; }
    const std::string& ScriptingDefines() const noexcept { return values_.ScriptingDefines; }
    const std::string& Tag() const noexcept { return values_.Tag; }

    // Seven lines, each ended by "\n": "SemVer: ", "Branch: ", "Commit: ", "ScriptingDefines: ", "Tag: ",
    // "Platform: ", "VersionCode: " with their values.
    std::string ToString() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    BuildInfoValues values_;
};

} // namespace Corvella
