#pragma once

namespace testsupport {

// Heap allocations made through the global operator new since the test program started; compare
// two readings around the code under test.
long allocationCount();

}  // namespace testsupport
