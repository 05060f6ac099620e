#include "framework/json/JsonTestRecords.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace JsonTests;
using Corvella::FormatException;
namespace FieldBased = Corvella::Json::FieldBased;
namespace DefaultSettings = Corvella::Json::DefaultSettings;

namespace {

// What a writer writes, its reader reads back: the largest floats are written in their shortest form,
// 3.4028235e+38, which is above the largest float but rounds to it.
template <typename ToJson, typename FromJson> void ExpectEveryFloatReadsBack(ToJson toJson, FromJson fromJson) {
    using Limits = std::numeric_limits<float>;
    for (const float value : {Limits::max(), -Limits::max(), Limits::min(), Limits::denorm_min(), 0.1f, -0.0f}) {
        NumbersDto numbers;
        numbers.f = value;
        const std::string json = toJson(numbers);
        float read = 0;
        EXPECT_NO_THROW(read = fromJson(json).f) << json;
        EXPECT_EQ(read, value) << json;
    }
    EXPECT_EQ(fromJson(R"({"f":3.4028235e+38})").f, Limits::max());
    // From the rounding boundary on, a number no longer fits.
    for (const char* json : {R"({"f":3.4028236e+38})", R"({"f":-3.4028236e+38})", R"({"f":1e39})"}) {
        try {
            (void)fromJson(json);
            ADD_FAILURE() << json << " was read";
        } catch (const FormatException& e) {
            EXPECT_NE(std::string(e.what()).find("does not fit in a 32-bit floating-point number"), std::string::npos)
                << e.what();
        }
    }
}

TEST(FloatRoundTrip, FieldBasedReadsBackEveryFloatItWrites) {
    ExpectEveryFloatReadsBack([](const NumbersDto& n) { return FieldBased::ToJson(n); },
                              [](const std::string& json) { return FieldBased::FromJson<NumbersDto>(json); });
}

TEST(FloatRoundTrip, DefaultSettingsReadsBackEveryFloatItWrites) {
    ExpectEveryFloatReadsBack([](const NumbersDto& n) { return DefaultSettings::ToJson(n); },
                              [](const std::string& json) { return DefaultSettings::FromJson<NumbersDto>(json); });
}

} // namespace
