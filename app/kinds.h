// The one table of every kind of object in the game, and the two rooms built from it.
#pragma once

#include "platform/world.h"

namespace vk {

const KindRegistry& game_kinds();
// Defines Main_Room and New_room on a world.
void define_rooms(World& world);
// A world for the game with the given platform parts; the caller starts a room.
std::unique_ptr<World> make_game_world(const WorldConfig& config, AudioBackend& audio, ServiceMode services,
                                       WindowShell* shell = nullptr);

}  // namespace vk
