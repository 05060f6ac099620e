/*
 * Builds the message texts of the error kinds and turns exception pointers into text. The free
 * functions rethrow a pointer to find its type, then ask the caught error; ToString and
 * ExceptionToString call each other, so a whole chain of inner errors is written out. Null
 * pointers give an empty string.
 */
#include "framework/core/Exceptions.h"

namespace Corvella {

Exception::Exception(std::string message, std::exception_ptr inner)
    : message_(std::move(message)), inner_(std::move(inner)) {}

std::string Exception::ToString() const {
    std::string text = TypeName();
    if (!message_.empty()) {
        text += ": ";
        text += message_;
    }
    if (inner_) {
        text += " ---> ";
        text += ExceptionToString(inner_);
    }
    return text;
}

std::string ExceptionToString(const std::exception_ptr& error) {
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.ToString();
    } catch (const std::exception& e) {
        return std::string("std::exception: ") + e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

std::string ExceptionTypeName(const std::exception_ptr& error) {
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.TypeName();
    } catch (...) {
        // Standard exceptions end here too, so a std::runtime_error is named "Exception".
        return "Exception";
    }
}

std::string ExceptionMessage(const std::exception_ptr& error) {
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

namespace {
std::string WithParameter(const std::string& message, const std::string& paramName) {
    if (paramName.empty()) {
        return message;
    }
    return message + " (Parameter '" + paramName + "')";
}
} // namespace

// The base is initialised first, so WithParameter reads both strings before the members move them
// away. "Bad value" with "count" gives the message "Bad value (Parameter 'count')", while
// bareMessage_ stays "Bad value".
ArgumentException::ArgumentException(std::string message, std::string paramName, std::exception_ptr inner)
    : Exception(WithParameter(message, paramName), std::move(inner)), paramName_(std::move(paramName)),
      bareMessage_(std::move(message)) {}

// The bool only selects this overload; its value is ignored.
ArgumentException::ArgumentException(std::string message, std::string paramName, bool)
    : ArgumentException(std::move(message), std::move(paramName), std::exception_ptr{}) {}

ArgumentNullException::ArgumentNullException(std::string paramName, std::string message)
    : ArgumentException(std::move(message), std::move(paramName), true) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName, std::string message)
    : ArgumentException(std::move(message), std::move(paramName), true) {}

ObjectDisposedException::ObjectDisposedException(std::string objectName)
    : InvalidOperationException("Cannot access a disposed object.\nObject name: '" + objectName + "'."),
      objectName_(std::move(objectName)) {}

KeyNotFoundException KeyNotFoundException::ForKey(std::string_view key) {
    return KeyNotFoundException("The given key '" + std::string(key) + "' was not present in the dictionary.");
}

namespace {
std::string AggregateMessage(const std::string& message, const std::vector<std::exception_ptr>& inner) {
    std::string text = message;
    for (const auto& e : inner) {
        text += " (";
        text += ExceptionMessage(e);
        text += ")";
    }
    return text;
}
} // namespace

// The first failure also becomes InnerException(), null for an empty list. The base must read the
// vector before inner_ takes it over.
AggregateException::AggregateException(std::vector<std::exception_ptr> inner, std::string message)
    : Exception(AggregateMessage(message, inner), inner.empty() ? nullptr : inner.front()), inner_(std::move(inner)) {}

// Expands depth first and keeps the order: [A, [B, [C]], D] gives A, B, C, D. An empty nested
// aggregate adds nothing. Entries must not be null, as rethrow_exception requires.
std::vector<std::exception_ptr> AggregateException::Flatten() const {
    std::vector<std::exception_ptr> flat;
    for (const auto& e : inner_) {
        try {
            std::rethrow_exception(e);
        } catch (const AggregateException& nested) {
            auto sub = nested.Flatten();
            flat.insert(flat.end(), sub.begin(), sub.end());
        } catch (...) {
            flat.push_back(e);
        }
    }
    return flat;
}

// Replaces the base form, which would show only the first inner error. Numbering starts at #0, and
// each inner message appears twice: in Message() and in its own entry.
std::string AggregateException::ToString() const {
    std::string text = std::string(TypeName()) + ": " + Message();
    for (std::size_t i = 0; i < inner_.size(); ++i) {
        text += "\n ---> (Inner Exception #" + std::to_string(i) + ") " + ExceptionToString(inner_[i]);
    }
    return text;
}

} // namespace Corvella
