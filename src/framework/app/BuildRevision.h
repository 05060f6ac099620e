#pragma once

// The revision the build was made from, written by the build (cmake/BuildInfo.cmake): the git branch and the
// full commit hash, or "unknown" for both when the build was not made from a git checkout.

namespace Corvella {

struct BuildRevision {
    static const char* Branch() noexcept;
    static const char* Commit() noexcept;
};

} // namespace Corvella
