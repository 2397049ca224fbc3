// How the frame-time probes report a session: the 99th-percentile and the median frame time,
// then the 99th percentile of each fifth of the session, in nanoseconds, on one line.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

inline long long percentile(std::vector<long long> v, int p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * std::size_t(p) / 100)];
}

inline void printFrameTimes(const std::vector<long long>& times)
{
    std::printf("%lld %lld", percentile(times, 99), percentile(times, 50));
    std::size_t fifth = times.size() / 5;
    for (std::size_t i = 0; i < 5; ++i)
        std::printf(" %lld",
            percentile({ times.begin() + long(i * fifth), times.begin() + long((i + 1) * fifth) }, 99));
    std::printf("\n");
}

}
