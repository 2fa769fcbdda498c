#!/usr/bin/env python3
"""Checks that two sets of screenshots from bench/cpu_animation.sh show the same main screen.

Outside the viewport every pixel must be equal between the first shot of each set. Inside it,
every shot must show a legitimate picture: a tricycle or face bitmap exactly, or the aquarium
strip at a whole-pixel offset (with the frame's background beyond the strip's right end).

Usage: bench/same_look.py BEFORE_DIR AFTER_DIR ART_DIR
ART_DIR holds the bitmaps the build made (build/resources/art). The program's factor at each screen
size is the largest whole one at which the 640 x 480 design fits. Needs ImageMagick's convert.
"""
import glob
import os
import subprocess
import sys

FRAME_BACKGROUND = bytes((255, 64, 0))


def rgb(path):
    """Width, height and the raw RGB bytes of an image file."""
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True)
    w, h = map(int, size.stdout.split())
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return w, h, data


def crop(image, x, y, w, h):
    iw, _, data = image
    return [data[((y + r) * iw + x) * 3:((y + r) * iw + x + w) * 3] for r in range(h)]


def scaled_down(rows, scale):
    """Every scale-th pixel of every scale-th row."""
    out = []
    for r in rows[::scale]:
        out.append(b"".join(r[i:i + 3] for i in range(0, len(r), 3 * scale)))
    return out


def main():
    before, after, art = sys.argv[1:4]
    frames = {}
    for name in [f"cycle0{i}" for i in range(4)] + [f"face0{i}" for i in range(6)]:
        frames[name] = crop(rgb(os.path.join(art, name + ".bmp")), 0, 0, 83, 100)
    strip = rgb(os.path.join(art, "feeshie3.bmp"))
    strip_rows = crop(strip, 0, 0, strip[0], 100)

    def what_shows(rows, scale):
        rows = scaled_down(rows, scale)
        for name, picture in frames.items():
            if rows == picture:
                return name
        for offset in range(-83, strip[0]):
            ok = True
            for r in range(100):
                want = b"".join(
                    strip_rows[r][(offset + c) * 3:(offset + c + 1) * 3] if 0 <= offset + c < strip[0] else FRAME_BACKGROUND
                    for c in range(83))
                if rows[r] != want:
                    ok = False
                    break
            if ok:
                return f"aquarium at {offset}"
        return None

    failures = 0
    for size in sorted({os.path.basename(p).split("-")[0] for p in glob.glob(os.path.join(before, "*.png"))}):
        for state in ("aquarium", "tricycle"):
            shots_before = sorted(glob.glob(os.path.join(before, f"{size}-{state}-*.png")))
            shots_after = sorted(glob.glob(os.path.join(after, f"{size}-{state}-*.png")))
            if not shots_before or not shots_after:
                continue
            a, b = rgb(shots_before[0]), rgb(shots_after[0])
            # The design stands centred in the full-screen window, at the program's factor.
            scale = min(a[0] // 640, a[1] // 480)
            ox, oy = (a[0] // scale - 640) // 2, (a[1] // scale - 480) // 2
            vx, vy, vw, vh = (ox + 372) * scale, (oy + 70) * scale, 83 * scale, 100 * scale
            same = a[:2] == b[:2]
            if same:
                w, h = a[:2]
                for y in range(h):
                    ra = a[2][y * w * 3:(y + 1) * w * 3]
                    rb = b[2][y * w * 3:(y + 1) * w * 3]
                    if vy <= y < vy + vh:
                        ra = ra[:vx * 3] + ra[(vx + vw) * 3:]
                        rb = rb[:vx * 3] + rb[(vx + vw) * 3:]
                    if ra != rb:
                        same = False
                        break
            print(f"{size} {state}: outside the viewport {'identical' if same else 'DIFFERENT'}")
            failures += not same
            for shot in shots_before + shots_after:
                shows = what_shows(crop(rgb(shot), vx, vy, vw, vh), scale)
                print(f"  {os.path.relpath(shot)}: {shows or 'NOT A PICTURE OF THE VIEWPORT'}")
                failures += shows is None
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
