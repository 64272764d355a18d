// A print host for tests: a few bytes of PCL in, pages to look at out. It knows only the public interface.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "kvx/driver.h"
#include "support/pcl_text.h"
#include "support/scratch_dir.h"

namespace kvx::test {

// Colours are 0xRRGGBB.
inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kBlack = 0;

// At 300 dots an inch on Letter, the pixel at which ESC * p 0 x 0 Y leaves the cursor.
inline constexpr int kOriginX = 75;
inline constexpr int kOriginY = 150;

struct Box {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Box& box);

// One delivered copy of a page.
struct Page {
  int width = 0;
  int rows = 0;
  int bits = 0;
  size_t row_bytes = 0;
  std::vector<uint32_t> palette;
  std::vector<uint8_t> pixels;
  uint8_t background_byte = 0;

  uint32_t At(int x, int y) const;
  // The smallest box around all that is not white; all zero on a blank page.
  Box InkBox() const;
  // The pixels that are not white.
  int InkCount(const Box& box) const;
  int InkCount() const { return InkCount(InkBox()); }
  // A line a row: '.' white, '#' black, the initial of a primary or secondary colour ("RGBCMY"), '?' for others.
  std::string Picture(const Box& box) const;
  std::string Picture() const { return Picture(InkBox()); }

  // Whether they show the same colours, in whatever format.
  bool operator==(const Page& other) const;
};
std::ostream& operator<<(std::ostream& out, const Page& page);

struct HostOptions {
  std::string driver = "PCL5c";
  uint32_t version = KVX_INTERFACE_VERSION;
  uint32_t x_dpi = 300;
  uint32_t y_dpi = 300;
  uint32_t max_bits = 24;
  bool colour = true;
  uint32_t band_bytes = 0;
  uint32_t band_rows = 0;  // what BeginPage asks for; 0 leaves it to the library
  uint32_t row_alignment = 1;
  uint32_t capabilities = 0;  // the answer of QueryCapabilities
  size_t chunk_bytes = 1 << 16;
  bool catalogue_fonts = false;  // whether the generated fonts are put in the work directory
  bool keep_pages = true;        // otherwise they are only counted
};

// Initialises the library in a scratch work directory and shuts it down again. Only one may exist at a time.
class TestHost {
 public:
  explicit TestHost(HostOptions options = {});
  ~TestHost();

  // A whole job. Its status is that of the first call that failed.
  std::vector<Page> Print(std::string_view job);
  // Starts a job, writes the bytes and aborts it.
  void Abandon(std::string_view job);

  uint32_t status() const { return status_; }
  std::string ErrorText();
  const DriverRecord& driver() const { return *driver_; }
  const ScratchDir& work_dir() const { return work_dir_; }
  HostParams params() const;
  // The last job's callbacks by name, and the copies it ended.
  const std::vector<std::string>& calls() const { return calls_; }
  size_t page_count() const { return page_count_; }

  // Gives the answer of every callback but QueryCapabilities, by name; 0 when not set.
  std::function<uint32_t(std::string_view callback)> answer;

 private:
  static const HostCallbacks kCallbacks;

  uint32_t Called(const char* callback);
  uint32_t Feed(std::string_view job);
  void BeginPage(const HostPageInfo& info);
  void TakeRows(size_t skipped, size_t count, const uint8_t* rows);

  HostOptions options_;
  ScratchDir work_dir_;
  std::string work_path_ = work_dir_.path();
  const DriverRecord* driver_ = nullptr;
  uint32_t status_ = 0;
  std::vector<std::string> calls_;
  std::vector<Page> pages_;
  size_t page_count_ = 0;
  Page page_;
  size_t next_row_ = 0;
};

// One job through a host of its own. Both throw when the job fails, the second also unless it gives exactly one page.
std::vector<Page> Print(std::string_view job, const HostOptions& options = {});
Page PrintPage(std::string_view job, const HostOptions& options = {});

}  // namespace kvx::test
