#pragma once

namespace testsupport {

// Heap allocations made through the global operator new since the test program started; compare
// two readings around the code under test.
long allocationCount();

// Where the allocations come from, for hunting down the last ones of a steady frame: with the
// environment variable WOOLWOOD_TRACE_ALLOCATIONS set, every allocation made between
// startAllocationTrace() and stopAllocationTrace() has its call stack counted, and the stop writes
// the stacks seen, most frequent first, to standard error (as "binary +offset" lines, for
// addr2line -C -f -i -e binary). Without the variable both do nothing.
void startAllocationTrace();
void stopAllocationTrace();

}  // namespace testsupport
