/*
 * Records what the analytics tests send and builds the player they send about. A destination's
 * call first checks the two flags a test can set, disposed and then failing, and only then writes
 * to its own list and to the journal, which several destinations can share so that it shows one
 * order across them.
 */
#include "analytics/app/AnalyticsAppTestSupport.h"

#include "player/state/PlayerTestSupport.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Random.h"
#include "player/record/PlayerDto.h"

#include <stdexcept>

namespace Corvella::Tillora::Testing {

JournalDestination::~JournalDestination() = default;

void JournalDestination::LogEvent(const Analytics::AnalyticsEvent& eventData) {
    if (disposed) {
        throw ObjectDisposedException("JournalDestination");
    }
    if (failing) {
        // The tag in the message tells a test which destination failed, as in "cloud down".
        throw std::runtime_error(tag_ + " down");
    }
    events.push_back(eventData.Name());
    journal_->push_back(tag_ + " " + eventData.Name());
}

void JournalDestination::SetUserPropertyValue(const Analytics::AnalyticsEventParameter& property) {
    if (disposed) {
        throw ObjectDisposedException("JournalDestination");
    }
    if (failing) {
        throw std::runtime_error(tag_ + " down");
    }
    // A text property without a text is the cleared one; any other property is written in its text
    // form.
    const bool cleared =
        property.ValueType() == Analytics::AnalyticsEventParameter::ValueTypes::String && !property.Text().has_value();
    const std::string text = property.Name() + "=" + (cleared ? "<none>" : property.ToString());
    properties.push_back(text);
    journal_->push_back(tag_ + " " + text);
}

FakeAnalyticsInfo::~FakeAnalyticsInfo() = default;
MetadataCrashReporter::~MetadataCrashReporter() = default;

std::shared_ptr<Player2> MakeAnalyticsPlayer(std::shared_ptr<IClock> clock, std::int32_t daysInARow) {
    const std::int64_t now = clock->UnixSecondsNow();
    auto player = MakeTestPlayer(clock);
    PlayerDto dto;
    dto.uid = "u-1";
    dto.ouid = "o-1";
    dto.dgroup = "A";
    dto.tsi = now - 30 * 86'400;
    // The previous run was today: the count stays as saved.
    dto.tsr = now;
    dto.runsInARow = daysInARow;
    player->Initialize(dto);
    return player;
}

} // namespace Corvella::Tillora::Testing
