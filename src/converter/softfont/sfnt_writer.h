// Puts the tables of a rebuilt font together as a TrueType file.
#pragma once

#include <initializer_list>
#include <map>
#include <string_view>

#include "runtime/byte_writer.h"

namespace kvx {

// By tag, which is the order of the directory.
using SfntTables = std::map<std::string_view, ByteVector>;

inline constexpr uint16_t kPlatformMacintosh = 1;
inline constexpr uint16_t kPlatformWindows = 3;

// The low 16 bits of each, high byte first.
void WriteWords(ByteWriter& out, std::initializer_list<int> words);

// Glyphs and tables start at multiples of four bytes.
void PadToLong(ByteWriter& out);

// The searchRange, entrySelector and rangeShift of a sorted array of at least one item.
void WriteSearchFields(ByteWriter& out, size_t item_count, size_t item_bytes);

// At most 13 tables, "glyf" and "cmap" among them.
ByteVector WriteSfntFile(const SfntTables& tables);

}  // namespace kvx
