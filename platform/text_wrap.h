// Breaking a text into lines that fit a width, measured with a canvas's fonts: shared by every panel
// that shows a paragraph (tutorial tips, unlock messages, dialogs).
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace vk {

// The words of `text` in lines no wider than `width`, breaking between words; a word wider than the
// width gets a line of its own. A blank at the end of the text stays on its last line.
std::vector<std::string> wrap_text(Canvas& canvas, const std::string& font, const std::string& text, double width);

}  // namespace vk
