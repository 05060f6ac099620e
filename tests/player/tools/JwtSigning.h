#pragma once

// Signed JSON web tokens made the way a server makes them: Base64url parts and an HMAC-SHA-256 signature of
// "<header>.<payload>" keyed with the secret.

#include "framework/common/Base64.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <string>
#include <string_view>

namespace Corvella::Tillora::Testing {

inline std::string Base64Url(std::string_view bytes) {
    std::string text = Base64::Encode(bytes);
    while (!text.empty() && text.back() == '=') {
        text.pop_back();
    }
    for (char& c : text) {
        c = c == '+' ? '-' : (c == '/' ? '_' : c);
    }
    return text;
}

// The HMAC-SHA-256 of "<header>.<payload>" (both Base64url) keyed with the secret.
inline std::string Mac(std::string_view header, std::string_view payload, std::string_view secret) {
    const std::string signedPart = Base64Url(header) + "." + Base64Url(payload);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size(), mac, &length);
    return std::string(reinterpret_cast<const char*>(mac), length);
}

inline std::string Sign(std::string_view header, std::string_view payload, std::string_view secret) {
    return Base64Url(header) + "." + Base64Url(payload) + "." + Base64Url(Mac(header, payload, secret));
}

} // namespace Corvella::Tillora::Testing
