/*
 * Reports a failed result cast; the first type named is the one the std::any itself holds, such as
 * a shared_ptr.
 */
#include "backend/data/DataType.h"

#include "backend/data/InvalidCastException.h"

namespace Corvella::Data {

void DataResults::ThrowTypeMismatch(const std::any& value, const DataType& expected) {
    throw InvalidCastException("Unable to cast object of type '" + TypeNames::FullName(value.type()) + "' to type '" +
                               expected.Name() + "'.");
}

} // namespace Corvella::Data
