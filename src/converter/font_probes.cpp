/*
 * Looks for fonts that are already there, by file names in the work directory or by the size
 * records of one QX1 file, and stops at the first match.
 */
#include "converter/font_probes.h"

#include "formats/qx1.h"
#include "runtime/byte_reader.h"
#include "runtime/files.h"
#include "runtime/text.h"

namespace kvx {

bool HasConverterIndexFiles(uint16_t font_count) {
  constexpr int kFilesPerFont = 2;
  if (FileAccess("DIR.TX") || FileAccess("FONTINDX.FI")) return true;
  // Three fonts stand for the names F0000.QX to F0005.QX.
  for (int number = 0; number < kFilesPerFont * font_count; ++number) {
    if (FileAccess(Format("F%04d.QX", number))) return true;
  }
  return false;
}

bool HasOutlineSetVariant(Bytes qx1_file, uint8_t variant, uint16_t smear, uint16_t slant) {
  const auto header = ByteReader(qx1_file).Read<QX1Header>();
  if (!header.IsAccepted()) return false;
  for (uint64_t i = 0; i < header.size_record_count; ++i) {
    // Records are stepped by the length that the header gives; the 64-bit index keeps the product
    // from wrapping.
    const auto size = ByteReader(qx1_file, header.size_record_offset + i * header.size_record_length)
                          .Read<QX1SizeRecord>(header.size_record_length);
    if (size.kind != QX1SetKind::kOutline || size.builtin_variant != variant) continue;
    ByteReader reader(qx1_file, size.set_offset);
    const auto set = reader.Read<QX1OutlineSetHeader>();
    // A hollow pen of 2 with a bold smear of 5 compares as 0x0205.
    if (reader.ok() && (set.hollow_pen << 8 | set.bold_smear) == smear && set.slant == slant) return true;
  }
  return false;
}

}  // namespace kvx
