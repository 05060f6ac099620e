#include "backend/signin/AuthenticateException.h"

namespace Corvella::SignIn {

namespace {

std::string CodedMessage(const std::optional<std::string>& message, std::int32_t errorCode) {
    const std::string text = message && !message->empty() ? *message : std::string("Unknown error");
    return text + " (" + std::to_string(errorCode) + ")";
}

} // namespace

AuthenticateException::AuthenticateException(std::string providerId, std::string message, std::exception_ptr inner)
    : Exception(std::move(message), std::move(inner)), providerId_(std::move(providerId)) {}

AuthenticateException::AuthenticateException(std::string providerId, std::string message)
    : Exception(std::move(message)), providerId_(std::move(providerId)) {}

AuthenticateException::AuthenticateException(std::string providerId, const std::optional<std::string>& message,
                                             std::int32_t errorCode)
    : Exception(CodedMessage(message, errorCode)), providerId_(std::move(providerId)), errorCode_(errorCode) {}

} // namespace Corvella::SignIn
