// The distinct colours of the rows on their way to the host, in the order in which they first appear.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "render/bands/host_rows.h"
#include "render/colour/colour_key.h"

namespace kvx {

class ColourList {
 public:
  // A list that is not wanted stays empty, and costs nothing.
  ColourList(const HostRowFormat& format, bool wanted);

  void Clear();
  void AddRow(const uint8_t* row);
  void AddBlankRow() {
    if (!found_.background) AddBackground();
  }

  // 0 when there are more than the list holds.
  int32_t count() const { return found_.given_up ? 0 : static_cast<int32_t>(found_.count); }
  // Entries of {red, green, blue, 0}.
  const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(colours_.data()); }

 private:
  static constexpr size_t kCapacity = 256;
  static constexpr int kSlotBits = 10;

  struct Found {
    bool given_up = false;
    bool background = false;
    size_t count = 0;
    size_t index_count = 0;
    std::array<bool, 256> indices = {};
    std::array<bool, 256> bytes = {};                 // of indexed rows
    std::array<uint16_t, 1 << kSlotBits> slots = {};  // a hash table of places in the list, counted from 1
  };

  void AddBackground();
  void AddIndexedRow(Bytes row);
  void AddIndexedByte(uint8_t byte, size_t pixels);
  void AddDirectRow(Bytes row);
  void Add(ColourKey colour);

  HostRowFormat format_;
  bool wanted_;
  Found found_;
  std::array<ColourKey, kCapacity> colours_ = {};
};

}  // namespace kvx
