#include "base/Parallel.h"

#include <algorithm>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

std::size_t coresFor(std::size_t bytes)
{
    // Beyond a few cores the memory itself, not the work, sets the pace.
    constexpr std::size_t kMostCores = 4;
    const std::size_t cores = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostCores);
    return std::clamp<std::size_t>(bytes / kBytesWorthAThread, 1, cores);
}

void runInParallel(std::size_t parts, const std::function<void(std::size_t)>& part)
{
    if (parts == 0) return;
    std::vector<std::future<void>> others;
    std::vector<std::size_t> here{0};
    for (std::size_t i = 1; i < parts; ++i) {
        try {
            others.push_back(std::async(std::launch::async, part, i));
        } catch (const std::system_error&) {
            here.push_back(i);
        }
    }
    // Every thread is waited for before anything is thrown on, as the parts
    // work on what the caller holds.
    std::exception_ptr failure;
    for (const std::size_t i : here) {
        try {
            part(i);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    for (std::future<void>& other : others) {
        try {
            other.get();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}
