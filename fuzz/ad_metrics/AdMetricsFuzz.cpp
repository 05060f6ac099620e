// An ad unit's stored metrics text (kept in "prefs.bin") read into a record that already holds counts: a refused
// text leaves the record as it was; an accepted one reads no further than the text, and what the record then
// writes reads back into a fresh record that writes the same text again.

#include "FuzzSupport.h"

#include "ads/core/AdMetrics.h"
#include "framework/core/Exceptions.h"

#include <cstdint>
#include <string>

using namespace Corvella;

namespace {

void ReadInto(std::int32_t windowSize, std::string_view text) {
    Ads::AdMetrics metrics(windowSize);
    metrics.RecordAdRequest();
    metrics.RecordAdLoaded(0.25);
    metrics.RecordImpression(0.125);
    const std::string before = metrics.SerializeToCsv();
    std::int32_t consumed = 0;
    try {
        consumed = metrics.DeserializeFromCsv(text);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        Fuzz::Check(metrics.SerializeToCsv() == before, "a refused text changed the record");
        return;
    }
    Fuzz::Check(consumed >= 0 && static_cast<std::size_t>(consumed) <= text.size(), "read past the text");
    const std::string written = metrics.SerializeToCsv();
    Ads::AdMetrics again(windowSize);
    Fuzz::Check(again.DeserializeFromCsv(written) == static_cast<std::int32_t>(written.size()),
                "the written text did not read whole");
    Fuzz::Check(again.SerializeToCsv() == written, "the written text read back differently");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 14) {
        return 0; // a stored record is a few kilobytes at most
    }
    const std::string_view text = Fuzz::AsText(data, size);
    ReadInto(Ads::AdMetrics::DefaultSlidingWindowSize, text);
    ReadInto(Ads::AdMetrics::MaxSlidingWindowSize, text);
    return 0;
}
