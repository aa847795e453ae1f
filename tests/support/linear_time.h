#pragma once
// Whether a step takes time linear in its input's length, as a ratio of processor times measured
// in the same run: the step on an input and on one an eighth as long, built alike. A test never
// bounds a time of its own; how long a step takes is measured in bench/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <malloc.h>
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
// step that goes over the text once for each of its pieces would make it 64 times. The two inputs
// must take the same road through the work (both read whole, or both refused the same way): when
// the larger one is refused by a check the smaller one passes, its time is a small part of the
// other's, the ratio measures nothing, and that fails too.
// The two are timed by turns over a few rounds, so that both meet alike what other work on the
// machine does meanwhile (a neighbour on the same core, caches it empties), and each is the least
// of its rounds. A busy machine can still spoil every round of the larger input now and then, while
// a step that is not linear is slow every time: a ratio past the limit is measured again, twice
// at most, before it fails. The inputs are built outside the times, and each is worked on once
// before it is timed: the first allocations of a new size take fresh pages from the system, whose
// faults would count in the time of the larger input only.
template <class InputOf, class Work>
void expectLinear(InputOf &&inputOf, Work &&work, std::size_t units, const std::string &what)
{
    constexpr double kLimit = 24;
    // Below this the larger input did less work than the smaller one's eight copies would, by far.
    constexpr double kFloor = 2;
    constexpr int kRounds = 3;
    constexpr int kTries = 3;
    // Memory the work frees stays with the process from now on: otherwise the allocator hands
    // the large blocks of the larger input back to the system after every run and takes fresh
    // pages for the next, whose faults cost that input alone, many times what its work costs on
    // some machines, while the smaller one reuses its own heap.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    const auto part = inputOf(units / 8);
    const auto whole = inputOf(units);
    work(part);
    work(whole);
    double partSeconds = 0;
    double wholeSeconds = 0;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        for (int round = 0; round < kRounds; ++round) {
            const double eighth = leastSeconds(1, [&] { work(part); });
            const double all = leastSeconds(1, [&] { work(whole); });
            partSeconds = round == 0 ? eighth : std::min(partSeconds, eighth);
            wholeSeconds = round == 0 ? all : std::min(wholeSeconds, all);
        }
        if (wholeSeconds < kLimit * partSeconds && wholeSeconds >= kFloor * partSeconds)
            return;
    }
    if (wholeSeconds < kFloor * partSeconds) {
        ADD_FAILURE() << what << ": " << wholeSeconds * 1000 << " ms for the whole, " << partSeconds * 1000
                      << " ms for an eighth, " << kTries << " times under " << kFloor
                      << " times: the two do not take the same road through the work";
        return;
    }
    ADD_FAILURE() << what << ": " << wholeSeconds * 1000 << " ms for the whole, " << partSeconds * 1000
                  << " ms for an eighth, " << kTries << " times past " << kLimit << " times";
}

} // namespace testsupport
