#pragma once

// The error kinds of the whole code base. Every error is an exception derived from Corvella::Exception,
// carrying a fixed message text; ToString() gives "<Kind>: <message>" followed by the inner error, the
// form the log files show after a message.

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella {

class Exception : public std::exception {
public:
    explicit Exception(std::string message, std::exception_ptr inner = nullptr);

    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }
    const std::exception_ptr& InnerException() const noexcept { return inner_; }

    // The short type name used in text forms, e.g. "InvalidOperationException".
    virtual const char* TypeName() const noexcept { return "Exception"; }
    // "<TypeName>: <Message>", then " ---> " and the inner error's text when there is one.
    virtual std::string ToString() const;

protected:
    void SetMessage(std::string message) { message_ = std::move(message); }

private:
    std::string message_;
    std::exception_ptr inner_;
};

// Text of any exception pointer: Corvella exceptions use ToString(), standard ones their what().
std::string ExceptionToString(const std::exception_ptr& error);
// The type name of any exception pointer ("Exception" for unknown kinds).
std::string ExceptionTypeName(const std::exception_ptr& error);
// The message alone.
std::string ExceptionMessage(const std::exception_ptr& error);

#define CORVELLA_EXCEPTION_KIND(Name)                                                                                  \
    const char* TypeName() const noexcept override {                                                                   \
        return #Name;                                                                                                  \
    }

class ArgumentException : public Exception {
public:
    // The message becomes "<message> (Parameter '<paramName>')" when a parameter is named.
    explicit ArgumentException(std::string message, std::string paramName = {}, std::exception_ptr inner = nullptr);
    const std::string& ParamName() const noexcept { return paramName_; }
    // The message as given, without the parameter suffix.
    const std::string& BareMessage() const noexcept { return bareMessage_; }
    CORVELLA_EXCEPTION_KIND(ArgumentException)

protected:
    ArgumentException(std::string message, std::string paramName, bool);

private:
    std::string paramName_;
    std::string bareMessage_;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName, std::string message = "Value cannot be null.");
    CORVELLA_EXCEPTION_KIND(ArgumentNullException)
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(
        std::string paramName, std::string message = "Specified argument was out of the range of valid values.");
    CORVELLA_EXCEPTION_KIND(ArgumentOutOfRangeException)
};

class InvalidOperationException : public Exception {
public:
    explicit InvalidOperationException(
        std::string message = "Operation is not valid due to the current state of the object.",
        std::exception_ptr inner = nullptr)
        : Exception(std::move(message), std::move(inner)) {}
    CORVELLA_EXCEPTION_KIND(InvalidOperationException)
};

class ObjectDisposedException : public InvalidOperationException {
public:
    // "Cannot access a disposed object.\nObject name: '<objectName>'."
    explicit ObjectDisposedException(std::string objectName);
    const std::string& ObjectName() const noexcept { return objectName_; }
    CORVELLA_EXCEPTION_KIND(ObjectDisposedException)

private:
    std::string objectName_;
};

// An object used as a type it is not, e.g. a service registered as another type than the one asked for.
class InvalidCastException : public Exception {
public:
    explicit InvalidCastException(std::string message = "Specified cast is not valid.")
        : Exception(std::move(message)) {}
    CORVELLA_EXCEPTION_KIND(InvalidCastException)
};

class NotSupportedException : public Exception {
public:
    explicit NotSupportedException(std::string message = "Specified method is not supported.",
                                   std::exception_ptr inner = nullptr)
        : Exception(std::move(message), std::move(inner)) {}
    CORVELLA_EXCEPTION_KIND(NotSupportedException)
};

// A feature the running platform does not offer (an operating-system version too old for it).
class PlatformNotSupportedException : public NotSupportedException {
public:
    explicit PlatformNotSupportedException(std::string message = "Operation is not supported on this platform.",
                                           std::exception_ptr inner = nullptr)
        : NotSupportedException(std::move(message), std::move(inner)) {}
    CORVELLA_EXCEPTION_KIND(PlatformNotSupportedException)
};

class NotImplementedException : public Exception {
public:
    explicit NotImplementedException(std::string message = "The method or operation is not implemented.")
        : Exception(std::move(message)) {}
    CORVELLA_EXCEPTION_KIND(NotImplementedException)
};

class FormatException : public Exception {
public:
    explicit FormatException(std::string message = "One of the identified items was in an invalid format.",
                             std::exception_ptr inner = nullptr)
        : Exception(std::move(message), std::move(inner)) {}
    CORVELLA_EXCEPTION_KIND(FormatException)
};

class InvalidDataException : public Exception {
public:
    explicit InvalidDataException(std::string message = "Found invalid data while decoding.",
                                  std::exception_ptr inner = nullptr)
        : Exception(std::move(message), std::move(inner)) {}
    CORVELLA_EXCEPTION_KIND(InvalidDataException)
};

class TimeoutException : public Exception {
public:
    explicit TimeoutException(std::string message = "The operation has timed out.", std::exception_ptr inner = nullptr)
        : Exception(std::move(message), std::move(inner)) {}
    CORVELLA_EXCEPTION_KIND(TimeoutException)
};

class KeyNotFoundException : public Exception {
public:
    explicit KeyNotFoundException(std::string message = "The given key was not present in the dictionary.")
        : Exception(std::move(message)) {}
    // "The given key '<key>' was not present in the dictionary."
    static KeyNotFoundException ForKey(std::string_view key);
    CORVELLA_EXCEPTION_KIND(KeyNotFoundException)
};

class IOException : public Exception {
public:
    explicit IOException(std::string message = "I/O error occurred.", std::exception_ptr inner = nullptr)
        : Exception(std::move(message), std::move(inner)) {}
    CORVELLA_EXCEPTION_KIND(IOException)
};

// A file that is not there: an I/O error that names the missing file (a path, an archive entry or a cache
// key, as the thrower says).
class FileNotFoundException : public IOException {
public:
    explicit FileNotFoundException(std::string message = "Unable to find the specified file.",
                                   std::string fileName = {}, std::exception_ptr inner = nullptr)
        : IOException(std::move(message), std::move(inner)), fileName_(std::move(fileName)) {}
    const std::string& FileName() const noexcept { return fileName_; }
    CORVELLA_EXCEPTION_KIND(FileNotFoundException)

private:
    std::string fileName_;
};

// The kinds below are what errors reported by the platform's own runtime (the Android side) translate to.

class IndexOutOfRangeException : public Exception {
public:
    explicit IndexOutOfRangeException(std::string message = "Index was outside the bounds of the array.",
                                      std::exception_ptr inner = nullptr)
        : Exception(std::move(message), std::move(inner)) {}
    CORVELLA_EXCEPTION_KIND(IndexOutOfRangeException)
};

class ThreadInterruptedException : public Exception {
public:
    explicit ThreadInterruptedException(std::string message = "Thread was interrupted from a waiting state.",
                                        std::exception_ptr inner = nullptr)
        : Exception(std::move(message), std::move(inner)) {}
    CORVELLA_EXCEPTION_KIND(ThreadInterruptedException)
};

class NullReferenceException : public Exception {
public:
    explicit NullReferenceException(std::string message = "Object reference not set to an instance of an object.",
                                    std::exception_ptr inner = nullptr)
        : Exception(std::move(message), std::move(inner)) {}
    CORVELLA_EXCEPTION_KIND(NullReferenceException)
};

class SecurityException : public Exception {
public:
    explicit SecurityException(std::string message = "Security error.", std::exception_ptr inner = nullptr)
        : Exception(std::move(message), std::move(inner)) {}
    CORVELLA_EXCEPTION_KIND(SecurityException)
};

class OutOfMemoryException : public Exception {
public:
    explicit OutOfMemoryException(std::string message = "Insufficient memory to continue the execution of the program.",
                                  std::exception_ptr inner = nullptr)
        : Exception(std::move(message), std::move(inner)) {}
    CORVELLA_EXCEPTION_KIND(OutOfMemoryException)
};

// A type (a class of the platform's runtime) that could not be found or loaded.
class TypeLoadException : public Exception {
public:
    explicit TypeLoadException(std::string message = "Failure has occurred while loading a type.",
                               std::exception_ptr inner = nullptr)
        : Exception(std::move(message), std::move(inner)) {}
    CORVELLA_EXCEPTION_KIND(TypeLoadException)
};

// An error of an outside runtime that has no kind of its own here.
class ExternalException : public Exception {
public:
    explicit ExternalException(std::string message = "External component has thrown an exception.",
                               std::exception_ptr inner = nullptr)
        : Exception(std::move(message), std::move(inner)) {}
    CORVELLA_EXCEPTION_KIND(ExternalException)
};

// An arithmetic result that does not fit its type (a merged SKU amount beyond the signed 64-bit range, a
// duration of more minutes than a duration holds).
class OverflowException : public Exception {
public:
    explicit OverflowException(std::string message = "Arithmetic operation resulted in an overflow.")
        : Exception(std::move(message)) {}
    CORVELLA_EXCEPTION_KIND(OverflowException)
};

// One or more errors gathered together, e.g. the failures of every subscriber of one frame.
class AggregateException : public Exception {
public:
    explicit AggregateException(std::vector<std::exception_ptr> inner,
                                std::string message = "One or more errors occurred.");
    const std::vector<std::exception_ptr>& InnerExceptions() const noexcept { return inner_; }
    // Inner aggregates expanded in place, recursively.
    std::vector<std::exception_ptr> Flatten() const;
    std::string ToString() const override;
    CORVELLA_EXCEPTION_KIND(AggregateException)

private:
    std::vector<std::exception_ptr> inner_;
};

// Cancellation errors (OperationCanceledException, TaskCanceledException) carry a cancellation token and
// live beside it in CancellationToken.h.

} // namespace Corvella
