/*
 * Fills link templates by plain text substitution and matches device model names against known
 * fragments. UpdateUrlParams runs ReplaceAll once per placeholder, each pass working on the result
 * of the one before; nothing is kept between calls.
 */
#include "player/tools/CorvellaUtil.h"

#include "framework/common/HashUtility.h"
#include "framework/core/AsciiText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Corvella::Tillora {

namespace {

// The search resumes behind the inserted value, so a value holding its own placeholder is not
// expanded again: "{p}/{p}" with "True" matches at 0, then at 5. The placeholder must not be
// empty, or the loop would never end.
void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    std::size_t at = 0;
    while ((at = text.find(placeholder, at)) != std::string::npos) {
        text.replace(at, placeholder.size(), value);
        at += value.size();
    }
}

} // namespace

std::optional<std::string> CorvellaUtil::UpdateUrlParams(const std::optional<std::string>& url,
                                                         const CorvellaUrlValues& values) {
    if (!url) {
        return std::nullopt;
    }
    const auto text = [](const std::optional<std::string>& value) { return value.value_or(std::string()); };
    // The array size must equal the number of entries; a larger one would add an empty
    // placeholder.
    const std::array<std::pair<std::string_view, std::string>, 10> replacements{{
        {"{uid}", text(values.userId)},
        {"{level}", std::to_string(values.lastWonLevel)},
        {"{gaid}", text(values.advertisingId)},
        {"{asid}", text(values.appSetId)},
        {"{idfa}", text(values.iosAdvertisingId)},
        {"{idfv}", text(values.iosVendorId)},
        {"{task}", values.lastTaskId.value_or("none")},
        {"{coins}", std::to_string(values.coins)},
        {"{shovels}", std::to_string(values.shovels)},
        {"{p}", values.isPayingUser ? "True" : "False"},
    }};
    std::string result = *url;
    for (const auto& [placeholder, value] : replacements) {
        ReplaceAll(result, placeholder, value);
    }
    return result;
}

bool CorvellaUtil::HasCameraInScreen(std::string_view deviceModel) {
    const std::string model = AsciiText::ToLower(deviceModel);
    const auto holds = [&model](std::string_view part) { return model.find(part) != std::string::npos; };
    // The maker's name must be part of the text too: "Samsung SM-G973F" matches, "SM-G973F" alone
    // does not.
    return holds("samsung") && holds("sm-g97") &&
           (holds("sm-g970") || holds("sm-g973") || holds("sm-g975") || holds("sm-g977"));
}

std::string CorvellaUtil::GenerateHash() {
    return HashUtility::GenerateHash32();
}

} // namespace Corvella::Tillora
