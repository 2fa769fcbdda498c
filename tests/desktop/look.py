#!/usr/bin/env python3
"""What the desktop walk reads off a screenshot (a PPM), one answer a line, in one start of Python.

  look.py SHOT QUESTION...
    pixel X Y     the colour at X Y, as "R G B"
    count R G B   how many pixels have exactly that colour
    run X Y DX DY how far the colour at X Y goes on unchanged in the direction DX DY (each -1, 0 or 1):
                  the last X (or Y when DX is 0) that still has it
"""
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


def pixel(shot, x, y):
    width, height, pixels = shot
    if not (0 <= x < width and 0 <= y < height):
        sys.exit(f"{x},{y} is off the {width}x{height} screen")
    i = 3 * (y * width + x)
    return f"{pixels[i]} {pixels[i + 1]} {pixels[i + 2]}"


def count(shot, r, g, b):
    pixels = shot[2]

    # Each channel as one bit a pixel (1 where it has the wanted value), the three ANDed: all in C.
    def ones(channel, value):
        table = bytes(1 if v == value else 0 for v in range(256))
        return int.from_bytes(pixels[channel::3].translate(table), "big")

    return str(bin(ones(0, r) & ones(1, g) & ones(2, b)).count("1"))


def run(shot, x, y, dx, dy):
    width, height, _ = shot
    colour = pixel(shot, x, y)
    while 0 <= x + dx < width and 0 <= y + dy < height and pixel(shot, x + dx, y + dy) == colour:
        x, y = x + dx, y + dy
    return str(x if dx else y)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    shot = read_ppm(sys.argv[1])
    words = sys.argv[2:]
    while words:
        if words[0] == "pixel" and len(words) >= 3:
            print(pixel(shot, int(words[1]), int(words[2])))
            words = words[3:]
        elif words[0] == "count" and len(words) >= 4:
            print(count(shot, *(int(v) for v in words[1:4])))
            words = words[4:]
        elif words[0] == "run" and len(words) >= 5:
            print(run(shot, *(int(v) for v in words[1:5])))
            words = words[5:]
        else:
            sys.exit(__doc__)


if __name__ == "__main__":
    main()
