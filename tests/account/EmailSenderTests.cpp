#include "account/GooglePlayReviewException.h"
#include "account/IEmailSender.h"

#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

TEST(StandInEmailSenderTest, TheLogSaysAMailWasComposedButNeverWhatItSays) {
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
    StandInEmailSender sender(factory->CreateLogger("Email"));
    sender.SendEmail("help@example.com", "My feedback (2)", "my secret words", "0123456789abcdef0123456789abcdef");
    ASSERT_EQ(recorder->Entries().size(), 1u);
    const std::string message = recorder->Entries()[0].Message;
    EXPECT_NE(message.find("help@example.com"), std::string::npos) << message;
    EXPECT_NE(message.find("0123456789abcdef0123456789abcdef"), std::string::npos) << message;
    // The word occurs only in the mail's body, so finding it would mean that the body reached the
    // log. The address and the last argument, in contrast, must both be there.
    EXPECT_EQ(message.find("secret"), std::string::npos) << message;
}

TEST(GooglePlayReviewExceptionTest, TheMessageNamesTheOperationAndTheCode) {
    const GooglePlayReviewException error("RequestReviewFlow", ReviewErrorCode::PlayStoreNotFound);
    EXPECT_STREQ(error.what(), "Operation RequestReviewFlow finished with an error PlayStoreNotFound");
    EXPECT_EQ(error.Error(), ReviewErrorCode::PlayStoreNotFound);
}

} // namespace
} // namespace Corvella::Tillora
