#include "framework/common/IntProgress.h"

namespace Corvella {

int IntProgress::CompareTo(const IntProgress& other) const noexcept {
    const float a = Normalized();
    const float b = other.Normalized();
    if (a < b) {
        return -1;
    }
    if (a > b) {
        return 1;
    }
    return 0;
}

std::string IntProgress::ToString() const {
    return std::to_string(value_) + "/" + std::to_string(maxValue_);
}

} // namespace Corvella
