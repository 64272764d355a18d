// The two driver records and their entry points.
#include "kvx/driver.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <utility>

#include "dll/library.h"
#include "dll/status.h"
#include "page/records.h"
#include "pcl/job_control.h"
#include "render/bands/band_buffer.h"
#include "render/bands/delivery.h"
#include "runtime/errors.h"
#include "runtime/settings.h"
#include "runtime/text.h"

namespace kvx {
namespace {

constexpr uint32_t kPcl4MaxDpi = 300;
constexpr uint32_t kPcl5cMaxDpi = 600;

// One set of state serves both records and the whole process, so the two drivers cannot run jobs
// side by side. DriverInit must succeed before a job can start, and job_open decides whether data
// is taken.
struct Driver {
  bool initialised = false;
  bool job_open = false;

  HostCallbacks callbacks{};
  uint32_t x_dpi = 600;
  uint32_t y_dpi = 600;
};

Driver driver;

// No exception crosses an export. The library throws when memory runs out, and that stops the job.
template <typename Work>
bool Completes(Work work) {
  try {
    work();
    return true;
  } catch (const std::exception&) {
    // Whatever the exception was, it is reported under this one code.
    ReportError(ErrorCode::kOutOfMemory);
    return false;
  }
}

DriverStatus InitDriverState(const HostParams& params) {
  // Only a newer interface is turned down; a host with an older version goes on.
  if (params.version > KVX_INTERFACE_VERSION) {
    return KeepStatus(KVX_UNSUPPORTED_VERSION,
                      Format("Unsupported version %ld specified (current vers %ld)", static_cast<long>(params.version),
                             static_cast<long>(KVX_INTERFACE_VERSION)));
  }
  if (const auto failure = StartLibrary(params)) return KeepStatus(failure->status, failure->message);

  // StartLibrary does nothing when the library already runs, but these settings are taken afresh
  // at each successful init.
  Settings& settings = GetSettings();
  settings.max_output_bits = params.max_bits_per_pixel;
  settings.min_cube_bits = 0;
  settings.bits_per_component = params.max_bits_per_pixel / 3;
  settings.colour_allowed = params.colour_capability != KVX_MONOCHROME_ONLY;
  driver.initialised = true;
  driver.job_open = false;
  return KeepStatus(KVX_OK);
}

DriverStatus StartJob(uint32_t x_dpi, uint32_t y_dpi, uint32_t row_alignment, uint32_t job_flags) {
  if (!driver.initialised) return KVX_NOT_INITIALISED;
  SetRowAlignment(static_cast<int32_t>(row_alignment));
  SetDeviceResolution(x_dpi, y_dpi);
  // Cleared first, so that an exception in BeginPclJob leaves no job open.
  driver.job_open = false;
  Completes([&] { driver.job_open = BeginPclJob(job_flags); });
  return driver.job_open ? KeepStatus(KVX_OK) : KeepStatus(KVX_JOB_START_FAILED);
}

DriverStatus EndDocument(HostContext context) {
  const auto end_document = driver.callbacks.EndDocument;
  return end_document && end_document(context) != 0 ? KVX_JOB_FAILED : KVX_OK;
}

uint32_t DriverInit(const HostParams* params) {
  driver.callbacks = params->callbacks ? *params->callbacks : HostCallbacks{};
  SetHostCallbacks(driver.callbacks, params->version);
  // Zero keeps the resolution of the previous init, or 600 at first.
  if (params->x_dpi != 0) driver.x_dpi = params->x_dpi;
  if (params->y_dpi != 0) driver.y_dpi = params->y_dpi;
  // Cleared before the attempt, so that a failed init also ends the use of an earlier one.
  driver.initialised = false;
  DriverStatus status = KVX_OK;
  // status holds the outcome only if the work ran to its end; after an exception the reported text
  // is kept instead.
  if (Completes([&] { status = InitDriverState(*params); })) return status;
  return KeepStatus(KVX_NOT_INITIALISED, ReportedErrorText());
}

uint32_t DriverShutdown() {
  driver.initialised = driver.job_open = false;
  Completes(ShutdownLibrary);
  return KVX_OK;
}

uint32_t DriverStartJob(HostContext context, uint32_t job_flags, uint32_t max_dpi) {
  SetHostContext(context);
  if (!AllocBandBuffer()) return KVX_NO_BAND_BUFFER;

  // The cap comes before the callback, so PCL4 turns 600 into 300 and offers the host that. The
  // callback gets pointers to all three values, and what it leaves in them is what StartJob uses.
  uint32_t x_dpi = std::min(driver.x_dpi, max_dpi);
  uint32_t y_dpi = std::min(driver.y_dpi, max_dpi);
  uint32_t row_alignment = 1;
  const auto start_document = driver.callbacks.StartDocument;
  const bool refused = start_document && start_document(context, 0, 0, &x_dpi, &y_dpi, &row_alignment) != 0;
  const DriverStatus status = refused ? KVX_JOB_FAILED : StartJob(x_dpi, y_dpi, row_alignment, job_flags);
  // On success the buffer stays until DriverEndJob or DriverAbort frees it.
  if (status != KVX_OK) FreeBandBuffer();
  return status;
}

uint32_t DriverStartJobPcl4(HostContext context, uint32_t job_flags) {
  return DriverStartJob(context, job_flags, kPcl4MaxDpi);
}

uint32_t DriverStartJobPcl5c(HostContext context, uint32_t job_flags) {
  return DriverStartJob(context, job_flags, kPcl5cMaxDpi);
}

uint32_t DriverWrite(HostContext context, const void* data, uint32_t length) {
  SetHostContext(context);
  if (!driver.job_open) return KVX_NO_JOB_OPEN;
  if (!HasBandBuffer()) return KVX_NOT_INITIALISED;
  // A failure in here still returns KVX_OK; DriverEndJob picks up the reported error. The false
  // says that this is not the end of the data.
  Completes([&] { RunMainLoop({static_cast<const uint8_t*>(data), length}, false); });
  return KVX_OK;
}

uint32_t DriverEndJob(HostContext context) {
  SetHostContext(context);
  DriverStatus status = KVX_NO_JOB_OPEN;
  // The flag is cleared before the work, so a second call finds no job, returns KVX_NO_JOB_OPEN
  // and does not call EndDocument again.
  if (std::exchange(driver.job_open, false)) {
    Completes([] { RunMainLoop({}, true); });
    const std::string_view error = ReportedErrorText();
    Completes(EndPclJob);
    status = EndDocument(context);
    // The host's EndDocument runs even after an error, but the error then replaces its result.
    if (!error.empty()) status = KeepStatus(KVX_JOB_FAILED, error);
  }
  FreeBandBuffer();
  return status;
}

uint32_t DriverAbort(HostContext context) {
  SetHostContext(context);
  // Unlike DriverEndJob, this skips the final RunMainLoop, and it goes on to EndDocument even with
  // no job open.
  if (std::exchange(driver.job_open, false)) Completes(EndPclJob);
  KeepAborted();
  const DriverStatus status = EndDocument(context);
  FreeBandBuffer();
  return status;
}

const char* DriverGetErrorText(HostContext context, const char** text) {
  SetHostContext(context);
  const char* words = GetErrorText();
  if (text) *text = words;
  return words;
}

constexpr DriverRecord MakeRecord(const char* language, const char* model, decltype(DriverRecord::DriverStartJob) start,
                                  const DriverRecord* next) {
  return {.version = KVX_INTERFACE_VERSION,
          .language = language,
          .model = model,
          .DriverInit = DriverInit,
          .DriverShutdown = DriverShutdown,
          .DriverStartJob = start,
          .DriverWrite = DriverWrite,
          .DriverEndJob = DriverEndJob,
          .DriverAbort = DriverAbort,
          .DriverGetErrorText = DriverGetErrorText,
          .next = next};
}

// Defined first because the record below takes its address; its null next ends the list.
constexpr DriverRecord kPcl5cRecord = MakeRecord("PCL5c", "HP Color LaserJet 4500", DriverStartJobPcl5c, nullptr);
constexpr DriverRecord kPcl4Record = MakeRecord("PCL4", "HP LaserJet Series II", DriverStartJobPcl4, &kPcl5cRecord);

}  // namespace
}  // namespace kvx

// The host can follow next from this first record to the other. Both are static, so the pointer
// stays valid and is not the host's to free.
uint32_t GetRasterDriverInfo(const DriverRecord** first) {
  *first = &kvx::kPcl4Record;
  return KVX_OK;
}
