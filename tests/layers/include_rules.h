// The layers of the source tree as a rule on its includes. Every #include of the repository's sources
// is read, resolved as the compiler resolves it (beside the including file first, then from the
// repository's root, which every target has on its include path), and checked against the table in
// include_rules.cpp: the engine includes no game folder and none of its backends, a game folder no
// program, backend or server, and so on. A build alone would let most of these through.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vk::testing {

// One include that breaks a layer's rule.
struct LayerFault {
  std::string file;      // the including file, from the root, with '/'
  int line = 0;          // from 1
  std::string included;  // the included file from the root, or the system header as written
  std::string rule;      // the rule it breaks
};

struct IncludeScan {
  int files = 0;     // source files read
  int includes = 0;  // #include lines read
  std::vector<LayerFault> faults;
};

// Reads every source file under `root` (but for build folders, hidden folders and node_modules).
IncludeScan scan_includes(const std::filesystem::path& root);

// "platform/world.cpp:5 includes board/kontroleris.h: the engine (platform/) includes ..."
std::string describe(const LayerFault& fault);

}  // namespace vk::testing
