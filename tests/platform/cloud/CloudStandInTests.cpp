#include "platform/cloud/CloudException.h"
#include "platform/cloud/CrashReporting.h"
#include "platform/cloud/DependencyCheck.h"

#include <gtest/gtest.h>

namespace Corvella::Cloud {
namespace {

TEST(DependencyCheck, DecidesOnceAndTellsEarlyAndLateCallers) {
    DependencyCheck check;
    std::vector<std::string> heard;
    auto record = [&](DependencyStatus status, std::exception_ptr error) {
        heard.push_back(error ? "error" : std::string(DependencyStatusName(status)));
    };
    check.CheckAndFixDependencies(record);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(check.Complete(DependencyStatus::Missing));
    EXPECT_FALSE(check.Complete(DependencyStatus::Available));
    EXPECT_FALSE(check.Fail(std::make_exception_ptr(IOException())));
    check.CheckAndFixDependencies(record);
    EXPECT_EQ(heard, (std::vector<std::string>{"Missing", "Missing"}));
    EXPECT_EQ(check.StartCount(), 2);
}

TEST(CrashReporting, KeepsLinesAndReportsInOrderAndCanBeMadeToFail) {
    CrashReporting crash;
    crash.Log("one");
    crash.RecordException(std::make_exception_ptr(InvalidOperationException("two")));
    EXPECT_EQ(crash.Texts(), (std::vector<std::string>{"one", "!InvalidOperationException: two"}));
    crash.SetFailing(true);
    EXPECT_THROW(crash.Log("lost"), CloudException);
    EXPECT_EQ(crash.Records().size(), 2u);
}

} // namespace
} // namespace Corvella::Cloud
