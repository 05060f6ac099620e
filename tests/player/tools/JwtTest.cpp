#include "JwtSigning.h"

#include "player/tools/AppTools.h"
#include "player/tools/JwtException.h"

#include "framework/common/Base64.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;

struct ProfilePayload : JwtPayloadDto {
    std::optional<std::string> sub;
    std::optional<std::string> name;
};
CORVELLA_JSON_DERIVED_FIELDS(ProfilePayload, JwtPayloadDto, sub, name)

using Testing::Base64Url;
using Testing::Mac;
using Testing::Sign;

constexpr std::string_view Hs256 = R"({"alg":"HS256","typ":"JWT"})";

class JwtTest : public ::testing::Test {
protected:
    ManualClock clock_{UtcTime{1'700'000'000s}};
};

TEST_F(JwtTest, ReadsAndValidatesKnownTokens) {
    const auto payload =
        AppTools::FromJwt<ProfilePayload>("eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9."
                                          "eyJzdWIiOiIxMjM0NTY3ODkwIiwibmFtZSI6IkpvaG4gRG9lIiwiaWF0IjoxNTE2MjM5MDIyfQ."
                                          "SflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c",
                                          "your-256-bit-secret", true, clock_);
    EXPECT_EQ(payload.sub, "1234567890");
    EXPECT_EQ(payload.name, "John Doe");
    EXPECT_EQ(payload.iat, 1516239022);
    EXPECT_EQ(payload.exp, 0);

    // A binary key and a header with line breaks; the signature covers the parts exactly as received.
    const std::string key =
        Base64::Decode("AyM1SysPpbyDfgZld3umj1qzKObwVMkoqQ+EstJQLr/T+1qS0gZH75aKtMN3Yj0iPS4hcgUuTwjAzZr1Z9CAow==");
    const ManualClock early{UtcTime{1'300'000'000s}};
    const auto issuer = AppTools::FromJwt<JwtPayloadDto>(
        "eyJ0eXAiOiJKV1QiLA0KICJhbGciOiJIUzI1NiJ9."
        "eyJpc3MiOiJqb2UiLA0KICJleHAiOjEzMDA4MTkzODAsDQogImh0dHA6Ly9leGFtcGxlLmNvbS9pc19yb290Ijp0cnVlfQ."
        "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk",
        key, true, early);
    EXPECT_EQ(issuer.iss, "joe");
    EXPECT_EQ(issuer.exp, 1300819380);
}

TEST_F(JwtTest, ExpiryIsTheCurrentUnixSecondOrLater) {
    const std::int64_t now = clock_.UnixSecondsNow();
    const struct {
        std::int64_t exp;
        bool expired;
    } cases[] = {{0, false}, {-5, false}, {now + 1, false}, {now, true}, {now - 1, true}};
    for (const auto& c : cases) {
        const std::string token = Sign(Hs256, R"({"jti":"g1","exp":)" + std::to_string(c.exp) + "}", "gift-secret");
        if (c.expired) {
            try {
                AppTools::FromJwt<ProfilePayload>(token, "gift-secret", true, clock_);
                ADD_FAILURE() << c.exp;
            } catch (const JwtException& error) {
                EXPECT_STREQ(error.what(), "Token has expired.");
            }
        } else {
            EXPECT_EQ(AppTools::FromJwt<ProfilePayload>(token, "gift-secret", true, clock_).jti, "g1") << c.exp;
        }
    }
}

TEST_F(JwtTest, ABadSignatureNamesOnlyTheTokensOwnSignature) {
    const std::string payload = R"({"name":"forged"})";
    const std::string token = Sign(Hs256, payload, "attacker-key");
    const std::string own = Base64::Encode(Mac(Hs256, payload, "attacker-key"));
    const std::string computed = Mac(Hs256, payload, "gift-secret");
    try {
        AppTools::FromJwt<ProfilePayload>(token, "gift-secret", true, clock_);
        FAIL();
    } catch (const JwtException& error) {
        const std::string message = error.what();
        EXPECT_EQ(message, "Invalid signature. Expected " + own + " got <redacted>");
        EXPECT_EQ(message.find(Base64::Encode(computed)), std::string::npos) << message;
        EXPECT_EQ(message.find(Base64Url(computed)), std::string::npos) << message;
    }
    // A signature of another length is refused the same way.
    const std::string shortSignature = token.substr(0, token.rfind('.') + 1) + "AAAA";
    EXPECT_THROW(AppTools::FromJwt<ProfilePayload>(shortSignature, "gift-secret", true, clock_), JwtException);
    // Without validation the payload is read as it is.
    EXPECT_EQ(AppTools::FromJwt<ProfilePayload>(token, "gift-secret", false, clock_).name, "forged");
}

TEST_F(JwtTest, OnlyHs256IsAccepted) {
    for (const auto& [header, alg] : {std::pair{R"({"alg":"none"})", "none"}, std::pair{R"({"alg":"HS512"})", "HS512"},
                                      std::pair{R"({"typ":"JWT"})", ""}}) {
        const std::string token = Sign(header, R"({"name":"x"})", "gift-secret");
        try {
            AppTools::FromJwt<ProfilePayload>(token, "gift-secret", true, clock_);
            ADD_FAILURE() << header;
        } catch (const JwtException& error) {
            EXPECT_EQ(std::string(error.what()), std::string("Unsupported algorithm ") + alg);
        }
    }
}

TEST_F(JwtTest, MalformedTokensFailClearly) {
    const std::string valid = Sign(Hs256, R"({"name":"x"})", "gift-secret");
    for (const std::string& token : {std::string("a.b"), std::string("a.b.c.d"), std::string(""), valid + "."}) {
        try {
            AppTools::FromJwt<ProfilePayload>(token, "gift-secret", true, clock_);
            ADD_FAILURE() << token;
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.ParamName(), "token");
            EXPECT_EQ(error.BareMessage(), "Token must consist from 3 delimited by dot parts");
        }
    }
    const std::size_t dot = valid.find('.');
    for (const std::string& token : {"a" + valid.substr(dot), valid.substr(0, dot) + ".e$30." + "AAAA",
                                     valid.substr(0, valid.rfind('.')) + ".A"}) {
        try {
            AppTools::FromJwt<ProfilePayload>(token, "gift-secret", true, clock_);
            ADD_FAILURE() << token;
        } catch (const FormatException& error) {
            EXPECT_STREQ(error.what(), "Illegal base64url string!");
        }
    }
    // A header that is not JSON surfaces as the JSON reader's error.
    EXPECT_THROW(AppTools::FromJwt<ProfilePayload>(Sign("not json", "{}", "gift-secret"), "gift-secret", true, clock_),
                 FormatException);
    try {
        AppTools::FromJwt<ProfilePayload>(valid, "", true, clock_);
        FAIL();
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "secret");
    }
}

} // namespace
} // namespace Corvella::Tillora
