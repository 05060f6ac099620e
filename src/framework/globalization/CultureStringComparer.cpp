/*
 * Makes both constructors leave a non-null culture, which the comparison calls dereference without
 * checking.
 */
#include "framework/globalization/CultureStringComparer.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Globalization {

CultureStringComparer::CultureStringComparer() : culture_(Culture::Invariant()) {}

CultureStringComparer::CultureStringComparer(CulturePtr culture, bool ignoreCase)
    : culture_(std::move(culture)), ignoreCase_(ignoreCase) {
    // Tests the member because the parameter has already been moved from.
    if (!culture_) {
        throw ArgumentNullException("culture");
    }
}

} // namespace Corvella::Globalization
