/*
 * Asks the share sheet at each step for a finished share and reports a completed one: a message
 * names the target, and a note appears when the result carries a picture path. The controller sets
 * that path right after creating the note. From then on the note runs by itself: its timer starts
 * the fade, its step lowers alpha until it destroys itself, and its draw splits the path into
 * folder and file.
 */
#include "runend/share_watcher.h"

#include <algorithm>

#include "base/depths.h"

namespace vk {

std::string share_target_name(int target, const std::string& reported) {
  switch (target) {
    case 0:
      return "Facebook";
    case 1:
      return "Twitter";
    case 3:
      return "Messages";
    case 4:
      return "Mail";
    case 10:
      return "Flickr";
    case 11:
      return "Vimeo";
    default:
      return reported;
  }
}

std::string share_completed_message(int target, const std::string& reported) {
  return "Share completed successfully with " + share_target_name(target, reported) + ".";
}

void obj_controller::on_step() {
  Services& s = world().services();
  if (!s.share) return;
  const ShareResult r = s.share->take_result();
  // A share that finished without being completed ends here, uncounted and with no message.
  if (!r.finished || !r.completed) return;
  ++shares_completed;
  if (!r.saved_picture.empty()) {
    // The older note goes first, so that two notes never overlap.
    world().destroy_all<share_note>();
    world().create<share_note>(0, 0).picture = r.saved_picture;
  }
  if (s.message) s.message->show(share_completed_message(r.target, r.target_name));
}

void obj_controller::dump_fields(FieldWriter& o) const { VK_FIELDS(o, shares_completed); }

// ---- The note ----

void share_note::on_create() {
  depth = depth::kShareNote;
  timer[timer_fade] = kShownFrames;
}

void share_note::on_timer(int n) {
  if (n == timer_fade) fading = 1;
}

void share_note::on_step() {
  if (!fading) return;
  alpha -= 1.0 / kFadeFrames;
  // Fifteen subtractions of 1/15 can leave a tiny remainder instead of exactly 0, hence the small
  // tolerance.
  if (alpha <= 1e-9) destroy();
}

void share_note::on_draw(Canvas& canvas) {
  const World& w = world();
  const double left = w.view_x(), width = w.view_w(), top = 1280 - 170;
  canvas.rect(left + 16, top, left + width - 16, top + 140, kTextGrey, 0.92 * alpha);
  // The folder can be long: the lines shrink to fit the screen.
  auto line = [&](const std::string& s, double ly, const char* font, Color c) {
    const double room = width - 64, tw = canvas.text_width(font, s);
    const double scale = tw > room && tw > 0 ? room / tw : 1;
    canvas.text(font, s, left + width / 2, ly, HAlign::center, VAlign::middle, c, alpha, scale, scale);
  };
  const std::size_t slash = picture.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : picture.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? picture : picture.substr(slash + 1);
  line("PICTURE SAVED AS " + file + " IN", top + 30, "little_font", kWhite);
  line(folder, top + 70, "little_font", {255, 204, 0});
  line("THE TEXT IS ON THE CLIPBOARD", top + 110, "little_font", kWhite);
}

void share_note::dump_fields(FieldWriter& o) const { VK_FIELDS(o, picture, alpha, fading); }

}  // namespace vk
