#include "framework/common/IntVector2.h"

namespace Corvella {

std::string IntVector2::ToString(std::string_view numberGroupSeparator) const {
    std::string text = "{";
    text += std::to_string(X);
    text += numberGroupSeparator;
    text += ' ';
    text += std::to_string(Y);
    text += '}';
    return text;
}

} // namespace Corvella
