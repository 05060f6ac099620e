// The small pieces of the cloud client: the one-shot server token and the sign-in result record.

#include "backend/cloud/CorvellaTokenProvider.h"
#include "backend/cloud/FirebaseException.h"
#include "backend/cloud/SignInCompletedEventArgs.h"

#include "framework/core/TaskUtilities.h"

#include <gtest/gtest.h>

namespace Corvella::Cloud {
namespace {

// Two waiters share one token here, which shows that giving up a wait is separate from completing
// the token.
TEST(CorvellaTokenProviderTest, TheFirstCompletionWinsAndWaitersCanGiveUp) {
    CorvellaTokenProvider provider;
    CancellationTokenSource giveUp;
    auto early = provider.GetTokenAsync(false, giveUp.Token());
    auto patient = provider.GetTokenAsync(true, CancellationToken::None());
    // Cancelling ends only the wait that was given this token; the other one must stay pending
    // until a result is set.
    giveUp.Cancel();
    EXPECT_THROW(GetResult(early), OperationCanceledException);
    EXPECT_FALSE(patient.IsCompleted());

    EXPECT_TRUE(provider.TrySetResult("first"));
    EXPECT_FALSE(provider.TrySetResult("second"));
    EXPECT_FALSE(provider.TrySetException(std::make_exception_ptr(InvalidOperationException("late"))));
    EXPECT_EQ(GetResult(patient), "first");
    // A wait that begins after completion gets the stored token too, so asking late does not hang.
    EXPECT_EQ(GetResult(provider.GetTokenAsync(false, CancellationToken::None())), "first");
}

TEST(SignInCompletedEventArgsTest, TellsSuccessCancellationAndProvider) {
    const SignInCompletedEventArgs signedIn("uid", nullptr, PlayerSignInMode::AppleId, false);
    EXPECT_TRUE(signedIn.IsSignedIn());
    EXPECT_EQ(signedIn.SignInProvider(), "Apple");

    // No error is not enough to count as signed in: with an empty uid the answer is still no.
    const SignInCompletedEventArgs noUser(std::string(), nullptr, PlayerSignInMode::Anonimous, true);
    EXPECT_FALSE(noUser.IsSignedIn());

    // Made with mode Google and true as its last argument, this failed record still names
    // "Anonimous" as its provider, so the mode passed in is not simply echoed.
    const SignInCompletedEventArgs failedGoogle(std::make_exception_ptr(FirebaseException("down")),
                                                PlayerSignInMode::Google, true);
    EXPECT_FALSE(failedGoogle.IsSignedIn());
    EXPECT_FALSE(failedGoogle.Cancelled());
    EXPECT_EQ(failedGoogle.SignInProvider(), "Anonimous");

    // Cancellation is told by the type of the exception: the FirebaseException above is a plain
    // failure, while this one counts as cancelled.
    const SignInCompletedEventArgs cancelled(std::make_exception_ptr(OperationCanceledException()),
                                             PlayerSignInMode::PlayGames, true);
    EXPECT_TRUE(cancelled.Cancelled());
}

} // namespace
} // namespace Corvella::Cloud
