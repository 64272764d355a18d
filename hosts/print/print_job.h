// Runs one job through the library and writes its pages as PNG files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

struct PrintOptions {
  std::string driver = "PCL5c";
  uint32_t dpi = 600;
  uint32_t max_bits = 24;
  bool monochrome = false;
  std::filesystem::path output_dir = ".";
  std::filesystem::path font_dir;  // none: the built-in fonts only
};

// The pages are named `name`-001.png and so on, and each is announced on standard output. Throws std::exception,
// with the reason, when any of the job is lost.
void PrintJob(std::FILE* job, const std::string& name, const PrintOptions& options);

// Makes the running job fail at its next band or write. Safe in a signal handler.
void InterruptJob();
