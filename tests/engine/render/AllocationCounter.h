#pragma once
// Counts the allocations made through operator new between Start and Stop on this thread (this test
// binary's own operator new, in AllocationCounter.cpp, so no caller sees its body).

namespace render_testing {

void StartCountingAllocations();
// The allocations since the start.
long StopCountingAllocations();

} // namespace render_testing
