// The tests' one fixture: every suite includes this header and finds its helpers here. The family:
//   fixture/files.h         a fresh folder for a test, a file read back whole
//   fixture/engine_world.h  an engine world without the game, for the engine's own tests
//   fixture/saves.h         savedata.ini texts: savedata, past_tutorial, played_before, ini_line
//   fixture/game_world.h    the game's world stepped through the frame driver (GameWorld)
//   fixture/play_board.h    a run for the board's and bombs' tests, with cells to put things on (PlayBoard)
//   fixture/run_end.h       the hero's death, a run played to its results screen, what it draws
//   fixture/menu_room.h     the menu room with its buttons (MenuRoom)
//   fixture/own_services.h  the game's own services dated at will, a fake score server for its panels
//   fixture/score_server.h  vulknogg-server and PostgreSQL for a test, HTTP, JSON, bot runs as scripts
//   recording_canvas.h      a canvas that remembers what it was asked to draw
//   png_check.h             whether a file is a whole PNG picture
// New helpers join the header of their kind here, not a suite's own header.
#pragma once

#include "fixture/engine_world.h"
#include "fixture/files.h"
#include "fixture/game_world.h"
#include "fixture/menu_room.h"
#include "fixture/own_services.h"
#include "fixture/play_board.h"
#include "fixture/run_end.h"
#include "fixture/saves.h"
#include "fixture/score_server.h"
#include "frontend/menu.h"
#include "png_check.h"
#include "recording_canvas.h"
