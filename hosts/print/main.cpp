// kvx-print: a PCL job in, a PNG file for each page out.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#include "print_job.h"

namespace fs = std::filesystem;

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Beside the program in a build folder, or where they are installed.
fs::path DefaultFontDir() {
  std::error_code ignored;
  const fs::path program_dir = fs::read_symlink("/proc/self/exe", ignored).parent_path();
  for (const fs::path& candidate : {program_dir / "fonts", program_dir / KVX_INSTALLED_FONTS}) {
    if (fs::is_directory(candidate, ignored)) return candidate.lexically_normal();
  }
  // An empty path means no folder was found: PrintJob then links nothing, and the library has only
  // its built-in fonts.
  return {};
}

// The job winds up and removes its work directory. A read that is waiting is not restarted.
void InterruptOnSignals() {
  // The zeroed flags leave out SA_RESTART, so a blocked read of the job returns and Printer::Print
  // reaches its check. SIGPIPE is caught as well, because its default action would end the program
  // without running a destructor.
  struct sigaction action {};
  action.sa_handler = [](int) { InterruptJob(); };
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaction(signal, &action, nullptr);
}

void Print(const std::string& job_path, const PrintOptions& options) {
  // Standard input has no file name to borrow, so its pages are page-001.png and so on.
  if (job_path == "-") return PrintJob(stdin, "page", options);
  const std::unique_ptr<std::FILE, FileCloser> job(std::fopen(job_path.c_str(), "rb"));
  if (!job) throw std::runtime_error("cannot open " + job_path + ": " + std::strerror(errno));
  // A job at jobs/report.pcl gives report-001.png, in the output folder and not beside the job.
  PrintJob(job.get(), fs::path(job_path).stem().string(), options);
}

}  // namespace

int main(int argc, char** argv) try {
  std::string job_path = "-";
  PrintOptions options = {.font_dir = DefaultFontDir()};

  CLI::App app("Prints a PCL job as PNG files, one for each page.", "kvx-print");
  // An option takes these defaults when it is added, so this must come before the first
  // add_option.
  app.option_defaults()->always_capture_default();
  app.add_option("job", job_path, "The job; - is standard input");
  app.add_option("-o,--output", options.output_dir, "Folder for the pages");
  // The transform puts the listed spelling in place of what was typed: pcl5c becomes PCL5c.
  // Printer needs that, as it compares driver names exactly.
  app.add_option("-d,--driver", options.driver, "PCL4 prints at up to 300 dots an inch, PCL5c at up to 600")
      ->transform(CLI::IsMember({"PCL4", "PCL5c"}, CLI::ignore_case));
  app.add_option("-r,--resolution", options.dpi, "Dots an inch")->check(CLI::Range(1, 600));
  app.add_option("-b,--bits", options.max_bits, "The most bits a pixel may have")->check(CLI::IsMember({1, 4, 8, 24}));
  app.add_flag("-m,--monochrome", options.monochrome, "Print as a black-and-white printer would");
  app.add_option("-f,--fonts", options.font_dir, "Folder of QX1 fonts, symbol sets and the font map")
      ->check(CLI::ExistingDirectory);
  CLI11_PARSE(app, argc, argv);

  InterruptOnSignals();
  Print(job_path, options);
  return 0;
} catch (const std::exception& failure) {
  std::fprintf(stderr, "kvx-print: %s\n", failure.what());
  return 1;
}
