/*
 * Feeds a job to the print library and turns the bands it calls back with into PNG files. PrintJob
 * prepares a private work directory with links to the fonts, and Printer then starts the driver
 * and writes the job to it in chunks. From inside those calls the library runs the callbacks,
 * which open, fill and finish the current PngPage in the shared Output. An exception in a callback
 * waits in Output until the entry point has returned, when Printer::Check throws it again.
 */
#include "print_job.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "kvx/driver.h"
#include "png_page.h"
#include "private_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kChunkBytes = 1 << 16;

// Of a type that a signal handler may write. It is never cleared, so a later job in the same
// process would fail too.
volatile std::sig_atomic_t interrupted = 0;

void ThrowIfInterrupted() {
  if (interrupted != 0) throw std::runtime_error("interrupted");
}

// The context of the callbacks.
struct Output {
  fs::path prefix;
  uint32_t x_dpi = 0;
  uint32_t y_dpi = 0;
  int page_count = 0;
  std::optional<PngPage> page;
  std::exception_ptr failure;
};

// An exception must not pass through the library: it is kept, and the job cancelled.
template <typename Step>
uint32_t Answer(HostContext context, Step step) {
  Output& output = *static_cast<Output*>(context);
  try {
    ThrowIfInterrupted();
    step(output);
    return 0;
  } catch (const std::exception&) {
    output.failure = std::current_exception();
    return KVX_CANCEL;
  }
}

// The library may have settled on another resolution than the one asked for, so the values it
// reports are kept for the page headers.
uint32_t StartDocument(HostContext context, uintptr_t, uintptr_t, uint32_t* x_dpi, uint32_t* y_dpi,
                       uint32_t* row_alignment) {
  *row_alignment = 1;
  return Answer(context, [&](Output& output) {
    output.x_dpi = *x_dpi;
    output.y_dpi = *y_dpi;
  });
}

// One copy makes the library call EndCopy once for the page, so Finish runs once on each file.
uint32_t BeginPage(HostContext context, HostPageInfo* page, uint32_t, uint32_t) {
  page->copies = 1;
  return Answer(context, [&](Output& output) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "-%03d.png", ++output.page_count);
    // Appending with += extends the file name, where / would start a folder: out/report becomes
    // out/report-001.png. It works on a copy, so the prefix stays as it is for the next page.
    output.page.emplace(fs::path(output.prefix) += suffix, *page, output.x_dpi, output.y_dpi);
  });
}

uint32_t SendBand(HostContext context, int32_t skipped_rows, int32_t row_count, const uint8_t* rows, uint32_t, uint32_t,
                  int32_t, const uint8_t*) {
  return Answer(context, [&](Output& output) {
    output.page->AddBlankRows(static_cast<uint32_t>(skipped_rows));
    output.page->AddRows(rows, static_cast<uint32_t>(row_count));
  });
}

// The name is printed after Finish and flushed at once, so a program reading the output finds a
// complete file under it.
uint32_t EndCopy(HostContext context) {
  return Answer(context, [](Output& output) {
    output.page->Finish();
    std::puts(output.page->path().string().c_str());
    std::fflush(stdout);
  });
}

// The answer 1 lacks the KVX_WANTS_LINES bit, 2, so bands come through SendBand, and it drops the
// colour list, which SendBand ignores.
constexpr HostCallbacks kCallbacks = {
    .StartDocument = StartDocument,
    .BeginPage = BeginPage,
    .EndCopy = EndCopy,
    .SendBand = SendBand,
    .QueryCapabilities = [](uint32_t) { return KVX_WANTS_NO_COLOUR_LIST; },
};

// The library, from DriverInit to DriverShutdown.
class Printer {
 public:
  Printer(const PrintOptions& options, const fs::path& work_dir, Output& output) : output_(output) {
    GetRasterDriverInfo(&driver_);
    while (driver_ && driver_->language != options.driver) driver_ = driver_->next;
    if (!driver_) throw std::runtime_error("no driver is called " + options.driver);

    const std::string directory = work_dir.string();
    // Both directories are the same because LinkFonts puts the font map beside the fonts. The
    // strings need to last only through DriverInit, which is when the library reads them.
    const HostParams params = {.version = KVX_INTERFACE_VERSION,
                               .work_dir = directory.c_str(),
                               .self_dir = directory.c_str(),
                               .callbacks = &kCallbacks,
                               .max_bits_per_pixel = options.max_bits,
                               .colour_capability = options.monochrome ? KVX_MONOCHROME_ONLY : 0,
                               .x_dpi = options.dpi,
                               .y_dpi = options.dpi};
    Check(driver_->DriverInit(&params));
  }
  ~Printer() { driver_->DriverShutdown(); }
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  void Print(std::FILE* job) {
    Check(driver_->DriverStartJob(&output_, 0));
    std::vector<char> chunk(kChunkBytes);
    while (const size_t length = std::fread(chunk.data(), 1, chunk.size(), job)) {
      Check(driver_->DriverWrite(&output_, chunk.data(), static_cast<uint32_t>(length)));
    }
    // Asked before ferror, because a read broken off by a signal also sets the stream's error flag
    // and would be reported as an unreadable job.
    ThrowIfInterrupted();
    if (std::ferror(job) != 0) throw std::runtime_error(std::string("cannot read the job: ") + std::strerror(errno));
    Check(driver_->DriverEndJob(&output_));
  }

 private:
  // The status comes last, since DriverEndJob answers KVX_OK to a cancel by the host. Judged by
  // status alone, a page that could not be written would pass for success.
  void Check(uint32_t status) const {
    if (output_.failure) std::rethrow_exception(output_.failure);
    ThrowIfInterrupted();
    if (status == KVX_OK) return;
    const char* text = nullptr;
    driver_->DriverGetErrorText(&output_, &text);
    throw std::runtime_error(std::string(text) + " (status " + std::to_string(status) + ")");
  }

  const DriverRecord* driver_ = nullptr;
  Output& output_;
};

// The library reads its fonts from the work directory.
void LinkFonts(const fs::path& font_dir, const fs::path& work_dir) {
  // A link's relative target is resolved from the link's own directory, so a font folder given as
  // "fonts" would point inside the work directory if it were not made absolute.
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::absolute(font_dir))) {
    if (entry.is_regular_file()) fs::create_symlink(entry.path(), work_dir / entry.path().filename());
  }
}

}  // namespace

void PrintJob(std::FILE* job, const std::string& name, const PrintOptions& options) {
  fs::create_directories(options.output_dir);
  const PrivateDir work_dir("kvx-print");
  if (!options.font_dir.empty()) LinkFonts(options.font_dir, work_dir.path());

  Output output = {.prefix = options.output_dir / name};
  // The temporary Printer ends with this statement, so the library shuts down while the output and
  // the work directory still exist.
  Printer(options, work_dir.path(), output).Print(job);
  if (output.page_count == 0) std::fputs("kvx-print: the job has no pages\n", stderr);
}

void InterruptJob() { interrupted = 1; }
