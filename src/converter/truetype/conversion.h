// Runs the conversion of a TrueType file in the work directory, and tells the host how it goes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "converter/truetype/convert_job.h"
#include "converter/truetype/font.h"
#include "converter/truetype/names.h"

namespace kvx {

struct TrueTypeIdentity {
  TrueTypeNames names;
  TtfHead head;         // all zero when the font lacks it
  std::string failure;  // for the host, why a damaged font cannot be read; empty when it can
};

// A quick look at a file, without messages. Nothing unless it holds a TrueType font; a damaged one has no names.
std::optional<TrueTypeIdentity> IdentifyTrueTypeFont(std::string_view path);

// False after a message to the host. Once the destination could be opened, a failure leaves it empty.
bool ConvertTrueTypeToQX1(const TtfConvertJob& job);

}  // namespace kvx
