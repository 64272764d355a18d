// Writes PCL legibly.
#pragma once

#include <string>
#include <string_view>

namespace kvx::test {

// The text with each '~' turned into ESC.
std::string Pcl(std::string_view text);
// A command with a counted block of data: Block("*b", "abc") is ESC * b 3 W abc.
std::string Block(std::string_view command, std::string_view data, char terminator = 'W');
std::string Repeated(std::string_view text, int times);

}  // namespace kvx::test
