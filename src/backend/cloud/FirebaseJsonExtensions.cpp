/*
 * Turns raw database JSON into plain text or into a list of records, without keeping any state
 * between calls.
 */
#include "backend/cloud/FirebaseJsonExtensions.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Cloud {

std::optional<std::string> FirebaseJsonExtensions::ReadNodeText(const std::optional<std::string>& rawJson) {
    if (!rawJson || rawJson->empty()) {
        return std::nullopt;
    }
    if (rawJson->front() != '"') {
        return rawJson;
    }
    // A parse failure is swallowed on purpose: control falls through to the manual trimming below,
    // so malformed text still gives a value.
    try {
        const auto value = Json::JsonText::Parse(*rawJson);
        if (value.is_string()) {
            return value.get<std::string>();
        }
    } catch (const FormatException&) {
    }
    // Not a well-formed string: its surrounding quotes trimmed and \" turned into ".
    std::string text =
        rawJson->substr(1, rawJson->size() >= 2 && rawJson->back() == '"' ? rawJson->size() - 2 : rawJson->size() - 1);
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops only a backslash right before a quote; the next pass adds the quote. So a\"b
        // becomes a"b, while \n stays as two characters.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') {
            continue;
        }
        plain += text[i];
    }
    return plain;
}

std::vector<Json::JsonValue>
FirebaseJsonExtensions::ConvertJsonDictionaryToArrayOfValues(const std::optional<std::string>& rawJson) {
    std::vector<Json::JsonValue> values;
    if (!rawJson || rawJson->empty()) {
        return values;
    }
    const auto node = Json::JsonText::Parse(*rawJson);
    if (node.is_null()) {
        return values;
    }
    // Arrays, numbers and strings end here too, because their elements have no key to serve as
    // guid.
    if (!node.is_object()) {
        throw FormatException("Unable to read the keyed records: expected an object but found " +
                              std::string(node.type_name()) + ".");
    }
    values.reserve(node.size());
    for (const auto& [key, child] : node.items()) {
        if (!child.is_object()) {
            continue;
        }
        auto record = Json::JsonValue::object();
        // Set before the child's members are copied, and the loop skips their own guid: key g1
        // with {"guid":"x","text":"hi"} gives {"guid":"g1","text":"hi"}.
        record["guid"] = key;
        for (const auto& [name, member] : child.items()) {
            if (name != "guid") {
                record[name] = member;
            }
        }
        values.push_back(std::move(record));
    }
    return values;
}

} // namespace Corvella::Cloud
