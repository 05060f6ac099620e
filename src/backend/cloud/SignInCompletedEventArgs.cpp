/*
 * Builds the outcome of a sign-in from either a user or an error, and works out the cancelled flag
 * from the error.
 */
#include "backend/cloud/SignInCompletedEventArgs.h"

#include "framework/core/CancellationToken.h"

namespace Corvella::Cloud {

SignInCompletedEventArgs::SignInCompletedEventArgs(std::optional<std::string> userId,
                                                   std::shared_ptr<const DatabaseUserDataDto> userData,
                                                   PlayerSignInMode signInMode, bool isAutoSignIn)
    : userId_(std::move(userId)), userData_(std::move(userData)), signInMode_(signInMode), isAutoSignIn_(isAutoSignIn) {
}

// error_ is declared before cancelled_ and so is set first; in the opposite order the test would
// read an unset error. The user id and the record stay empty.
SignInCompletedEventArgs::SignInCompletedEventArgs(std::exception_ptr error, PlayerSignInMode signInMode,
                                                   bool isAutoSignIn)
    : error_(std::move(error)), cancelled_(IsOperationCanceled(error_)), signInMode_(signInMode),
      isAutoSignIn_(isAutoSignIn) {}

bool SignInCompletedEventArgs::IsSignedIn() const {
    // An empty user id counts as not signed in, even without an error.
    return userId_ && !userId_->empty() && !error_;
}

std::string SignInCompletedEventArgs::SignInProvider() const {
    return signInMode_ == PlayerSignInMode::AppleId ? "Apple" : "Anonimous";
}

// Error must stay declared before Cancelled, which reads it.
FirebaseInitializeCompletedEventArgs::FirebaseInitializeCompletedEventArgs(std::exception_ptr error)
    : Error(std::move(error)), Cancelled(IsOperationCanceled(Error)) {}

} // namespace Corvella::Cloud
