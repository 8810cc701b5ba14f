#include "count_figures.h"

#ifdef _OPENMP
#include <omp.h>
#endif

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace nonagrid {

// Without OpenMP (the browser's build) its pragmas are ignored and every
// count runs on the caller's thread.
int threadsFor(int jobs)
{
#ifdef _OPENMP
    return jobs > 0 ? jobs : omp_get_num_procs();
#else
    (void)jobs;
    return 1;
#endif
}

int countingThread()
{
#ifdef _OPENMP
    return omp_get_thread_num();
#else
    return 0;
#endif
}

void addShare(std::atomic<double>& share, double amount)
{
    double seen = share.load(std::memory_order_relaxed);
    while (!share.compare_exchange_weak(seen, seen + amount, std::memory_order_relaxed))
        ;
}

void releaseCountMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void mapLargeBlocksApart()
{
#ifdef __GLIBC__
    // The threshold glibc starts from, fixed: 128 KiB.
    static const bool fixed = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
    (void)fixed;
#endif
}

void forEachParallel(std::size_t n, int jobs, const std::function<void(std::size_t)>& work)
{
    [[maybe_unused]] const int threads = threadsFor(jobs);
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads)
    for (std::size_t i = 0; i < n; ++i)
        work(i);
}

} // namespace nonagrid
