/*
 * Each soft font gets a converted file that the font engine can use, refreshed only on demand.
 * NoteCharChanged merely records what is newer than the face; BringUpToDate runs Convert, which
 * writes the soft font to a memory file, has it converted and adds the result to the engine. All
 * faces with a file share `conversions`, which counts their bytes against one allowance and holds
 * a reference to each, so that a sweep can tell which ones nobody else holds.
 */
#include "fonts/download/converted_font.h"

#include <utility>
#include <vector>

#include "converter/softfont/bitmap_character.h"
#include "converter/softfont/font_converter.h"
#include "fontengine/font_engine.h"
#include "formats/softfont_header.h"
#include "job/allowance.h"
#include "page/records.h"
#include "runtime/byte_reader.h"
#include "runtime/byte_writer.h"
#include "runtime/file_names.h"
#include "runtime/files.h"
#include "runtime/limits.h"
#include "runtime/log.h"
#include "runtime/settings.h"
#include "runtime/text.h"

namespace kvx {
namespace {

constexpr size_t kFontTypeOffset = 3;

struct Conversions {
  std::vector<std::shared_ptr<ConvertedFont>> with_files;
  // The sum of every listed face's file_bytes_. Convert and Discard must change both together.
  int64_t file_bytes = 0;
  uint32_t count = 0;
  size_t after_sweep = 0;  // conversions left by the last DiscardUnusedConversions
};

Conversions conversions;

// Reading or writing two bytes of a font costs about as much as parsing one.
bool ChargeFileBytes(uint64_t bytes) { return ChargeWork(bytes / 2); }

// Null for a kind of font that nothing converts.
PFontConverter* ConverterFor(FontType type) {
  if (type == FontType::kBitmap) return &BitmapFontConverter();
  return type == FontType::kTrueType ? &TrueTypeFontConverter() : nullptr;
}

ByteVector SoftFontFileBytes(const SoftFontNode& font) {
  ByteWriter file;
  font.WriteSoftFontPcl([&](Bytes bytes) { return file.Append(bytes), true; });
  return file.Release();
}

// Whether converted fonts outlive their job. Only then do they need to be on disk.
bool KeepsFiles() { return GetSettings().keep_downloads != 0 || CurrentJob().keep_converted_fonts; }

// A file that cannot be opened or measured counts as 0 bytes.
int64_t FileSize(const std::string& name) {
  const FileHandle file = FileOpen(name, "rb");
  return file && FileSeek(*file, 0, SEEK_END) ? FileTell(*file) : 0;
}

}  // namespace

// The type byte is read through source_, since the parameter has been moved from by then. This
// relies on source_ being declared before font_type_.
ConvertedFont::ConvertedFont(std::shared_ptr<const SoftFontNode> source, FontType type, std::string base_name)
    : source_(std::move(source)),
      type_(type),
      font_type_(ByteReader(source_->header(), kFontTypeOffset).U8()),
      base_name_(std::move(base_name)) {}

// Only the defined codes are carried over. The successor starts out of date and without a face
// name, so its first conversion makes a new file and a new number.
std::shared_ptr<ConvertedFont> ConvertedFont::MakeSuccessor() const {
  auto successor = std::make_shared<ConvertedFont>(source_, type_, base_name_);
  successor->defined_ = defined_;
  return successor;
}

// A failed conversion removes whatever file it left, and later calls return false without trying
// again. The pending codes are cleared because the new face includes them.
bool ConvertedFont::BringUpToDate() {
  if (out_of_date_ && !failed_) {
    failed_ = !Convert();
    if (failed_) Discard();
    out_of_date_ = false;
    pending_.reset();
  }
  return !failed_;
}

bool ConvertedFont::Convert() {
  PFontConverter* converter = ConverterFor(type_);
  if (!GetSettings().convert_downloads || !converter || !converter->IsUsable()) return false;
  // A sweep looks at every conversion, so it waits until they may have doubled, or their files fill the allowance.
  if (conversions.with_files.size() >= 2 * conversions.after_sweep) DiscardUnusedConversions();

  const MemoryFile source(type_ == FontType::kBitmap ? ".sfp" : ".sft", SoftFontFileBytes(*source_));
  const int64_t listed_glyphs = type_ == FontType::kTrueType ? GlyphWidths().glyph_count() : 0;
  const int64_t work = limits::kWorkPerConversion + listed_glyphs * limits::kWorkPerListedGlyph;
  // Paid before the converter runs, so a job without allowance left does not get the work done.
  if (!ChargeWork(work) || !ChargeFileBytes(source.size())) return false;

  // The first conversion makes the file and the name, for example "Arial #3" if it is the job's
  // third; later ones overwrite the same file under the same name and use up no number.
  const bool is_new = face_name_.empty();
  if (is_new && !MakeFile()) return false;
  // The number keeps a download called "Arial" from passing for the resident font.
  const std::string name = is_new ? Format("%s #%u", base_name_.c_str(), ++conversions.count) : face_name_;
  const std::optional<std::string> written_name = converter->Convert(source.name(), file_, name, is_new);
  if (!written_name) return false;
  face_name_ = *written_name;

  const int64_t size = FileSize(file_);
  // Only the difference is added: a file that grows from 40,000 to 50,000 bytes adds 10,000.
  conversions.file_bytes += size - std::exchange(file_bytes_, size);
  // Unused faces go first. If the total is still too high this conversion fails, and BringUpToDate
  // discards its file.
  if (conversions.file_bytes > limits::kConvertedFontBytes) DiscardUnusedConversions();
  if (!ChargeFileBytes(size) || conversions.file_bytes > limits::kConvertedFontBytes) return false;
  if (FontEngineAddFontFile(file_)) return true;
  LogError("Error adding converted font");
  return false;
}

// Needs an object owned by a shared_ptr, because the list takes a reference to it. The face stays
// listed even when no file name could be made.
bool ConvertedFont::MakeFile() {
  conversions.with_files.push_back(shared_from_this());
  file_ = KeepsFiles() ? MakeQX1FileName(GetWorkDir(), base_name_).value_or("") : memory_file_.emplace(".QX1").name();
  return !file_.empty();
}

// An empty file_ marks a face without a file, so a second call does nothing and the bytes are not
// subtracted twice. The engine lets go of the file before it is deleted, and file_ is cleared last
// because the steps before need it.
void ConvertedFont::Discard() {
  if (file_.empty()) return;
  FontEngineForgetFontFile(file_);
  if (!memory_file_) FileUnlinkPath(file_);
  memory_file_.reset();
  RemoveFromFontIndex(face_name_);
  conversions.file_bytes -= std::exchange(file_bytes_, 0);
  file_.clear();
}

// The conversion needs source_, so it comes before the release. NoteCharChanged reads source_ and
// must not be called afterwards.
void ConvertedFont::Freeze() {
  BringUpToDate();
  Retire();
  source_.reset();
}

// In an unbound font only the converter knows under which code a character prints, except where Unicode agrees.
bool ConvertedFont::PrintsAsItself(uint16_t code) const {
  if (type_ != FontType::kTrueType) return code < kCodes;
  // Codes 127 to 159 are left out: 65 prints as itself, 150 does not.
  if (font_type_ == kFontTypeUnboundByUnicode) return code < 127 || (code >= 160 && code < kCodes);
  return font_type_ != kFontTypeUnboundByIndex && code < kCodes;
}

// Reads the character as it is now, hence the call after the change. In an unbound font a change
// to any other code may show under any printed code, so all 256 become pending; a component code
// is exempt.
void ConvertedFont::NoteCharChanged(uint16_t code) {
  out_of_date_ = true;
  if (code < kCodes) defined_[code] = !source_->Char(code).empty();
  if (PrintsAsItself(code)) {
    pending_[code] = true;
    widths_[code] = WidthAfterConversion(source_->Char(code));
  } else if (IsUnboundFontType(font_type_) && code != kComponentCode) {
    pending_.set();
  }
}

// A deleted character gives 0, as does one whose width cannot be told from its descriptor. Bitmap
// advances are capped at 65535.
uint16_t ConvertedFont::WidthAfterConversion(Bytes character) {
  if (character.empty()) return 0;
  const CPclCharDesc descriptor = CPclCharDesc::Read(character);
  if (type_ == FontType::kBitmap) return Saturate<uint16_t>(BitmapCharacterAdvance(descriptor).value_or(0));
  return descriptor.format == kCharacterTrueType ? GlyphWidths().Of(descriptor.glyph_id) : 0;
}

const ConvertedGlyphWidths& ConvertedFont::GlyphWidths() {
  return glyph_widths_ ? *glyph_widths_ : glyph_widths_.emplace(CPclFontDesc::Read(source_->header()));
}

// For a code that only the converter can place, any text on the page counts as affected, but only
// when existing data is replaced.
bool ConvertedFont::ChangeWouldAlterPage(uint16_t code, bool replaces_data) const {
  if (PrintsAsItself(code)) return on_page_[code];
  return type_ == FontType::kTrueType && replaces_data && IsOnPage();
}

void DiscardUnusedConversions() {
  std::erase_if(conversions.with_files, [](const std::shared_ptr<ConvertedFont>& font) {
    // A count of one means that the list itself holds the only reference.
    const bool unused = font.use_count() == 1;
    if (unused) font->Discard();
    return unused;
  });
  conversions.after_sweep = conversions.with_files.size();
}

void EndPageConversions() {
  DiscardUnusedConversions();
  for (const auto& font : conversions.with_files) font->NotePageEnd();
}

// Discarding comes before the reset because Discard subtracts from the shared total. The reset
// also restarts the numbers in face names.
void EndJobConversions(bool keep_files) {
  if (!keep_files) {
    for (const auto& font : conversions.with_files) font->Discard();
  }
  conversions = {};
}

}  // namespace kvx
