/*
 * Read-only facts about a build; Platform returns a reference, so the implementer must keep that
 * string alive while callers use it.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Corvella {

class IApplicationBuildInfo {
public:
    virtual ~IApplicationBuildInfo() = default;
    virtual std::int32_t Major() const = 0;
    virtual std::int32_t Minor() const = 0;
    virtual std::int32_t Patch() const = 0;
    virtual const std::string& Platform() const = 0;
    virtual std::int32_t VersionCode() const = 0;
    virtual bool IsRelease() const = 0;
};

} // namespace Corvella
