#pragma once

#include "backend/settings/DictionaryKeyValueStorage.h"

#include <string>
#include <vector>

namespace Corvella::Features {

// The "dx" extra data of feature and campaign records: a flat list read as key, value, key, value, ...
struct FeaturePairList {
    // While no key is pending an empty text is skipped and a non-empty one becomes the pending key; the next
    // text is its value. A key already in the store keeps its first value; a trailing key is dropped.
    static void AddTo(DictionaryKeyValueStorage& store, const std::vector<std::string>& pairs) {
        const std::string* key = nullptr;
        for (const std::string& text : pairs) {
            if (key == nullptr) {
                if (!text.empty()) {
                    key = &text;
                }
                continue;
            }
            std::string existing;
            if (!store.TryGetValue(*key, existing)) {
                store.SetValue(*key, text);
            }
            key = nullptr;
        }
    }
};

} // namespace Corvella::Features
