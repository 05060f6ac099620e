#pragma once

// Custom sign-in tokens of the cloud stand-in's authentication: a user id signed with the project's secret
// (HMAC-SHA256). The credentials service issues them (tests run it on a loopback server with Issue), the
// authentication accepts only tokens whose signature matches its own secret. Both ends read the secret from
// their configuration; nothing here has a built-in one.
//
//   token = hex(user id bytes) "." hex(HMAC-SHA256(secret, "custom:" + user id))
//
// The backend's ID tokens of a signed-in user are made the same way from "id:" + user id + ":" + serial.

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvella::Cloud {

struct CustomTokens {
    // ArgumentException "secret" for an empty secret, "userId" for an empty id.
    static std::string Issue(std::string_view secret, std::string_view userId);
    // True with the user id when the token is well formed and signed with the secret (compared in constant
    // time); false for anything else, an empty secret included.
    static bool TryVerify(std::string_view secret, std::string_view token, std::string& userId);

    // The ID token of a user's serial-th sign-in token; TryVerifyIdToken reads it back.
    static std::string IssueIdToken(std::string_view secret, std::string_view userId, std::int64_t serial);
    static bool TryVerifyIdToken(std::string_view secret, std::string_view token, std::string& userId);
};

} // namespace Corvella::Cloud
