#include "base/Parallel.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <sched.h>

namespace {

// Beyond a few cores the memory itself, not the work, sets the pace.
constexpr std::size_t kMostCores = 8;

// The cores this program may run on, which a desktop's session or a
// container may hold to fewer than the machine has.
std::size_t coresAtHand()
{
    std::size_t cores = std::thread::hardware_concurrency();
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = static_cast<std::size_t>(CPU_COUNT(&allowed));
    return std::clamp<std::size_t>(cores, 1, kMostCores);
}

// Threads started once and kept waiting: starting a thread costs about as
// much as converting a hundred kilobytes, and a file of long texts is
// worked through in a few dozen pieces.
class Workers {
public:
    Workers()
    {
        for (std::size_t i = 1; i < coresAtHand(); ++i) {
            try {
                threads_.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                break;  // fewer threads, or none: the caller works the rest
            }
        }
    }

    ~Workers()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // False while another run is under way (a part that runs parts itself,
    // or another thread): that run's caller then works alone.
    bool run(std::size_t parts, const std::function<void(std::size_t)>& part)
    {
        {
            const std::lock_guard lock(mutex_);
            if (job_) return false;
            job_ = &part;
            parts_ = parts;
            next_ = 0;
            finished_ = 0;
            failure_ = nullptr;
            ++round_;
        }
        wake_.notify_all();
        workParts();
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return finished_ == parts_; });
        job_ = nullptr;
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
        return true;
    }

private:
    void work()
    {
        std::uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
                if (stopping_) return;
                seen = round_;
            }
            workParts();
        }
    }

    // Takes parts of the current run until none are left.
    void workParts()
    {
        for (;;) {
            std::size_t part = 0;
            const std::function<void(std::size_t)>* job = nullptr;
            {
                const std::lock_guard lock(mutex_);
                if (!job_ || next_ >= parts_) return;
                part = next_++;
                job = job_;
            }
            std::exception_ptr failure;
            try {
                (*job)(part);
            } catch (...) {
                failure = std::current_exception();
            }
            bool last = false;
            {
                const std::lock_guard lock(mutex_);
                if (failure && !failure_) failure_ = failure;
                last = ++finished_ == parts_;
            }
            if (last) done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(std::size_t)>* job_ = nullptr;
    std::size_t parts_ = 0;
    std::size_t next_ = 0;
    std::size_t finished_ = 0;
    std::uint64_t round_ = 0;
    std::exception_ptr failure_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

std::size_t coresFor(std::size_t bytes)
{
    if (bytes < 2 * kBytesWorthAThread) return 1;
    return std::min((bytes + kBytesWorthAThread - 1) / kBytesWorthAThread, coresAtHand());
}

void runInParallel(std::size_t parts, const std::function<void(std::size_t)>& part)
{
    if (parts == 0) return;
    if (parts > 1) {
        static Workers workers;
        if (workers.run(parts, part)) return;
    }
    for (std::size_t i = 0; i < parts; ++i) part(i);
}

void forEachInParallel(std::size_t count, std::size_t parts, const std::function<void(std::size_t)>& each)
{
    const std::size_t runs = std::min(std::max<std::size_t>(parts, 1), count);
    runInParallel(runs, [&](std::size_t run) {
        for (std::size_t i = count * run / runs; i < count * (run + 1) / runs; ++i) each(i);
    });
}
