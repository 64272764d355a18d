// The jobs that are timed. All are Letter pages for a 600 dpi host, and the same bytes on every run.
#pragma once

#include <string>

namespace kvx::bench {

// Twenty full pages of fixed-pitch text.
std::string Listing();
// Twenty pages of proportional text that changes font every few words.
std::string Report();
// A few lines, a logo box and a bar code: what a till or a warehouse sends thousands of.
std::string DeliveryNote();
// Four pages that a driver has already rasterised at 600 dpi, in delta rows.
std::string RasterPages();
// 7.5 by 10 inches of 24-bit colour at 300 dpi.
std::string Photograph();
// A contour map: 150,000 line segments, with shaded areas, circles and labels.
std::string ContourMap();
// Two pages in four fonts that the job downloads.
std::string BitmapFontLetter();
std::string TrueTypeFontLetter();

}  // namespace kvx::bench
