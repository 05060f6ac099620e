/*
 * Reads two settings from a key-value store that may be absent. Each getter tests the pointer
 * before dereferencing it for the typed helper, and gives that helper the same default it returns
 * itself, so 120 and false are each defined in one place.
 */
#include "wordgame/screen/LetterWheelRemoteConfig.h"

#include "backend/settings/KeyValueStorageExtensions.h"

namespace Corvella::Tillora::Presentation {

std::int32_t LetterWheelRemoteConfig::GetLetterWheelSelectThreshold(const IReadOnlyKeyValueStorage* configuration) {
    if (configuration == nullptr) {
        return DefaultSelectThreshold;
    }
    return KeyValueStorageExtensions::GetInt(*configuration, SelectThresholdKey, DefaultSelectThreshold);
}

bool LetterWheelRemoteConfig::GetLetterWheelUnselectThresholdEnabled(const IReadOnlyKeyValueStorage* configuration) {
    if (configuration == nullptr) {
        return DefaultUnselectThresholdEnabled;
    }
    return KeyValueStorageExtensions::GetBool(*configuration, UnselectThresholdEnabledKey,
                                              DefaultUnselectThresholdEnabled);
}

} // namespace Corvella::Tillora::Presentation
