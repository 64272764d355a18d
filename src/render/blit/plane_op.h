// A ROP3 reduced to what it does in one plane of the band.
//
// A bit is dark where it differs from the same bit of white, the page's background index. Seen that way a page in one
// plane of ink and a page in 24 planes of light are drawn alike, and white stays white in any palette.
#pragma once

#include <array>
#include <cstdint>

#include "render/blit/bit_rows.h"

namespace kvx {

// The destination bits to invert are `always`, XOR `where_set` at those that are 1. Each is all zeros or all ones.
struct BitChange {
  uint64_t always = 0;
  uint64_t where_set = 0;

  constexpr bool is_none() const { return (always | where_set) == 0; }
  constexpr uint64_t Of(uint64_t destination) const { return always ^ (destination & where_set); }
  constexpr uint64_t Apply(uint64_t destination, uint64_t mask) const { return destination ^ (Of(destination) & mask); }
};

struct PlaneOp {
  BitChange white_source;
  BitChange dark_source;
};

class PlaneOps {
 public:
  constexpr explicit PlaneOps(uint8_t rop) {
    for (uint32_t i = 0; i < ops_.size(); ++i) {
      const bool dark_texture = i >> 1;
      const bool white_bit = i & 1;
      ops_[i] = {Change(rop, dark_texture, false, white_bit), Change(rop, dark_texture, true, white_bit)};
    }
  }

  // `dark_texture` and `white` have a bit for every plane.
  constexpr const PlaneOp& For(int32_t plane, uint32_t dark_texture, uint32_t white) const {
    return ops_[(dark_texture >> plane & 1) << 1 | (white >> plane & 1)];
  }

 private:
  static constexpr BitChange Change(uint8_t rop, bool dark_texture, bool dark_source, bool white_bit) {
    const auto inverts = [=](bool bit) {
      const bool was_white = bit == white_bit;
      const bool is_white = rop >> (!dark_texture * 4 + !dark_source * 2 + was_white) & 1;
      return is_white != was_white ? kAllOnes : 0;
    };
    return {inverts(false), inverts(false) ^ inverts(true)};
  }

  std::array<PlaneOp, 4> ops_;
};

}  // namespace kvx
