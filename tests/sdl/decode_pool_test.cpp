// The decode pool runs jobs beside the caller and hands each back when asked, whatever order the
// workers finish in; with no workers every job runs inline, at once.
#include "platform/sdl/decode_pool.h"
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

TEST(DecodePool, EveryJobHasRunWhenItsTicketIsWaitedOnWithAndWithoutWorkers)
{
    for (int workers : { 0, 1, 3 }) {
        desktop::DecodePool pool(workers);
        std::vector<int> results(64, 0);
        std::vector<std::uint64_t> tickets;
        for (int i = 0; i < 64; ++i) {
            tickets.push_back(pool.submit([&results, i] {
                // Uneven work, so that later jobs often finish before earlier ones.
                volatile int sink = 0;
                for (int k = 0; k < (64 - i) * 1000; ++k)
                    sink = sink + k;
                results[std::size_t(i)] = i + 1;
            }));
            if (workers == 0) {
                EXPECT_EQ(results[std::size_t(i)], i + 1) << "inline jobs run at submit";
            }
        }
        for (int i = 0; i < 64; ++i) {
            pool.wait(tickets[std::size_t(i)]);
            EXPECT_EQ(results[std::size_t(i)], i + 1) << workers << " workers, job " << i;
        }
    }
}

TEST(DecodePool, JobsNotWaitedOnStillRunBeforeThePoolGoes)
{
    std::atomic<int> ran { 0 };
    {
        desktop::DecodePool pool(2);
        for (int i = 0; i < 20; ++i)
            (void)pool.submit([&ran] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 20);
}

}
