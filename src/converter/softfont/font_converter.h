// The converter objects, through which a downloaded font's soft-font file becomes a QX1 file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvx {

class PFontConverter {
 public:
  virtual ~PFontConverter() = default;

  // Opens the converter unless it is open.
  bool IsUsable();
  bool Open();
  // Also forgets the font index.
  void Close();

  // Gives the name of the face written. A new font gets a name like `name` and a typeface number that no other face
  // has; a font that is converted again passes the name it got and keeps both. A font without characters converts.
  // On failure no destination file is left.
  std::optional<std::string> Convert(std::string_view source, std::string_view destination, std::string_view name,
                                     bool is_new);

 private:
  virtual bool Bind() = 0;
  virtual bool WriteFont(std::string_view source, std::string_view destination, std::string_view name,
                         uint16_t typeface) = 0;

  bool open_ = false;
  bool bound_ = false;
};

// For bitmap soft fonts, ".sfp".
PFontConverter& BitmapFontConverter();
// For TrueType soft fonts, ".sft".
PFontConverter& TrueTypeFontConverter();

// Frees the name and the typeface number of a converted font that was discarded.
void RemoveFromFontIndex(std::string_view name);

// Has the next conversion list the faces of the work directory afresh. Called between jobs, since fonts may be
// installed and removed then.
void ForgetFontIndex();

}  // namespace kvx
