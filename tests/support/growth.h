#pragma once
// Whether work grows in step with its input, measured in the processor time of the thread that
// does it: unlike the time on the wall, that time does not grow while the thread waits for a
// processor that other work holds, so the measure holds on a busy or slow machine too. How long
// the work takes belongs in the benchmarks (bench/).
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>

namespace testsupport {

// The processor time this thread has used, in seconds.
inline double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The least processor time of `runs` runs of work.
inline double leastSeconds(int runs, const std::function<void()> &work)
{
    double least = 0;
    for (int i = 0; i < runs; ++i) {
        const double start = threadSeconds();
        work();
        const double took = threadSeconds() - start;
        least = i == 0 ? took : std::min(least, took);
    }
    return least;
}

// The work on an input of `size` and on one of an eighth of that, built alike: workOn builds the
// input of a size (not measured) and answers the work on it (measured). The processor time must
// grow about eightfold, as the size does (the larger input leaves the caches behind, so somewhat
// more); a step that goes over the input once for each of its pieces would make it 64 times. Each
// time is the least of a few runs, which leaves out what other work on the machine added to one
// of them.
inline void expectLinearGrowth(const std::function<std::function<void()>(std::size_t)> &workOn, std::size_t size,
                               const std::string &what)
{
    constexpr double kLimit = 24;
    const double partSeconds = leastSeconds(3, workOn(size / 8));
    const double wholeSeconds = leastSeconds(2, workOn(size));
    EXPECT_LT(wholeSeconds, kLimit * partSeconds)
        << what << ": " << wholeSeconds * 1000 << " ms for the whole, " << partSeconds * 1000 << " ms for an eighth";
}

} // namespace testsupport
