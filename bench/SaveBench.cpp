// What a save costs the main thread (making the text), and what the writer's careful steps cost beside a
// bare write + fsync + rename of the same bytes (one durable write). The writer's target: within 1.6 times
// the bare write. Run with --benchmark_repetitions=5: the disk is shared and fsync times wander.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "game/Data/SaveSystem.h"

namespace {

SaveData RealisticRecord() {
    SaveData s;
    s.Player.InteractingFurnitureName = "Desk";
    s.Player.ArrivedFurnitureNames = {"Lamp", "Window_1", "Window_2", "Radio"};
    s.PayApp.WalletId = "player42@wloo";
    s.PayApp.GrandTotal = 123456.78f;
    for (int i = 0; i < 8; ++i)
        s.PostButtons.push_back({i, 639000000000000000 + i});
    for (int i = 0; i < 20; ++i)
        s.ShopPurchases.push_back({"Decor", i, i % 2 == 0, i % 3});
    s.VideoSession.IsActive = true;
    s.VideoSession.StartTimeUtcTicks = 639000000000000000;
    s.VideoSession.ElapsedTime = 321.5f;
    return s;
}

void BM_SaveText(benchmark::State& state) {
    const SaveData record = RealisticRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveDataToText(record));
}
BENCHMARK(BM_SaveText);

std::string Folder() {
    const auto dir = std::filesystem::temp_directory_path() / "flatcast-save-bench";
    std::filesystem::create_directories(dir);
    return dir.string();
}

void BM_WriterSteps(benchmark::State& state) {
    const std::string folder = Folder();
    SaveSystem::UseFolder(folder);
    SaveSystem::ReadRecord();
    const std::string text = SaveDataToText(RealisticRecord());
    for (auto _ : state)
        SaveSystem::WriteText(text);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriterSteps)->Unit(benchmark::kMicrosecond);

void BM_BareWriteFsyncRename(benchmark::State& state) {
    const std::string folder = Folder();
    const std::string text = SaveDataToText(RealisticRecord());
    const std::string tmp = folder + "/bare.tmp", dst = folder + "/bare.json";
    for (auto _ : state) {
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (::write(fd, text.data(), text.size()) < 0) state.SkipWithError("write failed");
        ::fsync(fd);
        ::close(fd);
        std::rename(tmp.c_str(), dst.c_str());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BareWriteFsyncRename)->Unit(benchmark::kMicrosecond);

} // namespace
