// Out of memory on demand: this object file replaces the global operator new of the test
// program that links it.
#pragma once

#include <cstddef>

namespace testsupport {

// While alive, every operator new of at least minBytes fails with std::bad_alloc, on any
// thread. Smaller requests, and memory that does not come from operator new (cv::Mat's
// pixels), are served as usual.
class FailLargeAllocations
{
public:
    explicit FailLargeAllocations(std::size_t minBytes);
    ~FailLargeAllocations();
    FailLargeAllocations(const FailLargeAllocations&) = delete;
    FailLargeAllocations& operator=(const FailLargeAllocations&) = delete;
};

} // namespace testsupport
