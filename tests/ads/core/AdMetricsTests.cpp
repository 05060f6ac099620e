// A unit's metrics: what each record changes, the stored text and reading it back, and the texts refused
// without changing anything.

#include "ads/core/AdMetrics.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/InvariantFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Corvella::Ads::Testing {
namespace {

// A stored text with the given counts of loaded and shown values, each value its position in the text.
std::string StoredText(std::int32_t loaded, std::int32_t shown, const std::string& head = "0,7,12,3") {
    // The head gives the version and the three counts, read back below as 7 requests, 12 loaded
    // ads and 3 impressions. The accumulated value 1.5, the lifetime value 0.25 and the initial
    // fill rate 0.75 follow. All values carry eight decimals because the full-window test compares
    // this text character by character with what the record writes.
    std::string text = head + ",1.50000000,0.25000000,0.75000000," + std::to_string(loaded);
    for (std::int32_t i = 0; i < loaded; ++i) {
        text += "," + std::to_string(i + 1) + ".00000000";
    }
    // The second count stands right behind the last loaded value, so a reader finds it only by
    // stepping over exactly as many values as the first count announced.
    text += "," + std::to_string(shown);
    for (std::int32_t i = 0; i < shown; ++i) {
        text += "," + std::to_string(i + 101) + ".00000000";
    }
    return text;
}

// Version 0, three zero counts and three zero values, then each ring as its length 5 and five
// zeros. The default window is therefore five slots, and slots that were never filled are written
// too.
const std::string DefaultText = "0,0,0,0,0.00000000,0.00000000,0.00000000,5,0.00000000,0.00000000,0.00000000,"
                                "0.00000000,0.00000000,5,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000";

// The reader returns how many characters it consumed, which is the whole length here. A line break
// behind the record is not counted. The overload that takes a string appends to what is already in
// it, so the prefix survives.
TEST(AdMetricsTest, ANewRecordReadsItsOwnTextBackWholeAndUnchanged) {
    AdMetrics metrics;
    EXPECT_EQ(metrics.SerializeToCsv(), DefaultText);
    EXPECT_EQ(metrics.DeserializeFromCsv(DefaultText), static_cast<std::int32_t>(DefaultText.size()));
    EXPECT_EQ(metrics.SerializeToCsv(), DefaultText);
    std::string builder = "prefix:";
    EXPECT_EQ(metrics.SerializeToCsv(builder), "prefix:" + DefaultText);
    EXPECT_EQ(metrics.DeserializeFromCsv(DefaultText + "\n"), static_cast<std::int32_t>(DefaultText.size()));

    // Both sizes lie one step outside the accepted windows: 3 and 100 are constructed successfully
    // in the tests further down.
    for (const std::int32_t size : {2, 101}) {
        EXPECT_THROW(AdMetrics{size}, ArgumentOutOfRangeException) << size;
    }
}

TEST(AdMetricsTest, RecordsFillTheRingsInOrderAndRefuseNegativeValues) {
    AdMetrics metrics;
    metrics.RecordAdRequest();
    // Six values go into five slots, so the sixth, 3.0, overwrites the 0.5 in the first slot. The
    // vector is in slot order, not in order of age. The count and the sum still include the
    // overwritten value: 0.5 + 1 + 1.5 + 2 + 2.5 + 3 = 10.5.
    for (int i = 1; i <= 6; ++i) {
        metrics.RecordAdLoaded(i * 0.5);
    }
    EXPECT_EQ(metrics.SlidingLoadedValues(), (std::vector<double>{3.0, 1.0, 1.5, 2.0, 2.5}));
    EXPECT_EQ(metrics.AdsLoaded(), 6);
    EXPECT_DOUBLE_EQ(metrics.AccumulatedValue(), 10.5);
    metrics.RecordImpression(0.0);
    EXPECT_EQ(metrics.Impressions(), 1);

    // NaN compares false with everything, so a plain "less than zero" check would let it through.
    // It has to be refused like -0.01, or the sums would stay NaN from then on.
    for (const double value : {-0.01, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(metrics.RecordAdLoaded(value), ArgumentOutOfRangeException) << value;
        EXPECT_THROW(metrics.RecordImpression(value), ArgumentOutOfRangeException) << value;
    }
    // The counts are read again after the exceptions, because a refused value must not leave a
    // raised count behind.
    EXPECT_EQ(metrics.AdsLoaded(), 6);
    EXPECT_EQ(metrics.Impressions(), 1);
    EXPECT_EQ(metrics.SerializeToCsv(), "0,1,6,1,10.50000000,0.00000000,0.00000000,5,3.00000000,1.00000000,"
                                        "1.50000000,2.00000000,2.50000000,5,0.00000000,0.00000000,0.00000000,"
                                        "0.00000000,0.00000000");
}

TEST(AdMetricsTest, AStoredTextRestoresCountsValuesAndAsMuchOfEachRingAsTheWindowHolds) {
    // Ten stored values meet a window of five: the first five are kept and the rest are skipped.
    // The skipped ones must still be consumed, or the sixth loaded value would be read as the
    // count of the next ring. The returned length proves it.
    AdMetrics longRings;
    const std::string ten = StoredText(10, 10);
    EXPECT_EQ(longRings.DeserializeFromCsv(ten), static_cast<std::int32_t>(ten.size()));
    EXPECT_EQ(longRings.AdRequests(), 7);
    EXPECT_EQ(longRings.AdsLoaded(), 12);
    EXPECT_EQ(longRings.Impressions(), 3);
    EXPECT_DOUBLE_EQ(longRings.AccumulatedValue(), 1.5);
    EXPECT_DOUBLE_EQ(longRings.LifetimeValue(), 0.25);
    EXPECT_DOUBLE_EQ(longRings.InitialFillRate(), 0.75);
    EXPECT_EQ(longRings.SlidingLoadedValues(), (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(longRings.SlidingImpressionValues(), (std::vector<double>{101, 102, 103, 104, 105}));

    // With fewer stored values than slots, the front slots are overwritten and the others keep
    // what they held. Three values over five nines give 1, 2, 3, 9, 9, and four over an untouched
    // ring leave its last zero.
    AdMetrics shortRings;
    for (int i = 0; i < 5; ++i) {
        shortRings.RecordAdLoaded(9);
    }
    shortRings.DeserializeFromCsv(StoredText(3, 4));
    EXPECT_EQ(shortRings.SlidingLoadedValues(), (std::vector<double>{1, 2, 3, 9, 9}));
    EXPECT_EQ(shortRings.SlidingImpressionValues(), (std::vector<double>{101, 102, 103, 104, 0}));

    // With the largest window nothing is cut off, so the same text comes out again unchanged.
    AdMetrics wide(100);
    const std::string hundred = StoredText(100, 100);
    EXPECT_EQ(wide.DeserializeFromCsv(hundred), static_cast<std::int32_t>(hundred.size()));
    EXPECT_EQ(wide.SerializeToCsv(), hundred);
}

TEST(AdMetricsTest, ARefusedTextChangesNothing) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Counts outside 3 to 100 are refused by value, while a count of 5 with four values behind it
    // runs out of fields. An exponent such as 1e5 is not accepted as a number. The quote is at
    // position 9, counted from zero, behind the nine characters "0,7,12,3,". The case ending in x
    // fails at its very last field, so nothing may be stored before the whole text has been read.
    const std::vector<Case> cases{
        {StoredText(5, 5, "1,7,12,3"), "Unsupported version: 1"},
        {StoredText(2, 5), "Invalid sliding loaded count: 2"},
        {StoredText(101, 5), "Invalid sliding loaded count: 101"},
        {StoredText(5, 2), "Invalid sliding impression count: 2"},
        {StoredText(5, 0), "Invalid sliding impression count: 0"},
        {"0,7,12,3,1.5,0.25,0.75,5,1,2,3,4", "End of sequence."},
        {"", "The input string was not in a correct format."}, // one empty field
        {"0,-7,12,3,1.5,0.25,0.75,3,1,2,3,3,1,2,3", "The input string was not in a correct format."},
        {"0,7,12,3,1e5,0.25,0.75,3,1,2,3,3,1,2,3", "The input string was not in a correct format."},
        {"0,7,12,3,1.5,0.25,0.75,3,1,2,3,3,1,2,x", "The input string was not in a correct format."},
        {"0,99999999999,12,3,1.5,0.25,0.75,3,1,2,3,3,1,2,3", "Value was either too large or too small for an Int32."},
        {"0,7,12,3,\"1.5,0.25,0.75,3,1,2,3,3,1,2,3",
         "Unclosed quoted field starting at position 9. Quote opened but never closed."},
    };
    for (const Case& c : cases) {
        AdMetrics metrics;
        // The record starts with a request and a loaded value, so that a partly applied text would
        // differ from the text taken before.
        metrics.RecordAdRequest();
        metrics.RecordAdLoaded(0.5);
        const std::string before = metrics.SerializeToCsv();
        try {
            metrics.DeserializeFromCsv(c.text);
            ADD_FAILURE() << "taken: " << c.text;
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), c.message) << c.text;
        }
        EXPECT_EQ(metrics.SerializeToCsv(), before) << c.text;
    }
}

TEST(AdMetricsTest, ValuesWithoutDigitsOrLongFractionsRoundTrip) {
    AdMetrics metrics;
    // NaN and Infinity are accepted when a stored text is read, although recording NaN is refused.
    const std::string odd = "0,2147483647,0,0,NaN,Infinity,0.123456789,3,1,2,3,3,1,2,3";
    metrics.DeserializeFromCsv(odd);
    metrics.RecordAdRequest(); // stays at the largest count
    // One more would overflow a 32-bit count, and the reader refuses a negative count, as the -7
    // case above shows.
    EXPECT_EQ(metrics.AdRequests(), 2147483647);
    const std::string written = metrics.SerializeToCsv();
    EXPECT_TRUE(written.starts_with("0,2147483647,0,0,NaN,Infinity,0.12345679,")) << written;
    AdMetrics again;
    again.DeserializeFromCsv(written);
    // The texts are compared, not the values, because NaN is not equal to itself.
    EXPECT_EQ(again.SerializeToCsv(), written);
}

TEST(AdMetricsTest, ValuesAreWrittenWithEightDecimalsRoundedHalfAwayFromZero) {
    // Halfway cases of the eighth decimal (1/512, 3/2^30), the neighbours of a tie, a negative zero, values near
    // the limits of the integer writer, and a few ordinary revenues.
    std::vector<double> values{0.001953125,
                               3.0 / 1073741824.0,
                               std::nextafter(0.001953125, 0.0),
                               std::nextafter(0.001953125, 1.0),
                               -0.0,
                               std::numeric_limits<double>::denorm_min(),
                               4e-9,
                               5e-9,
                               67108863.99999999,
                               67108864.0,
                               123456789.123456789,
                               1e300,
                               0.0123,
                               0.99999999999};
    // Adds 1999 values that grow from 0.0007311 to about 1.86, with no regular pattern in their
    // later decimals.
    for (int i = 1; i < 2000; ++i) {
        values.push_back(i * 0.000731 + i * i * 1e-7);
    }
    for (const double value : values) {
        // An impression's value lands in the sixth field, while the fifth, fed by loaded ads,
        // stays zero. The invariant "F8" format serves as the reference for the record's own
        // writer.
        AdMetrics metrics(3);
        metrics.RecordImpression(value);
        std::string expected = "0,0,0,1,0.00000000,";
        // Negative zero equals 0, so it is replaced here and the expected text has no minus sign.
        Logging::InvariantFormat::AppendDouble(expected, value == 0 ? 0.0 : value, "F8");
        // The added comma ends the number, so surplus digits would fail the comparison as well.
        EXPECT_TRUE(metrics.SerializeToCsv().starts_with(expected + ",")) << metrics.SerializeToCsv();
    }
    // Negative zero is not below zero and passes the check on recording, so the text written for
    // it must be one that the reader takes.
    AdMetrics negativeZero;
    negativeZero.RecordAdLoaded(-0.0);
    AdMetrics again;
    EXPECT_NO_THROW(again.DeserializeFromCsv(negativeZero.SerializeToCsv())) << negativeZero.SerializeToCsv();
}

} // namespace
} // namespace Corvella::Ads::Testing
