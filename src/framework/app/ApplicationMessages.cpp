#include "framework/app/ApplicationMessages.h"

namespace Corvella {

std::string OnApplicationFocusMessage::ToString() const {
    return std::string("OnApplicationFocusMessage(") + (focus_ ? "True" : "False") + ")";
}

std::string OnApplicationPauseMessage::ToString() const {
    return std::string("OnApplicationPauseMessage(") + (pause_ ? "True" : "False") + ")";
}

} // namespace Corvella
