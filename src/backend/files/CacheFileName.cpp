#include "backend/files/CacheFileName.h"

#include "framework/globalization/Unicode.h"

#include <unicode/uchar.h>

namespace Corvella {

namespace {

namespace Unicode = Globalization::Unicode;

// Tests of one UTF-16 unit; a surrogate half is neither letter, digit, control nor white space.
bool IsSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

bool IsLetterOrDigit(char16_t unit) {
    if (IsSurrogate(unit)) {
        return false;
    }
    return Unicode::IsLetter(unit) || u_charType(static_cast<UChar32>(unit)) == U_DECIMAL_DIGIT_NUMBER;
}

bool IsControl(char16_t unit) {
    return unit <= 0x1F || (unit >= 0x7F && unit <= 0x9F);
}

bool IsWhiteSpace(char16_t unit) {
    return !IsSurrogate(unit) && Unicode::IsWhiteSpace(unit);
}

bool IsReplacedBySeparator(char16_t unit) {
    return unit == u'*' || unit == u'/' || unit == u'<' || unit == u'>' || unit == u'\\' || unit == u'|';
}

} // namespace

bool CacheFileName::TryGetKeyForString(std::string_view str, std::string& key) {
    key.clear();
    if (str.empty() || !Unicode::IsValidUtf8(str)) {
        return false;
    }
    const std::u16string text = Unicode::ToUtf16(str);
    const std::size_t length = text.size();

    std::size_t start = 0;
    if (const auto colon = text.find(u':'); colon != std::u16string::npos) {
        start = colon + 1;
    }
    while (start < length && !IsLetterOrDigit(text[start])) {
        ++start;
    }

    std::size_t end = length;
    if (const auto question = text.rfind(u'?'); question != std::u16string::npos && question >= 1) {
        end = text[question - 1] == u'/' ? question - 1 : question;
    }
    if (end <= start || end - start > MaxLength) {
        return false;
    }

    // At most MaxLength units: the work buffer lives on the stack.
    char16_t buffer[MaxLength];
    bool changed = start != 0 || end != length;
    std::size_t count = 0;
    for (std::size_t i = start; i < end; ++i) {
        char16_t unit = text[i];
        if (IsControl(unit)) {
            return false;
        }
        if (IsReplacedBySeparator(unit)) {
            unit = u'_';
            changed = true;
        } else if (IsWhiteSpace(unit)) {
            unit = u'-';
            changed = true;
        }
        buffer[count++] = unit;
    }
    if (!changed) {
        key.assign(str);
        return true;
    }
    key = Unicode::FromUtf16(std::u16string_view(buffer, count));
    return true;
}

bool CacheFileName::IsSafeKey(std::string_view key) noexcept {
    if (key.empty() || key == "." || key == ".." || !Unicode::IsValidUtf8(key)) {
        return false;
    }
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    // C1 controls (U+0080..U+009F) are two bytes in UTF-8: 0xC2 0x80..0x9F.
    for (std::size_t i = 0; i + 1 < key.size(); ++i) {
        if (static_cast<unsigned char>(key[i]) == 0xC2 && static_cast<unsigned char>(key[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(key[i + 1]) <= 0x9F) {
            return false;
        }
    }
    return true;
}

} // namespace Corvella
