/*
 * Runs print jobs through the driver's function table and reduces each page to a hash and a blank
 * flag instead of keeping its pixels. Init comes first, then StartJob, then Finish, which feeds
 * the job and ends it; Print joins the last two. The callbacks receive the host as their context:
 * BeginPage starts a digest, SendBand mixes rows into it, and EndCopy appends it to the outcome
 * that Finish returns.
 */
#include "dll/frugal_host.h"

#include <algorithm>
#include <functional>

namespace kvx::test {
namespace {

// Small pages in the smallest bands: a sweep prints thousands.
constexpr uint32_t kDpi = 75;
constexpr uint32_t kBandBytes = 1;
// Commands and their data are cut now and then, and must be kept between writes.
constexpr size_t kChunkBytes = 100;

// Valid because the driver calls below pass this as the context.
FrugalHost& Host(HostContext context) { return *static_cast<FrugalHost*>(context); }

}  // namespace

const HostCallbacks FrugalHost::kCallbacks = {
    .BeginPage =
        [](HostContext context, HostPageInfo* info, uint32_t, uint32_t bits) {
          Host(context).page_ = {.hash = info->width};
          // Four bytes for each of 2^bits colours: 8 bits give 1024 bytes.
          if (info->palette) Host(context).Mix(info->palette, size_t{4} << bits);
          return 0u;
        },
    .EndCopy =
        [](HostContext context) {
          Outcome& outcome = Host(context).outcome_;
          // The checked access throws once digests is full, rather than write past its end.
          outcome.digests.at(outcome.page_count++) = Host(context).page_;
          return 0u;
        },
    .SendBand =
        [](HostContext context, int32_t skipped, int32_t count, const uint8_t* rows, uint32_t, uint32_t row_bytes,
           int32_t, const uint8_t*) {
          FrugalHost& host = Host(context);
          // Skipped rows enter the hash too, so the same ink at another height gives another
          // digest. A call with no rows leaves the page blank.
          host.Mix(skipped);
          host.Mix(rows, size_t{row_bytes} * count);
          if (count > 0) host.page_.blank = false;
          return 0u;
        },
};

FrugalHost::FrugalHost(bool colour) : colour_(colour) {
  GetRasterDriverInfo(&driver_);
  // Takes the second driver in the list.
  driver_ = driver_->next;
}

uint32_t FrugalHost::Init() {
  const HostParams params = {.version = KVX_INTERFACE_VERSION,
                             .work_dir = work_path_.c_str(),
                             .self_dir = work_path_.c_str(),
                             .callbacks = &kCallbacks,
                             .max_bits_per_pixel = 24,
                             .colour_capability = colour_ ? 0 : KVX_MONOCHROME_ONLY,
                             .x_dpi = kDpi,
                             .y_dpi = kDpi,
                             .band_bytes = kBandBytes};
  return driver_->DriverInit(&params);
}

uint32_t FrugalHost::StartJob() { return driver_->DriverStartJob(this, 0); }

uint32_t FrugalHost::Write(std::string_view data) {
  return driver_->DriverWrite(this, data.data(), static_cast<uint32_t>(data.size()));
}

// Needs a started job. A job of 250 bytes goes out as 100, 100 and 50. Results of the writes are
// not looked at; the status comes from ending the job, and pages delivered before a failure stay
// in the outcome.
Outcome FrugalHost::Finish(std::string_view job) {
  outcome_ = {};
  for (size_t at = 0; at < job.size(); at += kChunkBytes) {
    driver_->DriverWrite(this, &job[at], static_cast<uint32_t>(std::min(kChunkBytes, job.size() - at)));
  }
  outcome_.status = driver_->DriverEndJob(this);
  return outcome_;
}

Outcome FrugalHost::Print(std::string_view job) {
  const uint32_t status = StartJob();
  return status == KVX_OK ? Finish(job) : Outcome{.status = status};
}

std::string_view FrugalHost::ErrorText() { return driver_->DriverGetErrorText(this, nullptr); }

void FrugalHost::Mix(const uint8_t* bytes, size_t count) {
  // std::hash is only sure to repeat within one run of the program, so digests can be compared
  // there but not stored.
  Mix(std::hash<std::string_view>()({reinterpret_cast<const char*>(bytes), count}));
}

}  // namespace kvx::test
