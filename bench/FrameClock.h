#pragma once
// Per-frame wall time and heap allocations for the fight benchmarks. The allocation count comes
// from the global operator new of the benchmark executable (AllocationHook.cpp), counted only
// between Begin and End.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace bench {

// Allocations made since the process started while counting was on.
int64_t AllocationCount();
void SetCountingAllocations(bool on);

class FrameClock {
public:
    void Begin() {
        allocsAtBegin_ = AllocationCount();
        SetCountingAllocations(true);
        start_ = std::chrono::steady_clock::now();
    }
    void End() {
        const auto end = std::chrono::steady_clock::now();
        SetCountingAllocations(false);
        micros_.push_back(std::chrono::duration<double, std::micro>(end - start_).count());
        allocs_.push_back(AllocationCount() - allocsAtBegin_);
    }

    size_t frames() const { return micros_.size(); }
    double totalSeconds() const {
        double s = 0;
        for (double m : micros_) s += m;
        return s * 1e-6;
    }
    // The single slowest frame: what a player would feel as a hitch.
    double SlowestMicros() const {
        return micros_.empty() ? 0.0 : *std::max_element(micros_.begin(), micros_.end());
    }
    // Mean of the slowest run of `window` consecutive frames.
    double BusiestMeanMicros(size_t window) const {
        if (micros_.size() < window || window == 0)
            return totalSeconds() * 1e6 / std::max<double>(1, frames());
        double sum = 0;
        for (size_t i = 0; i < window; ++i) sum += micros_[i];
        double best = sum;
        for (size_t i = window; i < micros_.size(); ++i) {
            sum += micros_[i] - micros_[i - window];
            best = std::max(best, sum);
        }
        return best / static_cast<double>(window);
    }
    int64_t totalAllocations() const { return AllocationsFrom(0); }
    // Allocations of the frames from `first` on (the steady part of a run).
    int64_t AllocationsFrom(size_t first) const {
        int64_t n = 0;
        for (size_t i = first; i < allocs_.size(); ++i) n += allocs_[i];
        return n;
    }
    // The allocations of the middle frame by count: what a steady frame costs.
    int64_t MedianAllocations() const {
        if (allocs_.empty()) return 0;
        std::vector<int64_t> sorted = allocs_;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2),
                         sorted.end());
        return sorted[sorted.size() / 2];
    }
    // Frames from `first` on that allocated nothing.
    size_t FramesWithoutAllocation(size_t first = 0) const {
        if (first >= allocs_.size()) return 0;
        return static_cast<size_t>(
            std::count(allocs_.begin() + static_cast<std::ptrdiff_t>(first), allocs_.end(), 0));
    }

private:
    std::chrono::steady_clock::time_point start_;
    int64_t allocsAtBegin_ = 0;
    std::vector<double> micros_;
    std::vector<int64_t> allocs_;
};

}  // namespace bench
