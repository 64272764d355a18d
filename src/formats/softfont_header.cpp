#include "formats/softfont_header.h"

#include <numeric>

#include "formats/softfont_fields.h"
#include "runtime/fixed_point.h"
#include "runtime/limits.h"
#include "runtime/log.h"

namespace kvx {
namespace {

constexpr size_t kNameLength = 16;
// Where the name lies; DeskJet 500 fonts have a style word and a DeskJet byte before it.
constexpr size_t kNameOffset = 48;
constexpr size_t kDeskJet500NameOffset = 50;
constexpr uint16_t kExtensionSizeWithSecondName = 36;

// The layout functions serve reading and writing alike: `fields` is a FieldReader or a FieldWriter.

template <typename Fields>
void LayOutStyleAndTypeface(Fields& fields, CPclFontDesc& font, Byte style_high) {
  const bool short_words = font.format == kHeaderDeskJet || font.format == kHeaderDeskJetPlus;
  Byte style_low = LowByte(font.style);
  Byte typeface_low = LowByte(font.typeface);
  Byte typeface_high = HighByte(font.typeface);

  if (font.format == kHeaderDeskJet500) fields(style_high);
  fields(style_low, font.stroke_weight, typeface_low);
  if (!short_words) fields(typeface_high);

  font.style.setval(short_words ? Byte() : style_high, style_low);
  font.typeface.setval(typeface_high, typeface_low);
}

template <typename Fields, typename Font>
void LayOutScalingFields(Fields& fields, Font& font) {
  fields(font.scale_factor, font.master_underline_position, font.master_underline_thickness, font.scaling_technology,
         font.variety);
}

// All that follows the descriptor's size and lies within it.
template <typename Fields>
void LayOutDescriptor(Fields& fields, CPclFontDesc& font) {
  Byte style_high = HighByte(font.style);
  Byte reserved;
  fields(font.format, font.font_type, style_high, reserved, font.baseline_position, font.cell_width, font.cell_height,
         font.orientation, font.spacing, font.symbol_set, font.pitch, font.height, font.x_height, font.width_type);
  LayOutStyleAndTypeface(fields, font, style_high);
  if (IsDeskJetFormat(font.format)) fields(font.deskjet.flags);
  fields(font.serif_style, font.quality, font.placement, font.underline_position, font.underline_thickness,
         font.text_height, font.text_width, font.first_code, font.last_code, font.pitch_extended, font.height_extended,
         font.cap_height, font.font_number);
  fields.Text(font.name, kNameLength);

  if (font.format == kHeaderResolutionBitmap) fields(font.x_dpi, font.y_dpi);
  if (IsDeskJetFormat(font.format)) fields(font.deskjet.fixed_part);
  if (font.IsTrueType()) LayOutScalingFields(fields, font);
}

template <typename Fields>
void LayOutDeskJetExtension(Fields& fields, CPclFontDesc& font) {
  fields(font.deskjet.extension);
  if (font.format == kHeaderDeskJet500 && font.deskjet.extension_size == kExtensionSizeWithSecondName) {
    fields.Text(font.deskjet.second_name, kNameLength);
  }
}

// The bytes that a size field announces after itself; the size counts the field's own two.
Bytes SizedPart(ByteReader& in, Word& size) {
  size = in.U16BE();
  return in.TakeUpTo(size - std::min<size_t>(size, sizeof size));
}

void ReadDeskJetExtension(ByteReader in, CPclFontDesc& font) {
  FieldReader fields(SizedPart(in, font.deskjet.extension_size));
  LayOutDeskJetExtension(fields, font);
}

CPclSegmentList ReadSegments(ByteReader& in, bool wide) {
  CPclSegmentList list{.wide = wide};
  while (in.ok() && list.segments.size() < limits::kSoftFontSegments) {
    CPclFontSegment segment = CPclFontSegment::Read(in, wide);
    if (segment.IsEnd()) break;
    list.segments.push_back(std::move(segment));
  }
  return list;
}

// 0 for a format that is written with the size it came with.
uint16_t WrittenDescriptorSize(const CPclFontDesc& font) {
  if (font.IsIntellifont()) return StandardDescriptorSize(kHeaderBitmap);
  if (font.IsTrueType()) return StandardDescriptorSize(kHeaderTrueType);
  if (IsDeskJetFormat(font.format)) return font.format == kHeaderDeskJet500 ? 94 : 92;
  return StandardDescriptorSize(font.format);
}

}  // namespace

uint16_t StandardDescriptorSize(uint8_t format) {
  switch (format) {
    case kHeaderBitmap: return 64;
    case kHeaderIntellifontBound: return 80;
    case kHeaderIntellifontUnbound: return 88;
    case kHeaderTrueType: return 72;
    case kHeaderResolutionBitmap: return 68;
    default: return 0;
  }
}

uint8_t ByteSum(Bytes bytes) { return static_cast<uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0u)); }

CPclFontSegment CPclFontSegment::Read(ByteReader& in, bool wide) {
  const uint16_t id = in.U16BE();
  const uint32_t size = wide ? in.U32BE() : in.U16BE();
  if (!in.ok()) return {.wide = wide};
  const Bytes data = in.TakeUpTo(size);
  in.Skip(size - data.size());
  return {id, wide, ByteVector(data.begin(), data.end())};
}

void CPclFontSegment::Write(ByteWriter& out) const {
  out.U16BE(id);
  if (wide) {
    out.U32BE(static_cast<uint32_t>(data.size()));
  } else {
    out.U16BE(static_cast<uint16_t>(data.size()));
  }
  out.Append(data);
}

Bytes CPclSegmentList::Find(uint16_t id) const {
  Bytes data;
  for (const CPclFontSegment& segment : segments) {
    if (segment.id == id) data = segment.data;
  }
  return data;
}

void CPclSegmentList::Write(ByteWriter& out) const {
  for (const CPclFontSegment& segment : segments) segment.Write(out);
  CPclFontSegment{.wide = wide}.Write(out);
}

size_t CPclSegmentList::ByteLength() const {
  size_t length = CPclFontSegment{.wide = wide}.ByteLength();
  for (const CPclFontSegment& segment : segments) length += segment.ByteLength();
  return length;
}

uint8_t CPclSegmentList::ByteSum() const {
  ByteWriter out;
  Write(out);
  return kvx::ByteSum(out.bytes());
}

CPclFontDesc CPclFontDesc::Read(Bytes header, uint16_t font_id) {
  CPclFontDesc font{.total_size = static_cast<uint32_t>(header.size()), .font_id = font_id};
  ByteReader in(header);
  FieldReader fields(SizedPart(in, font.descriptor_size));
  LayOutDescriptor(fields, font);
  const bool fields_cut_off = !fields.ok() && font.descriptor_size > header.size();
  // The data ran out within the descriptor before its name came.
  const size_t name_offset = font.format == kHeaderDeskJet500 ? kDeskJet500NameOffset : kNameOffset;
  if (header.size() < sizeof font.descriptor_size ||
      header.size() < std::min<size_t>(font.descriptor_size, name_offset)) {
    LogError("Error reading PCL font");
  }

  if (IsDeskJetFormat(font.format) && fields.ok()) {
    ReadDeskJetExtension(ByteReader(header, sizeof font.descriptor_size + fields.position()), font);
  }
  if (font.IsTrueType()) {
    font.segment_list = ReadSegments(in, font.format == kHeaderUniversal);
    in.Skip(1);  // reserved
    font.checksum = in.U8();
  }
  if (fields_cut_off || !in.ok()) LogWarning("Incomplete font descriptor");
  return font;
}

void CPclFontDesc::Write(ByteWriter& out) const {
  CPclFontDesc font = *this;
  if (const uint16_t size = WrittenDescriptorSize(font); size != 0) {
    font.descriptor_size = size;
    font.total_size = size;
  }
  if (IsTrueType()) font.total_size += static_cast<uint32_t>(segment_list.ByteLength()) + (segment_list.wide ? 4 : 2);

  FieldWriter fields(out);
  fields(Word(static_cast<uint16_t>(font.total_size)), font_id, font.descriptor_size);
  LayOutDescriptor(fields, font);
  if (IsDeskJetFormat(format)) {
    fields(deskjet.extension_size);
    LayOutDeskJetExtension(fields, font);
  }
  if (IsTrueType()) {
    segment_list.Write(out);
    fields(Byte(), checksum);
  }
}

int16_t CPclFontDesc::PitchHundredths() const {
  if (pitch == 0 && pitch_extended == 0) return 0;
  const uint16_t dpi = x_dpi != 0 ? uint16_t{x_dpi} : kSoftFontDefaultDpi;
  const double quarter_dots_in_100_inches = static_cast<float>(dpi) * 400;
  const auto hundredths = static_cast<float>(quarter_dots_in_100_inches / (pitch + pitch_extended / 256.0));
  return static_cast<int16_t>(Saturate<int64_t>(double{hundredths}));
}

// At 300 dots an inch, whatever the font's resolution. A height under half the baseline's is not believed.
int32_t CPclFontDesc::HeightDecipoints() const {
  const auto stated = static_cast<float>(height / (5.0 / 3) + height_extended / 25.6);
  const double from_baseline = baseline_position * 720.0 / kSoftFontDefaultDpi;
  return static_cast<int32_t>(from_baseline / 2 > stated ? static_cast<float>(from_baseline) : stated);
}

uint8_t CPclFontDesc::ComputeChecksum() const {
  ByteWriter out;
  FieldWriter fields(out);
  LayOutScalingFields(fields, *this);
  return static_cast<uint8_t>(-(ByteSum(out.bytes()) + segment_list.ByteSum()));
}

}  // namespace kvx
