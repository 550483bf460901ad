#!/usr/bin/env python3
"""Draws the program's two pictures and writes them as the resource files the build embeds.

res/zelvanor.ico: one 32 x 32 image at 24 bits per pixel with its 1-bit mask (a folder with a
dated tab). res/rising.bmp: 33 x 40 at 8 bits per pixel, uncompressed, a 256-entry palette whose
first 32 entries run from black to white in grey and whose others are white; only those 32 greys
are used (a balloon that rises in the about window).

Run again after changing the drawing: python3 tools/make_pictures.py
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "res")


def icon_pixels():
    """Rows top to bottom of (r, g, b) or None for transparent."""
    size = 32
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            pixel = None
            # folder body
            if 3 <= x <= 28 and 9 <= y <= 27:
                edge = x in (3, 28) or y in (9, 27)
                pixel = (150, 100, 0) if edge else (255, 200, 40)
            # folder tab
            elif 3 <= x <= 13 and 6 <= y <= 8:
                pixel = (150, 100, 0) if y == 6 or x in (3, 13) else (255, 215, 90)
            # a small calendar page on the folder
            if 15 <= x <= 25 and 13 <= y <= 24:
                if y <= 15:
                    pixel = (200, 0, 0)
                elif x in (15, 25) or y == 24:
                    pixel = (90, 90, 90)
                else:
                    pixel = (255, 255, 255)
                    if y in (18, 21) and 17 <= x <= 23 and x % 2 == 1:
                        pixel = (0, 0, 128)
            row.append(pixel)
        rows.append(row)
    return rows


def write_icon(path):
    rows = icon_pixels()
    size = 32
    xor = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # bottom-up
        for pixel in row:
            r, g, b = pixel or (0, 0, 0)
            xor += bytes((b, g, r))
        bits = 0
        line = bytearray()
        for x, pixel in enumerate(row):
            bits = (bits << 1) | (1 if pixel is None else 0)
            if x % 8 == 7:
                line.append(bits)
                bits = 0
        mask += line  # 32 px = 4 bytes, already a multiple of 4
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 24, len(image), 22)
    with open(path, "wb") as f:
        f.write(directory + image)


def rising_pixels():
    """Grey levels 0..31, rows top to bottom, 33 wide and 40 high: a shaded balloon on a string."""
    width, height = 33, 40
    cx, cy, radius = 16, 14, 12.5
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            level = 0  # black, the about window's background
            d = math.hypot(x - cx, (y - cy) * 1.1)
            if d <= radius:
                light = math.hypot(x - (cx - 4), y - (cy - 5))
                level = max(6, min(31, int(31 - light * 1.6)))
            elif y > cy + radius and abs(x - (cx + math.sin(y / 3.0) * 1.5)) < 0.8:
                level = 20
            row.append(level)
        rows.append(row)
    return rows


def write_bitmap(path):
    rows = rising_pixels()
    width, height = 33, 40
    stride = (width + 3) & ~3
    palette = bytearray()
    for i in range(256):
        grey = round(i * 255 / 31) if i < 32 else 255
        palette += bytes((grey, grey, grey, 0))
    pixels = bytearray()
    for row in reversed(rows):
        pixels += bytes(row) + bytes(stride - width)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    offset = 14 + len(info) + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(file_header + info + bytes(palette) + bytes(pixels))


if __name__ == "__main__":
    write_icon(os.path.join(RES, "zelvanor.ico"))
    write_bitmap(os.path.join(RES, "rising.bmp"))
