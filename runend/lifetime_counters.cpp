/*
 * Adds a finished run's counts to the totals already in the save: old totals are read, summed in
 * memory and written back, so it must run once per run.
 */
#include "runend/lifetime_counters.h"

#include "base/savedata.h"
#include "board/kontroleris.h"

namespace vk {

void run_end_accumulation(kontroleris& ctl) {
  using namespace save;
  double lemonkas = 0, bobombs = 0, empresses = 0, score = 0, bombs = 0;
  {
    const IniFile f = ctl.save_file();
    lemonkas = read_count(f, kScore, kLtLemonkas, 0);
    bobombs = read_count(f, kScore, kLtBobombs, 0);
    empresses = read_count(f, kScore, kLtEmpresses, 0);
    score = read_count(f, kScore, kLtScore, 0);
    bombs = read_count(f, kScore, kLtBombs, 0);
  }
  lemonkas += ctl.lemonkas_collected;
  bobombs += ctl.bobombs_collected;
  empresses += ctl.empresses_collected;
  score += ctl.g().skoras;
  // The total of all three kinds: 3 lemonkas, 2 bobombs and 1 empress add 6.
  bombs += ctl.lemonkas_collected + ctl.bobombs_collected + ctl.empresses_collected;
  // A damaged run-start value must not carry into the file: it counts as a player with no turns yet.
  const double turns_before = is_count(ctl.turn_count_overall) ? ctl.turn_count_overall : 0;
  IniFile f = ctl.save_file();
  f.write_real(kScore, kLtLemonkas, lemonkas);
  f.write_real(kScore, kLtBobombs, bobombs);
  f.write_real(kScore, kLtEmpresses, empresses);
  f.write_real(kScore, kLtBombs, bombs);
  f.write_real(kScore, kLtScore, score);
  // The limit is tested on the turns before this run, so a run that starts below it is counted
  // whole even when it ends past it. From then on the stored count stays as it is.
  if (turns_before < kTurnCountFrozen) f.write_real(kScore, kTurnCountOverall, ctl.turn_count + turns_before);
}

}  // namespace vk
