#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/prefs/SqlitePreferenceStore.h"

// Preference writes on the real file in a temp folder. Wall-clock time: most of a durable commit is
// spent waiting on the disk, which CPU time does not see.
namespace {

namespace fs = std::filesystem;

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "woolwood-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The store on a fresh file in `folder`, or null (and the benchmark marked as failed).
std::shared_ptr<engine::PreferenceStore> openOnDisk(
    benchmark::State& state, const BenchFolder& folder,
    const engine::SqlitePreferenceStore::Settings& settings = {}) {
  std::shared_ptr<engine::PreferenceStore> store;
  if (!folder.path().empty()) store = engine::SqlitePreferenceStore::open(folder.path(), settings);
  if (!dynamic_cast<engine::SqlitePreferenceStore*>(store.get())) {
    state.SkipWithError("no preferences file in the temp folder");
    return nullptr;
  }
  return store;
}

// Runs `write(store, i)` once per iteration, i counting up from 1.
template <class Write>
void runOnDisk(benchmark::State& state, Write write) {
  BenchFolder folder;
  std::shared_ptr<engine::PreferenceStore> store = openOnDisk(state, folder);
  if (!store) return;
  int i = 0;
  for (auto _ : state) write(*store, ++i);
  state.SetItemsProcessed(state.iterations());
}

// One ordinary write: its own transaction at synchronous=NORMAL (includes the WAL auto-checkpoints).
void BM_SetIntNormal(benchmark::State& state) {
  runOnDisk(state, [](engine::PreferenceStore& store, int i) { store.setInt("coins", i); });
}
BENCHMARK(BM_SetIntNormal)->UseRealTime();

// Money from the wallet to a pad: two keys in one transaction.
void BM_WriteGroupOfTwo(benchmark::State& state) {
  runOnDisk(state, [](engine::PreferenceStore& store, int i) {
    store.writeGroup({{"wallet", 1'000'000 - i}, {"pad.3.coins", i}});
  });
}
BENCHMARK(BM_WriteGroupOfTwo)->UseRealTime();

// For comparison: a read of a stored key through the prepared SELECT.
void BM_GetInt(benchmark::State& state) {
  BenchFolder folder;
  std::shared_ptr<engine::PreferenceStore> store = openOnDisk(state, folder);
  if (!store) return;
  store->setInt("coins", 5);
  for (auto _ : state) benchmark::DoNotOptimize(store->getInt("coins"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt)->UseRealTime();

// A first start: the folder, the file, its table and WAL mode (the WAL mode is set before the table
// is made, which saves the waits for the disk of converting it after).
void BM_OpenFreshStore(benchmark::State& state) {
  BenchFolder folder;
  int i = 0;
  for (auto _ : state) {
    const fs::path save = folder.path() / std::to_string(++i);
    benchmark::DoNotOptimize(engine::SqlitePreferenceStore::open(save));
  }
}
BENCHMARK(BM_OpenFreshStore)->UseRealTime()->Unit(benchmark::kMillisecond);

// A later start on a save of 100 keys: checks, reads every value, and makes the start's backup.
void BM_OpenWithBackup(benchmark::State& state) {
  BenchFolder folder;
  {
    std::shared_ptr<engine::PreferenceStore> store = engine::SqlitePreferenceStore::open(folder.path());
    for (int k = 0; k < 100; ++k) store->setString("key" + std::to_string(k), "0.925-3");
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::SqlitePreferenceStore::open(folder.path(), {.keepBackups = 3}));
}
BENCHMARK(BM_OpenWithBackup)->UseRealTime()->Unit(benchmark::kMillisecond);

// What one step of an unlock pad's countdown asks of the store on the main thread, as the pad and the
// wallet make it: the pad's price and the wallet read (a presence test and a read each; the wallet
// twice, once to check and once to pay), then wallet and price written as one group.
void spendingStep(engine::PreferenceStore& store, int step) {
  for (const char* key : {"sheepAreacurrency", "money", "money"}) {
    benchmark::DoNotOptimize(store.hasKey(key));
    benchmark::DoNotOptimize(store.getString(key));
  }
  const std::string wallet = "0." + std::to_string(9'000'000 - step) + "-7";
  const std::string price = "0." + std::to_string(1'000'000 + step) + "-7";
  store.writeGroup({{"money", wallet}, {"sheepAreacurrency", price}});
}

// One spending step's cost, each step timed alone, as p50, p99 and the worst step, with the store
// set up as before (grouped writes at synchronous=FULL, SQLite's automatic checkpoint inside a
// write) and as now (NORMAL, checkpoints on a background connection). Argument 0 is before, 1 now
// with the steps back to back, 2 now with a millisecond between steps (still sixteen times as dense
// as one step a frame): the WAL only starts over when a checkpoint finds a pause between writes.
void BM_SpendingStep(benchmark::State& state) {
  const bool now = state.range(0) >= 1;
  const bool paced = state.range(0) == 2;
  engine::SqlitePreferenceStore::Settings settings;
  settings.durableGroups = !now;
  settings.checkpointInBackground = now;
  BenchFolder folder;
  std::shared_ptr<engine::PreferenceStore> store = openOnDisk(state, folder, settings);
  if (!store) return;
  store->setString("money", "0.9-7");
  store->setString("sheepAreacurrency", "0.1-7");
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  int step = 0;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    spendingStep(*store, ++step);
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
    if (paced) {
      state.PauseTiming();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      state.ResumeTiming();
    }
  }
  std::sort(micros.begin(), micros.end());
  auto percentile = [&](double p) {
    return micros[static_cast<std::size_t>(p * static_cast<double>(micros.size() - 1))];
  };
  state.counters["p50_us"] = percentile(0.50);
  state.counters["p99_us"] = percentile(0.99);
  state.counters["max_us"] = micros.back();
  std::error_code ignored;
  state.counters["wal_kib"] =
      static_cast<double>(fs::file_size(folder.path() / "prefs.sqlite3-wal", ignored)) / 1024;
  state.counters["bg_checkpoints"] =
      static_cast<double>(dynamic_cast<engine::SqlitePreferenceStore&>(*store).backgroundCheckpoints());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpendingStep)
    ->ArgName("now")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(20'000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
