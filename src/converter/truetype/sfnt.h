// The container of a TrueType font: where it lies in a file, and its table directory.
#pragma once

#include <optional>
#include <string_view>

#include "converter/messages.h"
#include "runtime/byte_reader.h"

namespace kvx {

// Where the font starts: 0 for a plain file, else at the first 'sfnt' resource of a Macintosh resource fork.
std::optional<size_t> FindSfntOffset(Bytes file);

// Abandons the conversion if the reader ran out of data.
inline void CheckRead(const ByteReader& reader) {
  if (!reader.ok()) FailConversion(ConverterMessage::kReadError);
}

// A view of the font's bytes. Like all that reads a font, it throws ConversionAbandoned at damaged data.
class SfntDirectory {
 public:
  explicit SfntDirectory(Bytes sfnt);

  // As much of the table as the file holds. Of several with one tag, the last counts.
  std::optional<Bytes> Find(std::string_view tag) const;
  Bytes Require(std::string_view tag) const;

 private:
  Bytes sfnt_;
  Bytes entries_;
};

}  // namespace kvx
