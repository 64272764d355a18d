// A print host that allocates nothing and opens no file while it prints, so that every fault strikes the library.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kvx/driver.h"
#include "support/scratch_dir.h"

namespace kvx::test {

struct PageDigest {
  size_t hash = 0;
  bool blank = true;

  bool operator==(const PageDigest&) const = default;
};

// What came of a job.
struct Outcome {
  uint32_t status = KVX_OK;  // of the first call that failed
  size_t page_count = 0;
  std::array<PageDigest, 8> digests;

  std::span<const PageDigest> pages() const { return {digests.data(), page_count}; }
  bool operator==(const Outcome&) const = default;
};

class FrugalHost {
 public:
  explicit FrugalHost(bool colour = true);
  ~FrugalHost() { Shutdown(); }

  uint32_t Init();
  void Shutdown() { driver_->DriverShutdown(); }
  uint32_t StartJob();
  // Sends data of the job that was started, in one write.
  uint32_t Write(std::string_view data);
  // Sends the data of the job that was started, and ends it.
  Outcome Finish(std::string_view job);
  Outcome Print(std::string_view job);

  std::string_view ErrorText();
  const ScratchDir& work_dir() const { return work_dir_; }

 private:
  static const HostCallbacks kCallbacks;

  void Mix(size_t value) { page_.hash = page_.hash * 1'000'003 + value; }
  void Mix(const uint8_t* bytes, size_t count);

  bool colour_;
  ScratchDir work_dir_;
  std::string work_path_ = work_dir_.path();
  const DriverRecord* driver_ = nullptr;
  Outcome outcome_;
  PageDigest page_;
};

}  // namespace kvx::test
