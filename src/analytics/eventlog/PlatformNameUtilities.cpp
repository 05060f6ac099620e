/*
 * Returns one fixed platform name, whatever machine the code runs on.
 */
#include "analytics/eventlog/PlatformNameUtilities.h"

namespace Corvella::Analytics {

std::string PlatformNameUtilities::GetPlatformName() {
    return "Android";
}

} // namespace Corvella::Analytics
