// Cost of preference writes and reads on the SQLite store (some keys are written for every block
// a tap destroys), also with the store locked by another connection, and on the in-memory store of
// the tests. The store lives in a temporary folder under $TMPDIR (or /tmp); run on the disk the
// game would use for meaningful numbers.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "platform/data/Prefs.h"
#include "platform/data/SqlitePrefsStore.h"

namespace {

using Bench::BenchFolder;

std::unique_ptr<Engine::SqlitePrefsStore> OpenStore(benchmark::State& state, const BenchFolder& folder) {
    auto store = Engine::SqlitePrefsStore::Open(folder.File("prefs.db"));
    if (!store.ok()) {
        state.SkipWithError(store.error().c_str());
        return nullptr;
    }
    return std::move(store).value();
}

std::vector<std::string> Keys(size_t count) {
    std::vector<std::string> keys;
    keys.reserve(count);
    for (size_t i = 0; i < count; ++i) keys.push_back("level_stars_" + std::to_string(i));
    return keys;
}

void BM_SqliteSetIntSameKey(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenStore(state, folder);
    if (!store) return;
    int value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->SetInt("Data_Currency_Coins", ++value).ok());
}
BENCHMARK(BM_SqliteSetIntSameKey);

void BM_SqliteSetIntManyKeys(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenStore(state, folder);
    if (!store) return;
    const std::vector<std::string> keys = Keys(static_cast<size_t>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->SetInt(keys[i], static_cast<int>(i)).ok());
        if (++i == keys.size()) i = 0;
    }
}
BENCHMARK(BM_SqliteSetIntManyKeys)->Arg(1000)->Arg(100000);

// A write and a read of the same key with another connection holding the store locked: the
// write is kept (and journalled) for the background writer, the read answered from what is kept.
void BM_SqliteSetAndGetIntUnderALock(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenStore(state, folder);
    if (!store) return;
    sqlite3* holder = nullptr;
    sqlite3_open(folder.File("prefs.db").c_str(), &holder);
    sqlite3_exec(holder, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('other', 0, 9);", nullptr, nullptr,
                 nullptr);
    const std::vector<std::string> keys = Keys(30);  // a tap's worth of keys
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->SetInt(keys[i], static_cast<int>(i)).ok());
        benchmark::DoNotOptimize(store->GetInt(keys[i]));
        if (++i == keys.size()) i = 0;
    }
    state.counters["kept"] = static_cast<double>(store->PendingWrites());
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}
BENCHMARK(BM_SqliteSetAndGetIntUnderALock);

void BM_SqliteGetInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenStore(state, folder);
    if (!store) return;
    const std::vector<std::string> keys = Keys(1000);
    for (size_t k = 0; k < keys.size(); ++k) (void)store->SetInt(keys[k], static_cast<int>(k));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(keys[i]));
        if (++i == keys.size()) i = 0;
    }
}
BENCHMARK(BM_SqliteGetInt);

void BM_SqliteGetIntMissing(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenStore(state, folder);
    if (!store) return;
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("absent_key"));
}
BENCHMARK(BM_SqliteGetIntMissing);

void BM_PrefsFacadeSetIntOnSqlite(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenStore(state, folder);
    if (!store) return;
    Engine::Prefs::Use(std::move(store));
    int value = 0;
    for (auto _ : state) Engine::Prefs::SetInt("Data_Currency_Coins", ++value);
    Engine::Prefs::Use(nullptr);
}
BENCHMARK(BM_PrefsFacadeSetIntOnSqlite);

void BM_MemorySetIntSameKey(benchmark::State& state) {
    Engine::MemoryPrefsStore store;
    int value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("Data_Currency_Coins", ++value).ok());
}
BENCHMARK(BM_MemorySetIntSameKey);

void BM_MemorySetIntManyKeys(benchmark::State& state) {
    Engine::MemoryPrefsStore store;
    const std::vector<std::string> keys = Keys(1000);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.SetInt(keys[i], static_cast<int>(i)).ok());
        if (++i == keys.size()) i = 0;
    }
}
BENCHMARK(BM_MemorySetIntManyKeys);

void BM_MemoryGetInt(benchmark::State& state) {
    Engine::MemoryPrefsStore store;
    const std::vector<std::string> keys = Keys(1000);
    for (size_t k = 0; k < keys.size(); ++k) (void)store.SetInt(keys[k], static_cast<int>(k));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[i]));
        if (++i == keys.size()) i = 0;
    }
}
BENCHMARK(BM_MemoryGetInt);

}  // namespace
