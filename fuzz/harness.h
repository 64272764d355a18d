// What every fuzz target needs: its input in pieces, choices that follow from the input, and a way to fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string_view>
#include <vector>

namespace kvx::fuzz {

// Stands between the pieces of an input. Unlike a length, it stays right when a piece grows or shrinks.
inline constexpr std::string_view kSeparator = "\n--\n";

// There is always at least one.
std::vector<std::string_view> SplitPieces(std::string_view input);

// Chooses the circumstances of a run. The input alone seeds it, so that a finding is an ordinary job or font file.
class Dice {
 public:
  explicit Dice(std::string_view input) : engine_(std::hash<std::string_view>()(input)) {}

  size_t Below(size_t limit) { return engine_() % limit; }
  bool OneIn(size_t odds) { return Below(odds) == 0; }
  template <typename Value>
  Value Pick(std::initializer_list<Value> values) {
    return values.begin()[Below(values.size())];
  }

 private:
  std::mt19937_64 engine_;
};

// Ends the process with a finding unless it holds.
void Require(bool holds, const char* what);

}  // namespace kvx::fuzz
