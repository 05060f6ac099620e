/*
 * Holds the non-template helpers that turn operation handles into tasks and failures into errors.
 */
#include "backend/assets/AddressableExtensions.h"

#include "framework/core/ExceptionChain.h"

namespace Corvella::Assets {

Task<> AddressableExtensions::ToTask(const Engine::AsyncOperationHandle<>& handle, std::string debugName,
                                     CancellationToken cancellation) {
    // The explicit argument selects the template; a plain call would choose this overload again
    // and recurse.
    return ToTask<std::monostate>(handle, std::move(debugName), std::move(cancellation));
}

std::exception_ptr AddressableExtensions::GetDefaultException(const std::string& debugName) {
    return std::make_exception_ptr(Exception("AsyncOperationHandle " + debugName + " has failed"));
}

// For A caused by B caused by C it returns C; null stays null. After 32 steps it returns the error
// reached.
std::exception_ptr AddressableExtensions::GetBaseException(std::exception_ptr error) {
    // Bounded: a damaged chain must not loop for ever.
    for (int depth = 0; error && depth < 32; ++depth) {
        std::exception_ptr inner = InnerExceptionOf(error);
        if (!inner) {
            break;
        }
        error = std::move(inner);
    }
    return error;
}

} // namespace Corvella::Assets
