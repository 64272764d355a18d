/*
 * Decodes one raster row after another into a buffer that still holds the row before. Raw,
 * run-length and PackBits rows clear it and append from the start, while a delta row edits what is
 * there. All keep one invariant: the bytes from written_ to the end of the row are zero, so
 * clearing costs only what was written.
 */
#include "render/raster/row_decoder.h"

#include <algorithm>
#include <cstring>

#include "render/blit/bit_rows.h"
#include "runtime/byte_reader.h"

namespace kvx {

void SeedRow::Reset(size_t size) {
  Clear();
  Grow(bytes_, size);
  size_ = size;
}

void SeedRow::Clear() {
  std::fill_n(bytes_.begin(), written_, uint8_t{0});
  written_ = 0;
}

void SeedRow::Decode(Compression method, Bytes data) {
  switch (method) {
    case Compression::kRaw: DecodeRawRow(data); break;
    case Compression::kRunLength: DecodeRunLengthRow(data); break;
    case Compression::kPackBits: DecodeUnitPackBitsRow(data, 1); break;
    case Compression::kDeltaRow: DecodeDeltaRow(data); break;
    case Compression::kPackBits16: DecodeUnitPackBitsRow(data, 2); break;
    case Compression::kPackBits32: DecodeUnitPackBitsRow(data, 4); break;
    default: break;
  }
}

void SeedRow::DecodeRawRow(Bytes data) {
  Clear();
  Append(data);
}

void SeedRow::DecodeRunLengthRow(Bytes data) {
  Clear();
  // A pair is a count less one and the byte to repeat, so 0 gives one copy. A lone last byte is
  // ignored.
  for (ByteReader in(data); in.remaining() >= 2 && room() > 0;) {
    const size_t count = in.U8() + size_t{1};
    AppendRepeated(in.Take(1), count);
  }
}

void SeedRow::DecodeUnitPackBitsRow(Bytes data, size_t unit_bytes) {
  constexpr size_t kNoOperation = 128;
  Clear();
  for (ByteReader in(data); !in.AtEnd() && room() > 0;) {
    const size_t control = in.U8();
    if (control < kNoOperation) {
      Append(in.TakeUpTo((control + 1) * unit_bytes));
    } else if (control > kNoOperation) {
      // Control 255 repeats the unit twice, 129 repeats it 128 times.
      AppendRepeated(in.Take(unit_bytes), 257 - control);
    }
  }
}

void SeedRow::DecodeDeltaRow(Bytes data) {
  constexpr uint8_t kLongOffset = 0x1F;
  constexpr uint8_t kOffsetGoesOn = 0xFF;
  uint8_t* const row = bytes_.data();
  const size_t size = size_;
  size_t end = 0;
  for (ByteReader in(data); in.remaining() >= 2;) {
    const uint8_t command = in.U8();
    // The top three bits are the length less one, the low five the distance from the end of the
    // last replacement. 0x3F, 0xFF, 4 skips 31 + 255 + 4 = 290 bytes and replaces two.
    size_t at = end + (command & kLongOffset);
    for (bool more = (command & kLongOffset) == kLongOffset; more && at < size;) {
      const uint8_t offset = in.U8();
      at += offset;
      more = offset == kOffsetGoesOn;
    }
    const Bytes replacement = in.Take((command >> 5) + 1u);
    if (!in.ok() || at >= size) break;
    end = std::min(at + replacement.size(), size);
    // The reader is already past the replacement, so eight more bytes behind it keep the word load
    // inside the data.
    if (at + kWordBytes <= size && in.remaining() >= kWordBytes) {
      // A whole word, which spares a branch on a length that cannot be foreseen.
      const uint64_t replaced = kAllOnes >> (kWordBits - 8 * replacement.size());
      StoreWord(row + at, (LoadWord(row + at) & ~replaced) | (LoadWord(replacement.data()) & replaced));
    } else {
      std::copy_n(replacement.data(), end - at, row + at);
    }
  }
  // The seed may reach further than the last replacement, and its tail stays.
  written_ = std::max(written_, end);
}

void SeedRow::Append(Bytes data) {
  const size_t count = std::min(data.size(), room());
  std::copy_n(data.data(), count, bytes_.data() + written_);
  written_ += count;
}

// A unit that would run past the end of the row is left out whole.
void SeedRow::AppendRepeated(Bytes unit, size_t count) {
  // Take gives nothing when the unit is cut short, and the division below needs a size.
  if (unit.empty()) return;
  const size_t size = std::min(count, room() / unit.size()) * unit.size();
  uint8_t* const out = bytes_.data() + written_;
  if (unit.size() == 1) {
    std::memset(out, unit[0], size);
  } else {
    for (size_t i = 0; i < size; ++i) out[i] = unit[i & (unit.size() - 1)];
  }
  written_ += size;
}

}  // namespace kvx
