#!/usr/bin/env python3
"""Draws the display controls' images as 256-colour BMP files: the calibrate button's four states in its two
sizes (transparent key colour (32, 32, 255) in the bottom-left pixel) and the 24x24 palette images."""
import math
import os
import struct
import sys

KEY = (32, 32, 255)
CYAN, CYAN_LIGHT, CYAN_DARK, CYAN_UNDER = (0, 255, 255), (200, 255, 255), (0, 128, 128), (0, 176, 176)
YELLOW, BLACK, WHITE = (255, 255, 0), (0, 0, 0), (255, 255, 255)
ORANGE, ORANGE_DARK = (255, 140, 0), (160, 80, 0)
RED, RED_LIGHT, RED_DARK = (255, 0, 0), (255, 150, 150), (150, 0, 0)
GREY, GREY_LIGHT, GREY_DARK, GREEN = (160, 160, 160), (206, 214, 223), (90, 114, 141), (0, 255, 0)


def canvas(width, height, fill):
    return [[fill] * width for _ in range(height)]


def rect(img, x0, y0, x1, y1, colour):
    """Fills columns x0..x1-1 and rows y0..y1-1."""
    for y in range(max(y0, 0), min(y1, len(img))):
        for x in range(max(x0, 0), min(x1, len(img[0]))):
            img[y][x] = colour


def bevel(img, x0, y0, x1, y1, light, dark):
    for x in range(x0, x1):
        img[y0][x], img[y1 - 1][x] = light, dark
    for y in range(y0, y1):
        img[y][x0], img[y][x1 - 1] = light, dark
    img[y1 - 1][x0] = dark


def disc(img, cx, cy, r, colour):
    for y in range(len(img)):
        for x in range(len(img[0])):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                img[y][x] = colour


def triangle(img, cx, top, size):
    """A warning sign: yellow triangle with a black rim and a black exclamation mark."""
    h = size
    for row in range(h):
        half = row * size / (2 * h)
        for x in range(int(cx - half - 0.5), int(cx + half + 0.5) + 1):
            edge = row == h - 1 or abs(x + 0.5 - cx) > half - 1
            img[top + row][x] = BLACK if edge else YELLOW
    for row in range(h // 3, h - 3):
        img[top + row][int(cx)] = BLACK
    img[top + h - 2][int(cx)] = BLACK


def calibrate(state, width, height, lid):
    img = canvas(width, height, KEY)
    s = lid / 25.0
    top = height - lid  # the lid zone: x <= lid, y >= height - lid
    x0, x1, y0, y1 = 1, lid, top + 1, height - 1
    if state in ("close", "push"):
        sunk = state == "push"
        rect(img, x0, y0, x1, y1, CYAN)
        bevel(img, x0, y0, x1, y1, CYAN_DARK if sunk else CYAN_LIGHT, CYAN_LIGHT if sunk else CYAN_DARK)
        shift = 1 if sunk else 0
        triangle(img, (x0 + x1) / 2 + shift, y0 + int(4 * s) + shift, max(7, int(15 * s)))
    else:
        flap = max(4, int(round(12 * s)))
        rect(img, x0, top - flap, x1, top - 1, CYAN_UNDER)
        bevel(img, x0, top - flap, x1, top - 1, CYAN_LIGHT, CYAN_DARK)
        rect(img, x0, y0, x1, y1, ORANGE)
        bevel(img, x0, y0, x1, y1, (255, 200, 120), ORANGE_DARK)
        cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, 8 * s
        if state == "open":
            disc(img, cx + 1, cy + 1, r, RED_DARK)
            disc(img, cx, cy, r, RED)
            disc(img, cx - r / 3, cy - r / 3, r / 3, RED_LIGHT)
        else:
            disc(img, cx, cy, r, RED_DARK)
            disc(img, cx + 1, cy + 1, r - 1, (210, 0, 0))
    return img


def palette_image(kind):
    img = canvas(24, 24, (192, 192, 192))
    if kind == "TQUORINDIGITALPANEL":
        rect(img, 1, 6, 23, 18, GREY)
        bevel(img, 1, 6, 23, 18, GREY_LIGHT, GREY_DARK)
        for x0 in (4, 10, 16):
            rect(img, x0, 9, x0 + 4, 10, GREEN)
            rect(img, x0, 11, x0 + 4, 12, GREEN)
            rect(img, x0, 14, x0 + 4, 15, GREEN)
            rect(img, x0, 9, x0 + 1, 15, GREEN)
            rect(img, x0 + 3, 9, x0 + 4, 15, GREEN)
    elif kind == "TQUORINLABEL":
        for dx, dy, colour in ((1, 1, WHITE), (0, 0, (0, 0, 128))):
            rect(img, 6 + dx, 5 + dy, 9 + dx, 19 + dy, colour)
            rect(img, 15 + dx, 5 + dy, 18 + dx, 19 + dy, colour)
            rect(img, 6 + dx, 5 + dy, 18 + dx, 8 + dy, colour)
            rect(img, 6 + dx, 11 + dy, 18 + dx, 14 + dy, colour)
    elif kind == "TQUORINELLIPTICPANEL":
        disc(img, 12, 12, 11, (0, 0, 128))
        disc(img, 12, 12, 9, CYAN_DARK)
        disc(img, 12, 12, 7, (128, 0, 0))
        disc(img, 12, 12, 5, (192, 192, 192))
    elif kind == "TQUORINLED":
        disc(img, 12, 12, 8, RED_DARK)
        disc(img, 12, 12, 7, RED)
        disc(img, 9, 9, 2, RED_LIGHT)
    elif kind == "TQUORINCALIBRATEBUTTON":
        rect(img, 4, 6, 20, 20, CYAN)
        bevel(img, 4, 6, 20, 20, CYAN_LIGHT, CYAN_DARK)
        triangle(img, 12, 8, 9)
    return img


def write_bmp(path, img):
    height, width = len(img), len(img[0])
    colours = sorted({c for row in img for c in row})
    index = {c: i for i, c in enumerate(colours)}
    stride = (width + 3) & ~3
    pixels = b"".join(bytes(index[c] for c in row) + bytes(stride - width) for row in reversed(img))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in colours)
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 2835, 2835, len(colours), 0)
    with open(path, "wb") as out:
        out.write(struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) + info + palette + pixels)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for state in ("close", "push", "open", "press"):
        write_bmp(os.path.join(folder, f"calibrate_{state}.bmp"), calibrate(state, 21, 25, 16))
        write_bmp(os.path.join(folder, f"calibrate_{state}33.bmp"), calibrate(state, 32, 40, 25))
    for kind in ("TQUORINDIGITALPANEL", "TQUORINLABEL", "TQUORINELLIPTICPANEL", "TQUORINLED",
                 "TQUORINCALIBRATEBUTTON"):
        write_bmp(os.path.join(folder, f"palette_{kind.lower()}.bmp"), palette_image(kind))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "quorin"))
