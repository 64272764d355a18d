// kvx-font: converts a TrueType font into a QX1 font file.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "kvx/vgx.h"
#include "private_dir.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  std::string source;
  std::string destination;
  std::optional<std::string> face_name;
  uint16_t typeface = 0;
};

bool StderrIsTerminal() {
#ifdef _WIN32
  return _isatty(2) != 0;
#else
  return isatty(STDERR_FILENO) != 0;
#endif
}

// Keeps the cursor at the start of the line, so that whatever comes next overwrites the figure.
void ShowProgress(int64_t done, int64_t total) {
  static const bool kVisible = StderrIsTerminal();
  if (!kVisible) return;
  std::cerr << (done < total ? std::to_string(done * 100 / total) + "%\r" : "    \r");
}

int64_t OnConverterEvent(int32_t code, int64_t a, int64_t b) {
  if (code == VGX_PROGRESS) ShowProgress(a, b);
  if (code == VGX_MESSAGE) std::cerr << "kvx-font: " << reinterpret_cast<const char*>(a) << '\n';
  return 1;
}

// The converter takes every file from the current directory, by its base name. So it is run in a
// directory of its own, which also leaves an existing destination alone when it fails.
class StagingDirectory {
 public:
  StagingDirectory() { fs::current_path(directory_.path()); }

  ~StagingDirectory() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
  }

 private:
  fs::path previous_ = fs::current_path();
  PrivateDir directory_{"kvx-font"};
};

// The converter, started for as long as this lives. Shutting it down closes its fonts.
struct RunningConverter {
  RunningConverter() {
    if (VGXInitialize2(OnConverterEvent) != 0) throw std::runtime_error("cannot start");
  }
  ~RunningConverter() { VGXShutdown(); }
};

// Frees a string of a property block and returns the one to put in its place.
char* Replaced(char* old_text, const std::string& text) {
  void* copy = std::malloc(text.size() + 1);
  if (!copy) return old_text;
  std::free(old_text);
  return static_cast<char*>(std::memcpy(copy, text.c_str(), text.size() + 1));
}

void ConvertStagedFont(const char* source, const char* destination, const Options& options) {
  const RunningConverter converter;
  const int32_t font = VGXOpenFont(source);
  if (font < 0) {
    throw std::runtime_error(options.source + " is not a TrueType font, or lacks its names");
  }

  VGXProperties properties{};
  properties.size = sizeof properties;
  VGXGetProperties(font, &properties);
  properties.destination_path = Replaced(properties.destination_path, destination);
  if (options.face_name) {
    properties.family_name = Replaced(properties.family_name, *options.face_name);
  }
  properties.typeface = options.typeface;
  VGXSetProperties(font, &properties);

  if (VGXConvertFont(font, 0) != 0) throw std::runtime_error("cannot convert " + options.source);
}

void Convert(const Options& options) {
  constexpr const char* kStagedSource = "source.ttf";
  constexpr const char* kStagedResult = "result.qx1";

  const fs::path source = fs::absolute(options.source);
  const fs::path destination = fs::absolute(options.destination);
  if (fs::exists(destination) && fs::equivalent(source, destination)) {
    throw std::runtime_error("the destination is the source");
  }

  const StagingDirectory staging;
  fs::copy_file(source, kStagedSource);
  ConvertStagedFont(kStagedSource, kStagedResult, options);
  fs::copy_file(kStagedResult, destination, fs::copy_options::overwrite_existing);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app("Converts a TrueType font into a QX1 font file.", "kvx-font");
  app.add_option("source", options.source, "The TrueType font")->required()->check(CLI::ExistingFile);
  app.add_option("destination", options.destination, "The QX1 file to write")->required();
  app.add_option("-n,--name", options.face_name, "Face name (default: the font's family name)");
  app.add_option("-t,--typeface", options.typeface, "Typeface number")->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  try {
    Convert(options);
  } catch (const std::exception& error) {
    std::cerr << "kvx-font: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
