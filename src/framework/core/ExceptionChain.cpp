/*
 * Reads the inner error by rethrowing the pointer, because an exception_ptr reveals its object
 * only to a catch clause.
 */
#include "framework/core/ExceptionChain.h"

#include "framework/core/Exceptions.h"

namespace Corvella {

std::exception_ptr InnerExceptionOf(const std::exception_ptr& error) {
    if (!error) {
        return nullptr;
    }
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.InnerException();
    } catch (...) {
        return nullptr;
    }
}

} // namespace Corvella
