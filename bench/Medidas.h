// Small helpers for the benchmarks: a monotonic clock and percentiles.
#pragma once

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <vector>

inline std::int64_t AhoraNs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

inline double Percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // Nearest rank by rounding: with 200 values and p = 99, 0.99 × 199 + 0.5 = 197.51 gives index
    // 197; p = 0 and p = 100 give the minimum and maximum. Only the copy is sorted.
    const std::size_t i = std::min(v.size() - 1, std::size_t(p / 100.0 * double(v.size() - 1) + 0.5));
    return v[i];
}

inline double Media(const std::vector<double>& v, std::size_t desde, std::size_t hasta)
{
    double s = 0;
    for (std::size_t i = desde; i < hasta; ++i)
        s += v[i];
    // An empty range gives 0 rather than dividing by zero.
    return hasta > desde ? s / double(hasta - desde) : 0;
}
