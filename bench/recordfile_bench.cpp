// Loading and saving a record file of a million moves (16 MB).
//
//   recordfile_bench                 Google Benchmark timings of load and save
//   recordfile_bench --peak-load [N] loads once in a fresh process and prints its peak RSS;
//                                    N records instead of a million, e.g. the largest that
//                                    loads (16777216)
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "record/movelist.h"
#include "record/recordfile.h"

namespace {

constexpr int kMoves = 1'000'000;
int gRecords = kMoves;  // the file's records; --peak-load may change it

// A temporary folder holding one record file of kMoves records, written straight from
// bytes so that making it costs no list (and no memory that would blur the peak).
class RecordFileOnDisk {
 public:
  RecordFileOnDisk() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vtl-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    path_ = (dir_ / "million.vtl").string();
    std::ofstream out(path_, std::ios::binary);
    for (int i = 0; i < gRecords; ++i) {
      const vtl::MoveRecord record{i + 1, static_cast<std::uint8_t>(i % 2), i % 8, (i / 8) % 8};
      const auto bytes = vtl::EncodeMoveRecord(record);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    if (!out) std::abort();
  }
  ~RecordFileOnDisk() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::string& path() const { return path_; }
  std::string OutPath() const { return (dir_ / "out.vtl").string(); }

 private:
  std::filesystem::path dir_;
  std::string path_;
};

RecordFileOnDisk& File() {
  static RecordFileOnDisk file;
  return file;
}

void BM_LoadRecordFile(benchmark::State& state) {
  const std::string& path = File().path();
  for (auto _ : state) {
    auto* list = new vtl::MoveList;
    const vtl::Message message = vtl::LoadRecordFile(*list, path);
    if (!message.empty() || list->RowCount() != kMoves + 1) state.SkipWithError("bad load");
    benchmark::DoNotOptimize(list->Cell(0, kMoves));
    state.PauseTiming();
    delete list;
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * kMoves * 16);
}
BENCHMARK(BM_LoadRecordFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveRecordFile(benchmark::State& state) {
  vtl::MoveList list;
  vtl::LoadRecordFile(list, File().path());
  const std::string out = File().OutPath();
  for (auto _ : state) vtl::SaveRecordFile(list, out);
  if (std::filesystem::file_size(out) != std::uintmax_t{kMoves} * 16) state.SkipWithError("size");
  state.SetBytesProcessed(state.iterations() * kMoves * 16);
}
BENCHMARK(BM_SaveRecordFile)->Unit(benchmark::kMillisecond)->UseRealTime();

int PeakLoad() {
  const std::string& path = File().path();
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  vtl::MoveList list;
  std::string message;
  const auto start = std::chrono::steady_clock::now();
  try {
    message = vtl::LoadRecordFile(list, path).Text();
  } catch (const std::exception& e) {
    message = e.what();
  }
  const auto end = std::chrono::steady_clock::now();
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  std::printf("rows loaded: %d%s%s\n", list.RowCount() - 1,
              message.empty() ? "" : ", message: ", message.c_str());
  std::printf("load time: %.1f ms\n",
              std::chrono::duration<double, std::milli>(end - start).count());
  std::printf("peak RSS before load: %ld KiB\n", before.ru_maxrss);
  std::printf("peak RSS after load: %ld KiB\n", after.ru_maxrss);
  return message.empty() && list.RowCount() == gRecords + 1 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "--peak-load") {
    if (argc == 3) gRecords = std::atoi(argv[2]);
    return PeakLoad();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
