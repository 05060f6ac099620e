// Signed tokens from links, pushes and servers (AppTools::FromJwt), decoded without and with validation,
// and JSON arrays of records (AppTools::ParseJsonArray). A token that validates is signed with the secret.

#include "FuzzSupport.h"

#include "player/tools/AppTools.h"
#include "player/tools/JwtException.h"

#include "framework/common/JwtDtos.h"
#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"

#include <chrono>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    static const ManualClock clock; // 1700000000 seconds
    bool decoded = false;
    try {
        static_cast<void>(AppTools::FromJwt<JwtPayloadDto>(text, "", false, clock));
        decoded = true;
    } catch (const Exception&) {
    }
    try {
        const auto payload = AppTools::FromJwt<JwtPayloadDto>(text, "fuzz-secret", true, clock);
        Fuzz::Check(decoded, "a token validates that does not decode");
        Fuzz::Check(payload.exp <= 0 || payload.exp > 1'700'000'000, "an expired token validates");
    } catch (const Exception&) {
    }
    try {
        static_cast<void>(AppTools::FromJwt<JwtPayloadDto>(text, "", true, clock));
        Fuzz::Fail("a token validates without a secret");
    } catch (const Exception&) {
    }
    try {
        static_cast<void>(AppTools::ParseJsonArray<JwtPayloadDto>(text));
    } catch (const FormatException&) {
    }
    return 0;
}
