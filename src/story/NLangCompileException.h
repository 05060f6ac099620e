#pragma once

// A story script that cannot be compiled at all: a statement operation failed (a keyed verb without a
// required key, a keyed argument without a value, a "loadfarm" index outside the farm list). Carries the
// statement's line and text and the operation's own error as the inner error.

#include "framework/core/Exceptions.h"

#include <cstdint>
#include <string>

namespace Corvella::Story {

class NLangCompileException : public Exception {
public:
    // "Line <line> (<text>): <inner message>".
    NLangCompileException(std::int32_t line, std::string lineText, std::exception_ptr inner);

    std::int32_t LineNo() const noexcept { return line_; }
    const std::string& LineText() const noexcept { return lineText_; }
    CORVELLA_EXCEPTION_KIND(NLangCompileException)

private:
    std::int32_t line_;
    std::string lineText_;
};

} // namespace Corvella::Story
