#pragma once
#include <cstddef>
#include <string>

namespace vk {

// Outside text made safe to print inside a message: at most `most` characters, anything but printable
// ASCII (and quotes and backslashes, which would end or bend the quoting) as \xNN, "..." when cut.
std::string printable_excerpt(const std::string& text, std::size_t most = 40);

}  // namespace vk
