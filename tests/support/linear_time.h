#pragma once
// Whether a step takes time linear in its input's length, as a ratio of processor times measured
// in the same run: the step on an input and on one an eighth as long, built alike. A test never
// bounds a time of its own; how long a step takes is measured in bench/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <string>

namespace testsupport {

// The processor time this thread has used, in seconds. Unlike the time on the wall it does not
// grow while the thread waits for a processor that other work holds.
inline double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The least processor time of `runs` runs of work().
template <class Work>
double leastSeconds(int runs, Work &&work)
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

// work(input) on inputOf(units) and on inputOf(units / 8): the processor time must grow about
// eightfold, as the length does (the larger input leaves the caches behind, so somewhat more); a
// step that goes over the text once for each of its pieces would make it 64 times. Each time is
// the least of a few runs, which leaves out what other work on the machine added to one of them.
// The inputs are built outside the times, and each is worked on once before it is timed: the
// first allocations of a new size take fresh pages from the system, whose faults would count
// in the time of the larger input only.
template <class InputOf, class Work>
void expectLinear(InputOf &&inputOf, Work &&work, std::size_t units, const std::string &what)
{
    constexpr double kLimit = 24;
    const auto part = inputOf(units / 8);
    work(part);
    const double partSeconds = leastSeconds(3, [&] { work(part); });
    const auto whole = inputOf(units);
    work(whole);
    const double wholeSeconds = leastSeconds(2, [&] { work(whole); });
    EXPECT_LT(wholeSeconds, kLimit * partSeconds)
        << what << ": " << wholeSeconds * 1000 << " ms for the whole, " << partSeconds * 1000 << " ms for an eighth";
}

} // namespace testsupport
