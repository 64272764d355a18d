#include "converter/softfont/sfnt_writer.h"

#include <bit>

#include "runtime/byte_reader.h"
#include "runtime/fixed_point.h"

namespace kvx {
namespace {

constexpr uint32_t kSfntVersion = 0x00010000;
constexpr size_t kDirectoryEntryBytes = 16;
constexpr size_t kFirstTableOffset = 12 + 13 * kDirectoryEntryBytes;

uint32_t ChecksumWords(Bytes padded_table) {
  uint32_t sum = 0;
  for (ByteReader in(padded_table); !in.AtEnd();) sum += in.U32BE();
  return sum;
}

}  // namespace

void WriteWords(ByteWriter& out, std::initializer_list<int> words) {
  for (const int word : words) out.U16BE(static_cast<uint16_t>(word));
}

void PadToLong(ByteWriter& out) { out.Fill(RoundUp<size_t>(out.size(), 4) - out.size()); }

void WriteSearchFields(ByteWriter& out, size_t item_count, size_t item_bytes) {
  const size_t power = std::bit_floor(item_count);
  out.U16BE(static_cast<uint16_t>(power * item_bytes));
  out.U16BE(static_cast<uint16_t>(std::countr_zero(power)));
  out.U16BE(static_cast<uint16_t>((item_count - power) * item_bytes));
}

ByteVector WriteSfntFile(const SfntTables& tables) {
  ByteWriter body;
  body.Fill(kFirstTableOffset);
  std::map<std::string_view, size_t> offsets;
  const auto place = [&](std::string_view tag) {
    if (!offsets.emplace(tag, body.size()).second) return;
    body.Append(tables.at(tag));
    PadToLong(body);
  };
  place("glyf");
  place("cmap");
  for (const auto& table : tables) place(table.first);

  ByteWriter directory;
  directory.U32BE(kSfntVersion);
  directory.U16BE(static_cast<uint16_t>(tables.size()));
  WriteSearchFields(directory, tables.size(), kDirectoryEntryBytes);
  for (const auto& [tag, data] : tables) {
    directory.Append(AsBytes(tag));
    directory.U32BE(ChecksumWords(body.bytes().subspan(offsets[tag], RoundUp<size_t>(data.size(), 4))));
    directory.U32BE(static_cast<uint32_t>(offsets[tag]));
    directory.U32BE(static_cast<uint32_t>(data.size()));
  }

  ByteVector file = body.Release();
  std::ranges::copy(directory.bytes(), file.begin());
  return file;
}

}  // namespace kvx
