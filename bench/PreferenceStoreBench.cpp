#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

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
std::shared_ptr<engine::PreferenceStore> openOnDisk(benchmark::State& state, const BenchFolder& folder) {
  std::shared_ptr<engine::PreferenceStore> store;
  if (!folder.path().empty()) store = engine::SqlitePreferenceStore::open(folder.path());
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

// Money from the wallet to a pad: two keys in one transaction at synchronous=FULL.
void BM_WriteGroupOfTwoFull(benchmark::State& state) {
  runOnDisk(state, [](engine::PreferenceStore& store, int i) {
    store.writeGroup({{"wallet", 1'000'000 - i}, {"pad.3.coins", i}});
  });
}
BENCHMARK(BM_WriteGroupOfTwoFull)->UseRealTime();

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

}  // namespace
