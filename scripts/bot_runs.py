#!/usr/bin/env python3
"""Plays the headless game through --control with a simple seeded bot and writes what it saw.

The bot taps whatever button it finds (the menu's modes, the replay button) and otherwise swipes in a
seeded random direction every few frames. Every run is deterministic for the same binary, seed and
save, so two builds can be compared byte for byte:

    scripts/bot_runs.py BINARY OUTDIR        # writes OUTDIR/<run>.jsonl, one dump line per 30 frames

Used to check that a change of the engine's inside moves nothing the game does.
"""
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

RUNS = [
    # name, arguments, savedata.ini text, frames
    ("menu_classic", ["--platform", "desktop"], "[score_section]\ntutorial_completion=1\n", 4000),
    ("fresh_menu", ["--platform", "desktop"], "", 1500),
    ("classic_rank3", ["--start", "1"], "[score_section]\ntutorial_completion=1\nhighscore_adventure=450\n", 4000),
    ("time_trial", ["--start", "2"], "[score_section]\ntutorial_completion=1\nhighscore_adventure=500\nhighscore_time_trial=150\n", 4000),
    ("combat", ["--start", "3"], "[score_section]\ntutorial_completion=1\n", 3500),
    ("android_tall", ["--platform", "android", "--display", "1080x2340"], "[score_section]\ntutorial_completion=1\n", 4000),
    ("ios_menu", ["--platform", "ios", "--display", "1080x1920", "--services", "fake"], "[score_section]\ntutorial_completion=1\nhighscore_adventure=900\n", 4000),
]

BUTTONS = ("mm_start", "replay_button", "restart_yes", "pause_button_back")


class Game:
    def __init__(self, binary, args):
        self.p = subprocess.Popen([binary, "--headless", "--control", "--seed", "11"] + args,
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(self, command):
        self.p.stdin.write(command + "\n")
        self.p.stdin.flush()
        out = []
        while True:
            line = self.p.stdout.readline()
            if not line:
                raise RuntimeError("the game stopped answering after: " + command)
            line = line.rstrip("\n")
            if line == "ok":
                return out
            if line.startswith("error:"):
                raise RuntimeError(command + ": " + line)
            out.append(line)

    def close(self):
        try:
            self.ask("quit")
        except RuntimeError:
            pass
        self.p.wait(timeout=30)


def play(binary, name, args, savedata, frames, outdir):
    save = tempfile.mkdtemp(prefix="vk_bot_")
    if savedata:
        with open(os.path.join(save, "savedata.ini"), "w") as f:
            f.write(savedata)
    rng = random.Random(name)
    game = Game(binary, args + ["--save-dir", save])
    lines = []
    frame = 0
    while frame < frames:
        dump = game.ask("dump")[0]
        state = json.loads(dump)
        if frame % 30 == 0:
            lines.append(dump)
        button = next((i for i in state["instances"] if i["object"] in BUTTONS and i["visible"]), None)
        if button and rng.random() < 0.2:
            game.ask("tap %g %g" % (button["x"], button["y"]))
        elif rng.random() < 0.15:
            game.ask("swipe " + rng.choice(["up", "down", "left", "right"]))
        game.ask("step 3")
        frame += 3
    lines.append(game.ask("dump")[0])
    game.close()
    with open(os.path.join(save, "savedata.ini")) if os.path.exists(os.path.join(save, "savedata.ini")) else open(os.devnull) as f:
        lines.append("savedata: " + f.read().replace("\n", "|"))
    shutil.rmtree(save)
    with open(os.path.join(outdir, name + ".jsonl"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    binary, outdir = sys.argv[1], sys.argv[2]
    os.makedirs(outdir, exist_ok=True)
    for name, args, savedata, frames in RUNS:
        play(binary, name, args, savedata, frames, outdir)
        print(name, "done")
    return 0


if __name__ == "__main__":
    sys.exit(main())
