// Every call between the game and its page, in one place. The game calls the page through the vkw_
// functions, which the page's scripts define (platform/web/page/imports.js hands each to its concern's
// script in platform/web/page/); the page calls the game through the vk_web_ functions, which
// app/web_main.cpp defines and the web build exports. Coordinates are pixels of the target drawn on,
// colours are 0..255 channels, alphas 0..1, angles degrees counter-clockwise, strings UTF-8.
#pragma once

#include <cstdint>

extern "C" {

// ---- drawing (page/drawing.js) ------------------------------------------------------------------
// Targets: 0 the screen, -1 a camera's pass, -100 - n kept layer n, above 0 the game's surfaces.

void vkw_fill(int target, double x, double y, double w, double h, int r, int g, int b, double a);
// A convex quad, corners in order (a line).
void vkw_quad(int target, double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy, int r,
              int g, int b, double a);
// Picture `picture` (negative: the placeholder) rasterised at pw by ph, tinted, over dx, dy, dw, dh,
// mirrored inside it, turned about (cx, cy) of it; `additive` adds its light.
void vkw_image(int target, int picture, int pw, int ph, int r, int g, int b, double dx, double dy, double dw, double dh,
               double cx, double cy, double angle, int flip_x, int flip_y, double a, int additive);
// Picture `picture` (rasterised at pw by ph, tinted) stretched over a box w by h, mirrored inside it and
// turned step / steps of a turn about (cx, cy) of it, into a square raster `side` pixels wide with
// (cx, cy) at its middle, kept for the next draw of the same; that raster copied with its corner at the
// whole pixel (x, y). The game rounds the turn and the box (platform/drawing.h, turned_picture).
void vkw_image_turned(int target, int picture, int pw, int ph, int r, int g, int b, double w, double h, double cx,
                      double cy, int step, int steps, int flip_x, int flip_y, int side, int x, int y, double a,
                      int additive);
// Target `source` copied over dx, dy, dw, dh, turned about (cx, cy) of it.
void vkw_copy(int target, int source, double dx, double dy, double dw, double dh, double cx, double cy, double angle,
              double a);
// One line of text at a font's pixel size, its left edge and baseline at (left, baseline) about the point
// (x, y), about which it is scaled and turned.
void vkw_text(int target, int px, const char* text, double x, double y, double left, double baseline, int r, int g,
              int b, double a, double xscale, double yscale, double angle);
// The same line in a gradient over its box (its top at `top`, `height` high): across its top from
// `top_left` to `top_right`, down to `bottom` (colours as 0xRRGGBB).
void vkw_text_gradient(int target, int px, const char* text, double x, double y, double left, double top, int ascent,
                       int height, int top_left, int top_right, int bottom, double a, double xscale, double yscale);
double vkw_text_width(int px, const char* text);
// The font's ascent, height and line skip at a pixel size, into out[0..2].
void vkw_text_metrics(int px, int* out);
void vkw_surface(int id, int w, int h);
void vkw_surface_free(int id);
// The camera pass, made w by h and filled with the room's background.
void vkw_pass(int w, int h, int r, int g, int b);
// A camera's upright port drawn in place: until vkw_port_end, draws are in the port's pixels, clipped to
// it; `clear`: it paints the background first.
void vkw_port(int target, double x, double y, int w, int h, int r, int g, int b, int clear);
void vkw_port_end(int target);
// Kept layer n made afresh (cleared) at w by h; copied at (x, y).
void vkw_layer(int n, int w, int h);
void vkw_layer_draw(int target, int n, int x, int y);
// A region of a target saved as a PNG file, taken now and written once the page has encoded it; 0 when
// it could not be taken.
int vkw_save_png(int target, int x, int y, int w, int h, const char* path);
// A PNG file of vkw_save_png whose write failed since the last call, as "path\nreason" in memory the
// caller frees; null when none is left.
char* vkw_failed_write();
// The room ends: what only it needed goes (the rasterised pictures stay within their bound).
void vkw_flush();
// A frame drawn on the screen is finished.
void vkw_frame_end();

// ---- audio (page/audio.js) -------------------------------------------------------------------------
// Hands the page a sound's samples (count of them at `rate` a second), when the page asks for it
// (vk_web_sound, vk_web_idle).
void vkw_sound(const char* name, const std::int16_t* samples, int count, int rate);
void vkw_sound_play(const char* name, int loop);
void vkw_sound_stop(const char* name);
void vkw_sound_pause(const char* name);
void vkw_sound_resume(const char* name);
void vkw_sound_pause_all();
void vkw_sound_resume_all();
void vkw_sound_volume(double volume);

// ---- input and clock (page/input.js) ---------------------------------------------------------------
// The game is ready: once the font and the saves are, the page starts it (vk_web_start) and its frames,
// showing the first once the pictures it draws are decoded.
void vkw_boot();
// The game quit: the page goes back to the page before it, when Back asked for it.
void vkw_leave();
int vkw_is_touch();
// A parameter of the page's address ("" when absent), in memory the caller frees.
char* vkw_parameter(const char* name);

// ---- share (page/share.js) --------------------------------------------------------------------------
void vkw_clipboard(const char* text);
void vkw_open_url(const char* url);
void vkw_message(const char* text);
int vkw_online();
// The share sheet with a text and a picture file (path "" for none).
void vkw_share(const char* text, const char* picture);

// ---- the score server (page/net.js) ---------------------------------------------------------------
// The score server's address: the one the page was served from ("http://host:port") when
// vulknogg-server served it, else "" (a page served by another server or from a file); in memory the
// caller frees.
char* vkw_page_origin();
// Starts a fetch (body "" for none) that gives up after timeout_ms; its number.
int vkw_fetch(const char* method, const char* url, const char* body, int timeout_ms);
// -1 while it is on its way, 0 when no answer came (no network, no server, the time up), else the status.
int vkw_fetch_status(int id);
// The answer's body, in memory the caller frees; the fetch is forgotten.
char* vkw_fetch_take(int id);

// ---- the page calls the game (app/web_main.cpp) -------------------------------------------------------
// The page is ready: the element is w by h device pixels.
void vk_web_start(int w, int h);
void vk_web_resize(int w, int h);
// Runs n frames; only the last is drawn.
void vk_web_frames(int n);
// Starts a testing scene in place of whatever is playing; 0 for a name no scene has.
int vk_web_scene(const char* name);
// Picture `id` as SVG text (valid until the next call), its own size into size[0..1]; "" past the last.
// The page asks for one the first time it is drawn, and for the rest while the game plays.
const char* vk_web_picture(int id, int* size);
int vk_web_picture_count();
// The page's audio is unlocked and has time to spare: the game hands it one more sound; 0 when none is
// left.
int vk_web_idle();
// The page plays a sound it has not been handed yet: the game hands it over now.
void vk_web_sound(const char* name);
// type 0 press, 1 move, 2 release at (px, py) in device pixels of the element; 0 for a press on the bars.
int vk_web_pointer(int type, double px, double py);
// A key by its number in vk::Key.
void vk_web_key(int key);
// A key by its place on the keyboard (KeyboardEvent.code), down or up, through the player's bindings:
// 0 when the game does not take it (the browser keeps it), 1 when it does, 2 when it was Back.
int vk_web_key_code(const char* code, int up);
// The page's prefers-reduced-motion, and whether the game draws with reduced motion now (1) or not.
void vk_web_reduce_motion(int on);
int vk_web_motion_reduced();
void vk_web_focus(int gained);
// The world's dump line, valid until the next call.
const char* vk_web_dump();
// The device pixel of the element where a room point of the current view is shown (axis 0 x, 1 y).
double vk_web_room_to_device(int axis, double room);
double vk_web_frame_number();

}  // extern "C"
