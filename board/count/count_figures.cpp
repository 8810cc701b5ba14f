#include "count_figures.h"

#include <omp.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace nonagrid {

int threadsFor(int jobs) { return jobs > 0 ? jobs : omp_get_num_procs(); }

int threadIndex() { return omp_get_thread_num(); }

void releaseCountMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void forEachParallel(std::size_t n, int jobs, const std::function<void(std::size_t)>& work)
{
#pragma omp parallel for schedule(dynamic, 1) num_threads(threadsFor(jobs))
    for (std::size_t i = 0; i < n; ++i)
        work(i);
}

} // namespace nonagrid
