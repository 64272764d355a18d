/*
 * Assembles PCL command strings from readable text.
 */
#include "support/pcl_text.h"

#include <algorithm>

namespace kvx::test {

std::string Pcl(std::string_view text) {
  std::string job(text);
  std::ranges::replace(job, '~', '\x1b');
  return job;
}

// The count comes from the data itself. Only the leading ESC goes through Pcl, so a '~' in the
// data stays as it is.
std::string Block(std::string_view command, std::string_view data, char terminator) {
  return Pcl("~").append(command).append(std::to_string(data.size())).append(1, terminator).append(data);
}

std::string Repeated(std::string_view text, int times) {
  std::string repeated;
  for (int time = 0; time < times; ++time) repeated += text;
  return repeated;
}

}  // namespace kvx::test
