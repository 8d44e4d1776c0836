#!/usr/bin/env python3
"""Takes the same headless screenshots with two builds of the game and compares them pixel for pixel.

    scripts/compare_screenshots.py BINARY_A BINARY_B [OUTDIR]

The pictures cover the menu, a run, a whole-board chain (--scene chain), the results (--scene death)
and the shop, on the desktop's window (a whole scale) and on a tall phone (a fractional one). They go
to OUTDIR/a and OUTDIR/b (a fresh temporary folder when none is given). Prints one line per picture
and exits non-zero when any pair differs. Used to check that a change of the drawing's inside moves no
pixel.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

PAST_TUTORIAL = "[score_section]\ntutorial_completion=1\nhighscore_adventure=150\n"
PLAYED_BEFORE = ("[score_section]\ntutorial_completion=1\nshop_tutorial_complete=1\nnew_message=0\n"
                 "lemonka_check=1\nhighscore_adventure=150\n[shop_section]\nhard_currency=100\n")
# The shop's cart from a run, two steps right and the buy button, as tests/frontend/shop_binary_test.cpp plays it.
SHOP_INPUT = "30 tap 650 1080\n80 tap 530 490\n100 tap 530 490\n130 tap 350 752\n"
RUN_INPUT = "10 swipe right\n25 swipe up\n40 swipe left\n55 swipe down\n70 swipe right\n"

PHONE = ["--platform", "android", "--display", "1080x2340"]

SHOTS = [
    # name, arguments, savedata.ini text, scripted input, frames to take
    ("menu", [], PAST_TUTORIAL, "", [5, 60, 99]),
    ("menu_phone", PHONE, PAST_TUTORIAL, "", [5, 60, 99]),
    ("run", ["--start", "1"], PLAYED_BEFORE, RUN_INPUT, [3, 30, 80]),
    ("run_phone", ["--start", "1"] + PHONE, PLAYED_BEFORE, RUN_INPUT, [3, 30, 80]),
    ("chain", ["--scene", "chain"], "", "", [30, 36, 45, 60]),
    ("chain_phone", ["--scene", "chain"] + PHONE, "", "", [30, 36, 45, 60]),
    ("results", ["--scene", "death"], "", "", [40, 120, 200]),
    ("results_phone", ["--scene", "death"] + PHONE, "", "", [40, 120, 200]),
    ("shop", ["--start", "1"], PLAYED_BEFORE, SHOP_INPUT, [60, 95, 140]),
    ("shop_phone", ["--start", "1"] + PHONE, PLAYED_BEFORE, SHOP_INPUT, [60, 95, 140]),
]


def take(binary, outdir):
    shutil.rmtree(outdir, ignore_errors=True)
    os.makedirs(outdir)
    for name, args, savedata, script, frames in SHOTS:
        work = tempfile.mkdtemp(prefix="vk_shots_")
        try:
            save = os.path.join(work, "save")
            os.makedirs(save)
            if savedata:
                with open(os.path.join(save, "savedata.ini"), "w") as f:
                    f.write(savedata)
            cmd = [binary, "--headless", "--seed", "3", "--frames", str(max(frames) + 1), "--save-dir", save] + args
            if script:
                with open(os.path.join(work, "in.txt"), "w") as f:
                    f.write(script)
                cmd += ["--input", os.path.join(work, "in.txt")]
            for frame in frames:
                cmd += ["--screenshot", "%d:%s" % (frame, os.path.join(outdir, "%s_%03d.png" % (name, frame)))]
            subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
        finally:
            shutil.rmtree(work)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def decode(path):
    """The width, height and RGBA bytes of an 8-bit, non-interlaced RGB or RGBA PNG (what the game saves)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w, h, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            w, h, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or kind not in (2, 6) or interlace:
                raise ValueError("%s: not an 8-bit RGB(A) picture" % path)
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    bpp = 4 if kind == 6 else 3
    raw, stride = zlib.decompress(idat), w * bpp
    out, prev = bytearray(), bytearray(stride)
    for y in range(h):
        start = y * (stride + 1)
        filt, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up, corner = prev[i], prev[i - bpp] if i >= bpp else 0
            line[i] = (line[i] + (0, left, up, (left + up) // 2, paeth(left, up, corner))[filt]) & 255
        out += line if bpp == 4 else b"".join(bytes(line[i:i + 3]) + b"\xff" for i in range(0, stride, 3))
        prev = line
    return w, h, bytes(out)


def differing_pixels(a, b):
    """None when the two files hold the same picture, else how many pixels differ (or why they cannot be compared)."""
    with open(a, "rb") as fa, open(b, "rb") as fb:
        if fa.read() == fb.read():
            return None
    wa, ha, pa = decode(a)
    wb, hb, pb = decode(b)
    if (wa, ha) != (wb, hb):
        return "sizes %dx%d and %dx%d" % (wa, ha, wb, hb)
    n = sum(1 for i in range(0, len(pa), 4) if pa[i:i + 4] != pb[i:i + 4])
    return None if n == 0 else "%d pixels differ" % n


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    outdir = sys.argv[3] if len(sys.argv) == 4 else tempfile.mkdtemp(prefix="vk_compare_")
    a_dir, b_dir = os.path.join(outdir, "a"), os.path.join(outdir, "b")
    take(sys.argv[1], a_dir)
    take(sys.argv[2], b_dir)
    failed = 0
    for file in sorted(os.listdir(a_dir)):
        other = os.path.join(b_dir, file)
        diff = differing_pixels(os.path.join(a_dir, file), other) if os.path.exists(other) else "missing"
        failed += diff is not None
        print("%s %s%s" % ("same" if diff is None else "DIFF", file, "" if diff is None else ": " + diff))
    print("%d pictures, %d differ (in %s)" % (len(os.listdir(a_dir)), failed, outdir))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
