// Each allocation and each file operation fails in turn, once and for good.
#include "dll/faults.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

#include "dll/frugal_host.h"
#include "dll/sample_jobs.h"
#include "kvx/vgx.h"
#include "runtime/limits.h"
#include "support/pcl_text.h"

namespace kvx::test {
namespace {

using testing::IsEmpty;

// Runs the trial with the fault at each call in turn, until it makes no call that late. A trial starts the library
// and shuts it down, so that every cache is empty when the fault comes and must be empty afterwards.
void Sweep(const FrugalHost& host, Resource resource, const std::function<void(const Fault&)>& trial) {
  // This fault is too late to strike, so the first run is undisturbed, and whatever the process
  // allocates once and keeps is there before the first comparison.
  trial({.resource = resource, .call = INT64_MAX});
  for (const bool lasting : {false, true}) {
    Fault fault = {.resource = resource, .lasting = lasting};
    do {
      // Listed before the holdings are taken, so that this vector's own blocks count on both
      // sides.
      const std::vector<std::string> files = host.work_dir().Names();
      const Holdings before = CurrentHoldings();
      trial(fault);
      const Holdings after = CurrentHoldings();
      // An ASSERT inside the trial leaves only the trial, so the sweep has to look for failures
      // itself to stop at the first bad call.
      ASSERT_FALSE(testing::Test::HasFailure()) << "after failing " << fault;
      // At most as many, not equal, since a trial may also free something that was held before it.
      ASSERT_LE(after.heap_blocks, before.heap_blocks) << fault;
      ASSERT_EQ(after.open_files, 0) << fault;
      ASSERT_EQ(host.work_dir().Names(), files) << fault;
      ++fault.call;
    } while (FaultStruck());
    // The count goes up once more after the round that did not strike. Three calls end with 4, and
    // a trial without a matching call ends with 1.
    ASSERT_GT(fault.call, 1) << "there was nothing to fail";
  }
}

template <typename Work>
auto Under(const Fault& fault, Work work) {
  // Ends when work has returned, so the caller's checks and their own allocations run without the
  // fault.
  const ScopedFault scope(fault);
  return work();
}

Outcome PrintUndisturbed(FrugalHost& host, std::string_view job) {
  host.Init();
  const Outcome outcome = host.Print(job);
  host.Shutdown();
  EXPECT_EQ(outcome.status, KVX_OK);
  EXPECT_GT(outcome.page_count, 0u);
  // The reference must have ink on every page, because ExpectHonest takes a blank page as a sign
  // of lost text.
  EXPECT_TRUE(std::ranges::none_of(outcome.pages(), &PageDigest::blank));
  return outcome;
}

// A job that fails may stop at any page; the pages before are right. Where a file fails, a font may be substituted.
void ExpectHonest(const Outcome& outcome, const Outcome& right, Resource failed) {
  if (outcome.status == KVX_OK) {
    EXPECT_EQ(outcome.page_count, right.page_count);
  }
  // Applies to failed jobs too: the pages they did deliver are compared one by one.
  for (size_t page = 0; page < outcome.page_count; ++page) {
    // After a file failure a page may differ as long as it has ink; after a memory failure it must
    // match exactly.
    const bool substituted = failed != Resource::kMemory && !outcome.digests[page].blank;
    EXPECT_TRUE(outcome.digests[page] == right.digests[page] || substituted) << "page " << page + 1 << " is wrong";
  }
}

// Only the writing and ending of the job run under the fault; starting the library and the job
// comes before it. The same running library must then print the job correctly, which shows that
// the failure left no damaged state or cache behind.
void SweepJob(FrugalHost& host, std::string_view job, Resource resource, std::string_view error_text) {
  const Outcome right = PrintUndisturbed(host, job);
  Sweep(host, resource, [&](const Fault& fault) {
    host.Init();
    const std::vector<std::string> files = host.work_dir().Names();
    ASSERT_EQ(host.StartJob(), KVX_OK);
    const Outcome outcome = Under(fault, [&] { return host.Finish(job); });
    ExpectHonest(outcome, right, resource);
    EXPECT_EQ(host.ErrorText(), outcome.status == KVX_OK ? "No known error" : error_text);
    // The list dates from after Init, so temporary files of the failed job must be gone before
    // shutdown.
    EXPECT_EQ(host.work_dir().Names(), files);
    EXPECT_EQ(host.Print(job), right) << "the next job";
    host.Shutdown();
  });
}

void InstallFont(const FrugalHost& host, const std::string& name) {
  host.work_dir().Write(name, ReadFile(KVX_FONTS_DIR "/" + name));
}

// Returns a job that prints a letter in it.
std::string InstallSansSerif(const FrugalHost& host) {
  InstallFont(host, "Hpzan.qx1");
  // Selects proportional spacing and typeface 4148, then prints the letter A.
  return Pcl("~(s1p4148TA");
}

class Job : public testing::TestWithParam<SampleJob> {
 protected:
  FrugalHost host_{GetParam().colour};
  const std::string& job_ = GetParam().data;
};
INSTANTIATE_TEST_SUITE_P(Faults, Job, testing::ValuesIn(SampleJobs()), testing::PrintToStringParamName());

TEST_P(Job, RunsOutOfMemory) { SweepJob(host_, job_, Resource::kMemory, "Out of memory."); }

TEST_P(Job, PrintsOnAFullDisk) {
  const Outcome right = PrintUndisturbed(host_, job_);
  host_.Init();
  // Every write fails from the first one on, and the outcome must still equal the undisturbed one,
  // status included.
  EXPECT_EQ(Under({.resource = Resource::kWriting, .lasting = true}, [&] { return host_.Print(job_); }), right);
}

TEST_P(Job, LeavesNothingThatShutdownNeedsMemoryToFree) {
  PrintUndisturbed(host_, job_);
  const Holdings before = CurrentHoldings();
  host_.Init();
  host_.Print(job_);
  // The fault would strike at the very first allocation, so FaultStruck being false proves that
  // shutdown makes none. The undisturbed run at the top gives the baseline for the blocks.
  Under({.resource = Resource::kMemory, .lasting = true}, [&] { host_.Shutdown(); });
  EXPECT_FALSE(FaultStruck());
  EXPECT_LE(CurrentHoldings().heap_blocks, before.heap_blocks);
  EXPECT_THAT(host_.work_dir().Names(), IsEmpty());
}

TEST(Faults, AFontThatCannotBeReadStopsTheJobRatherThanLoseText) {
  FrugalHost host;
  std::string job = InstallSansSerif(host);
  // Spaces in many sizes of another font push it out of the cache, so it is read again while the page is drawn.
  InstallFont(host, "Hpmar.qx1");
  // Runs through kFontInstances + 6 sizes. The carriage return keeps the spaces from running off
  // the line.
  for (size_t points = 4; points < limits::kFontInstances + 10; ++points) {
    job += Pcl("~(s" + std::to_string(points) + "v4101T \r");
  }
  SweepJob(host, job, Resource::kReading, "Unable to Load Font.");
}

class Library : public testing::TestWithParam<Resource> {
 protected:
  FrugalHost host_;
};
INSTANTIATE_TEST_SUITE_P(Faults, Library, testing::Values(Resource::kMemory, Resource::kWriting, Resource::kReading),
                         testing::PrintToStringParamName());

TEST_P(Library, StartsAndPrints) {
  const std::string job = InstallSansSerif(host_);
  const Outcome right = PrintUndisturbed(host_, job);

  Sweep(host_, GetParam(), [&](const Fault& fault) {
    // Here Init is under the fault as well. If it fails, the outcome has that status and no pages,
    // which ExpectHonest accepts.
    const Outcome outcome = Under(fault, [&] {
      const uint32_t status = host_.Init();
      return status == KVX_OK ? host_.Print(job) : Outcome{.status = status};
    });
    ExpectHonest(outcome, right, fault.resource);
    // Called whether or not the first Init succeeded, so starting again has to work from either
    // state.
    ASSERT_EQ(host_.Init(), KVX_OK);
    EXPECT_EQ(host_.Print(job), right) << "the next job";
    host_.Shutdown();
  });
}

TEST_P(Library, ConvertsAFont) {
  const ScratchDir& files = host_.work_dir();
  files.Write("in.ttf", SampleTrueType().File());
  // The output exists before the sweep, which demands the same file names after each trial.
  files.Write("out.qx1", "");
  const auto convert = [] { return VGXMakeQX1(VGX_KIND_TRUETYPE, "in.ttf", "out.qx1", 1); };
  const auto open_and_convert = [&] { return VGXOpenFont("in.ttf") == VGX_FAILURE ? VGX_FAILURE : convert(); };
  host_.Init();
  ASSERT_EQ(convert(), 0);
  const std::string right = files.Read("out.qx1");

  Sweep(host_, GetParam(), [&](const Fault& fault) {
    // Emptied each time, or the good result of the previous round could pass for this one's.
    files.Write("out.qx1", "");
    // A failure may leave any content, but a conversion that reports success must have written the
    // right bytes.
    if (Under(fault, open_and_convert) != VGX_FAILURE) {
      EXPECT_TRUE(files.Read("out.qx1") == right);
    }
    EXPECT_EQ(open_and_convert(), 0);
    EXPECT_TRUE(files.Read("out.qx1") == right) << "the next conversion";
    VGXShutdown();
  });
}

}  // namespace
}  // namespace kvx::test
