// Saved-state costs that land on the frame: one read (goal under 100 ns) and one frame that
// writes 10 keys and commits them (goal under 200 us), on a real file in a temp folder; and the
// open at start, whose check reads every table and index of the file.
#include "base/Log.h"
#include "state/SavedKeys.h"
#include "state/SqliteStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace bullride;

class QuietLog : public Log {
public:
    void write(LogLevel, std::string_view) override {}
};

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "bullride-bench-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data()))
            path_ = made;
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string save() const { return (path_ / "save.db").string(); }

private:
    fs::path path_;
};

// A save as a player who has been through every level would have it.
void fillLikeAPlayedGame(KeyValueStore& store) {
    for (int n = 1; n <= 10; ++n) {
        store.setInt(keys::isCompleted(n), 1);
        store.setInt(keys::timePlayed(n), 40 + n);
        store.setInt(keys::timesLevelPlayed(n), n);
        store.setInt(keys::points(n), 40 / n);
    }
    for (int i = 0; i < 40; ++i)
        store.setInt(keys::car(i), i % 2);
    for (int i = 1; i < 5; ++i) {
        store.setInt(keys::bullUnlock(i), 1);
        store.setInt(keys::playerUnlock(i), 1);
    }
    store.setInt(keys::Cash, 1234);
    store.setInt(keys::EnergyBars, 7);
    store.setInt(keys::LevelNo, 8);
    store.setText(keys::LastEnergyFillTime, "1/2/2024 3:04:05 AM");
    store.setText(keys::sysString, "-8585000000000000000");
    store.commitFrame();
}

void BM_StoreReadInt(benchmark::State& state) {
    BenchFolder folder;
    QuietLog log;
    auto store = SqliteStore::open(folder.save(), log);
    fillLikeAPlayedGame(*store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store->getInt(keys::EnergyBars, keys::EnergyBarsShown));
}
BENCHMARK(BM_StoreReadInt);

void BM_StoreReadText(benchmark::State& state) {
    BenchFolder folder;
    QuietLog log;
    auto store = SqliteStore::open(folder.save(), log);
    fillLikeAPlayedGame(*store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store->getText(keys::LastEnergyFillTime));
}
BENCHMARK(BM_StoreReadText);

void BM_FrameWrite10KeysAndCommit(benchmark::State& state) {
    BenchFolder folder;
    QuietLog log;
    auto store = SqliteStore::open(folder.save(), log);
    fillLikeAPlayedGame(*store);
    std::vector<std::string> frameKeys;
    for (int n = 1; n <= 9; ++n)
        frameKeys.push_back(keys::timePlayed(n));
    frameKeys.emplace_back(keys::Cash);
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const auto& key : frameKeys)
            store->setInt(key, value);
        store->commitFrame();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frameKeys.size()));
}
BENCHMARK(BM_FrameWrite10KeysAndCommit)->Unit(benchmark::kMicrosecond);

// Open and close a save that has been through every level: the full check, the load and the
// connection for the game's writes.
void BM_StoreOpenPlayedSave(benchmark::State& state) {
    BenchFolder folder;
    QuietLog log;
    {
        auto store = SqliteStore::open(folder.save(), log);
        fillLikeAPlayedGame(*store);
    }
    for (auto _ : state) {
        auto store = SqliteStore::open(folder.save(), log);
        benchmark::DoNotOptimize(store->getInt(keys::Cash));
    }
}
BENCHMARK(BM_StoreOpenPlayedSave)->Unit(benchmark::kMicrosecond);

} // namespace
