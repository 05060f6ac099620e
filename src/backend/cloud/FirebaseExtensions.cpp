/*
 * Runs the cloud client's start-up as one coroutine that awaits initialization, checks
 * reachability and only then awaits sign-in.
 */
#include "backend/cloud/FirebaseExtensions.h"

#include "backend/http/HttpRequestException.h"

namespace Corvella::Cloud {

Task<> FirebaseExtensions::InitializeAndSignInAsync(std::shared_ptr<IFirebaseApi> firebase,
                                                    std::function<Engine::NetworkReachability()> reachability,
                                                    std::shared_ptr<Logging::ILogger> logger,
                                                    CancellationToken cancellationToken) {
    if (!firebase) {
        throw ArgumentNullException("firebase");
    }
    if (!logger) {
        throw ArgumentNullException("logger");
    }
    // Carries the caught error out of the try block so that both handlers share one log call; it
    // stays null on success.
    std::exception_ptr expected;
    try {
        auto initialize = firebase->InitializeAsync(cancellationToken);
        co_await initialize;
        // Asked after initialization, so the answer is fresh when sign-in would begin. Without a
        // reachability function the device counts as offline and sign-in is skipped.
        const auto reach = reachability ? reachability() : Engine::NetworkReachability::NotReachable;
        if (reach == Engine::NetworkReachability::NotReachable) {
            logger->LogWarning("[Firebase] Sign-in skipped because internet connection is not available");
            co_return;
        }
        auto signIn = firebase->AuthenticateAsync(cancellationToken);
        co_await signIn;
    } catch (const Http::HttpRequestException&) {
        expected = std::current_exception();
    } catch (const OperationCanceledException&) {
        expected = std::current_exception();
    }
    if (expected) {
        logger->LogError(expected, "[Firebase] {0}", ExceptionMessage(expected));
    }
}

} // namespace Corvella::Cloud
