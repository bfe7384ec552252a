#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "game/currency/IdleCurrency.h"
#include "tests/support/AllocationCounter.h"

using Generic::IdleCurrency;

// Every heap allocation of the benchmark program is counted (tests/support/AllocationCounter), so
// each money benchmark can report how many allocations one operation makes ("allocs" below; only
// ToShortString's returned text may).
namespace {

// Wallet-sized amounts in the forms the game holds them: normal form from arithmetic, display form
// after a label showed them, and a raw designer price.
const std::array<IdleCurrency, 8> kAmounts = {
    IdleCurrency(1200),    IdleCurrency(0.925, 3), IdleCurrency(1.2, 3),  IdleCurrency(5000000.0, 0),
    IdleCurrency(0.15, 7), IdleCurrency(999999),   IdleCurrency(0.5, 16), IdleCurrency(0.054),
};

template <class Operation>
void RunPairs(benchmark::State& state, Operation operation) {
  std::size_t i = 0;
  const long before = testsupport::allocationCount();
  for (auto _ : state) {
    const IdleCurrency& a = kAmounts[i % kAmounts.size()];
    const IdleCurrency& b = kAmounts[(i + 3) % kAmounts.size()];
    benchmark::DoNotOptimize(operation(a, b));
    ++i;
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(testsupport::allocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}

void BM_IdleCurrencyAdd(benchmark::State& state) {
  RunPairs(state, [](IdleCurrency a, IdleCurrency b) { return a + b; });
}
void BM_IdleCurrencySubtract(benchmark::State& state) {
  RunPairs(state, [](IdleCurrency a, IdleCurrency b) { return a - b; });
}
void BM_IdleCurrencyMultiply(benchmark::State& state) {
  RunPairs(state, [](IdleCurrency a, IdleCurrency b) { return a * b; });
}
void BM_IdleCurrencyCompare(benchmark::State& state) {
  RunPairs(state, [](IdleCurrency a, IdleCurrency b) { return IdleCurrency::Compare(a, b); });
}

void BM_IdleCurrencyToShortString(benchmark::State& state) {
  std::size_t i = 0;
  const long before = testsupport::allocationCount();
  for (auto _ : state) {
    IdleCurrency amount = kAmounts[i % kAmounts.size()];
    benchmark::DoNotOptimize(amount.ToShortString());
    ++i;
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(testsupport::allocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}

void BM_IdleCurrencyDashStringRoundTrip(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const IdleCurrency& amount = kAmounts[i % kAmounts.size()];
    benchmark::DoNotOptimize(IdleCurrency::ParseDashString(amount.ToDashString()));
    ++i;
  }
}

}  // namespace

BENCHMARK(BM_IdleCurrencyAdd);
BENCHMARK(BM_IdleCurrencySubtract);
BENCHMARK(BM_IdleCurrencyMultiply);
BENCHMARK(BM_IdleCurrencyCompare);
BENCHMARK(BM_IdleCurrencyToShortString);
BENCHMARK(BM_IdleCurrencyDashStringRoundTrip);
