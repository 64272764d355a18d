#include "converter/truetype/conversion.h"

#include <cerrno>
#include <utility>

#include "converter/callback.h"
#include "converter/truetype/font_to_qx1.h"
#include "runtime/file_names.h"
#include "runtime/files.h"

namespace kvx {
namespace {

constexpr size_t kShownFileNameLength = 13;

std::string PathFilePart(std::string_view path) { return std::string(BaseName(path).substr(0, kShownFileNameLength)); }

// The font inside a file, if there is one.
std::optional<Bytes> FindSfnt(const std::optional<FileContents>& file) {
  const std::optional<size_t> offset = file ? FindSfntOffset(file->bytes()) : std::nullopt;
  if (!offset) return std::nullopt;
  return file->bytes().subspan(*offset);
}

FileHandle OpenDestination(const TtfConvertJob& job) {
  if (IsSameFile(job.source_path, job.destination_path)) {
    FailConversion(ConverterMessage::kCantOpen, {job.destination_path});
  }
  errno = 0;
  FileHandle output = FileOpen(job.destination_path, "wb+");
  if (!output) FailConversionErrno(ConverterMessage::kCantOpen, {job.destination_path});
  return output;
}

// Beside the destination, named like it.
std::string UnicodeMapPath(std::string_view destination) {
  const size_t name = destination.size() - BaseName(destination).size();
  const size_t dot = destination.rfind('.');
  return std::string(destination.substr(0, dot != std::string_view::npos && dot >= name ? dot : destination.size())) +
         ".sym";
}

void WriteUnicodeMap(const TrueTypeFont& font, const TtfConvertJob& job) {
  const FileHandle file = FileOpen(UnicodeMapPath(job.destination_path), "w");
  if (!file || !FilePuts(ListUnicodeMap(font), *file)) FailConversion(ConverterMessage::kWriteError);
}

void ReadTrueTypeFont(const TtfConvertJob& job) {
  errno = 0;
  const std::optional<FileContents> source = FileReadAll(job.source_path);
  if (!source) FailConversionErrno(ConverterMessage::kCantOpen, {job.source_path});
  const std::optional<Bytes> sfnt = FindSfnt(source);
  if (!sfnt) FailConversion(ConverterMessage::kCantOpen, {job.source_path});

  FileHandle output = OpenDestination(job);
  PostFileStatusLine(job.intermediate ? "Writing Intermediate File"
                                      : "Writing File " + PathFilePart(job.destination_path));
  const TrueTypeFont font(*sfnt);
  if (job.glyph_order) WriteUnicodeMap(font, job);
  if (!FileWrite(WriteQX1FromTrueType(font, job), *output) || !FileClose(std::move(output))) {
    FailConversion(ConverterMessage::kWriteError);
  }
}

}  // namespace

std::optional<TrueTypeIdentity> IdentifyTrueTypeFont(std::string_view path) {
  const std::optional<FileContents> file = FileReadAll(path);
  const std::optional<Bytes> sfnt = FindSfnt(file);
  if (!sfnt) return std::nullopt;
  try {
    const SfntDirectory directory(*sfnt);
    const std::optional<Bytes> head = directory.Find("head");
    directory.Require("name");
    return TrueTypeIdentity{ReadTrueTypeNames(directory), head ? ReadHead(*head) : TtfHead{}};
  } catch (const ConversionAbandoned& failure) {
    return TrueTypeIdentity{.failure = failure.what()};
  }
}

bool ConvertTrueTypeToQX1(const TtfConvertJob& job) {
  PostStatusLine("Converting " + job.family_name +
                 (job.intermediate ? " to Intermediate Format" : " to Quillex Format"));
  try {
    ReadTrueTypeFont(job);
    return true;
  } catch (const ConversionAbandoned& failure) {
    PostNotice(failure.what());
    return false;
  }
}

}  // namespace kvx
