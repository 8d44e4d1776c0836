// The pieces of a blast, in three stages: first-stage pieces set bombs off, second-stage pieces linger
// until the whole chain is over, third-stage pieces fade out together.
//
// All six kinds belong to explosion_parent. Between them they cover every blast cell from the frame
// of the blast until the last third-stage piece has faded: a wave1 from the first frame, its wave2
// while the chain runs, its wave3 while the flames fade, and on the bomb's own cell (where the wave3 is
// removed at once) the epicentres of all three stages. So the family alone is enough for the hero's
// death, for its move checks and for holding back the next placement.
#pragma once

#include <vector>

#include "base/families.h"
#include "board/board.h"

namespace vk {

// What the six pieces share: the Lemonka and Empress looks, the opacity and size they are drawn at,
// and their box (waves stand at a cell's centre, epicentres at its corner; each covers its own cell).
class blast_piece : public explosion_parent {
 public:
  enum : int { timer_next_stage = 0, timer_remove = 1 };

  int limonka_dependence = 0;  // 1: a piece of a Lemonka's blast
  int checking_mate = 1;       // 1 until the piece has switched to the Empress look
  int size_tenths = 10;        // size factor in tenths: wave1 grows, the others stay full
  int alpha_tenths = 10;       // opacity in tenths

  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  virtual bool is_epicentre() const = 0;
  // Shows the Lemonka look (drawn one layer in front of plain pieces); `mark` also makes it a
  // Lemonka piece, which third-stage pieces never are.
  void take_lemonka_look(bool mark);
  void take_empress_look();

 protected:
  void setup_piece();
  // Switches once to the Empress look after an Empress has gone off.
  void watch_empress();
  void fade();
  bool empress_has_gone_off() const;
  // Gives a new piece of the next stage this piece's Lemonka look (and mark, unless it is third-stage).
  void pass_look_on(blast_piece& next, bool mark) const;

 private:
  // The picture's size and origin, for the look it was last drawn with.
  const SpriteInfo* drawn_info_ = nullptr;
  std::string drawn_look_;
};

// First stage, on every blast cell: grows in over four frames, sets off the bombs it touches.
class wave1 final : public blast_piece {
  VK_OBJECT(wave1)

 public:
  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  bool is_epicentre() const override { return false; }

 private:
  void yield_to_epicentre();
  void fit_box_to_size();
};

// Second stage: stands where its wave1 stood until no wave1 is left on the board.
class wave2 final : public blast_piece {
  VK_OBJECT(wave2)

 public:
  void on_create() override;
  void on_step() override;
  bool is_epicentre() const override { return false; }
};

// Third stage: fades out over ten frames; gives way at once to an epicentre on its cell.
class wave3 final : public blast_piece {
  VK_OBJECT(wave3)

 public:
  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  bool is_epicentre() const override { return false; }
};

// First stage on the bomb's own cell: fades while its epicentre2 takes over.
class epicentre1 final : public blast_piece {
  VK_OBJECT(epicentre1)

 public:
  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  bool is_epicentre() const override { return true; }
};

// Second stage on the bomb's own cell: stands until no epicentre1 is left on the board.
class epicentre2 final : public blast_piece {
  VK_OBJECT(epicentre2)

 public:
  void on_create() override;
  void on_step() override;
  bool is_epicentre() const override { return true; }
};

// Third stage on the bomb's own cell: fades out over ten frames.
class epicentre3 final : public blast_piece {
  VK_OBJECT(epicentre3)

 public:
  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  bool is_epicentre() const override { return true; }
};

// The cells a bomb at corner (x, y) blasts, as cell corners in the order the pieces are laid.
// Bobomb: the 3 by 3 block around it, cells off the board skipped. Lemonka: its row, then its column
// (its own cell twice). Empress: the whole board, row by row.
std::vector<CellCorner> bobomb_cells(const BoardGeometry& board, double x, double y);
std::vector<CellCorner> lemonka_cells(const BoardGeometry& board, double x, double y);
std::vector<CellCorner> empress_cells(const BoardGeometry& board);

// The blasts themselves: pieces, shake, particles, sound, and the bomb's removal.
void bobomb_blast(Bomb& bomb);
void lemonka_blast(Bomb& bomb);
void empress_blast(Bomb& bomb);

}  // namespace vk
