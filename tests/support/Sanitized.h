#pragma once

// Whether the test is built under a sanitizer, which g++ and clang say differently:
//   TILLORA_ADDRESS_SANITIZED  AddressSanitizer (the asan tree)
//   TILLORA_THREAD_SANITIZED   ThreadSanitizer (the tsan tree)
// Each is defined (as 1) only in such a build. Tests use them where a sanitizer's cost (slower starts, shadow
// memory) changes what a figure can be held to, never to skip a check.

#if defined(__SANITIZE_ADDRESS__)
#define TILLORA_ADDRESS_SANITIZED 1
#endif
#if defined(__SANITIZE_THREAD__)
#define TILLORA_THREAD_SANITIZED 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(TILLORA_ADDRESS_SANITIZED)
#define TILLORA_ADDRESS_SANITIZED 1
#endif
#if __has_feature(thread_sanitizer) && !defined(TILLORA_THREAD_SANITIZED)
#define TILLORA_THREAD_SANITIZED 1
#endif
#endif
