// Writes every font of generated_fonts.h as a QX1 file.

#include "font_builder.h"
#include "tool.h"

namespace kvx {
namespace {

// The folders are searched in the order given, so a file in an earlier one hides its namesakes in
// later ones.
Path FindSource(std::string_view name, std::span<const Path> folders) {
  for (const Path& folder : folders) {
    if (std::filesystem::exists(folder / name)) return folder / name;
  }
  throw std::runtime_error("no font folder holds " + std::string(name));
}

// The first two arguments are the output folders, for built-in fonts and for the rest; the others
// are searched for sources. An exception stops the run, and fonts written before it stay on disk.
void GenerateFonts(std::span<const Path> arguments) {
  if (arguments.size() < 3) throw std::runtime_error("usage: generate_fonts BUILTIN_DIR FONTS_DIR SOURCE_DIR...");
  for (const GeneratedFont& font : kGeneratedFonts) {
    const ByteVector source = ReadWholeFile(FindSource(font.source, arguments.subspan(2)));
    const Path& folder = arguments[font.role == FontRole::kBuiltin ? 0 : 1];
    WriteWholeFile(folder / font.file_name, AsText(WriteQX1OutlineFont(BuildFont(font, TrueTypeFont(source)))));
  }
}

}  // namespace
}  // namespace kvx

int main(int argc, char** argv) { return kvx::RunTool(argc, argv, kvx::GenerateFonts); }
