#pragma once

// The JSON forms of the database's answers.
//
// ReadNodeText: the text of a node read once: none for nothing; a string node as the plain string (its JSON
// escapes undone); any other node as its JSON text, so a record written as an object comes back as the
// object's text.
//
// ConvertJsonDictionaryToArrayOfValues: a node whose children are keyed by id (gifts, inbox messages) as one
// object per child, in the node's order, each with the child's key as its first member "guid" (the key wins
// over a "guid" member of the child). Walks the parsed tree, so braces and quotes inside texts are just text.
// Children that are not objects are skipped. Nothing (none, an empty text or null) gives no elements; text
// that is not a JSON object fails with FormatException.

#include "framework/json/FieldBasedJson.h"
#include "framework/json/JsonText.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Cloud {

struct FirebaseJsonExtensions {
    static std::optional<std::string> ReadNodeText(const std::optional<std::string>& rawJson);

    static std::vector<Json::JsonValue> ConvertJsonDictionaryToArrayOfValues(const std::optional<std::string>& rawJson);

    // The converted children read as records of T.
    template <typename T>
    static std::vector<T> ConvertJsonDictionaryToArrayOfValues(const std::optional<std::string>& rawJson) {
        std::vector<T> records;
        for (const auto& value : ConvertJsonDictionaryToArrayOfValues(rawJson)) {
            records.push_back(Json::FieldBased::FromJsonValue<T>(value));
        }
        return records;
    }
};

} // namespace Corvella::Cloud
