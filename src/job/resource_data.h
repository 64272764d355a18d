// The bytes of a downloaded resource. Whatever uses them shares them, so a macro that deletes itself runs to its end.
#pragma once

#include <memory>

#include "runtime/bytes.h"

namespace kvx {

using ResourceData = std::shared_ptr<const ByteVector>;

// Null when the resources alive would then be out of all proportion to the job that sent them.
ResourceData MakeResourceData(ByteVector bytes);

}  // namespace kvx
