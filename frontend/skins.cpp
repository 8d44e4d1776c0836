// The skin scripts: reading the catalogue at run start, wearing, unlocking and drawing a random skin,
// and putting the worn skin's pictures and move sound on the objects that ask.
#include "frontend/skins.h"

#include <vector>

#include "base/game_object.h"
#include "base/savedata.h"
#include "board/kontroleris.h"
#include "frontend/shop.h"

namespace vk {
namespace {

using save::kFirstSkin;
using save::kLastSkin;

constexpr int kCreepySkin = 19;
constexpr double kUnlockPop = 1.25;
constexpr int kUnlockSparkles = 50;

std::size_t slot(int n) { return static_cast<std::size_t>(n); }

bool owned(const Globals& g, int n) { return n >= kFirstSkin && n <= kLastSkin && g.skin_data[slot(n)] == 1; }

// Puts one of the worn skin's pictures on the object; a number with no picture in that column leaves
// the picture as it is.
void wear_picture(GameObject& self, const char* SkinEntry::*column) {
  const SkinEntry* e = skin_entry(self.g().skin_is);
  if (e && e->*column) self.sprite_index = e->*column;
}

}  // namespace

void skin_read(GameObject& self) {
  Globals& g = self.g();
  kontroleris* c = self.ctl();
  const int k = c ? c->k : 0, k_other = c ? c->k_other : 0;
  // 1. Names and prices.
  for (int i = kFirstSkin; i <= kLastSkin; ++i) {
    const SkinEntry* e = skin_entry(i);
    g.skin_name[slot(i)] = e->name;
    g.skin_price[slot(i)] = e->price;
  }
  // 2. What the player owns, and the rank skins either mode's rank has earned.
  {
    const IniFile f = self.save_file();
    for (int i = kFirstSkin; i <= kLastSkin; ++i) {
      const std::string key = save::makeup_key(i);
      g.skin_data[slot(i)] = static_cast<int>(save::read_choice(f, save::kMakeup, key.c_str(), {0, 1}, 0));
      const double price = g.skin_price[slot(i)];
      if (price < kRankPriceLimit && (price <= k || price <= k_other)) g.skin_data[slot(i)] = 1;
    }
  }
  // 3. The two free entries.
  g.skin_data[slot(kUsualSkin)] = 1;
  g.skin_data[slot(kRandomSkin)] = 1;
  // 4. The cart calls attention when a shop skin has become affordable, or a rank message is due.
  if (c) {
    c->new_skin = 0;
    for (int i = kLastSkin; i >= kFirstSkin; --i) {
      const double price = g.skin_price[slot(i)];
      if (price > kShopPriceFloor && g.skin_data[slot(i)] == 0 && price <= g.hard_currency) c->new_skin = 1;
    }
    if (c->new_message == 1 && c->k != 0) c->new_skin = 1;
  }
  // 5. A random skin for this run. "Random" itself is never worn, nor is a skin the save claims but the
  // player does not own (an edited file): both fall back to the Usual Nogg.
  if (g.random_skin == 1) {
    choose_random_skin(self);
  } else if (g.skin_is == kRandomSkin || !owned(g, g.skin_is)) {
    g.skin_is = kUsualSkin;
  }
}

void change_hero_sprite(GameObject& self) { wear_picture(self, &SkinEntry::main); }
void change_rotating_sprite(GameObject& self) { wear_picture(self, &SkinEntry::rotating); }
void change_other_sprite(GameObject& self) { wear_picture(self, &SkinEntry::general); }
void change_trail_sprite(GameObject& self) { wear_picture(self, &SkinEntry::trail); }

void play_character_whoosh(GameObject& self) {
  if (self.g().skin_is == kCreepySkin) {
    self.play("creepy_swipe");
    return;
  }
  self.play(self.irandom(1) == 0 ? "fast_whooshs1" : "fast_whooshs2");
}

void unlock_skin(GameObject& self, int n) {
  Globals& g = self.g();
  if (n < kFirstSkin || n > kLastSkin || g.skin_data[slot(n)] != 0) return;
  // 1.-2. Owned for good, and paid for; both written at once.
  g.skin_data[slot(n)] = 1;
  g.hard_currency -= g.skin_price[slot(n)];
  {
    IniFile f = self.save_file();
    f.write_real(save::kMakeup, save::makeup_key(n).c_str(), 1);
    write_rubies(self, f);
  }
  // 3.-4. The shop's picture shows its own look now, with a pop and sparkles.
  self.play("victorious_success");
  for (presenter* p : self.world().all<presenter>()) {
    if (p->mode != presenter::mode_rest) continue;
    p->rebuild();
    Particles& parts = self.world().particles();
    if (parts.system_exists(g.ruby_bursts) && parts.type_exists(g.sparkly_burst))
      parts.burst(g.ruby_bursts, p->x, p->y, g.sparkly_burst, kUnlockSparkles);
    p->scale = kUnlockPop;
    break;
  }
}

void change_skin_index(GameObject& self, int n) {
  self.world().destroy_all<shop_menu>();
  self.g().skin_is = n;
  unlock_skin(self, n);
}

void choose_random_skin(GameObject& self) {
  Globals& g = self.g();
  std::vector<int> choices;
  for (int i = kFirstSkin; i <= kLastSkin; ++i)
    if (g.skin_data[slot(i)] == 1 && i != kRandomSkin && i != g.skin_is) choices.push_back(i);
  if (choices.empty()) {
    g.skin_is = kUsualSkin;
    return;
  }
  g.skin_is = self.world().random().choose(choices);
  IniFile f = self.save_file();
  f.write_real(save::kShop, save::kCurrentSkin, g.skin_is);
}

}  // namespace vk
