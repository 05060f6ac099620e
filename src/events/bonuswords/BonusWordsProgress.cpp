/*
 * Converts a campaign's saved progress between a struct and JSON text. Read parses without
 * exceptions and passes each of the three members through one checked helper, which fills the
 * error text when it refuses a value. Write names the members as Read looks them up, so their
 * order in the text does not matter.
 */
#include "events/bonuswords/BonusWordsProgress.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Corvella::Tillora {

namespace {

// Writes `out` only after both range checks, so a refused member leaves it unchanged. A number
// written as 2.0 parses as a float and is refused as not whole.
bool ReadMember(const nlohmann::json& object, const char* name, std::int32_t minimum, std::int32_t& out,
                std::string& error) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_number_integer()) {
        error = std::string("\"") + name + "\" is not a whole number";
        return false;
    }
    // Unsigned values above the signed range read as negative through get<int64_t>: take them apart.
    if (found->is_number_unsigned() && found->get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()) {
        error = std::string("\"") + name + "\" is out of range";
        return false;
    }
    const std::int64_t value = found->get<std::int64_t>();
    if (value < minimum || value > std::numeric_limits<std::int32_t>::max()) {
        error = std::string("\"") + name + "\" is out of range";
        return false;
    }
    out = static_cast<std::int32_t>(value);
    return true;
}

} // namespace

std::optional<BonusWordsProgress> BonusWordsProgress::Read(std::string_view text, std::string& error) {
    const nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    BonusWordsProgress progress;
    // The chain stops at the first bad member, and `error` names that one. A campaign may be
    // negative, while a bar of -1 is out of range.
    if (!ReadMember(json, "campaign", std::numeric_limits<std::int32_t>::min(), progress.campaign, error) ||
        !ReadMember(json, "bar", 0, progress.bar, error) ||
        !ReadMember(json, "progress", 0, progress.progress, error)) {
        return std::nullopt;
    }
    return progress;
}

std::string BonusWordsProgress::Write() const {
    return nlohmann::json{{"campaign", campaign}, {"bar", bar}, {"progress", progress}}.dump();
}

} // namespace Corvella::Tillora
