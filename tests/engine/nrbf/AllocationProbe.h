#pragma once
// Watches the size of every allocation made through operator new while a probe lives (this test
// executable replaces the global operator new for it).
#include <cstddef>

namespace nrbf_test {

class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    size_t Largest() const;
};

}  // namespace nrbf_test
