// The share pictures: the region of the run controller's capture surface that is handed to the share
// sheet, saved as a picture file of the save folder. Every picture of the game is saved here.
#pragma once

#include "base/game_object.h"

namespace vk {

class kontroleris;

// Saves the share region of `ctl`'s capture surface as the picture `name` of the save folder and notes
// the file in the events. Nothing is written (and false returned) without a canvas or a surface, or
// while another copy of the game holds the save folder.
bool save_share_picture(kontroleris& ctl, const char* name);

}  // namespace vk
