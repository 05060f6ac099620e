#include "player/tools/KeyValueEnumerable.h"

#include <algorithm>

namespace Corvella::Tillora {

KeyValueEnumerable::KeyValueEnumerable(std::string_view text, std::size_t start, std::size_t length) noexcept
    : text_(text), start_(std::min(start, text.size())), length_(std::min(length, text.size() - start_)) {}

bool KeyValueEnumerator::MoveNext() noexcept {
    enum class State { Outside, Key, Value };
    State state = State::Outside;
    std::size_t keyStart = 0;
    std::size_t valueStart = 0;
    std::string_view key;
    while (index_ < end_) {
        const char c = str_[index_++];
        switch (state) {
        case State::Outside:
            if (c == '{') {
                keyStart = index_;
                state = State::Key;
            }
            break;
        case State::Key:
            if (c == ',') {
                key = str_.substr(keyStart, index_ - 1 - keyStart);
                valueStart = index_;
                state = State::Value;
            }
            break;
        case State::Value:
            if (c == '}') {
                current_ = {key, str_.substr(valueStart, index_ - 1 - valueStart)};
                return true;
            }
            break;
        }
    }
    current_ = {};
    return false;
}

} // namespace Corvella::Tillora
