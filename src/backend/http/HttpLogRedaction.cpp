#include "backend/http/HttpLogRedaction.h"

#include "backend/http/Uri.h"

#include "framework/core/AsciiText.h"
#include "framework/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace Corvella::Http {

namespace {

constexpr const char* QueryKey = "_cv_redacted_query";
constexpr const char* HeaderKey = "_cv_redacted_headers";
constexpr const char* ContentKey = "_cv_redacted_content";

const std::vector<std::string>* Names(const HttpRequestMessage& request, const char* key) {
    const auto it = request.Options().find(key);
    return it == request.Options().end() ? nullptr : std::any_cast<std::vector<std::string>>(&it->second);
}

void Add(HttpRequestMessage& request, const char* key, std::string_view name) {
    auto& slot = request.Options()[key];
    auto* names = std::any_cast<std::vector<std::string>>(&slot);
    if (!names) {
        slot = std::vector<std::string>{};
        names = std::any_cast<std::vector<std::string>>(&slot);
    }
    if (std::find(names->begin(), names->end(), name) == names->end()) {
        names->emplace_back(name);
    }
}

void RedactMembers(Json::JsonValue& value, const std::vector<std::string>& names) {
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            if (std::find(names.begin(), names.end(), key) != names.end() && !member.is_null()) {
                member = std::string(HttpLogRedaction::Placeholder);
            } else {
                RedactMembers(member, names);
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value) {
            RedactMembers(element, names);
        }
    }
}

} // namespace

void HttpLogRedaction::AddQueryParameter(HttpRequestMessage& request, std::string_view name) {
    Add(request, QueryKey, name);
}

void HttpLogRedaction::AddHeader(HttpRequestMessage& request, std::string_view name) {
    Add(request, HeaderKey, name);
}

void HttpLogRedaction::AddContentField(HttpRequestMessage& request, std::string_view name) {
    Add(request, ContentKey, name);
}

std::string HttpLogRedaction::RedactedContent(const HttpRequestMessage& request, const std::string& content) {
    const auto* names = Names(request, ContentKey);
    if (!names || names->empty()) {
        return content;
    }
    try {
        auto value = Json::JsonText::Parse(content);
        RedactMembers(value, *names);
        return Json::JsonText::Write(value);
    } catch (...) {
        return std::string(Placeholder);
    }
}

std::string HttpLogRedaction::RedactedUri(const HttpRequestMessage& request) {
    if (!request.RequestUri()) {
        return {};
    }
    std::string text = request.RequestUri()->ToString();
    if (const auto* names = Names(request, QueryKey)) {
        for (const auto& name : *names) {
            text = Uri::WithoutQueryParameter(text, name);
        }
    }
    return text;
}

bool HttpLogRedaction::IsRedactedHeader(const HttpRequestMessage* request, std::string_view name) {
    if (AsciiText::EqualsIgnoreCase(name, "Authorization") ||
        AsciiText::EqualsIgnoreCase(name, "Proxy-Authorization")) {
        return true;
    }
    if (!request) {
        return false;
    }
    const auto* names = Names(*request, HeaderKey);
    return names && std::any_of(names->begin(), names->end(),
                                [&](const std::string& n) { return AsciiText::EqualsIgnoreCase(n, name); });
}

} // namespace Corvella::Http
