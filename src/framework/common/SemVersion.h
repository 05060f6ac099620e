#pragma once

// A compact version number Major.Minor.Patch with a build number ("1.2.3+45"), as reported by app stores
// and device systems. The version code packs it into one comparable integer.

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella {

class SemVersion {
public:
    constexpr SemVersion() = default;
    constexpr SemVersion(std::uint16_t major, std::uint16_t minor, std::uint16_t patch, std::uint16_t build = 0)
        : major_(major), minor_(minor), patch_(patch), build_(build) {}

    constexpr std::uint16_t Major() const noexcept { return major_; }
    constexpr std::uint16_t Minor() const noexcept { return minor_; }
    constexpr std::uint16_t Patch() const noexcept { return patch_; }
    constexpr std::uint16_t Build() const noexcept { return build_; }

    // Major * 10000 + min(Minor, 99) * 100 + min(Patch, 99); the build number is not part of it.
    constexpr std::int32_t ToVersionCode() const noexcept {
        return major_ * 10000 + (minor_ < 99 ? minor_ : 99) * 100 + (patch_ < 99 ? patch_ : 99);
    }

    // Reads "Major[.Minor[.Patch[...]]][-pre][+build]". Missing numbers are 0, numbers past the third are
    // ignored, a build part that is not a number gives build 0. On failure `version` is all zeros.
    static bool TryParse(std::string_view input, SemVersion& version);
    static bool TryParse(const std::optional<std::string>& input, SemVersion& version);
    static bool TryParse(const std::string& input, SemVersion& version) {
        return TryParse(std::string_view(input), version);
    }
    static bool TryParse(const char* input, SemVersion& version) {
        return TryParse(input ? std::string_view(input) : std::string_view(), version);
    }

    // Ordered by Major, Minor, Patch, then build.
    auto operator<=>(const SemVersion&) const = default;

    // "1.2.3", or "1.2.3+45" with a build number.
    std::string ToString() const;

private:
    std::uint16_t major_ = 0;
    std::uint16_t minor_ = 0;
    std::uint16_t patch_ = 0;
    std::uint16_t build_ = 0;
};

} // namespace Corvella

template <> struct std::hash<Corvella::SemVersion> {
    std::size_t operator()(const Corvella::SemVersion& v) const noexcept {
        return (static_cast<std::size_t>(v.Major()) << 48) ^ (static_cast<std::size_t>(v.Minor()) << 32) ^
               (static_cast<std::size_t>(v.Patch()) << 16) ^ v.Build();
    }
};
