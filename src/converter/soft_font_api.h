// The converter as the library itself uses it, for TrueType fonts that a job downloads. It shares no state with the
// exported functions: a host's callback, handles and settings are neither used nor changed.
#pragma once

#include <string>

#include "kvx/vgx.h"

namespace kvx {

// Sets the callback of soft-font conversions; null stands for DefaultConverterCallback. It cannot fail.
bool StartConverterApi(VGXBarProc callback);
void StopConverterApi();

// Rebuilds the soft-font file as a temporary TrueType file and converts that. After a failure the QX1 file may be there
// and empty.
bool ConvertTrueTypeSoftFont(const std::string& soft_font_path, const std::string& qx1_path);

}  // namespace kvx
