#pragma once

#include <cstddef>
#include <cstdint>

// The allocations of this test program, which can be made to fail as a heap
// at its limit fails them: `failAfter(n)` lets the next n allocations
// succeed, and from then on an allocation succeeds only out of what has been
// given back since (a block freed can be had again), else it fails as
// operator new fails: the new-handler is asked, then std::bad_alloc.
namespace FailingAllocations {

void failAfter(std::uint64_t allocations);

// Memory is there again, without limit.
void stop();

// Allocations made since the last `failAfter`, `stop` or `count`; counting
// goes on when nothing fails.
std::uint64_t made();
void count();

// Whether an allocation has failed since `failAfter`.
bool failed();

}  // namespace FailingAllocations
