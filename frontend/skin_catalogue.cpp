// The one table of skins that every piece of the game reads: names, unlock texts, prices, pictures and
// start-burst colours. Numbers run from 4 to 20; rows are in number order so a skin indexes its row.
#include <array>

#include "frontend/skins.h"

namespace vk {
namespace {

// These bounds set both the table's length, 20 - 4 + 1 = 17 rows, and the range skin_entry
// accepts. skin_read dereferences the row of each number from save::kFirstSkin to save::kLastSkin
// without a null check, so that range must stay inside this one.
constexpr int kFirst = 4, kLast = 20;

// Rows are found by position alone; the lookup does not consult the number stored in a row, so a
// misplaced row would give one skin another's price and pictures. One row too many does not
// compile, but one too few does, and the last row is then all zeros and null pointers. The price
// also decides a skin's kind through the limits in skins.h, so a new price can move a skin between
// rank, shop and free.
constexpr std::array<SkinEntry, kLast - kFirst + 1> kCatalogue{{
    {4,
     "Trophy Nogg",
     "Trophy Nogg - You did it! Here's your gold!",
     8,
     "trophynogg_main",
     "trophynogg_rotating",
     "trophynogg_general",
     "trophynogg_trail",
     {255, 222, 0},
     {255, 222, 0}},
    {5,
     "Borshch Nogg",
     "Borshch nogg - Cold and Lithuanian. Skanaus!",
     7,
     "funkynogg_main",
     "ironnogg_rotating",
     "funkynogg_general",
     "funkynogg_trail",
     {239, 67, 204},
     {239, 67, 204}},
    {6,
     "Pocket Nogg",
     "Pocket Nogg - Gotta defuse 'em all!",
     6,
     "troopernogg_main",
     "troopernogg_rotating",
     "troopernogg_general",
     "troopernogg_trail",
     {255, 255, 255},
     {255, 29, 30}},
    {7,
     "Blue Nogg",
     "Blue Nogg - Peacefully blue version of the bot.",
     5,
     "supernogg_main",
     "supernogg_rotating",
     "supernogg_general",
     "supernogg_trail",
     {64, 102, 187},
     {64, 102, 187}},
    {8,
     "Ghost Nogg",
     "Ghost Nogg - Spooky and almost transparent.",
     4,
     "noirnogg_main",
     "noirnogg_rotating",
     "noirnogg_general",
     "alternative_trail",
     {255, 255, 255},
     {255, 255, 255}},
    {9,
     "Orc Nogg",
     "Orc Nogg - Rarrrrh!",
     3,
     "orcnogg_main",
     "orcnogg_rotating",
     "orcnogg_general",
     "orcnogg_trail",
     {58, 134, 44},
     {58, 134, 44}},
    {10,
     "Fire Nogg",
     "Fiery Nogg - Fire walks with it.",
     2,
     "fierynogg_main",
     "fierynogg_rotating",
     "fierynogg_general",
     "fierynogg_trail",
     {239, 130, 67},
     {239, 130, 67}},
    {11,
     "Dark Nogg",
     "Dark Nogg - Usual Nogg's Archnemesis and Rival.",
     1,
     "darknogg_main",
     "darknogg_rotating",
     "darknogg_general",
     "darknogg_trail",
     {61, 64, 77},
     {61, 64, 77}},
    // A choice, never worn: it has only its shop picture.
    {12, "Random", nullptr, 0, nullptr, nullptr, "random_vulk", nullptr, {255, 255, 255}, {255, 255, 255}},
    {13,
     "Usual Nogg",
     nullptr,
     0,
     "alvulk_down",
     "alvulk_rotating",
     "al_vulk_general",
     "alternative_trail",
     {255, 255, 255},
     {255, 255, 255}},
    {14,
     "Helga Nogg",
     nullptr,
     100,
     "helganogg_main",
     "helganogg_rotating",
     "helganogg_general",
     "helganogg_trail",
     {255, 122, 148},
     {247, 254, 57}},
    {15,
     "Icy Nogg",
     nullptr,
     200,
     "icynogg_main",
     "icynogg_rotating",
     "icynogg_general",
     "icynogg_trail",
     {1, 255, 255},
     {1, 255, 255}},
    {16,
     "Jester Nogg",
     nullptr,
     300,
     "jester_main",
     "jester_rotating",
     "jester_general",
     "jester_trail",
     {105, 54, 167},
     {105, 54, 167}},
    {17,
     "Harley Nogg",
     nullptr,
     500,
     "harleynogg_main",
     "harleynogg_rotating",
     "harleynogg_general",
     "harleynogg_trail",
     {0, 0, 0},
     {237, 0, 0}},
    {18,
     "Priestess",
     nullptr,
     1000,
     "melnogg_main",
     "melnogg_rotating",
     "melnogg_general",
     "melnogg_trail",
     {101, 0, 7},
     {101, 0, 7}},
    {19,
     "Freddy Nogg",
     nullptr,
     2000,
     "freddynogg_main",
     "freddynogg_rotating",
     "freddynogg_general",
     "freddy_trail",
     {58, 134, 44},
     {209, 0, 0}},
    {20,
     "Iron Nogg",
     nullptr,
     3000,
     "ironnogg_main",
     "ironnogg_rotating",
     "ironnogg_general",
     "ironnogg_trail",
     {246, 222, 88},
     {246, 222, 88}},
}};

}  // namespace

const SkinEntry* skin_entry(int n) {
  if (n < kFirst || n > kLast) return nullptr;
  // Skin 4 gives index 0 and skin 20 gives index 16. The range check has to come first, because a
  // number below 4 would become a huge index in the unsigned cast. The table is static, so the
  // pointer stays valid for the whole run.
  return &kCatalogue[static_cast<std::size_t>(n - kFirst)];
}

bool is_rank_skin(int n) {
  const SkinEntry* e = skin_entry(n);
  // The lower bound keeps out the two free entries, whose price is 0. Skins 4 to 11, priced from 8
  // down to 1, pass; skin 14 at 100 does not.
  return e && e->price > 0 && e->price < kRankPriceLimit;
}

bool is_shop_skin(int n) {
  const SkinEntry* e = skin_entry(n);
  // A price from 20 to 30 would be neither a rank nor a shop price: skin_read would not grant it
  // by rank, nor call attention to it when affordable.
  return e && e->price > kShopPriceFloor;
}

std::array<Color, 2> skin_burst_colours(int skin) {
  // Random has a row of its own, so the null check below would not catch it; it is turned away by
  // number.
  const SkinEntry* e = skin == kRandomSkin ? nullptr : skin_entry(skin);
  // The fallback is dereferenced unchecked, so the row of kUsualSkin must stay in the table.
  if (!e) e = skin_entry(kUsualSkin);
  return {e->burst1, e->burst2};
}

const char* skin_general_picture(int skin) {
  const SkinEntry* e = skin_entry(skin);
  return e ? e->general : nullptr;
}

const char* skin_unlock_text(int skin) {
  const SkinEntry* e = skin_entry(skin);
  // Null can mean a number outside the table or a row without a text, such as 13.
  return e ? e->unlock_text : nullptr;
}

}  // namespace vk
