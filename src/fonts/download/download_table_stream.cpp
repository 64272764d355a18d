// The download font table as a stream. Tables and reference lists are arrays of slots: a capacity, a grow step and a
// count, then for each slot a byte that says whether an item follows.
#include <algorithm>
#include <utility>

#include "fonts/download/download_table.h"
#include "runtime/byte_reader.h"
#include "runtime/byte_writer.h"

namespace kvx {
namespace {

constexpr uint32_t kRecordGrowStep = 5;
constexpr uint32_t kReferenceGrowStep = 10;
// Takes the place of the end offset in a version that is still valid.
constexpr int32_t kNotDeleted = -1;

// The capacity is written equal to the count, so every slot is filled. Three characters give 3,
// 10, 3 and then three times a 1 followed by the item. Writing stops at the first item that does
// not fit.
template <typename Item, typename WriteItem>
bool WriteSlots(ByteWriter& out, const std::vector<Item>& items, uint32_t grow_step, WriteItem write_item) {
  const auto count = static_cast<uint32_t>(items.size());
  for (const uint32_t number : {count, grow_step, count}) out.U32LE(number);
  return std::ranges::all_of(items, [&](const Item& item) { return out.U8(1), write_item(out, item); });
}

// Only the capacity steers the loop; the grow step and the count are skipped. Empty slots yield no
// item. The check of ok() ends the loop when a stream promises more slots than it has bytes.
template <typename Item>
std::vector<Item> ReadSlots(ByteReader& in, Item (*read_item)(ByteReader&)) {
  std::vector<Item> items;
  uint32_t slots = in.U32LE();
  in.Skip(2 * sizeof(uint32_t));
  for (; slots > 0 && in.ok(); --slots) {
    if (in.U8() != 0) items.push_back(read_item(in));
  }
  return items;
}

// The cut-off number is written all the same, and the result tells whether it was whole. An offset
// of 3,000,000,000 is above 2,147,483,647 and gives false, which makes Save return nothing.
bool WriteOffset(ByteWriter& out, InputOffset offset) {
  out.U32LE(static_cast<uint32_t>(offset));
  return std::in_range<int32_t>(offset);
}

bool WriteByteCount(ByteWriter& out, uint32_t count) {
  out.U16LE(static_cast<uint16_t>(count));
  return std::in_range<uint16_t>(count);
}

// Eight bytes: code, offset, byte count. ReadReference must take them in this order.
bool WriteReference(ByteWriter& out, const CDlCharRef& reference) {
  out.U16LE(reference.code);
  return WriteOffset(out, reference.offset) && WriteByteCount(out, reference.byte_count);
}

CDlCharRef ReadReference(ByteReader& in) {
  CDlCharRef reference = {.code = in.U16LE()};
  reference.offset = in.I32LE();
  reference.byte_count = in.U16LE();
  return reference;
}

// Its size, its font ID and then as many bytes as the size says.
bool WriteHeader(ByteWriter& out, const CPclFontDesc& header) {
  ByteWriter written;
  header.Write(written);
  // The size field does not count itself or the font ID, hence the four extra bytes. A size of 64
  // announces 68 bytes; if 60 were written, 8 are filled in, so that ReadRecord finds the next
  // field where it expects it.
  const size_t announced = 2 * sizeof(uint16_t) + ByteReader(written.bytes()).U16BE();
  if (written.size() > announced) return false;
  out.Append(written.bytes());
  out.Fill(announced - written.size());
  return true;
}

bool WriteRecord(ByteWriter& out, const CDlFontRec& record) {
  // The chain stops at the first value that does not fit. The two flags are still written then,
  // but the false result drops the whole stream.
  const bool fits = WriteHeader(out, record.header) && WriteOffset(out, record.created_at) &&
                    WriteByteCount(out, record.header.total_size) &&
                    WriteOffset(out, record.deleted_at.value_or(kNotDeleted));
  out.U8(record.permanent);
  out.U8(record.repeated_code);
  return fits && WriteSlots(out, record.characters, kReferenceGrowStep, WriteReference);
}

CDlFontRec ReadRecord(ByteReader& in) {
  // The size and the font ID are big-endian, as WriteHeader leaves them; the fields after the
  // header are little-endian.
  const uint16_t header_size = in.U16BE();
  const uint16_t font_id = in.U16BE();
  CDlFontRec record = {.header = CPclFontDesc::Read(in.Take(header_size), font_id)};
  record.created_at = in.I32LE();
  // Set after the header has been read, so the value saved on its own replaces the one from there.
  record.header.total_size = in.U16LE();
  if (const int32_t deleted_at = in.I32LE(); deleted_at != kNotDeleted) record.deleted_at = deleted_at;
  record.permanent = in.U8() != 0;
  record.repeated_code = in.U8() != 0;
  record.characters = ReadSlots(in, ReadReference);
  return record;
}

}  // namespace

std::optional<ByteVector> CDlFontTable::Save() const {
  ByteWriter out;
  // A failure leaves a partial stream in `out`, which is dropped here.
  if (!WriteSlots(out, records_, kRecordGrowStep, WriteRecord)) return std::nullopt;
  return out.Release();
}

std::optional<CDlFontTable> CDlFontTable::Restore(Bytes stream) {
  ByteReader in(stream);
  CDlFontTable table;
  table.records_ = ReadSlots(in, ReadRecord);
  // Items read past the end may already be in the table, so it is given up as a whole. A restored
  // table has no symbol-set references, and ReemissionOf gives only characters until some are
  // added.
  if (!in.ok()) return std::nullopt;
  return table;
}

}  // namespace kvx
