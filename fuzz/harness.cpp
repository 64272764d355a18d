/*
 * Cuts an input into pieces and stops the process when a check fails.
 */
#include "harness.h"

#include <cstdio>
#include <cstdlib>

namespace kvx::fuzz {

// The pieces are views, so the input's bytes must outlive them. An empty input gives one empty
// piece.
std::vector<std::string_view> SplitPieces(std::string_view input) {
  std::vector<std::string_view> pieces;
  for (size_t end = input.find(kSeparator); end != std::string_view::npos; end = input.find(kSeparator)) {
    pieces.push_back(input.substr(0, end));
    input.remove_prefix(end + kSeparator.size());
  }
  pieces.push_back(input);
  return pieces;
}

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

}  // namespace kvx::fuzz
