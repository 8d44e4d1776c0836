/*
 * Puts together the world that the game runs in. A registry built once lists the object types,
 * room definitions name some of those types by text in creation order, and make_game_world joins
 * both with assets, audio, services and a fresh Globals. After that it loads the player's settings
 * and, when the game runs its own services, ties the display name to the save folder. The world
 * comes back with its rooms defined but none started, so the caller still has to start one.
 */
#include "app/kinds.h"

#include <iostream>

#include "app/player_identity.h"
#include "assets/game_assets.h"
#include "base/covers.h"
#include "base/globals.h"
#include "base/savedata.h"
#include "board/grid.h"
#include "board/hero.h"
#include "board/hero_ghost.h"
#include "board/kontroleris.h"
#include "board/targets.h"
#include "board/tutorial.h"
#include "board/tutorial_hands.h"
#include "bombs/bombs.h"
#include "bombs/explosions.h"
#include "bombs/level_messages.h"
#include "bombs/markers.h"
#include "bombs/notifications.h"
#include "bombs/ruby.h"
#include "frontend/controls_card.h"
#include "frontend/extras.h"
#include "frontend/menu.h"
#include "frontend/menu_buttons.h"
#include "frontend/promotion.h"
#include "frontend/reset.h"
#include "frontend/shop.h"
#include "platform/player_settings.h"
#include "runend/defeat.h"
#include "runend/achievement_banner.h"
#include "runend/achievements_panel.h"
#include "runend/leaderboards.h"
#include "runend/leaderboards_panel.h"
#include "runend/name_entry.h"
#include "runend/own_services.h"
#include "runend/pause.h"
#include "runend/results.h"
#include "runend/share_watcher.h"
#include "runend/save_warning.h"
#include "runend/victory.h"

namespace vk {

// The lambda runs on the first call only, and C++ makes that initialization happen once even if
// threads race for it. The registry is never deleted, so references to it stay valid until the
// process ends, even while other static objects are being destroyed. Later calls get the same
// object through a pointer to const, so kinds are added here and not by callers.
const KindRegistry& game_kinds() {
  static const KindRegistry* registry = [] {
    auto* r = new KindRegistry;
    // Run controller, board and pits.
    r->add<kontroleris>();
    r->add<grid_drawer>();
    r->add<empty>();
    r->add<empty_2>();
    r->add<x_wall>();
    r->add<disatile>();
    // Hero and turn cycle.
    r->add<Hero_object>();
    r->add<Hero_ghost>();
    r->add<Hero_growing_animation>();
    // Placement targets (family Target) and their effects.
    r->add<Bobomb_target>();
    r->add<Lemonka_target>();
    r->add<Empress_target>();
    r->add<dis_target_pobo>();
    r->add<dis_target_limo>();
    r->add<dis_target_empr>();
    r->add<fake_starting_target>();
    // Bombs (family Bomb).
    r->add<Bobomb>();
    r->add<Lemonka>();
    r->add<Empress>();
    // Blast pieces (family explosion_parent).
    r->add<wave1>();
    r->add<wave2>();
    r->add<wave3>();
    r->add<epicentre1>();
    r->add<epicentre2>();
    r->add<epicentre3>();
    // Markers and animations around bombs.
    r->add<bomb_marker>();
    r->add<bombgr>();
    r->add<lemonkagr>();
    r->add<empress_gr>();
    r->add<defused_bomb>();
    r->add<defused_lemonka>();
    r->add<defused_empress>();
    r->add<left_trace>();
    // Tutorial.
    r->add<Tutoriall_controller>();
    r->add<hand_right_object>();
    r->add<hand_up_object>();
    // Notifications, rubies and ranks.
    r->add<score_bar>();
    r->add<tekstas>();
    r->add<stunt_notifier>();
    r->add<notificationer>();
    r->add<level_message_beginning>();
    r->add<flying_ruby>();
    r->add<rank_notification>();
    // Victory sequence (family victorious_parent).
    r->add<victorious_start>();
    r->add<Hero_victorious>();
    r->add<victorious_end>();
    r->add<victory_notification>();
    r->add<victory_slider>();
    r->add<victory_share>();
    // Defeat and results.
    r->add<defeated>();
    r->add<game_over_clock>();
    r->add<Replay>();
    r->add<replay_button>();
    r->add<button_share>();
    r->add<button_leaders>();
    // Leaderboards and sharing.
    r->add<no_internet>();
    r->add<obj_controller>();
    r->add<share_note>();
    // The game's own achievements and leaderboards.
    r->add<achievements_panel>();
    r->add<achievements_prev>();
    r->add<achievements_next>();
    r->add<services_back>();
    r->add<leaderboards_panel>();
    r->add<board_tab>();
    r->add<board_entry>();
    r->add<board_name_button>();
    r->add<name_entry>();
    r->add<name_key>();
    r->add<achievement_banner>();
    // Shop.
    r->add<shop_button>();
    r->add<makeshift_tutorial>();
    r->add<shop_menu>();
    r->add<presenter>();
    r->add<left_skin>();
    r->add<right_skin>();
    r->add<buy_button>();
    // Pause menu.
    r->add<pause_bar>();
    r->add<pause_button>();
    r->add<pause_menu>();
    r->add<pauziuke_indriuke>();
    r->add<pbutton_home>();
    r->add<pbutton_sound>();
    r->add<pbutton_replay>();
    r->add<pbutton_back>();
    // Menu.
    r->add<main_menu_controller>();
    r->add<mm_start>();
    r->add<mm_timetrial>();
    r->add<score_notification>();
    r->add<obj_eye_blinking>();
    r->add<xtras_button>();
    r->add<achievements_button>();
    r->add<leaders_button>();
    r->add<data_changer>();
    // Extras panel and the authors panel.
    r->add<xtras_menu>();
    r->add<xtras_combat>();
    r->add<xtras_help>();
    r->add<xtras_authors>();
    r->add<xtras_back>();
    r->add<xtras_authors_menu>();
    r->add<xtras_we_zelkor>();
    r->add<xtras_we_tovish>();
    r->add<we_back>();
    r->add<xtras_controls>();
    // The controls card and its buttons.
    r->add<controls_card>();
    r->add<controls_slot>();
    r->add<controls_motion>();
    r->add<controls_defaults>();
    r->add<controls_back>();
    // Promotion fan and reset dialog.
    r->add<promoter_controller>();
    r->add<cross_promoter>();
    r->add<resetter>();
    r->add<patreon_obj>();
    r->add<restart_popup>();
    r->add<restart_yes>();
    r->add<restart_no>();
    // Screen covers and dimmer.
    r->add<starting_shader_in>();
    r->add<starting_shader_out>();
    r->add<shader_object>();
    r->add<shader_ending>();
    r->add<shader_controller>();
    // Saving.
    r->add<save_warning>();
    return r;
  }();
  // Every world made here shares this one registry, so it must hold nothing that belongs to a
  // single game.
  return *registry;
}

// Room and kind names are plain text, so the compiler cannot catch a misspelt one: they have to
// match the registered types and the names start_game passes to start(). The layouts name five
// kinds for the menu and eight for play; the other registered kinds enter a room by some other way
// than its layout. All entries stand at 0, 0, so what a layout settles is which objects there are
// and their order.
void define_rooms(World& world) {
  RoomDef menu;
  menu.name = "Main_Room";
  menu.width = 1000;
  menu.height = 1280;
  menu.background = {238, 238, 238};
  // The controller comes first: the others read its fields when they are created.
  for (const char* kind : {"main_menu_controller", "mm_start", "xtras_button", "achievements_button", "leaders_button"})
    menu.layout.push_back({kind, 0, 0});
  // Called only once the layout is filled, as the definition is handed over complete.
  world.define_room(menu);

  RoomDef play;
  play.name = "New_room";
  // 700 by 1280 are the same measures run_game uses as limits when it sizes a canvas in memory.
  play.width = 700;
  play.height = 1280;
  play.background = kBlack;
  // The share watcher comes last: it reads nothing of the others.
  for (const char* kind : {"kontroleris", "Hero_object", "grid_drawer", "Tutoriall_controller", "score_bar",
                           "pause_bar", "pause_button", "obj_controller"})
    play.layout.push_back({kind, 0, 0});
  world.define_room(play);
}

// The caller owns the returned world but also keeps owning the audio backend and the shell, which
// the world's parts refer to; both must outlive it. The shell is null when there is no window. The
// services factory captures the mode and the shell pointer by value, so it does not depend on this
// call's arguments still being there.
std::unique_ptr<World> make_game_world(const WorldConfig& config, AudioBackend& audio, ServiceMode services,
                                       WindowShell* shell) {
  auto world = std::make_unique<World>(
      config, game_kinds(), game_assets(), audio,
      [services, shell](EventLog& events, const long& frame) { return make_services(services, events, frame, shell); },
      std::make_unique<Globals>());
  // Has to be done before the world is returned, since run_game starts a room by name soon after.
  define_rooms(*world);
  watch_saves(*world);
  std::string problem;
  const PlayerSettings settings = read_player_settings(world->save_file(kSettingsFile), problem);
  // A problem with the settings is told but does not stop the game: whatever read_player_settings
  // returned is applied below all the same.
  if (!problem.empty()) std::cerr << "vulknogg: " << problem << "\n";
  world->set_reduce_motion(settings.reduce_motion);
  world->bindings() = settings.bindings;
  world->set_save_keys(save::is_game_key);
  if (services == ServiceMode::own) {
    // The display name is a setting of the save folder, beside the score server's address.
    World& w = *world;
    install_own_services(w).set_name_keeper(load_score_settings(config.save_dir).name, [&w](const std::string& name) {
      // A copy that is not saving, for instance because another one holds the folder, leaves the
      // file alone; the new name is then not kept for the next run.
      if (!w.saving()) return;
      // The settings are read again at each change, and only the name is replaced before writing,
      // so the score server's address and other values go back as they are in the file now, not as
      // they were at the start.
      ScoreSettings s = load_score_settings(w.config().save_dir);
      s.name = name;
      std::string error;
      // A failed write goes to the world's save report, the same place where the driver sends
      // pictures that could not be written, so renaming never ends the game.
      if (!save_score_settings(w.config().save_dir, s, error)) w.save_report().save_failed(w.save_file("score_server.ini"), error);
    });
  }
  return world;
}

}  // namespace vk
