/*
 * Holds what came back for a request: status, headers, optional body and a link to the request
 * itself. Success is worked out from the current status at each call, so it follows SetStatusCode.
 */
#pragma once

#include "backend/http/HttpContent.h"
#include "backend/http/HttpHeaders.h"
#include "backend/http/HttpRequestMessage.h"
#include "backend/http/HttpStatusCode.h"
#include "framework/core/IDisposable.h"

#include <memory>
#include <string>

namespace Corvella::Http {

class HttpResponseMessage : public IDisposable {
public:
    // The phrase is looked up once, here; a code without a table entry, such as 299, starts with
    // an empty one.
    explicit HttpResponseMessage(HttpStatusCode statusCode = HttpStatusCodes::OK)
        : statusCode_(statusCode), reasonPhrase_(HttpStatusCodes::ReasonPhrase(statusCode)) {}
    HttpResponseMessage(const HttpResponseMessage&) = delete;
    HttpResponseMessage& operator=(const HttpResponseMessage&) = delete;
    ~HttpResponseMessage() override = default;

    HttpStatusCode StatusCode() const noexcept { return statusCode_; }
    // Leaves the reason phrase alone. A default response set to 404 still says "OK" until
    // SetReasonPhrase is called, and EnsureSuccessStatusCode would report "404 (OK)".
    void SetStatusCode(HttpStatusCode code) { statusCode_ = code; }
    const std::string& ReasonPhrase() const noexcept { return reasonPhrase_; }
    void SetReasonPhrase(std::string phrase) { reasonPhrase_ = std::move(phrase); }
    const std::string& Version() const noexcept { return version_; }
    void SetVersion(std::string version) { version_ = std::move(version); }
    bool IsSuccessStatusCode() const noexcept { return HttpStatusCodes::IsSuccess(statusCode_); }

    HttpResponseHeaders& Headers() noexcept { return headers_; }
    const HttpResponseHeaders& Headers() const noexcept { return headers_; }
    const std::shared_ptr<HttpContent>& Content() const noexcept { return content_; }
    void SetContent(std::shared_ptr<HttpContent> content) { content_ = std::move(content); }
    const std::shared_ptr<HttpRequestMessage>& RequestMessage() const noexcept { return requestMessage_; }
    void SetRequestMessage(std::shared_ptr<HttpRequestMessage> request) { requestMessage_ = std::move(request); }

    // HttpRequestException "Response status code does not indicate success: 404 (Not Found)." outside 2xx.
    void EnsureSuccessStatusCode() const;

    // Disposes the body only, not the linked request. The content pointer stays set, so a second
    // call reaches the content again.
    void Dispose() override {
        if (content_) {
            content_->Dispose();
        }
    }

private:
    HttpStatusCode statusCode_;
    std::string reasonPhrase_;
    std::string version_ = "1.1";
    HttpResponseHeaders headers_;
    std::shared_ptr<HttpContent> content_;
    // Shared ownership: the request, with its options and content, lives at least as long as this
    // response refers to it.
    std::shared_ptr<HttpRequestMessage> requestMessage_;
};

using HttpResponsePtr = std::shared_ptr<HttpResponseMessage>;
using HttpRequestPtr = std::shared_ptr<HttpRequestMessage>;

} // namespace Corvella::Http
