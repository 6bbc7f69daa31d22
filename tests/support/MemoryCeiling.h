#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DV_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define DV_TEST_SANITIZED 1
#endif
#endif

namespace dv::test {

/// While it lives, the process can take only `bytes` more address space, so a reader that wanted the memory for a
/// whole file fails instead of taking it. The sanitizers reserve address space of their own, so under them it does
/// nothing.
class MemoryCeiling {
public:
    explicit MemoryCeiling([[maybe_unused]] unsigned long long bytes)
    {
#ifndef DV_TEST_SANITIZED
        ::getrlimit(RLIMIT_AS, &before);
        unsigned long long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%llu", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        if (pages > 0) {
            const rlimit ceiling{static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE) + bytes), before.rlim_max};
            active = ::setrlimit(RLIMIT_AS, &ceiling) == 0;
        }
#endif
    }
    MemoryCeiling(const MemoryCeiling&) = delete;
    MemoryCeiling& operator=(const MemoryCeiling&) = delete;
    ~MemoryCeiling()
    {
        if (active)
            ::setrlimit(RLIMIT_AS, &before);
    }

private:
    rlimit before{};
    bool active = false;
};

} // namespace dv::test
