#pragma once

// Processor time (user and system) of every thread of the test process so far, in seconds: what a test that
// checks that idle threads sleep compares before and after a pause.

#include <sys/resource.h>

namespace Corvella::Testing {

inline double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace Corvella::Testing
