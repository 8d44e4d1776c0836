// The share pictures: the region of the run controller's capture surface that is handed to the share
// sheet, saved as a picture file of the save folder. Every picture of the game is saved here.
#pragma once

#include "base/game_object.h"
#include "platform/canvas.h"

namespace vk {

class kontroleris;

// Draws the capture stamp onto `ctl`'s capture surface: a band from y 1040 down to the bottom of the
// share region, so that what stands there on the screen (the pause bar and its button, the victory
// bar) never shows in a picture half cut.
void draw_capture_stamp(Canvas& canvas, const kontroleris& ctl);
// Saves the share region of `ctl`'s capture surface, with the stamp, as the picture `name` of the save
// folder and notes the file in the events. Nothing is written (and false returned) without a canvas or
// a surface, or while another copy of the game holds the save folder.
bool save_share_picture(kontroleris& ctl, const char* name);

}  // namespace vk
