// The engine's frame order: the game's timing tables rely on every point pinned here.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "../game_fixture.h"
#include "assets/game_assets.h"
#include "platform/world.h"

namespace vk {
namespace {

// Shared by the handlers of all probes and touchers, so the order of its entries is the order in
// which the engine called them. It outlives a single test, which is why SetUp clears it.
std::vector<std::string> g_log;

// Globals whose dump shows one known field.
struct AnswerState : WorldState {
  // The room change test looks for this number in the dump line, to prove that the world's own
  // state is written there.
  void dump(FieldWriter& out) const override { out.num("answer", 42); }
};

// Records which handler ran; configurable per test through plain fields.
class Probe : public Instance {
  VK_OBJECT(Probe)

 public:
  std::string tag = "p";
  int spawn_in_step = 0;  // creates a Probe "child" in its step
  bool destroy_other_in_step = false;
  // An id and not a pointer: the look-up in on_step gives null once the victim is gone, so later
  // steps do nothing.
  InstanceId victim = 0;
  void on_create() override { g_log.push_back(tag + ":create"); }
  void on_destroy() override { g_log.push_back(tag + ":destroy"); }
  void on_timer(int n) override { g_log.push_back(tag + ":timer" + std::to_string(n)); }
  void on_press() override { g_log.push_back(tag + ":press"); }
  void on_release() override { g_log.push_back(tag + ":release"); }
  void on_release_anywhere() override { g_log.push_back(tag + ":release_anywhere"); }
  void on_key(Key) override { g_log.push_back(tag + ":key"); }
  void on_focus_lost() override { g_log.push_back(tag + ":focus_lost"); }
  void on_step() override {
    g_log.push_back(tag + ":step");
    // The count drops on every step, whether or not a child is made: from 1 it spawns once and
    // leaves 0, and the next step spawns nothing. A child starts with 0 and so never spawns in
    // turn.
    if (spawn_in_step-- > 0) {
      auto& child = world().create<Probe>(x, y);
      child.tag = "child";
      child.set_box(0, 0, 100, 100);
    }
    if (destroy_other_in_step)
      if (Instance* v = world().find<Instance>(victim)) v->destroy();
  }
  void on_draw(Canvas&) override { g_log.push_back(tag + ":draw"); }
};

// Logs nothing but its contacts with probes, so its own step and drawing are absent from the
// expected logs.
class Toucher : public Instance {
  VK_OBJECT(Toucher)

 public:
  void on_create() override {
    set_box(0, 0, 100, 100);
    on_contact<Probe>([](Probe& p) { g_log.push_back("contact:" + p.tag); });
  }
};

// A world of probes in one empty room, and the log of the handlers that ran.
struct FrameOrder : ::testing::Test, testing::EngineWorld {
  void SetUp() override {
    g_log.clear();
    kinds.add<Probe>();
    kinds.add<Toucher>();
    build({}, std::make_unique<AnswerState>());
    start_empty_room();
  }
  // The tag is set after create has returned, so the creation is logged under the default "p".
  // Tests that use run_frame never see that entry, because the log is cleared first.
  Probe& probe(const std::string& tag, double x = 0, double y = 0) {
    auto& p = world->create<Probe>(x, y);
    p.tag = tag;
    return p;
  }
  // Returns a copy of what this one frame logged, so an earlier result stays intact when another
  // frame runs.
  std::vector<std::string> run_frame() {
    g_log.clear();
    world->frame(&canvas);
    return g_log;
  }
};

// Each phase is given one cause: a timer with one frame left, a press at (10, 10) inside the
// probe's box, and a toucher covering 50 to 150, which overlaps the probe's 0 to 100.
TEST_F(FrameOrder, PhasesRunTimersThenInputThenStepThenContactsThenDrawing) {
  Probe& p = probe("p");
  p.set_box(0, 0, 100, 100);
  p.timer[1] = 1;
  world->create<Toucher>(50, 50);
  world->queue_input({InputEvent::Type::press, 10, 10, Key::back});
  const auto log = run_frame();
  const std::vector<std::string> want = {"p:timer1", "p:press", "p:step", "contact:p", "p:draw"};
  EXPECT_EQ(log, want);
}

// The timers are set in the order 3, 1 to show that the number decides and not the order of
// setting. From 2 they reach 1 in the first frame, fire in the second and then rest at -1.
TEST_F(FrameOrder, LowerTimerFiresFirstAndTimersCountWholeFrames) {
  Probe& p = probe("p");
  p.timer[3] = 2;
  p.timer[1] = 2;
  p.timer[0] = 0;  // 0 never fires: a timer counts down from above 0
  EXPECT_EQ(run_frame(), (std::vector<std::string>{"p:step", "p:draw"}));
  EXPECT_EQ(run_frame(), (std::vector<std::string>{"p:timer1", "p:timer3", "p:step", "p:draw"}));
  EXPECT_EQ(p.timer[1], -1);
}

// Only the child is given a box, at the place of its parent, so it alone meets the toucher. Its
// creation is logged in the middle of the parent's step.
TEST_F(FrameOrder, InstanceCreatedInAPhaseJoinsTheLaterPhasesOfThatFrame) {
  Probe& p = probe("p");
  p.spawn_in_step = 1;
  world->create<Toucher>(0, 0);
  const auto log = run_frame();
  // The child was created during the step (its create runs before its tag is set): no step of its
  // own this frame, but contacts and drawing.
  const std::vector<std::string> want = {"p:step", "p:create", "contact:child", "p:draw", "child:draw"};
  EXPECT_EQ(log, want);
}

// The victim was created later, so its step would have come after a's. Destroyed during a's step,
// it gets neither that step nor a drawing, and on_destroy runs before a is drawn.
TEST_F(FrameOrder, DestroyedInstanceVanishesFromLookUpsAtOnce) {
  Probe& a = probe("a");
  Probe& b = probe("b");
  const InstanceId b_id = b.id();
  a.destroy_other_in_step = true;
  a.victim = b_id;
  const auto log = run_frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a:step", "b:destroy", "a:draw"}));
  EXPECT_EQ(world->count<Probe>(), 1);
  EXPECT_EQ(world->find<Probe>(b_id), nullptr);
}

TEST_F(FrameOrder, ReleaseReachesTheInstanceUnderTheFingerAndEveryoneAnywhere) {
  Probe& on = probe("on", 0, 0);
  on.set_box(0, 0, 100, 100);
  probe("off", 500, 500).set_box(0, 0, 100, 100);
  world->queue_input({InputEvent::Type::release, 50, 50, Key::back});
  const auto log = run_frame();
  const std::vector<std::string> want = {
      "on:release", "on:release_anywhere", "off:release_anywhere", "on:step", "off:step", "on:draw", "off:draw"};
  EXPECT_EQ(log, want);
  // The flag holds for the frame of the release only; the next frame, without input, clears it.
  EXPECT_TRUE(world->input().released);
  run_frame();
  EXPECT_FALSE(world->input().released);
}

TEST_F(FrameOrder, NeighbouringCellBoxesNeverTouch) {
  probe("left", 0, 0).set_box(0, 0, 100, 100);
  Probe& right = probe("right", 100, 0);
  right.set_box(0, 0, 100, 100);
  // meeting tests a box at a trial position without moving the instance. The left box ends where
  // the right one begins, and the shared edge x = 100 belongs to the right box alone; tried at 99,
  // the two overlap by 1.
  EXPECT_EQ(world->meeting<Probe>(right, right.x, right.y), nullptr);
  EXPECT_EQ(world->at_point<Probe>(100, 50), &right);
  EXPECT_NE(world->meeting<Probe>(right, 99, 0), nullptr);
}

TEST_F(FrameOrder, DrawingGoesFromHighDepthToLowWithCreationOrderForTies) {
  probe("back").depth = 10;
  probe("front").depth = -10;
  probe("mid1").depth = 0;
  probe("mid2").depth = 0;
  const auto log = run_frame();
  // The frame logs four steps and then four drawings, so the last four entries are the drawings.
  const std::vector<std::string> draws = {log.end() - 4, log.end()};
  EXPECT_EQ(draws, (std::vector<std::string>{"back:draw", "mid1:draw", "mid2:draw", "front:draw"}));
}

TEST_F(FrameOrder, RoomChangeHappensAtTheEndOfTheFrameAndIsLogged) {
  probe("p");
  // This only asks for the change: the probe lives through the coming frame and is gone once that
  // frame has ended.
  world->restart_room();
  run_frame();
  EXPECT_EQ(world->count<Probe>(), 0);
  const std::string line = world->dump_line();
  EXPECT_NE(line.find("\"kind\": \"room\", \"name\": \"Test\""), std::string::npos);
  EXPECT_NE(line.find("\"answer\": 42"), std::string::npos);
}

TEST_F(FrameOrder, LostFocusPausesAllSoundAndReachesEveryInstanceInTheInputPhase) {
  Probe& p = probe("p");
  // The timer fires in the same frame as the loss, which shows that the loss is told after the
  // timers and before the first step.
  p.timer[2] = 1;
  probe("q");
  world->audio().play("beep");  // a few frames long
  world->queue_input({InputEvent::Type::focus_lost, 0, 0, Key::back});
  const std::vector<std::string> want = {"p:timer2", "p:focus_lost", "q:focus_lost", "p:step",
                                         "q:step",   "p:draw",       "q:draw"};
  EXPECT_EQ(run_frame(), want);
  for (int i = 0; i < 30; ++i) run_frame();
  EXPECT_TRUE(world->audio().is_playing("beep")) << "time stands still for every sound while the window is away";
  world->queue_input({InputEvent::Type::focus_gained, 0, 0, Key::back});
  const auto back = run_frame();
  EXPECT_EQ(std::count(back.begin(), back.end(), "p:focus_lost"), 0);
  // The same 30 frames that left the sound playing while the window was away now suffice to end
  // it.
  for (int i = 0; i < 30; ++i) run_frame();
  EXPECT_FALSE(world->audio().is_playing("beep"));
}

// What the backend was told, in order.
struct LoggingAudio : NullAudioBackend {
  std::vector<std::string> calls;
  void play(const std::string& n, bool) override { calls.push_back("play " + n); }
  void pause(const std::string& n) override { calls.push_back("pause " + n); }
  void resume(const std::string& n) override { calls.push_back("resume " + n); }
  void pause_all() override { calls.push_back("pause_all"); }
  void resume_all() override { calls.push_back("resume_all"); }
};

TEST(Audio, OneSoundPausedStaysPausedThroughTheWholePauseAndItsEnd) {
  LoggingAudio backend;
  EventLog events;
  long frame = 0;
  Audio audio(game_assets(), backend, events, frame);
  audio.play("beep");
  audio.play("menu_pop");
  audio.pause("beep");
  audio.pause("beep");        // once is enough
  audio.pause("soft_click");  // not playing: nothing
  // 60 ticks outlast menu_pop, while the paused beep keeps its remaining time and still counts as
  // playing.
  for (int i = 0; i < 60; ++i) audio.tick();
  EXPECT_TRUE(audio.is_playing("beep"));
  EXPECT_TRUE(audio.is_paused("beep"));
  EXPECT_FALSE(audio.is_playing("menu_pop"));
  audio.pause_all();
  audio.play("soft_click");  // started while everything stands still: it waits too
  // The backend resumes everything at once, so beep, which was paused on its own, must be paused
  // again right after. Without that second call it would sound before its own resume.
  audio.resume_all();
  audio.resume("beep");
  const std::vector<std::string> want = {"play beep",  "play menu_pop",   "pause beep",
                                         "pause_all",  "play soft_click", "pause soft_click",
                                         "resume_all", "pause beep",      "resume beep"};
  EXPECT_EQ(backend.calls, want);
  for (int i = 0; i < 60; ++i) audio.tick();
  EXPECT_FALSE(audio.is_playing("beep"));
  // Played anew, a paused sound starts from its beginning, not paused.
  audio.play("beep");
  audio.pause("beep");
  audio.play("beep");
  EXPECT_FALSE(audio.is_paused("beep"));
}

// The layout must be refused when it is defined, not when the room is first entered. Its first
// entry is a registered kind, so the message has to name the second.
TEST_F(FrameOrder, RoomLayoutNamingAnUnregisteredKindStopsAtDefinition) {
  try {
    world->define_room({"Broken", 700, 1280, kBlack, {{"Probe", 0, 0}, {"no_such_object", 0, 0}}});
    FAIL() << "the layout was accepted";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("\"no_such_object\""), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace vk
