// The sound table: each named sound is a short recipe of voices (tones, sweeps and noise bursts with
// envelopes), plus one looping tune. For a noise voice the frequency sets how fast the noise changes,
// so sweeping it down darkens a whoosh.
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "assets/game_assets.h"

namespace vk {

namespace {

using Wave = SoundVoice::Wave;
using Voices = std::vector<SoundVoice>;

// Every recipe's voices are made here, directly or through the helpers below, so this is the one
// place that fits an envelope to its voice. Times are in seconds and frequencies in hertz; equal
// from and to give a steady pitch.
SoundVoice voice(Wave wave, double start, double length, double from, double to, double volume, double attack,
                 double release) {
  SoundVoice v;
  v.wave = wave;
  v.start_s = start;
  v.length_s = length;
  v.freq_from = from;
  v.freq_to = to;
  v.volume = volume;
  // Attack gets at most half of the voice, and the release below gets at most what is left, so
  // together they never exceed the length. With length 0.1, attack 0.08 and release 0.09, both
  // become 0.05.
  v.attack_s = std::min(attack, length / 2);
  // Reads the attack already limited above, not the argument, so the two lines must keep this
  // order.
  v.release_s = std::min(release, length - v.attack_s);
  return v;
}

// A pitch by its MIDI number (69 = A4 = 440 Hz).
double midi(int n) { return 440.0 * std::pow(2.0, (n - 69) / 12.0); }

// A plain note: quick attack, release over the last part of its length.
SoundVoice note(double start, double length, int pitch, double volume, Wave wave = Wave::triangle) {
  // The release is half of a short note and at most 0.12 s for a long one: a note of 0.08 s fades
  // over 0.04 s, one of 0.5 s over 0.12 s. The 6 ms attack avoids a click at the start.
  return voice(wave, start, length, midi(pitch), midi(pitch), volume, 0.006, std::min(0.12, length * 0.5));
}

// A bell-like ding: a sine with a quick attack and a long release, its octave-and-fifth above softer.
void ding(Voices& v, double start, double freq, double volume, double length) {
  // Appends to v instead of returning a voice, since a ding is two voices; several dings can be
  // layered in one recipe.
  v.push_back(voice(Wave::sine, start, length, freq, freq, volume, 0.003, length * 0.9));
  // The second voice has 1.5 times the frequency, so 1760 Hz is joined by 2640 Hz. It is quieter
  // and ends after 0.7 of the length, so the tail of the ding is the pure main tone.
  v.push_back(voice(Wave::sine, start, length * 0.7, freq * 1.5, freq * 1.5, volume * 0.35, 0.003, length * 0.6));
}

// The volume is for each note, not for the chord: four pitches at 0.09 can add up to 0.36, so
// larger chords need a smaller number.
void chord(Voices& v, double start, double length, std::initializer_list<int> pitches, double volume,
           Wave wave = Wave::sine) {
  for (int p : pitches) v.push_back(note(start, length, p, volume, wave));
}

// Step is the time between note starts and length how long each note sounds. A length above the
// step lets notes ring into each other: step 0.05 with length 0.25 has up to five sounding
// together if there are that many.
void arpeggio(Voices& v, double start, double step, double length, std::initializer_list<int> pitches, double volume,
              Wave wave = Wave::square) {
  double t = start;
  for (int p : pitches) {
    v.push_back(note(t, length, p, volume, wave));
    t += step;
  }
}

SoundVoice sweep(double start, double length, double from, double to, double volume, Wave wave = Wave::sine) {
  // The attack is a quarter of the length but at most 10 ms, so even a very short sweep keeps its
  // fade-in well inside its length.
  return voice(wave, start, length, from, to, volume, std::min(0.01, length / 4), length * 0.5);
}

// A filtered-noise whoosh approximated by noise whose rate sweeps; eased in and out.
SoundVoice whoosh(double start, double length, double from, double to, double volume) {
  // 0.4 and 0.55 of the length leave just 0.05 at full volume, so it swells and fades with no hard
  // edge: 0.5 s is 0.2 s in, 0.025 s held and 0.275 s out.
  return voice(Wave::noise, start, length, from, to, volume, length * 0.4, length * 0.55);
}

SoundVoice burst(double start, double length, double from, double to, double volume) {
  // The 2 ms attack is what makes this a hit where whoosh() swells; 0.8 of the length is then
  // fade.
  return voice(Wave::noise, start, length, from, to, volume, 0.002, length * 0.8);
}

// A cheerful 12-second loop in C major at 160 beats a minute: lead, bass and soft off-beat chords.
Voices background_music() {
  Voices v;
  // 60 / 160 = 0.375 s a beat, so 8 bars of 4 beats last 12 s. Bass, chords, lead and ticks all
  // take their times from it.
  const double beat = 0.375;
  // Chord roots per bar (MIDI) and the triads above them.
  const int roots[8] = {48, 43, 45, 41, 48, 43, 41, 48};
  // Semitones from root to third for each bar: 4 is major, and the single 3 makes the bar on 45
  // (A) minor. Keep it in step with roots, as both are read with the same index.
  const int thirds[8] = {4, 4, 3, 4, 4, 4, 4, 4};
  for (int bar = 0; bar < 8; ++bar) {
    const double t = bar * 4 * beat;
    const int root = roots[bar];
    v.push_back(note(t, beat * 0.9, root - 12, 0.2, Wave::square));
    // The fifth above the low root, as root - 12 + 7 = root - 5: for root 48 the bass goes 36, 43,
    // 36.
    v.push_back(note(t + 2 * beat, beat * 0.9, root - 5, 0.16, Wave::square));
    v.push_back(note(t + 3 * beat, beat * 0.5, root - 12, 0.12, Wave::square));
    // Beats count from 0, so these are the second and fourth of the bar. The chord sits an octave
    // above the root: root 48 with third 4 gives 60, 64, 67.
    for (int b : {1, 3}) chord(v, t + b * beat, beat * 0.7, {root + 12, root + 12 + thirds[bar], root + 19}, 0.05);
  }
  // The lead: (pitch, length in beats); 0 is a rest. 32 beats in all.
  const std::pair<int, double> lead[] = {{72, 1},   {76, 0.5}, {79, 0.5}, {81, 1},   {79, 1},               // C
                                         {74, 1},   {77, 0.5}, {79, 0.5}, {83, 1},   {79, 1},               // G
                                         {76, 1},   {72, 0.5}, {76, 0.5}, {81, 1.5}, {0, 0.5},              // Am
                                         {77, 0.5}, {76, 0.5}, {74, 0.5}, {72, 0.5}, {74, 2},               // F
                                         {72, 1},   {76, 0.5}, {79, 0.5}, {84, 1},   {83, 0.5}, {81, 0.5},  // C
                                         {79, 1},   {74, 0.5}, {77, 0.5}, {79, 2},                          // G
                                         {81, 0.5}, {79, 0.5}, {77, 0.5}, {76, 0.5}, {74, 0.5}, {77, 0.5},
                                         {79, 1},                                    // F G
                                         {76, 0.5}, {74, 0.5}, {72, 2},   {67, 1}};  // C, pickup
  // The lead starts again from time 0 and runs alongside the bars above.
  double t = 0;
  const std::size_t count = sizeof lead / sizeof lead[0];
  for (std::size_t i = 0; i < count; ++i) {
    const auto [pitch, beats] = lead[i];
    // The pickup runs to the very end, so the recipe's length is exactly the loop's period.
    const double held = i + 1 == count ? 1.0 : 0.92;
    // A rest adds no voice, but the time below still moves on. Pitch 0 is therefore not available
    // as a note.
    if (pitch > 0) v.push_back(note(t, beats * beat * held, pitch, 0.2, Wave::triangle));
    // Advances by the full beats, not by the shortened sounding time, so the small gaps between
    // notes never shift the rhythm.
    t += beats * beat;
  }
  // A light tick on every beat keeps it moving.
  for (int b = 0; b < 32; ++b) v.push_back(burst(b * beat, 0.04, 9000, 7000, b % 2 ? 0.05 : 0.03));
  // The voices are grouped by part, not sorted by start time: lead and ticks each begin again at
  // 0.
  return v;
}

// One syllable per pitch, each sliding down from 8 percent above its note to 8 percent below. The
// saw doubles it an octave higher (2.16 and 1.84 are twice 1.08 and 0.92) and the noise adds
// breath. Syllables last 0.8 of a step, which leaves a gap between them.
Voices laugh(std::initializer_list<int> pitches, double step) {
  Voices v;
  double t = 0;
  for (int p : pitches) {
    const double f = midi(p);
    v.push_back(voice(Wave::triangle, t, step * 0.8, f * 1.08, f * 0.92, 0.3, 0.01, step * 0.4));
    v.push_back(voice(Wave::saw, t, step * 0.8, f * 2.16, f * 1.84, 0.06, 0.01, step * 0.4));
    v.push_back(burst(t, step * 0.3, 3000, 1500, 0.06));
    t += step;
  }
  return v;
}

struct Recipe {
  // Not owned: the pointer refers to a string literal, which lives as long as the program. A name
  // built at run time would dangle.
  const char* name;
  Voices voices;
};

std::vector<Recipe> recipes() {
  std::vector<Recipe> list;
  // Takes the voices by value and moves them into the list, so a braced list and a finished vector
  // both work.
  auto add = [&list](const char* name, Voices v) { list.push_back({name, std::move(v)}); };

  add("background_music_level", background_music());

  // Board and bombs.
  add("beep", {voice(Wave::square, 0, 0.09, 988, 988, 0.22, 0.004, 0.03),
               voice(Wave::square, 0.13, 0.09, 988, 988, 0.22, 0.004, 0.03)});
  add("blinking_sound", {sweep(0, 0.06, 2400, 3200, 0.12)});
  add("bumpy_bump", {sweep(0, 0.16, 170, 70, 0.55), burst(0, 0.05, 1200, 400, 0.15)});
  // ding(), chord() and arpeggio() append to a vector and return nothing, so they can't stand in a
  // braced list. Recipes that use them fill a local vector in a lambda that is called on the spot.
  add("defused", [] {
    Voices v{sweep(0, 0.07, 660, 990, 0.3, Wave::triangle)};
    ding(v, 0.05, 1320, 0.25, 0.35);
    return v;
  }());
  add("explosion", {burst(0, 0.6, 4000, 300, 0.4), sweep(0, 0.35, 110, 38, 0.5),
                    voice(Wave::noise, 0.02, 0.9, 700, 90, 0.2, 0.02, 0.7)});
  add("empress_sound", [] {
    Voices v;
    arpeggio(v, 0, 0.18, 0.3, {50, 57, 62}, 0.16, Wave::saw);
    chord(v, 0.54, 0.8, {62, 65, 69}, 0.1, Wave::saw);
    v.push_back(voice(Wave::sine, 0, 1.3, 73, 65, 0.35, 0.05, 0.6));
    return v;
  }());
  add("growing_bar_sound", {voice(Wave::triangle, 0, 0.6, 300, 900, 0.16, 0.02, 0.15)});
  add("starting_reload", {burst(0, 0.03, 5000, 3000, 0.25), sweep(0.04, 0.09, 300, 600, 0.2, Wave::square),
                          burst(0.15, 0.04, 6000, 3000, 0.3)});
  add("starting_whoosh", {whoosh(0, 0.35, 300, 2500, 0.3), sweep(0, 0.3, 200, 800, 0.15)});
  add("stunt", [] {
    Voices v;
    arpeggio(v, 0, 0.07, 0.12, {67, 72, 76}, 0.16);
    v.push_back(note(0.21, 0.35, 79, 0.18, Wave::square));
    return v;
  }());
  add("digital_click", {voice(Wave::square, 0, 0.02, 2000, 2000, 0.15, 0.001, 0.01),
                        voice(Wave::square, 0.04, 0.02, 1500, 1500, 0.12, 0.001, 0.01)});
  add("time_trial_alarm", {voice(Wave::square, 0, 0.1, 1046, 1046, 0.16, 0.003, 0.03),
                           voice(Wave::square, 0.12, 0.1, 880, 880, 0.16, 0.003, 0.03),
                           voice(Wave::square, 0.24, 0.1, 1046, 1046, 0.16, 0.003, 0.03),
                           voice(Wave::square, 0.36, 0.1, 880, 880, 0.16, 0.003, 0.03)});

  // The hero.
  add("fast_whooshs1", {whoosh(0, 0.12, 500, 2500, 0.22), whoosh(0.08, 0.1, 2500, 700, 0.15)});
  add("fast_whooshs2", {whoosh(0, 0.1, 800, 3000, 0.2), whoosh(0.06, 0.1, 3000, 900, 0.14)});
  add("creepy_swipe", {voice(Wave::saw, 0, 0.3, 180, 90, 0.14, 0.02, 0.15),
                       voice(Wave::saw, 0, 0.3, 187, 93, 0.1, 0.02, 0.15), whoosh(0, 0.25, 400, 1200, 0.15)});
  add("laser_lost", {voice(Wave::square, 0, 0.6, 1200, 150, 0.22, 0.005, 0.25),
                     voice(Wave::saw, 0, 0.6, 600, 80, 0.12, 0.005, 0.25)});
  add("ice_breaking", [] {
    Voices v;
    // Five cracks 0.06 s apart and 0.08 s long, so they overlap slightly. Each starts lower and
    // softer: from 7000 and 0.22 down to 4600 and 0.14.
    for (int i = 0; i < 5; ++i) v.push_back(burst(i * 0.06, 0.08, 7000 - i * 600, 3000, 0.22 - i * 0.02));
    ding(v, 0.02, 2637, 0.12, 0.4);
    ding(v, 0.12, 3136, 0.1, 0.35);
    ding(v, 0.22, 1976, 0.1, 0.4);
    return v;
  }());
  add("clownnogg_sound", {voice(Wave::square, 0, 0.15, 300, 260, 0.2, 0.01, 0.05),
                          voice(Wave::square, 0.2, 0.15, 300, 260, 0.2, 0.01, 0.05),
                          voice(Wave::sine, 0.4, 0.5, 500, 1400, 0.2, 0.02, 0.15)});
  add("harley_laugh1", laugh({76, 74, 72, 71}, 0.14));
  add("harley_laugh2", laugh({72, 74, 76, 77, 79, 81}, 0.12));

  // Rewards.
  add("coin_score", {voice(Wave::square, 0, 0.08, 988, 988, 0.16, 0.002, 0.02),
                     voice(Wave::square, 0.08, 0.3, 1319, 1319, 0.16, 0.002, 0.25)});
  add("ruby_ding", [] {
    Voices v;
    ding(v, 0, 1760, 0.22, 0.55);
    ding(v, 0.06, 2637, 0.14, 0.5);
    return v;
  }());
  add("royal_sparkle", [] {
    Voices v;
    arpeggio(v, 0, 0.05, 0.25, {84, 88, 91, 96}, 0.1, Wave::sine);
    for (int i = 0; i < 4; ++i) v.push_back(burst(0.1 + i * 0.07, 0.05, 9000, 6000, 0.04));
    return v;
  }());
  add("new_notification", [] {
    Voices v;
    ding(v, 0, midi(79), 0.2, 0.3);
    ding(v, 0.12, midi(86), 0.2, 0.45);
    return v;
  }());
  add("new_skin_ding", [] {
    Voices v;
    ding(v, 0, 1568, 0.22, 1.2);
    ding(v, 0, 2349, 0.12, 1.1);
    return v;
  }());
  add("chorus", [] {
    Voices v;
    for (int p : {72, 76, 79, 84}) {
      v.push_back(voice(Wave::sine, 0, 1.3, midi(p), midi(p), 0.1, 0.18, 0.6));
      // A copy detuned by 0.6 percent beats against the first voice, about 3 times a second at 523
      // Hz, which makes it sound like several singers.
      v.push_back(voice(Wave::sine, 0, 1.3, midi(p) * 1.006, midi(p) * 1.006, 0.06, 0.2, 0.6));
    }
    return v;
  }());
  // An achievement unlocked: a rising fanfare of three bells over a soft chord.
  add("achievement_unlocked", [] {
    Voices v;
    ding(v, 0, midi(79), 0.18, 0.35);
    ding(v, 0.1, midi(84), 0.18, 0.35);
    ding(v, 0.2, midi(88), 0.2, 0.7);
    chord(v, 0.2, 0.6, {72, 76, 79}, 0.05);
    return v;
  }());
  add("firework", [] {
    // The rocket's rise ends at 0.4 s and the bang follows at 0.42 s; the crackle below starts at
    // 0.5 s, so these times have to move together.
    Voices v{sweep(0, 0.4, 600, 1800, 0.14), burst(0.42, 0.5, 5000, 800, 0.35), sweep(0.42, 0.2, 140, 60, 0.3)};
    for (int i = 0; i < 5; ++i) ding(v, 0.5 + i * 0.06, 2200 + i * 310, 0.05, 0.25);
    return v;
  }());

  // Victory.
  add("victorious_slide", {voice(Wave::sine, 0, 0.5, 400, 1200, 0.2, 0.03, 0.15)});
  add("victorious_success", [] {
    Voices v;
    arpeggio(v, 0, 0.09, 0.15, {72, 76, 79}, 0.15);
    chord(v, 0.27, 0.7, {72, 76, 79, 84}, 0.09, Wave::square);
    return v;
  }());
  add("victorious_thud", {sweep(0, 0.3, 90, 40, 0.65), burst(0, 0.2, 900, 200, 0.25)});
  add("victorious_whoosh", {whoosh(0, 0.5, 200, 3000, 0.3)});

  // Menus and buttons.
  add("button_pressed", {voice(Wave::triangle, 0, 0.045, 700, 500, 0.35, 0.002, 0.03),
                         voice(Wave::sine, 0, 0.02, 1400, 1400, 0.12, 0.001, 0.015)});
  add("soft_click", {voice(Wave::sine, 0, 0.03, 1200, 900, 0.18, 0.002, 0.02)});
  add("menu_pop", {sweep(0, 0.07, 300, 900, 0.35)});
  add("menu_whoosh", {whoosh(0, 0.2, 900, 300, 0.22)});
  add("quick_menu_whoosh", {whoosh(0, 0.12, 1200, 400, 0.2)});
  add("interesting_whoosh", {whoosh(0, 0.35, 300, 1500, 0.25), sweep(0, 0.3, 200, 400, 0.08)});
  // The second whoosh starts 0.05 s before the first has ended and takes over at 2000, so the two
  // sound like one pass.
  add("long_whoosh", {whoosh(0, 0.45, 200, 2000, 0.25), whoosh(0.4, 0.5, 2000, 200, 0.22)});
  add("short_denial", {note(0, 0.1, 57, 0.2, Wave::square), note(0.12, 0.14, 54, 0.2, Wave::square)});
  add("pbutton_replay",
      {sweep(0, 0.1, 400, 800, 0.2, Wave::triangle), sweep(0.1, 0.12, 500, 1000, 0.2, Wave::triangle)});
  return list;
}

}  // namespace

void register_sounds(AssetRegistry& r) {
  // The loop variable is a non-const reference, so the voices are moved out of the temporary list,
  // which is thrown away afterwards.
  for (auto& recipe : recipes()) r.add_sound({recipe.name, std::move(recipe.voices)});
}

}  // namespace vk
