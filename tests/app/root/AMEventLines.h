#pragma once

// An event manager that keeps each event as one line: its name and its parameters ("name=value").

#include "support/AnalyticsEventLines.h"

namespace Corvella::App::Testing {

using EventLines = Analytics::Testing::AnalyticsEventLines;

} // namespace Corvella::App::Testing
