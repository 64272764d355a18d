// Megabytes of working memory. It is never initialised, so what is not used is not touched and costs nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace kvx {

class LargeBuffer {
 public:
  LargeBuffer() = default;
  explicit LargeBuffer(size_t size);

  uint8_t* data() const { return bytes_.data(); }
  size_t size() const { return bytes_.size(); }

  // A hint that most of it will be written. Mapping it page by page would then take longer than filling it.
  void ExpectDenseUse() const;

 private:
  std::unique_ptr<uint8_t[]> storage_;
  std::span<uint8_t> bytes_;  // starts on a large page, if it can fill one
};

}  // namespace kvx
