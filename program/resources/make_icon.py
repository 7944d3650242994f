#!/usr/bin/env python3
"""Draws the program's 32x32 16-colour icon (a green trace on a dark scope face) and writes sondral.ico."""
import math
import struct
import sys

# The standard 16-colour palette as (R, G, B).
PALETTE = [(0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128), (128, 128, 0),
           (192, 192, 192), (128, 128, 128), (0, 0, 255), (0, 255, 0), (0, 255, 255), (255, 0, 0),
           (255, 0, 255), (255, 255, 0), (255, 255, 255)]
BLACK, NAVY, GREEN, SILVER, GREY, LIME, WHITE = 0, 1, 2, 7, 8, 10, 15


def pixel(x, y):
    if x in (0, 31) or y in (0, 31):
        return BLACK
    if x in (1, 30) or y in (1, 30):
        return SILVER
    if x in (2, 29) or y in (2, 29):
        return GREY
    trace = 16 - 10 * math.sin((x - 3) / 26 * 2 * math.pi)
    if abs(y - trace) < 1.3:
        return LIME
    if y == 16 or x == 16:
        return GREEN
    return NAVY


def main(path):
    rows = []
    for y in range(31, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(0, 32, 2):
            row.append(pixel(x, y) << 4 | pixel(x + 1, y))
        rows.append(bytes(row))
    xor = b"".join(rows)
    mask = bytes(4 * 32)  # fully opaque
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image = header + palette + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, "wb") as out:
        out.write(directory + image)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "sondral.ico")
