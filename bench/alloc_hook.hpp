#pragma once
// Heap allocations made by the process so far (see alloc_hook.cpp).
long long BenchAllocations();
