// Where state that is written back as job text goes.
#pragma once

#include <functional>
#include <string_view>

#include "runtime/bytes.h"

namespace kvx {

// Returns false to refuse the bytes.
using OutputSink = std::function<bool(Bytes)>;

// An empty piece is not written.
inline bool SinkWrite(const OutputSink& sink, Bytes bytes) { return bytes.empty() || sink(bytes); }
inline bool SinkWriteString(const OutputSink& sink, std::string_view text) { return SinkWrite(sink, AsBytes(text)); }

}  // namespace kvx
