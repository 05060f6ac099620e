#pragma once

// An HTTP request: method, address, version, headers, optional body and a bag of named options that
// handlers use to pass facts about the request down and up the chain.

#include "backend/http/HttpContent.h"
#include "backend/http/HttpHeaders.h"
#include "backend/http/Uri.h"
#include "framework/core/IDisposable.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Http {

struct HttpMethods {
    static constexpr const char* Get = "GET";
    static constexpr const char* Head = "HEAD";
    static constexpr const char* Post = "POST";
    static constexpr const char* Put = "PUT";
    static constexpr const char* Delete = "DELETE";
};

class HttpRequestMessage : public IDisposable {
public:
    HttpRequestMessage() : method_(HttpMethods::Get) {}
    HttpRequestMessage(std::string method, std::optional<Uri> requestUri)
        : method_(std::move(method)), requestUri_(std::move(requestUri)) {}
    HttpRequestMessage(std::string method, std::string requestUri)
        : method_(std::move(method)), requestUri_(Uri(std::move(requestUri))) {}
    HttpRequestMessage(const HttpRequestMessage&) = delete;
    HttpRequestMessage& operator=(const HttpRequestMessage&) = delete;
    ~HttpRequestMessage() override = default;

    const std::string& Method() const noexcept { return method_; }
    void SetMethod(std::string method) { method_ = std::move(method); }
    const std::optional<Uri>& RequestUri() const noexcept { return requestUri_; }
    void SetRequestUri(std::optional<Uri> uri) { requestUri_ = std::move(uri); }
    // "1.1" unless set.
    const std::string& Version() const noexcept { return version_; }
    void SetVersion(std::string version) { version_ = std::move(version); }

    HttpRequestHeaders& Headers() noexcept { return headers_; }
    const HttpRequestHeaders& Headers() const noexcept { return headers_; }
    const std::shared_ptr<HttpContent>& Content() const noexcept { return content_; }
    void SetContent(std::shared_ptr<HttpContent> content) { content_ = std::move(content); }

    // The option bag, keyed by name; a lookup by a literal name copies nothing.
    std::map<std::string, std::any, std::less<>>& Options() noexcept { return options_; }
    const std::map<std::string, std::any, std::less<>>& Options() const noexcept { return options_; }

    // Disposes the content.
    void Dispose() override {
        if (content_) {
            content_->Dispose();
        }
    }

private:
    std::string method_;
    std::optional<Uri> requestUri_;
    std::string version_ = "1.1";
    HttpRequestHeaders headers_;
    std::shared_ptr<HttpContent> content_;
    std::map<std::string, std::any, std::less<>> options_;
};

} // namespace Corvella::Http
