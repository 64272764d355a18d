// A host prints all day in one process.
#include <gtest/gtest.h>

#include "dll/faults.h"
#include "dll/frugal_host.h"
#include "dll/sample_jobs.h"
#include "support/pcl_text.h"

namespace kvx::test {
namespace {

// For the allocator's rounding, the caches' changing contents and the buffer of the longest label.
constexpr int64_t kSlackBytes = 10'000;

int64_t HeapBytes() { return CurrentHoldings().heap_bytes; }

TEST(Memory, DoesNotGrowFromJobToJob) {
  FrugalHost host;
  host.Init();
  const auto heap_after_seeds = [&](int first, int end) {
    for (int seed = first; seed < end; ++seed) {
      for (const SampleJob& job : SampleJobs(seed)) EXPECT_EQ(host.Print(job.data).status, KVX_OK) << job;
    }
    return HeapBytes();
  };
  const int64_t with_full_caches = heap_after_seeds(0, 70);
  EXPECT_LE(heap_after_seeds(70, 170), with_full_caches + kSlackBytes);
}

TEST(Memory, ALargeJobLeavesNoMoreBehindThanASmallOne) {
  const struct {
    const char* start;
    const char* piece;
    const char* end;
  } jobs[] = {
      {"", "a\b", ""},
      {"", "a\r~*c9a9b0P", ""},
      {"~&f0X", "a\r", "~&f1X~&f2X"},
      {"~*t600R~*r1A", "~*b8Wabcdefgh", ""},
      {"~%0BSP1;PD", "9,9,900,900,", ""},
      {"~%0BSP1;PM0;PD", "9,9,900,900,", ""},
      {"~%0BSP1;LB", "a\b", ""},
      {"~%0BSP1;PE", "o\xC9p\xC9", ""},
      {"~%-12345X@PJL COMMENT ", "word ", ""},
      {"~*c9999999W", "cut short", ""},
      {"~*c1G~*c30000W", "\1\1\1", ""},
      {"~*c1D~)s30000W", "\1\1\1", ""},
      {"~*r3U", "~*p0P", ""},
  };
  FrugalHost host;
  host.Init();
  for (const auto& job : jobs) {
    const auto heap_after = [&](int pieces) {
      EXPECT_EQ(host.Print(Pcl(job.start + Repeated(job.piece, pieces) + job.end)).status, KVX_OK) << job.piece;
      return HeapBytes();
    };
    const int64_t after_small = heap_after(2);
    EXPECT_LE(heap_after(20'000), after_small + kSlackBytes) << job.start << job.piece;
  }
}

TEST(Memory, DataThatNoCommandReadsIsNotHeld) {
  constexpr int kWrites = 200;
  const std::string write(1 << 16, 'x');
  const std::string colour_header("\0\3\10\10\10\10", 6);  // all that ESC * v # W reads
  const std::string rule = Pcl("~*c9a9b0P");
  FrugalHost host;
  host.Init();
  for (const std::string command : {"*o", "&i", "&n", "+m", "*g", "*i", "*l", "*m", "*v"}) {
    SCOPED_TRACE(command);
    const Outcome expected = host.Print(Block(command, colour_header) + rule);
    ASSERT_EQ(host.StartJob(), KVX_OK);
    host.Write(Pcl("~" + command + std::to_string(colour_header.size() + kWrites * write.size()) + "W") +
               colour_header);
    const int64_t held = HeapBytes();
    for (int i = 0; i < kWrites; ++i) host.Write(write);
    EXPECT_LE(HeapBytes(), held + kSlackBytes);
    EXPECT_EQ(host.Finish(rule), expected);
  }
}

TEST(Memory, AJobThatAnErrorStoppedKeepsNoneOfWhatFollows) {
  FrugalHost host;
  host.Init();
  ASSERT_EQ(host.StartJob(), KVX_OK);
  // Calls of calls of a macro, four million in all, exhaust the allowance for work.
  host.Write(Pcl("~&f1y0X~*p1X~&f1X~&f2y0X" + Repeated("~&f1y2X", 2000) + "~&f1X~&f3y0X" + Repeated("~&f2y2X", 2000) +
                 "~&f1X~&f2X" + std::string(200, '\r')));
  const int64_t stopped = HeapBytes();
  // A block that would be waited for, and text that would be carried over from write to write.
  host.Write(Pcl("~*c999999999W"));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(host.Write(std::string(1 << 16, 'x')), KVX_OK);
  EXPECT_LE(HeapBytes(), stopped + kSlackBytes);
  EXPECT_EQ(host.Finish("").status, KVX_JOB_FAILED);
}

}  // namespace
}  // namespace kvx::test
