// Named-placeholder formatting and link templates on arbitrary texts: the input is a format text followed by
// dictionaries ("key=value" lines, a blank line between dictionaries). A malformed format is refused with a
// FormatException; anything else that escapes is a defect. A format without braces reads back as itself, and
// a filled link keeps no placeholder that its values did not bring.

#include "FuzzSupport.h"

#include "framework/common/StringUtil.h"
#include "framework/core/Exceptions.h"
#include "player/tools/CorvellaUtil.h"

#include <string>
#include <vector>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

std::vector<StringUtil::Dictionary> ReadDictionaries(std::string_view text) {
    std::vector<StringUtil::Dictionary> dictionaries(1);
    for (std::string_view line : Fuzz::Split(text, '\n', 64)) {
        if (line.empty()) {
            dictionaries.emplace_back();
            continue;
        }
        const auto equals = line.find('=');
        dictionaries.back().InsertOrAssign(std::string(line.substr(0, equals)),
                                           equals == std::string_view::npos ? std::string()
                                                                            : std::string(line.substr(equals + 1)));
    }
    return dictionaries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = Fuzz::Split(Fuzz::AsText(data, size), '\0', 2);
    const std::string_view format = parts.empty() ? std::string_view() : parts[0];
    const auto dictionaries = ReadDictionaries(parts.size() > 1 ? parts[1] : std::string_view());

    try {
        const std::string formatted = StringUtil::FormatFromDictionary(format, dictionaries);
        if (format.find_first_of("{}") == std::string_view::npos) {
            Fuzz::Check(formatted == format, "a text without braces changed");
        }
    } catch (const FormatException& error) {
        Fuzz::Refused(error);
    }
    try {
        StringUtil::Format(format, {"a", "\"b\"", ""});
    } catch (const FormatException& error) {
        Fuzz::Refused(error);
    }

    CorvellaUrlValues values;
    values.userId = "user";
    values.lastTaskId =
        dictionaries.front().empty() ? std::nullopt : std::optional<std::string>(dictionaries.front().begin()->first);
    const auto filled = CorvellaUtil::UpdateUrlParams(std::string(format), values);
    Fuzz::Check(filled.has_value(), "a link gave none");
    if (!values.lastTaskId || values.lastTaskId->find("{p}") == std::string::npos) {
        Fuzz::Check(filled->find("{p}") == std::string::npos, "a placeholder left in a filled link");
    }
    static_cast<void>(StringUtil::AsInt(format, 1));
    static_cast<void>(StringUtil::AsLong(format, 1));
    static_cast<void>(StringUtil::AsDouble(format, 1));
    return 0;
}
