#include "count_figures.h"

#include <omp.h>

namespace nonagrid {

int threadsFor(int jobs) { return jobs > 0 ? jobs : omp_get_num_procs(); }

void forEachParallel(std::size_t n, int jobs, const std::function<void(std::size_t)>& work)
{
#pragma omp parallel for schedule(dynamic, 1) num_threads(threadsFor(jobs))
    for (std::size_t i = 0; i < n; ++i)
        work(i);
}

} // namespace nonagrid
