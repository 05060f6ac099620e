/*
 * Converts the saga state to and from JSON; numbers below their floor are raised on reading, while
 * writing checks nothing.
 */
#include "events/saga/SagaState.h"

#include "framework/json/FieldBasedJson.h"

namespace Corvella::Tillora {

namespace {

// A stored lvl of -3 becomes 0 and is named; a value equal to the floor passes unreported.
template <typename T> void AtLeast(T& value, T lowest, const char* key, std::vector<std::string>* repaired) {
    if (value < lowest) {
        value = lowest;
        if (repaired != nullptr) {
            repaired->emplace_back(key);
        }
    }
}

} // namespace

SagaState ReadSagaState(std::string_view text, std::vector<std::string>* repaired) {
    SagaState state = Json::FieldBased::FromJson<SagaState>(std::string(text));
    AtLeast(state.lvl, 0, "lvl", repaired);
    AtLeast(state.tsl, 0, "tsl", repaired);
    AtLeast(state.tpc, 0, "tpc", repaired);
    // The floor is -1 here, since 0 would lose the "never sent" mark.
    AtLeast(state.lsto, -1, "lsto", repaired);
    return state;
}

std::string WriteSagaState(const SagaState& state) {
    return Json::FieldBased::ToJson(state);
}

} // namespace Corvella::Tillora
