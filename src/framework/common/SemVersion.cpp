/*
 * Turns version text into the four numbers of a SemVersion and writes them back as text. TryParse
 * first cuts off the build part and any pre-release part, then reads up to three dotted numbers
 * through TryParseUInt16. The result is assigned only after the main numbers have passed, so a
 * failed call leaves the zeros set at the start.
 */
#include "framework/common/SemVersion.h"

#include <charconv>

namespace Corvella {

namespace {

// Plain digits only: no sign, no white space.
bool TryParseUInt16(std::string_view text, std::uint16_t& value) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    // The digits are known to be plain here, so what can still fail is the range: "65535" passes
    // and "65536" does not.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

} // namespace

bool SemVersion::TryParse(std::string_view input, SemVersion& version) {
    version = SemVersion{};
    if (input.empty()) {
        return false;
    }

    std::string_view main = input;
    std::string_view buildPart;
    bool hasBuild = false;
    // A dash ends the main part, and a build is then looked for behind it: "1.2.3-beta+45" gives
    // main "1.2.3" and build "45".
    if (const auto dash = input.find('-'); dash != std::string_view::npos) {
        main = input.substr(0, dash);
        if (const auto plus = input.find('+', dash + 1); plus != std::string_view::npos) {
            buildPart = input.substr(plus + 1);
            hasBuild = true;
        }
    } else if (const auto plus = input.find('+'); plus != std::string_view::npos) {
        main = input.substr(0, plus);
        buildPart = input.substr(plus + 1);
        hasBuild = true;
    }

    std::uint16_t build = 0;
    // A bad build does not fail the parse: "1.2.3+abc" reads as 1.2.3 with build 0.
    if (!hasBuild || !TryParseUInt16(buildPart, build)) {
        build = 0;
    }

    std::uint16_t numbers[3] = {0, 0, 0};
    std::string_view rest = main;
    for (int i = 0; i < 3; ++i) {
        const auto dot = rest.find('.');
        const std::string_view piece = rest.substr(0, dot);
        if (!TryParseUInt16(piece, numbers[i])) {
            return false;
        }
        if (dot == std::string_view::npos) {
            break;
        }
        // A dot must be followed by a number, so "1." fails while "1" gives 1.0.0.
        rest = rest.substr(dot + 1);
        if (i == 1) {
            // The third number runs to the next dot; anything after it is ignored.
            const auto next = rest.find('.');
            if (!TryParseUInt16(rest.substr(0, next), numbers[2])) {
                return false;
            }
            break;
        }
    }

    version = SemVersion(numbers[0], numbers[1], numbers[2], build);
    return true;
}

bool SemVersion::TryParse(const std::optional<std::string>& input, SemVersion& version) {
    if (!input) {
        version = SemVersion{};
        return false;
    }
    return TryParse(std::string_view(*input), version);
}

std::string SemVersion::ToString() const {
    std::string text = std::to_string(major_) + "." + std::to_string(minor_) + "." + std::to_string(patch_);
    // Build 0 and no build look the same, so "1.2.3+0" is written back as "1.2.3".
    if (build_ != 0) {
        text += "+" + std::to_string(build_);
    }
    return text;
}

} // namespace Corvella
