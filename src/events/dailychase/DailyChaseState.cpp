/*
 * Converts the feature's saved state between text and struct through the field-based JSON helper.
 */
#include "events/dailychase/DailyChaseState.h"

#include "framework/json/FieldBasedJson.h"

#include <nlohmann/json.hpp>

namespace Corvella::Tillora {

DailyChaseFeatureState ReadDailyChaseState(std::string_view text) {
    return Json::FieldBased::FromJson<DailyChaseFeatureState>(std::string(text));
}

std::string WriteDailyChaseState(const DailyChaseFeatureState& state) {
    nlohmann::json json = nlohmann::json::parse(Json::FieldBased::ToJson(state));
    // The struct still declares the first form's fields for reading, so they are taken out after
    // serialising.
    json.erase("cid");
    json.erase("lccid");
    return json.dump();
}

} // namespace Corvella::Tillora
