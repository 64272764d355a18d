// Writes one page to a PNG file as its rows arrive.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kvx/driver.h"

// Every failure throws std::runtime_error. A page that is not finished leaves no file.
class PngPage {
 public:
  PngPage(std::filesystem::path path, const HostPageInfo& page, uint32_t x_dpi, uint32_t y_dpi);
  ~PngPage();
  PngPage(const PngPage&) = delete;
  PngPage& operator=(const PngPage&) = delete;

  void AddRows(const uint8_t* rows, uint32_t count);
  void AddBlankRows(uint32_t count);
  // Rows that never came are blank.
  void Finish();

  const std::filesystem::path& path() const { return path_; }

 private:
  void WriteHeader(const HostPageInfo& page, uint32_t x_dpi, uint32_t y_dpi);
  void Close();
  template <typename Call>
  void CallPng(Call call);
  [[noreturn]] void Fail();

  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  std::vector<uint8_t> blank_row_;
  uint32_t rows_left_;
};
