#include "printing.h"

#include <vector>

#include "support/test_host.h"

namespace kvx::fuzz {
namespace {

using test::HostOptions;
using test::TestHost;

// A few bytes can ask for thousands of pages or copies, which would teach the fuzzer nothing.
constexpr size_t kMaxPages = 4;

struct Outcome {
  std::vector<test::Page> pages;
  uint32_t status = 0;
  bool too_complex = false;
};

// Mostly coarse, for speed.
HostOptions ChooseDevice(Dice& dice) {
  HostOptions options;
  options.driver = dice.OneIn(8) ? "PCL4" : "PCL5c";
  options.x_dpi = dice.OneIn(64) ? 300 : dice.Pick({1, 20, 20, 37, 37, 50, 75});
  options.y_dpi = dice.OneIn(4) ? dice.Pick({10, 60}) : options.x_dpi;
  options.max_bits = dice.Pick({1, 4, 8, 24, 24});
  options.colour = !dice.OneIn(4);
  options.band_bytes = 200'000;
  options.catalogue_fonts = dice.OneIn(4);
  return options;
}

HostOptions ChooseDelivery(HostOptions options, Dice& dice) {
  options.version = dice.Pick({1, 2, 3});
  options.capabilities = dice.Pick<uint32_t>({0, KVX_WANTS_LINES, KVX_WANTS_NO_COLOUR_LIST});
  options.band_rows = dice.Pick({0, 8, 24, 100});
  options.row_alignment = dice.Pick({1, 1, 1, 4});
  options.chunk_bytes = dice.Pick({1, 2, 7, 100});
  return options;
}

Outcome PrintAfter(std::string_view earlier_job, bool abandon_it, std::string_view job, const HostOptions& options) {
  TestHost host(options);
  host.answer = [&](std::string_view callback) {
    return callback == "EndCopy" && host.page_count() >= kMaxPages ? KVX_CANCEL : 0;
  };
  const std::vector<std::string> files = host.work_dir().Names();
  if (abandon_it) {
    host.Abandon(earlier_job);
  } else if (!earlier_job.empty()) {
    host.Print(earlier_job);
  }
  Outcome outcome = {host.Print(job), host.status(), host.ErrorText() == "Document too complex"};
  Require(host.work_dir().Names() == files, "the job left a file");
  return outcome;
}

}  // namespace

void PrintAndCompare(std::string_view job, Dice& dice) {
  const HostOptions device = ChooseDevice(dice);
  const HostOptions other_host = ChooseDelivery(device, dice);
  // PJL mode alone outlasts a job, so that the next may go on with PJL lines.
  const std::string_view part = job.substr(0, job.starts_with('@') ? 0 : dice.Below(job.size() + 1));

  const Outcome plain = PrintAfter({}, false, job, device);
  const Outcome other = PrintAfter(part, dice.OneIn(2), job, other_host);
  // Low bands take more drawing, so a job at the edge of its allowance may be stopped in one run only.
  if (plain.too_complex || other.too_complex) return;
  Require(plain.status == other.status, "the status depends on the circumstances");
  Require(plain.pages == other.pages, "the pages depend on the circumstances");
}

}  // namespace kvx::fuzz
