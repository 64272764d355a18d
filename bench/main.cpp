// Times whole jobs through the exports, from the first byte to the last band. The host discards the pixels.
#include <benchmark/benchmark.h>

#include "support/test_host.h"
#include "workloads.h"

namespace kvx::bench {
namespace {

constexpr uint32_t kDpi = 600;

struct Workload {
  const char* name;
  std::string (*make_job)();
  bool colour = true;  // whether the host takes it
};

constexpr Workload kWorkloads[] = {
    {"text/listing", Listing},
    {"text/report", Report},
    {"text/short_job", DeliveryNote},
    {"raster", RasterPages},
    {"photograph/colour", Photograph},
    {"photograph/dithered", Photograph, false},
    {"plot", ContourMap},
    {"soft_font/bitmap", BitmapFontLetter},
    {"soft_font/truetype", TrueTypeFontLetter},
};

// Builds the job and the host once, ahead of the loop, so that only printing and the status check
// are timed.
void PrintAgainAndAgain(benchmark::State& state, const Workload& workload) {
  const std::string job = workload.make_job();
  test::TestHost host(
      {.x_dpi = kDpi, .y_dpi = kDpi, .colour = workload.colour, .catalogue_fonts = true, .keep_pages = false});
  for ([[maybe_unused]] auto iteration : state) {
    host.Print(job);
    // In a range-for loop the library needs an explicit exit after SkipWithError; returning also
    // leaves the counters unset for a failed job.
    if (host.status() != KVX_OK) return state.SkipWithError(host.ErrorText().c_str());
  }
  using benchmark::Counter;
  const auto pages = static_cast<double>(host.page_count());
  state.counters["pages"] = pages;
  // Takes pages as the count of one iteration. The rate is pages times iterations over the
  // measured seconds, and kInvert turns it into seconds per page: 20 pages, 10 times in 2 s, give
  // 100 a second and so 0.01 s.
  state.counters["per_page"] = Counter(pages, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

}  // namespace
}  // namespace kvx::bench

int main(int argc, char** argv) {
  using namespace kvx::bench;
  for (const Workload& workload : kWorkloads) {
    benchmark::RegisterBenchmark(workload.name, PrintAgainAndAgain, workload)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  // Initialize has taken the flags it knows out of argv, so whatever is left is unknown.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
