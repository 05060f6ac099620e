#pragma once

// The status codes that Google Play services and Google sign-in report, under the names and numbers those
// services publish. The sign-in plug-in's callbacks carry one as a 32-bit integer.

#include <cstdint>

namespace Corvella::SignIn::Google {

struct GoogleAuthErrorCodes {
    static constexpr std::int32_t SuccessCache = -1;
    static constexpr std::int32_t Success = 0;
    static constexpr std::int32_t ServiceMissing = 1;
    static constexpr std::int32_t ServiceVersionUpdateRequired = 2;
    static constexpr std::int32_t ServiceDisabled = 3;
    static constexpr std::int32_t SignInRequired = 4;
    static constexpr std::int32_t InvalidAccount = 5;
    static constexpr std::int32_t ResolutionRequired = 6;
    static constexpr std::int32_t NetworkError = 7;
    static constexpr std::int32_t InternalError = 8;
    static constexpr std::int32_t ServiceInvalid = 9;
    static constexpr std::int32_t DeveloperError = 10;
    static constexpr std::int32_t LicenseCheckFailed = 11;
    static constexpr std::int32_t Error = 13;
    static constexpr std::int32_t Interrupted = 14;
    static constexpr std::int32_t Timeout = 15;
    static constexpr std::int32_t Canceled = 16;
    static constexpr std::int32_t ApiNotConnected = 17;
    static constexpr std::int32_t DeadClient = 18;
    static constexpr std::int32_t RemoteException = 19;
    static constexpr std::int32_t ConnectionSuspendedDuringCall = 20;
    static constexpr std::int32_t ReconnectionTimedOutDuringUpdate = 21;
    static constexpr std::int32_t ReconnectionTimedOut = 22;

    static constexpr std::int32_t SignInFailed = 12500;
    static constexpr std::int32_t SignInCancelled = 12501;
    static constexpr std::int32_t SignInCurrentlyInProgress = 12502;
};

} // namespace Corvella::SignIn::Google
