#!/usr/bin/env python3
"""Draws the bar's three 18x18 button glyphs (a question mark, a no-entry sign, a red cross), each as one 36x18
24-bit bitmap: the normal image, then the disabled one. The bottom-left pixel's colour (olive) is transparent."""
import math
import struct
import sys

SIZE = 18
TRANSPARENT = (128, 128, 0)

QUESTION = [
    "......######......",
    ".....##....##.....",
    "....##......##....",
    "....##......##....",
    "............##....",
    "...........##.....",
    "..........##......",
    ".........##.......",
    "........##........",
    "........##........",
    "........##........",
    "..................",
    "........##........",
    "........##........",
]


def question(x, y):
    row = y - 2
    if 0 <= row < len(QUESTION) and QUESTION[row][x] == "#":
        return (0, 0, 128)
    return None


def no_entry(x, y):
    d = math.hypot(x - 8.5, y - 8.5)
    if d <= 8.0:
        if abs(y - 8.5) <= 1.6 and abs(x - 8.5) <= 5.5:
            return (255, 255, 255)
        return (224, 0, 0) if d > 0 else None
    return None


def cross(x, y):
    if 2 <= x <= 15 and 2 <= y <= 15 and (abs(x - y) <= 1 or abs(x + y - 17) <= 1):
        return (255, 0, 0)
    return None


def disabled(colour):
    if colour is None or colour == (255, 255, 255):
        return colour
    return (128, 128, 128)


def write(path, draw):
    width = 2 * SIZE
    rows = []
    for y in range(SIZE - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            colour = draw(x % SIZE, y)
            if x >= SIZE:
                colour = disabled(colour)
            r, g, b = colour or TRANSPARENT
            row += bytes((b, g, r))
        while len(row) % 4:
            row.append(0)
        rows.append(bytes(row))
    pixels = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, "wb") as out:
        out.write(header + info + pixels)


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    write(f"{folder}/glyph_answering.bmp", question)
    write(f"{folder}/glyph_hide.bmp", no_entry)
    write(f"{folder}/glyph_exit.bmp", cross)
