#pragma once

// Where failures go that nobody awaits: forgotten tasks, throwing callbacks of the thread pool, the timer
// queues and the main-thread queue. The logging layer installs a handler at start-up; until then (and when the
// handler is cleared) the error text is written to stderr. Cancellations are never reported here.

#include <exception>
#include <functional>

namespace Corvella {

class UnobservedErrors {
public:
    using Handler = std::function<void(std::exception_ptr)>;

    // Installs the process-wide handler; an empty handler restores the default (stderr). Thread-safe.
    static void SetHandler(Handler handler);

    // Passes the error to the handler. Never throws: a failing handler is reported on stderr.
    static void Report(std::exception_ptr error) noexcept;
};

} // namespace Corvella
