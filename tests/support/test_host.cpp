/*
 * Runs a print driver inside a test and collects what it sends back as pages. Feed starts a job
 * and writes it in chunks; during those calls the driver calls back through kCallbacks, where the
 * context leads to the TestHost. BeginPage describes page_, BeginCopy clears it, SendLines and
 * SendBand fill in rows through TakeRows, and EndCopy stores the result. The Page functions then
 * compare colours rather than raw bytes, so pages of different depths can be checked against one
 * another.
 */
#include "support/test_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace kvx::test {
namespace {

// QueryCapabilities gets no context.
uint32_t capabilities = 0;

// The context is the `this` that was passed to DriverStartJob, DriverWrite, DriverEndJob or
// DriverAbort, so the cast back needs the library to hand it on unchanged.
TestHost& Host(HostContext context) { return *static_cast<TestHost*>(context); }

// An exception would be caught by the library, so a breach of the protocol ends the test outright.
void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "page protocol: %s\n", what);
  std::abort();
}

// A timer signal, such as a fuzzer's, can interrupt the copy, which then gives up part way; it is begun again.
void CopyCatalogueFonts(const std::filesystem::path& to) {
  constexpr int kAttempts = 8;
  // Without `recursive`, any option at all would keep a directory from being copied.
  constexpr auto options = std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
  std::error_code error;
  // Success and errors other than an interruption leave the loop at once. A new attempt starts
  // from the beginning, and overwrite_existing lets it pass over files that an earlier one already
  // copied.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::filesystem::copy(KVX_FONTS_DIR, to, options, error);
    if (error != std::errc::interrupted) break;
  }
  if (error) throw std::filesystem::filesystem_error("cannot copy the catalogue fonts", KVX_FONTS_DIR, to, error);
}

// The bytes 0x10, 0x20, 0x30 give 0x302010. Palette entries are read this way too; their fourth
// byte is ignored.
uint32_t FromBgr(const uint8_t* bgr) { return bgr[2] << 16 | bgr[1] << 8 | bgr[0]; }

// The eight letters are the corners of the colour cube: bit 0 of the index is blue, bit 1 green
// and bit 2 red. Corner 6 is green and red, 0xFFFF00, and picks 'Y'.
char Letter(uint32_t colour) {
  for (int corner = 0; corner < 8; ++corner) {
    if (colour == (corner & 1) * 0xFFu + (corner & 2) / 2 * 0xFF00u + corner / 4 * 0xFF0000u) return "#BGCRMY."[corner];
  }
  return '?';
}

// Comparing the row with itself one byte further on shows whether all its bytes are equal. With
// that, a white first pixel means a white row. A false result doesn't prove ink: white stored in
// another way also fails here, and the callers then look at the pixels one by one.
bool IsBlankRow(const Page& page, int y) {
  const uint8_t* row = &page.pixels[y * page.row_bytes];
  return row[0] == page.background_byte && std::equal(row + 1, row + page.row_bytes, row) && page.At(0, y) == kWhite;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << box.width << " x " << box.height << " at (" << box.x << ", " << box.y << ")";
}

std::ostream& operator<<(std::ostream& out, const Page& page) {
  return out << "a page with " << page.InkCount() << " pixels of ink in " << page.InkBox();
}

// The leftmost pixel sits in the highest bits of a byte. With 4 bits, x = 3 falls in byte 1 of the
// row with a shift of 8 - 4 - 4 = 0, the low half. Only 24-bit pixels hold their colour; the
// others are indexes into the palette.
uint32_t Page::At(int x, int y) const {
  const uint8_t* byte = &pixels.at(y * row_bytes + x * bits / 8);
  if (bits == 24) return FromBgr(byte);
  return palette[*byte >> (8 - bits - x * bits % 8) & ((1 << bits) - 1)];
}

// The right and bottom edges are kept one past the ink, so plain differences give the size: a
// single dot at (5, 7) ends with 5, 6, 7, 8 and a box of 1 x 1.
Box Page::InkBox() const {
  int left = width, right = 0, top = rows, bottom = 0;
  for (int y = 0; y < rows; ++y) {
    if (IsBlankRow(*this, y)) continue;
    for (int x = 0; x < width; ++x) {
      if (At(x, y) == kWhite) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = y + 1;
    }
  }
  // Ink in any row makes bottom at least 1, so 0 means that none was found and the other edges
  // still hold their starting values.
  return bottom == 0 ? Box{} : Box{left, top, right - left, bottom - top};
}

// The box must lie within the page. An empty box, as InkBox gives for a blank page, counts 0
// without reading a row.
int Page::InkCount(const Box& box) const {
  int count = 0;
  for (int y = box.y; y < box.y + box.height; ++y) {
    if (IsBlankRow(*this, y)) continue;
    for (int x = box.x; x < box.x + box.width; ++x) count += At(x, y) != kWhite ? 1 : 0;
  }
  return count;
}

std::string Page::Picture(const Box& box) const {
  std::string picture;
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) picture += Letter(At(x, y));
    picture += '\n';
  }
  return picture;
}

bool Page::operator==(const Page& other) const {
  if (width != other.width || rows != other.rows) return false;
  // Equal bytes under an equal palette settle it quickly. Unequal bytes don't, since two indexes
  // may stand for one colour and padding bits may differ, so the colours are compared next.
  if (bits == other.bits && palette == other.palette && pixels == other.pixels) return true;
  for (int y = 0; y < rows; ++y) {
    if (IsBlankRow(*this, y) && IsBlankRow(other, y)) continue;
    for (int x = 0; x < width; ++x) {
      if (At(x, y) != other.At(x, y)) return false;
    }
  }
  return true;
}

const HostCallbacks TestHost::kCallbacks = {
    .StartDocument =
        [](HostContext context, uintptr_t, uintptr_t, uint32_t*, uint32_t*, uint32_t* row_alignment) {
          *row_alignment = Host(context).options_.row_alignment;
          return Host(context).Called("StartDocument");
        },
    .BeginPage =
        [](HostContext context, HostPageInfo* info, uint32_t row_bytes, uint32_t bits) {
          Require(info->row_bytes == row_bytes && info->bits_per_pixel == bits, "BeginPage contradicts its record");
          Host(context).BeginPage(*info);
          if (const uint32_t rows = Host(context).options_.band_rows) info->band_rows = rows;
          return Host(context).Called("BeginPage");
        },
    .BeginCopy =
        [](HostContext context, uint32_t, int32_t, uintptr_t) {
          TestHost& host = Host(context);
          Page& page = host.page_;
          // A page can be sent in several copies after one BeginPage, so the row position starts
          // again here. The background fill is what shows in rows that SendBand skips or that are
          // not sent.
          host.next_row_ = 0;
          if (host.options_.keep_pages) page.pixels.assign(page.rows * page.row_bytes, page.background_byte);
          return host.Called("BeginCopy");
        },
    .SendLines =
        [](HostContext context, uint32_t count, const uint8_t* rows) {
          Host(context).TakeRows(0, count, rows);
          return Host(context).Called("SendLines");
        },
    .EndCopy =
        [](HostContext context) {
          TestHost& host = Host(context);
          ++host.page_count_;
          // Copied, not moved: page_ must keep its size, format and palette in case another copy
          // of the same page follows.
          if (host.options_.keep_pages) host.pages_.push_back(host.page_);
          return host.Called("EndCopy");
        },
    .EndDocument = [](HostContext context) { return Host(context).Called("EndDocument"); },
    .SendBand =
        [](HostContext context, int32_t skipped, int32_t count, const uint8_t* rows, uint32_t, uint32_t row_bytes,
           int32_t, const uint8_t*) {
          // Checked before the call, because TakeRows takes unsigned counts and a negative number
          // would turn into a huge one.
          Require(skipped >= 0 && count >= 0 && row_bytes == Host(context).page_.row_bytes, "a malformed band");
          Host(context).TakeRows(skipped, count, rows);
          return Host(context).Called("SendBand");
        },
    .QueryCapabilities = [](uint32_t) { return capabilities; },
};

// The capabilities and the fonts are in place before DriverInit runs, so it can already ask for
// the one and find the other. Until a job replaces it, status() tells how DriverInit went.
TestHost::TestHost(HostOptions options) : options_(std::move(options)) {
  capabilities = options_.capabilities;
  if (options_.catalogue_fonts) CopyCatalogueFonts(work_path_);
  // The records form a linked list that is searched by language, so options_.driver has to name
  // one of them.
  GetRasterDriverInfo(&driver_);
  while (driver_->language != options_.driver) driver_ = driver_->next;
  const HostParams host_params = params();
  status_ = driver_->DriverInit(&host_params);
}

// The body runs before the members are destroyed, so the work directory and the path strings still
// exist during the shutdown.
TestHost::~TestHost() { driver_->DriverShutdown(); }

HostParams TestHost::params() const {
  // The record only points at work_path_ and kCallbacks, so the paths hold no longer than this
  // host.
  return {.version = options_.version,
          .work_dir = work_path_.c_str(),
          .self_dir = work_path_.c_str(),
          .callbacks = &kCallbacks,
          .max_bits_per_pixel = options_.max_bits,
          .colour_capability = options_.colour ? 0 : KVX_MONOCHROME_ONLY,
          .x_dpi = options_.x_dpi,
          .y_dpi = options_.y_dpi,
          .band_bytes = options_.band_bytes};
}

// The job is ended only when its writes succeeded. Copies finished before a failure are still
// returned, and the exchange leaves pages_ empty for the next job.
std::vector<Page> TestHost::Print(std::string_view job) {
  status_ = Feed(job);
  if (status_ == KVX_OK) status_ = driver_->DriverEndJob(this);
  return std::exchange(pages_, {});
}

// The result of Feed is dropped, so status() reports the abort. Clearing the pages keeps them out
// of the next Print.
void TestHost::Abandon(std::string_view job) {
  Feed(job);
  status_ = driver_->DriverAbort(this);
  pages_.clear();
}

std::string TestHost::ErrorText() {
  const char* text = nullptr;
  return driver_->DriverGetErrorText(this, &text);
}

// With keep_pages off the names are not recorded either, so a long job doesn't pile them up;
// `answer` is still asked.
uint32_t TestHost::Called(const char* callback) {
  if (options_.keep_pages) calls_.emplace_back(callback);
  return answer ? answer(callback) : 0;
}

// Stops at the first call that fails and returns its status. With the default chunk size, 150000
// bytes go out as 65536, 65536 and 18928; an empty job is started without a write. chunk_bytes
// must not be 0, or the loop would not advance.
uint32_t TestHost::Feed(std::string_view job) {
  calls_.clear();
  page_count_ = 0;
  uint32_t status = driver_->DriverStartJob(this, 0);
  for (size_t at = 0; status == KVX_OK && at < job.size(); at += options_.chunk_bytes) {
    // A copy, so that a sanitizer sees any use of the buffer after the call.
    const std::string_view piece = job.substr(at, options_.chunk_bytes);
    const std::vector<char> chunk(piece.begin(), piece.end());
    status = driver_->DriverWrite(this, chunk.data(), static_cast<uint32_t>(chunk.size()));
  }
  return status;
}

void TestHost::BeginPage(const HostPageInfo& info) {
  const int bits = static_cast<int>(info.bits_per_pixel);
  // The factor repeats the background index across a whole byte, so that BeginCopy can fill by
  // bytes: index 2 at 4 bits becomes 0x22, index 1 at 1 bit becomes 0xFF.
  const uint32_t pixels_to_byte = bits == 1 ? 0xFF : bits == 4 ? 0x11 : 1;
  page_ = {.width = static_cast<int>(info.width),
           .rows = static_cast<int>(info.rows),
           .bits = bits,
           .row_bytes = info.row_bytes,
           .background_byte = static_cast<uint8_t>(info.background * pixels_to_byte)};
  for (int i = 0; info.palette && i < 1 << bits; ++i) page_.palette.push_back(FromBgr(info.palette + 4 * i));
}

// Skipped rows keep the background. From row 10, skipping 3 and taking 4 writes rows 13 to 16 and
// leaves next_row_ at 17. The position is kept and checked even when the pixels are not, and the
// check comes before the copy so that it stays inside the page.
void TestHost::TakeRows(size_t skipped, size_t count, const uint8_t* rows) {
  const size_t first = next_row_ + skipped;
  next_row_ = first + count;
  Require(next_row_ <= static_cast<size_t>(page_.rows), "rows beyond the end of the page");
  if (options_.keep_pages) std::copy_n(rows, count * page_.row_bytes, page_.pixels.data() + first * page_.row_bytes);
}

std::vector<Page> Print(std::string_view job, const HostOptions& options) {
  TestHost host(options);
  std::vector<Page> pages = host.Print(job);
  // The error text must be fetched while the host lives, since its destructor shuts the driver
  // down.
  if (host.status() != KVX_OK) throw std::runtime_error("the job failed: " + host.ErrorText());
  return pages;
}

Page PrintPage(std::string_view job, const HostOptions& options) {
  std::vector<Page> pages = Print(job, options);
  if (pages.size() != 1) throw std::runtime_error("the job gave " + std::to_string(pages.size()) + " pages");
  return std::move(pages.front());
}

}  // namespace kvx::test
