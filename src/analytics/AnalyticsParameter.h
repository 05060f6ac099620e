#pragma once

// The name the send sites that build their own parameter lists use for an event parameter.

#include "analytics/AnalyticsEventParameter.h"

namespace Corvella::Analytics {

using AnalyticsParameter = AnalyticsEventParameter;

} // namespace Corvella::Analytics
