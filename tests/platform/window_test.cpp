// The desktop window's own settings (window.ini), its place on the displays, fullscreen, and game
// controllers: the button mapping, the stick's one swipe per push, and pads plugged in and out.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/assets.h"
#include "platform/key_names.h"
#include "platform/ini_file.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_window.h"

namespace vk {
namespace {

// Must run inside a test: the directory is named after the current test, and gtest has no current
// test outside one. Only the test's own name goes into the path, not its suite's, so two suites
// using the same test name would share a directory.
std::string temp_file(const std::string& name, const std::string& text) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string dir = std::string(VULKNOGG_TEST_TMP) + "/window_" + info->name();
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/" + name;
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // text is on disk before the caller opens the path. Truncation lets one test reuse a file name
  // with shorter text.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  return path;
}

// The reader is all or nothing: one bad or absent number discards the whole place, not just that
// field.
TEST(WindowPlaceFile, DamagedMissingOrOutOfRangeReadsAsNoPlace) {
  const std::string good = "[window]\nx=10\ny=20\nw=400\nh=730\ndisplay=1\nfullscreen=1\n";
  const WindowPlace p = read_window_place(temp_file("good.ini", good));
  EXPECT_TRUE(p.known);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.h, 730);
  EXPECT_EQ(p.display, 1);
  EXPECT_TRUE(p.fullscreen);
  struct Case {
    const char* what;
    std::string text;
  };
  // Every row spoils one thing in an otherwise plausible file. The noise row passes an explicit
  // length because its leading zero byte would otherwise end the string at once.
  const Case cases[] = {
      {"no file at all", ""},
      {"binary noise", std::string("\x00\xff[window\nx=\x01", 12)},
      {"a missing key", "[window]\nx=10\ny=20\nw=400\ndisplay=0\n"},
      {"a word for a number", "[window]\nx=ten\ny=20\nw=400\nh=730\ndisplay=0\n"},
      {"a tiny width", "[window]\nx=10\ny=20\nw=3\nh=730\ndisplay=0\n"},
      {"a huge height", "[window]\nx=10\ny=20\nw=400\nh=1e300\ndisplay=0\n"},
      {"a negative display", "[window]\nx=10\ny=20\nw=400\nh=730\ndisplay=-1\n"},
      {"a fraction", "[window]\nx=10.5\ny=20\nw=400\nh=730\ndisplay=0\n"},
      {"not a number", "[window]\nx=nan\ny=20\nw=400\nh=730\ndisplay=0\n"},
  };
  for (const Case& c : cases) {
    const WindowPlace q = read_window_place(temp_file("bad.ini", c.text));
    EXPECT_FALSE(q.known) << c.what;
    // Guards against a half-filled result. The row without a height still carries w=400, yet the
    // width must come back as 0.
    EXPECT_EQ(q.w, 0) << c.what;
  }
  // The fullscreen flag is read strictly too: 7 is not taken as true. It is looked at here without
  // any place in the file.
  EXPECT_FALSE(read_window_place(temp_file("f.ini", "[window]\nfullscreen=7\n")).fullscreen);

  EXPECT_EQ(p.frame, FrameBorders{}) << "a file without borders reads as none";
  // The four borders stand or fall together. Only frame_left is unreadable, but the valid
  // frame_top=20 must be dropped with it, while the place keeps its own verdict.
  const std::string bad_frame = good + "frame_top=20\nframe_left=x\nframe_bottom=5\nframe_right=1\n";
  const WindowPlace q = read_window_place(temp_file("bad_frame.ini", bad_frame));
  EXPECT_TRUE(q.known) << "damaged borders leave the place";
  EXPECT_EQ(q.frame, FrameBorders{});

  const std::string path = temp_file("round.ini", "");
  // The values run known, x, y, w, h, display, fullscreen, borders. The negative x is deliberate:
  // a window may start left of the origin, so a sign alone must not count as damage.
  write_window_place(path, {true, -30, 40, 500, 900, 2, true, {20, 1, 5, 2}});
  const WindowPlace back = read_window_place(path);
  EXPECT_TRUE(back.known && back.x == -30 && back.y == 40 && back.w == 500 && back.h == 900 && back.display == 2 &&
              back.fullscreen);
  EXPECT_EQ(back.frame, (FrameBorders{20, 1, 5, 2}));
}

// A window.ini grown near the read limit by something else: the place written after it is still read
// back whole (the strangers' keys make room), and the file stays within the limit.
TEST(WindowPlaceFile, APlaceIsNeverWrittenWhereTheReaderStops) {
  std::string filler = "[other]\n";
  // Stops once at most 20 bytes are left under the limit. The x, y, w and h lines of the place
  // below need 22 bytes by themselves, so it cannot simply be appended.
  for (int i = 0; filler.size() < IniFile::kMaxBytes - 20; ++i) filler += "k" + std::to_string(i) + "=1\n";
  const std::string path = temp_file("full.ini", filler);
  ASSERT_TRUE(write_window_place(path, {true, 10, 20, 500, 900, 0, false, {}}));
  const WindowPlace back = read_window_place(path);
  EXPECT_TRUE(back.known && back.x == 10 && back.y == 20 && back.w == 500 && back.h == 900);
  EXPECT_LE(std::filesystem::file_size(path), IniFile::kMaxBytes);
}

// The place is the frame's corner and the size the drawing area's: the whole window, frame and all,
// comes back on its display, no smaller than the least size.
TEST(WindowPlaceFile, TheWholeWindowComesBackOnItsDisplay) {
  // The displays stand side by side in one coordinate space, the second starting at x=1920. A
  // place at x=2000 is therefore 80 pixels into display 1.
  const std::vector<Rect> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  // Around a drawing area, bar adds 1+1=2 to the width and 20+5=25 to the height. These are the
  // 402 and 725 in the cases below for a 400 by 700 area.
  const FrameBorders none{}, bar{20, 1, 5, 1};  // a title bar 20 high, thin edges
  struct Case {
    const char* what;
    WindowPlace place;
    Rect want;
  };
  // Positions are worked out for the outer frame, sizes for the drawing area. Centred with bar:
  // x=(1920-402)/2=759 and y=(1080-725)/2=177, the size staying 400 by 700. At x=1800 the frame
  // would end at 2202, past 1920, so it slides to 1518. A place that still overlaps its display is
  // moved just far enough; one with no overlap, or with a display index that does not exist, is
  // centred on the first display.
  const Case cases[] = {
      {"nothing remembered: centred on the first", {}, {(1920 - 500) / 2, (1080 - 900) / 2, 500, 900}},
      {"remembered on the second display", {true, 2000, 50, 400, 700, 1, false, bar}, {2000, 50, 400, 700}},
      {"its display is gone",
       {true, 2000, 50, 400, 700, 5, false, none},
       {(1920 - 400) / 2, (1080 - 700) / 2, 400, 700}},
      {"centred with room for its frame",
       {true, 2000, 50, 400, 700, 5, false, bar},
       {(1920 - 402) / 2, (1080 - 725) / 2, 400, 700}},
      {"far off its display: lost, centred",
       {true, 9000, 9000, 400, 700, 0, false, none},
       {(1920 - 400) / 2, (1080 - 700) / 2, 400, 700}},
      {"hanging over the top slides down", {true, 100, -300, 400, 700, 0, false, bar}, {100, 0, 400, 700}},
      {"hanging over the right edge slides in",
       {true, 1800, 100, 400, 700, 0, false, bar},
       {1920 - 402, 100, 400, 700}},
      {"hanging below slides up", {true, 100, 900, 400, 700, 0, false, bar}, {100, 1080 - 725, 400, 700}},
      {"as large as the display leaves room for the frame",
       {true, 0, 0, 1920, 1080, 0, false, bar},
       {0, 0, 1918, 1055}},
      {"taller than its display", {true, 2000, 0, 400, 2000, 1, false, none}, {2000, 0, 400, 1024}},
      {"smaller than the least size grows to it",
       {true, 10, 10, 64, 64, 0, false, bar},
       {10, 10, kWindowMinW, kWindowMinH}},
  };
  for (const Case& c : cases) {
    const Rect r = place_window(c.place, two, 500, 900);
    EXPECT_EQ(r.x, c.want.x) << c.what;
    EXPECT_EQ(r.y, c.want.y) << c.what;
    EXPECT_EQ(r.w, c.want.w) << c.what;
    EXPECT_EQ(r.h, c.want.h) << c.what;
  }
  // When the two limits conflict, the display wins over the least size: 200-2=198 wide and
  // 300-25=275 high, so the frame still fits.
  const Rect tiny = place_window({true, 0, 0, 500, 900, 0, false, bar}, {{0, 0, 200, 300}}, 500, 900);
  EXPECT_EQ(tiny, (Rect{0, 0, 198, 275})) << "a display smaller than the least size: as much as it holds";
}

TEST(Gamepad, ButtonsGoToTheGameByNameAndTheStickMoves) {
  struct Case {
    int button;
    const char* name;
  };
  // The guide button maps to an empty name, which means the game is given no name for it.
  const Case cases[] = {{SDL_CONTROLLER_BUTTON_A, "pad_a"},
                        {SDL_CONTROLLER_BUTTON_B, "pad_b"},
                        {SDL_CONTROLLER_BUTTON_X, "pad_x"},
                        {SDL_CONTROLLER_BUTTON_Y, "pad_y"},
                        {SDL_CONTROLLER_BUTTON_BACK, "pad_select"},
                        {SDL_CONTROLLER_BUTTON_START, "pad_start"},
                        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "pad_lb"},
                        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "pad_rs"},
                        {SDL_CONTROLLER_BUTTON_DPAD_UP, "pad_up"},
                        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "pad_right"},
                        {SDL_CONTROLLER_BUTTON_GUIDE, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(sdl_pad_button_name(c.button), c.name) << c.button;
    // Ties the two tables together: a name produced for a button must also be one that is_pad_name
    // accepts. The empty name is left out of that check.
    if (*c.name) {
      EXPECT_TRUE(is_pad_name(c.name)) << c.name;
    }
  }
  StickSwipe stick;
  // Starts as a key that none of the pushes below gives, so a direction found in it later must
  // have been written by update.
  Key k = Key::back;
  EXPECT_FALSE(stick.update(7000, -7000, k)) << "inside the dead zone";
  EXPECT_FALSE(stick.update(19000, 0, k)) << "not yet a push";
  // Both axes are off centre here; the larger one, 30000 against 12000, decides the direction.
  ASSERT_TRUE(stick.update(30000, -12000, k));
  EXPECT_EQ(k, Key::right);
  EXPECT_FALSE(stick.update(32767, 0, k)) << "held: one swipe per push";
  // Firing and re-arming use different levels, so a stick trembling around one value cannot
  // repeat. These calls place the firing level above 19000 and no higher than 25000, and keep
  // 10000 too far out to re-arm.
  EXPECT_FALSE(stick.update(10000, 0, k)) << "half back is still the same push";
  EXPECT_FALSE(stick.update(1000, 2000, k)) << "back in the dead zone: armed again";
  // Negative y is up, as SDL counts the axis downwards.
  ASSERT_TRUE(stick.update(-2000, -25000, k));
  EXPECT_EQ(k, Key::up);
}

// The keys and buttons of the events: by name ("pad_a", "w", a release with a ^ after it), or for an
// event with no name the key it is ("key 2").
std::vector<std::string> keys_of(const std::vector<InputEvent>& events) {
  std::vector<std::string> out;
  for (const auto& e : events)
    if (e.type == InputEvent::Type::key)
      out.push_back(e.input.empty() ? "key " + std::to_string(static_cast<int>(e.key)) : e.input + (e.up ? "^" : ""));
  return out;
}
// Must build the same text as the nameless branch of keys_of, since the two are compared as
// strings.
std::string key_text(Key k) { return "key " + std::to_string(static_cast<int>(k)); }

TEST(Gamepad, VirtualControllersArePluggedInUsedAndPulledOut) {
  std::string error;
  // The dummy window never has the focus, without which SDL holds controller events back.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ASSERT_TRUE(sdl_init_libraries(true, error)) << error;
  {
    // The inner scope destroys the window and canvas before the libraries are shut down at the end
    // of the test.
    SdlWindow window(700.0 / 1280.0, error);
    ASSERT_TRUE(window.ok()) << error;
    AssetRegistry assets;
    SdlCanvas canvas(window.renderer(), assets);
    int dw = 0, dh = 0;
    window.drawable_size(dw, dh);
    canvas.set_output(dw, dh);
    std::vector<InputEvent> out;
    // Drains whatever opening the window queued, before any controller is attached.
    window.poll(out, canvas, 0);
    // The pad gets as many axes and buttons as SDL's controller enums have, so the enum values can
    // be used directly as indices when pressing. The result is a device index, negative on
    // failure.
    const int first = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (first < 0) {
      sdl_quit_libraries();
      GTEST_SKIP() << "no virtual controllers here: " << SDL_GetError();
    }
    const int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(second, 0);
    out.clear();
    // Attaching only queues an event; the window opens the pads when this poll handles it.
    window.poll(out, canvas, 0);
    ASSERT_EQ(window.pads_open(), 2);
    // A device index is only a position in SDL's current list, so it is turned into the lasting
    // instance id. The lookup finds only joysticks that are already open, so a non-null result
    // also shows that the window opened them.
    SDL_Joystick* a = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(first));
    SDL_Joystick* b = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(second));
    ASSERT_TRUE(a && b);
    // SDL notices virtual state only in SDL_JoystickUpdate. Without the update between the two
    // calls, the release would overwrite the press and no event would come out.
    auto press = [&](SDL_Joystick* j, int button) {
      SDL_JoystickSetVirtualButton(j, button, SDL_PRESSED);
      SDL_JoystickUpdate();
      SDL_JoystickSetVirtualButton(j, button, SDL_RELEASED);
      SDL_JoystickUpdate();
    };
    auto stick = [&](SDL_Joystick* j, int axis, int value) {
      SDL_JoystickSetVirtualAxis(j, axis, static_cast<Sint16>(value));
      SDL_JoystickUpdate();
    };
    out.clear();
    press(a, SDL_CONTROLLER_BUTTON_A);
    press(a, SDL_CONTROLLER_BUTTON_START);
    window.poll(out, canvas, 0);
    // Exact match: the releases made by press add no entries of their own.
    EXPECT_EQ(keys_of(out), (std::vector<std::string>{"pad_a", "pad_start"}));
    EXPECT_EQ(window.driving_pad(), SDL_JoystickInstanceID(a));
    out.clear();
    press(b, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    // Trace: 30000 gives down, 32000 nothing, 0 re-arms, and -30000 on the other axis gives left.
    // All of it waits in the queue for one poll, so the order among the button presses is checked
    // too.
    stick(b, SDL_CONTROLLER_AXIS_LEFTY, 30000);
    stick(b, SDL_CONTROLLER_AXIS_LEFTY, 32000);  // the same push
    stick(b, SDL_CONTROLLER_AXIS_LEFTY, 0);
    stick(b, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    press(b, SDL_CONTROLLER_BUTTON_B);
    window.poll(out, canvas, 0);
    EXPECT_EQ(keys_of(out), (std::vector<std::string>{"pad_left", key_text(Key::down), key_text(Key::left), "pad_b"}))
        << "the stick's pushes are moves";
    EXPECT_EQ(window.driving_pad(), SDL_JoystickInstanceID(b)) << "the pad used last drives";
    // The later pad goes first so that the index held in first stays valid.
    SDL_JoystickDetachVirtual(second);
    out.clear();
    window.poll(out, canvas, 0);
    EXPECT_EQ(window.pads_open(), 1);
    // Losing the driving pad leaves none driving; the role does not pass to the pad still
    // connected.
    EXPECT_EQ(window.driving_pad(), -1);
    SDL_JoystickDetachVirtual(first);
    window.poll(out, canvas, 0);
    EXPECT_EQ(window.pads_open(), 0);
  }
  sdl_quit_libraries();
}

TEST(WindowSettings, TheWindowRemembersItsPlaceAndFullscreenAndAltEnterTogglesIt) {
  std::string error;
  // Starts from a damaged file, so the place found at the end can only have come from the window
  // itself.
  const std::string path = temp_file("window.ini", "[window]\nx=oops\n");
  ASSERT_TRUE(sdl_init_libraries(true, error)) << error;
  {
    // The last argument asks for fullscreen. The later windows leave it out and so depend on what
    // the file says.
    SdlWindow window(700.0 / 1280.0, error, path, true);
    ASSERT_TRUE(window.ok()) << error;
    EXPECT_TRUE(window.fullscreen());
    AssetRegistry assets;
    SdlCanvas canvas(window.renderer(), assets);
    std::vector<InputEvent> out;
    window.set_fullscreen(false);
    EXPECT_FALSE(window.fullscreen());
    EXPECT_TRUE(window.take_resized()) << "the canvas hears of the new size";
    SDL_Event alt_enter{};
    alt_enter.type = SDL_KEYDOWN;
    alt_enter.key.keysym.scancode = SDL_SCANCODE_RETURN;
    alt_enter.key.keysym.sym = SDLK_RETURN;
    alt_enter.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&alt_enter);
    window.poll(out, canvas, 0);
    EXPECT_TRUE(window.fullscreen());
    EXPECT_TRUE(keys_of(out).empty()) << "Alt+Enter presses no button";
    // The same Enter without Alt must arrive as an ordinary key. Each event is a copy of the
    // first, with its modifier cleared and its scancode derived from the keycode so that the two
    // agree.
    for (SDL_Keycode sym : {SDLK_RETURN, SDLK_SPACE, SDLK_p}) {
      SDL_Event e = alt_enter;
      e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
      e.key.keysym.sym = sym;
      e.key.keysym.mod = 0;
      SDL_PushEvent(&e);
    }
    window.poll(out, canvas, 0);
    EXPECT_EQ(keys_of(out), (std::vector<std::string>{"enter", "space", "p"}));
  }
  // Read only after the window's scope has ended, by which time its state must be in the file.
  WindowPlace saved = read_window_place(path);
  EXPECT_TRUE(saved.known);
  EXPECT_TRUE(saved.fullscreen);
  EXPECT_GT(saved.w, 63);
  {
    SdlWindow window(700.0 / 1280.0, error, path);
    ASSERT_TRUE(window.ok()) << error;
    window.set_fullscreen(false);
    // Asks for far less than allowed; the size is read back from SDL to see the limit take effect.
    SDL_SetWindowSize(window.window(), 1, 1);
    int w = 0, h = 0;
    SDL_GetWindowSize(window.window(), &w, &h);
    EXPECT_EQ(w, kWindowMinW) << "the window keeps its least size";
    EXPECT_EQ(h, kWindowMinH);
    // Closing while fullscreen is the point: the size saved must be the windowed one, not that of
    // the display it covers.
    window.set_fullscreen(true);
  }
  saved = read_window_place(path);
  EXPECT_EQ(saved.w, kWindowMinW) << "and saves no smaller";
  EXPECT_EQ(saved.h, kWindowMinH);
  {
    SdlWindow window(700.0 / 1280.0, error, path);
    ASSERT_TRUE(window.ok()) << error;
    EXPECT_TRUE(window.fullscreen()) << "fullscreen is remembered";
    window.set_fullscreen(false);
  }
  saved = read_window_place(path);
  EXPECT_FALSE(saved.fullscreen);
  sdl_quit_libraries();
}

}  // namespace
}  // namespace vk

namespace vk {
namespace {

// How the window draws: a wish by name decides; else the setting; else Mesa told to draw with the
// processor draws with ours; under the dummy driver SDL's GL cannot start and its software renderer
// is no graphics card either, so the window draws into its surface.
TEST(RendererChoice, AWishDecidesThenTheSettingThenWhatTheSystemSays) {
  // Starts away from automatic, so the empty name is seen to set the wish and not merely leave it
  // alone.
  RendererWish wish = RendererWish::gl;
  EXPECT_TRUE(parse_renderer("", wish));
  EXPECT_EQ(wish, RendererWish::automatic);
  EXPECT_TRUE(parse_renderer("software", wish));
  EXPECT_EQ(wish, RendererWish::software);
  EXPECT_FALSE(parse_renderer("vulkan", wish));
  struct Case {
    RendererWish wish;
    const char *setting, *always_software, *gallium;
    bool gl;
  };
  // A null entry means the variable is unset. The rows go down the order of precedence: the first
  // wish beats all three variables, the third row's setting beats LIBGL_ALWAYS_SOFTWARE=1, and in
  // the last row "0" does not count as a yes, so softpipe decides.
  const Case cases[] = {
      {RendererWish::gl, "software", "1", "llvmpipe", true},
      {RendererWish::software, "gl", nullptr, nullptr, false},
      {RendererWish::automatic, "gl", "1", nullptr, true},
      {RendererWish::automatic, "software", nullptr, nullptr, false},
      {RendererWish::automatic, nullptr, "1", nullptr, false},
      {RendererWish::automatic, nullptr, "0", "softpipe", false},
  };
  // Every variable is set or removed for every row, so nothing carries over from the row before.
  const auto set = [](const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  };
  for (const Case& c : cases) {
    set("VULKNOGG_RENDERER", c.setting);
    set("LIBGL_ALWAYS_SOFTWARE", c.always_software);
    set("GALLIUM_DRIVER", c.gallium);
    const RendererChoice choice = choose_renderer(nullptr, c.wish);
    EXPECT_EQ(choice.gl, c.gl) << choice.why;
    EXPECT_FALSE(choice.why.empty());
  }
  // The environment belongs to the whole process, so later tests would otherwise inherit the last
  // row.
  for (const char* name : {"VULKNOGG_RENDERER", "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER"}) unsetenv(name);
}

// Without a graphics card the window's frames are drawn straight into its surface: what it shows is
// the frame, after a change too, and a screenshot reads the same pixels.
TEST(RendererChoice, AWindowWithoutAGraphicsCardShowsItsFramesInItsSurface) {
  std::string error;
  ASSERT_TRUE(sdl_init_libraries(true, error)) << error;
  {
    SdlWindow window(700.0 / 1280.0, error);
    ASSERT_TRUE(window.ok()) << error;
    EXPECT_EQ(window.renderer(), nullptr) << window.renderer_description();
    AssetRegistry assets;
    auto canvas = window_canvas(window, assets);
    int w = 0, h = 0;
    window.drawable_size(w, h);
    // SDL keeps ownership of this surface, and the pointer holds only while the window keeps its
    // size, which nothing here changes.
    SDL_Surface* s = SDL_GetWindowSurface(window.window());
    ASSERT_NE(s, nullptr);
    const auto shown = [&](int x, int y) {
      SDL_Color c{};
      // The pitch is in bytes and may exceed the visible width, so rows are stepped with it. The
      // factor 4 relies on 32-bit pixels.
      const Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
      SDL_GetRGB(p, s->format, &c.r, &c.g, &c.b);
      return c;
    };
    const double unit = canvas->scale();
    // The second frame changes the colour, so a surface left at the first frame would fail.
    for (int frame = 0; frame < 2; ++frame) {
      canvas->begin_frame(700, 1280, Color{10, 20, 30});
      canvas->rect(100, 100, 200, 200, frame == 0 ? Color{250, 0, 0} : Color{0, 250, 0}, 1);
      canvas->end_frame();
      // Converts the canvas point (150, 150), inside the rectangle, to window pixels: scale, then
      // add the margin that centres the 700 by 1280 area. In a 350 by 640 window the unit would be
      // 0.5 and the margins 0, giving pixel (75, 75).
      const SDL_Color in = shown(static_cast<int>(150 * unit + (w - 700 * unit) / 2),
                                 static_cast<int>(150 * unit + (h - 1280 * unit) / 2));
      EXPECT_EQ(in.r, frame == 0 ? 250 : 0) << "frame " << frame;
      EXPECT_EQ(in.g, frame == 0 ? 0 : 250) << "frame " << frame;
      // The middle of the lowest row of the drawn area, well clear of the rectangle, where only
      // the frame's background colour with blue 30 can show.
      const SDL_Color out = shown(w / 2, h - 1 - static_cast<int>((h - 1280 * unit) / 2));
      EXPECT_EQ(out.b, 30) << "the background around it";
    }
    const std::string png = temp_file("shot.png", "");
    EXPECT_TRUE(canvas->save_screen_png(png));
  }
  sdl_quit_libraries();
}

}  // namespace
}  // namespace vk
