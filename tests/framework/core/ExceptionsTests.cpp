/*
 * Pins down the exact text and structure of the framework's exceptions: type names, messages,
 * nested errors and how they are reached through std::exception_ptr. Errors are mostly built with
 * std::make_exception_ptr, so the helper functions see them as they would see a caught error of
 * unknown type.
 */
#include "framework/core/ExceptionChain.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Corvella {
namespace {

TEST(Exceptions, ArgumentErrorsNameTheirParameter) {
    struct Case {
        std::exception_ptr error;
        const char* kind;
        const char* message;
    };
    // The first row gives message and parameter name, while the null and range kinds take only the
    // name and supply a fixed message. In each case the name is added as a suffix.
    const Case cases[] = {
        {std::make_exception_ptr(ArgumentException("Bad value", "count")), "ArgumentException",
         "Bad value (Parameter 'count')"},
        {std::make_exception_ptr(ArgumentNullException("action")), "ArgumentNullException",
         "Value cannot be null. (Parameter 'action')"},
        {std::make_exception_ptr(ArgumentOutOfRangeException("index")), "ArgumentOutOfRangeException",
         "Specified argument was out of the range of valid values. (Parameter 'index')"},
        {std::make_exception_ptr(ObjectDisposedException("FileLogTarget")), "ObjectDisposedException",
         "Cannot access a disposed object.\nObject name: 'FileLogTarget'."},
        {std::make_exception_ptr(KeyNotFoundException::ForKey("en")), "KeyNotFoundException",
         "The given key 'en' was not present in the dictionary."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExceptionTypeName(c.error), c.kind);
        EXPECT_EQ(ExceptionMessage(c.error), c.message);
        // The text form is the type name, a colon and the message, so it can be put together from
        // the two columns already checked.
        EXPECT_EQ(ExceptionToString(c.error), std::string(c.kind) + ": " + c.message);
    }
}

TEST(Exceptions, ArgumentKindsAreCaughtAsArgumentException) {
    try {
        throw ArgumentNullException("x");
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "x");
        // BareMessage leaves out the "(Parameter 'x')" suffix that the full message carries.
        EXPECT_EQ(e.BareMessage(), "Value cannot be null.");
    }
}

TEST(Exceptions, AggregateKeepsEveryInnerErrorAndFlattens) {
    auto first = std::make_exception_ptr(InvalidOperationException("first"));
    // One aggregate inside another gives Flatten a level to remove: {first, {second}} becomes
    // {first, second}, while InnerExceptions still counts two direct entries.
    auto nested = std::make_exception_ptr(AggregateException({std::make_exception_ptr(FormatException("second"))}));
    AggregateException aggregate({first, nested});
    EXPECT_EQ(aggregate.InnerExceptions().size(), 2u);
    // Each inner message follows in its own parentheses, so the nested aggregate's brackets appear
    // inside the outer pair.
    EXPECT_EQ(aggregate.Message(), "One or more errors occurred. (first) (One or more errors occurred. (second))");
    const auto flat = aggregate.Flatten();
    ASSERT_EQ(flat.size(), 2u);
    EXPECT_EQ(ExceptionMessage(flat[1]), "second");
    EXPECT_NE(aggregate.ToString().find("(Inner Exception #1) AggregateException"), std::string::npos);
}

TEST(Exceptions, InnerErrorAppearsInTextForm) {
    InvalidDataException outer("bad chunk", std::make_exception_ptr(FormatException("not a number")));
    EXPECT_EQ(outer.ToString(), "InvalidDataException: bad chunk ---> FormatException: not a number");
}

TEST(Exceptions, TheInnerErrorOfAnyErrorPointer) {
    const auto inner = std::make_exception_ptr(FormatException("not a number"));
    // Comparing exception_ptr values tests for the same exception object, not for equal text, so
    // the inner error must come back as the very pointer passed in.
    EXPECT_EQ(InnerExceptionOf(std::make_exception_ptr(InvalidDataException("bad chunk", inner))), inner);
    EXPECT_EQ(InnerExceptionOf(std::make_exception_ptr(InvalidDataException("bad chunk"))), nullptr);
    // A standard exception has no inner error to offer, and a null pointer has no error at all;
    // both give null.
    EXPECT_EQ(InnerExceptionOf(std::make_exception_ptr(std::runtime_error("not ours"))), nullptr);
    EXPECT_EQ(InnerExceptionOf(nullptr), nullptr);
}

} // namespace
} // namespace Corvella
