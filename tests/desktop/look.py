#!/usr/bin/env python3
"""What the desktop walk reads off a session, printed for the shell to compare.

  look.py pixel SHOT X Y        the colour at X Y of a PPM screenshot, as "R G B"
  look.py count SHOT R G B      how many pixels of the screenshot have exactly that colour
  look.py sway-windows          from `swaymsg -t get_tree` on stdin: one line per window,
                                "id<TAB>title<TAB>WxH+X+Y<TAB>full|-<TAB>focused|-<TAB>shell"
"""
import json
import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    # Header: P6, width, height, maximum, each after blanks (no comments from grim or ImageMagick).
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos : pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    if fields[0] != b"P6" or int(fields[3]) != 255:
        sys.exit(f"{path}: not an 8-bit PPM")
    return int(fields[1]), int(fields[2]), data[pos + 1 :]


def pixel(path, x, y):
    width, height, pixels = read_ppm(path)
    if not (0 <= x < width and 0 <= y < height):
        sys.exit(f"{x},{y} is off the {width}x{height} screen")
    i = 3 * (y * width + x)
    print(pixels[i], pixels[i + 1], pixels[i + 2])


def count(path, r, g, b):
    _, _, pixels = read_ppm(path)

    # Each channel as one bit a pixel (1 where it has the wanted value), the three ANDed: all in C.
    def ones(channel, value):
        table = bytes(1 if v == value else 0 for v in range(256))
        return int.from_bytes(pixels[channel::3].translate(table), "big")

    print(bin(ones(0, r) & ones(1, g) & ones(2, b)).count("1"))


def sway_windows():
    def walk(node):
        if node.get("type") in ("con", "floating_con") and not node.get("nodes") and node.get("name") is not None:
            r = node["rect"]
            print(
                node["id"],
                node["name"],
                "%dx%d+%d+%d" % (r["width"], r["height"], r["x"], r["y"]),
                "full" if node.get("fullscreen_mode") else "-",
                "focused" if node.get("focused") else "-",
                node.get("shell", "-"),
                sep="\t",
            )
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)

    walk(json.load(sys.stdin))


def main():
    what = sys.argv[1] if len(sys.argv) > 1 else ""
    if what == "pixel":
        pixel(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif what == "count":
        count(sys.argv[2], *(int(v) for v in sys.argv[3:6]))
    elif what == "sway-windows":
        sway_windows()
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
