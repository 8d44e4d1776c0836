// Keeps the record of the run being played (app/run_record.h) while the game plays it. When the play
// room starts it notes the start (the generator, savedata.ini's text, the globals, the finger and the
// focus); then it appends each input queued from outside with its frame, and each text measure the
// rules read outside drawing. Nothing else happens on a frame's path: the record is only copied when
// someone asks for it (a score post).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "app/run_record.h"
#include "platform/canvas.h"
#include "platform/world.h"

namespace vk {

// Stands in front of the world's canvas: every call goes through; a text measured outside drawing is
// told to the capture.
class MeasureTap : public Canvas {
 public:
  using Listener = std::function<void(bool width, const std::string& font, const std::string& text, double value)>;
  explicit MeasureTap(Listener listener) : listener_(std::move(listener)) {}
  void set_inner(Canvas* inner) { inner_ = inner; }
  Canvas* inner() const { return inner_; }

  void sprite(const std::string& name, int frame, double x, double y, double xscale, double yscale, double angle,
              Color color, double alpha, Blend blend) override {
    inner_->sprite(name, frame, x, y, xscale, yscale, angle, color, alpha, blend);
  }
  void sprite_stretched(const std::string& name, int frame, double x, double y, double w, double h, Color color,
                        double alpha) override {
    inner_->sprite_stretched(name, frame, x, y, w, h, color, alpha);
  }
  void rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline) override {
    inner_->rect(x1, y1, x2, y2, color, alpha, outline);
  }
  void line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) override {
    inner_->line(x1, y1, x2, y2, width, color, alpha);
  }
  void text(const std::string& font, const std::string& s, double x, double y, HAlign halign, VAlign valign,
            Color color, double alpha, double xscale, double yscale, double angle) override {
    inner_->text(font, s, x, y, halign, valign, color, alpha, xscale, yscale, angle);
  }
  void text_gradient(const std::string& font, const std::string& s, double x, double y, HAlign halign, VAlign valign,
                     const TextGradient& gradient, double alpha, double xscale, double yscale) override {
    inner_->text_gradient(font, s, x, y, halign, valign, gradient, alpha, xscale, yscale);
  }
  double text_width(const std::string& font, const std::string& s) override {
    const double v = inner_->text_width(font, s);
    if (!drawing_) listener_(true, font, s, v);
    return v;
  }
  double text_height(const std::string& font, const std::string& s) override {
    const double v = inner_->text_height(font, s);
    if (!drawing_) listener_(false, font, s, v);
    return v;
  }
  int surface_create(int w, int h) override { return inner_->surface_create(w, h); }
  bool surface_exists(int id) const override { return inner_->surface_exists(id); }
  void surface_free(int id) override { inner_->surface_free(id); }
  void surface_set_target(int id) override { inner_->surface_set_target(id); }
  void surface_reset_target() override { inner_->surface_reset_target(); }
  void draw_surface(int id, double x, double y, double alpha) override { inner_->draw_surface(id, x, y, alpha); }
  bool surface_save_png(int id, int x, int y, int w, int h, const std::string& path) override {
    return inner_->surface_save_png(id, x, y, w, h, path);
  }
  void begin_frame(int w, int h, Color background) override {
    drawing_ = true;
    inner_->begin_frame(w, h, background);
  }
  void end_frame() override {
    inner_->end_frame();
    drawing_ = false;
  }
  void begin_camera(int index, const Camera& camera) override { inner_->begin_camera(index, camera); }
  void end_camera() override { inner_->end_camera(); }
  int current_camera() const override { return inner_->current_camera(); }
  void flush_textures() override { inner_->flush_textures(); }
  bool layer_begin(const std::string& key, double x, double y, double w, double h, bool opaque) override {
    return inner_->layer_begin(key, x, y, w, h, opaque);
  }
  void layer_end() override { inner_->layer_end(); }
  void set_discard_screen(bool discard) override { inner_->set_discard_screen(discard); }
  bool save_screen_png(const std::string& path) override { return inner_->save_screen_png(path); }

 private:
  Listener listener_;
  Canvas* inner_ = nullptr;
  bool drawing_ = false;
};

class RunCapture : public WorldTap {
 public:
  // Gives `world` a capture of its own and returns it (the world keeps it).
  static RunCapture& attach(World& world);
  // The world's capture, or null.
  static RunCapture* of(const World& world);

  void room_starting(World& world, const std::string& room) override;
  void input_queued(World& world, const InputEvent& e) override;
  Canvas* canvas_for(Canvas* canvas) override;

  // Whether a run is being recorded (the play room is on).
  bool recording() const { return recording_; }
  // Whether the run so far can be sent: within the bounds of a record and with its saved progress read.
  bool complete() const { return recording_ && !overflow_; }
  // The record of the run so far, claiming `score`: its start, its measures, its inputs up to now, and
  // the frames run since its start (the one running included). Empty when nothing is being recorded.
  std::optional<RunRecord> snapshot(const World& world, double score) const;
  // Told when the play room ends (left, restarted, or the next room starts) with the world as the run
  // left it; the run's record is still there to take with snapshot().
  void set_run_end_listener(std::function<void(World&)> listener) { run_ended_ = std::move(listener); }

 private:
  RunCapture();
  void measured(bool width, const std::string& font, const std::string& text, double value);

  MeasureTap tap_;
  RunRecord run_;
  std::map<std::tuple<bool, std::string, std::string>, double> measures_;
  long start_frame_ = 0;
  bool recording_ = false;
  bool overflow_ = false;
  std::function<void(World&)> run_ended_;
};

}  // namespace vk
