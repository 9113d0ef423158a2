#!/usr/bin/env python3
"""Draws the progress window's eight animation icons: a clock hand turning on a dial.

    gen_busy_icons.py [output directory]      (default: this script's directory)

Writes busy1.ico to busy8.ico, 32x32, 32-bit colour with alpha and an AND mask; frame n
shows the hand 45 degrees further on. The dial is opaque with a hard edge, and the same
in every frame, so drawing a frame over the previous one leaves nothing of the old hand.
The outputs are committed; run this again only to change the pictures.
"""
import math
import os
import struct
import sys

SIZE = 32
FRAMES = 8
CENTRE = (SIZE - 1) / 2.0
DIAL_RADIUS = 14.5
RIM_WIDTH = 1.6
HAND_LENGTH = 10.5
HAND_HALF_WIDTH = 1.6

FACE = (0xFF, 0xFF, 0xFF)
RIM = (0x40, 0x40, 0x40)
HAND = (0x00, 0x33, 0x99)
TICK = (0x90, 0x90, 0x90)


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def coverage(distance, half_width):
    """Share of a pixel inside a stroke, from the distance of its centre."""
    return max(0.0, min(1.0, half_width + 0.5 - distance))


def pixel(frame, x, y):
    """(r, g, b, a) of one pixel, a 0 or 255."""
    r = math.hypot(x - CENTRE, y - CENTRE)
    if r > DIAL_RADIUS:
        return (0, 0, 0, 0)
    colour = FACE
    for tick in range(FRAMES):
        angle = 2 * math.pi * tick / FRAMES
        s, c = math.sin(angle), math.cos(angle)
        d = segment_distance(x, y, CENTRE + 9.5 * s, CENTRE - 9.5 * c, CENTRE + 11.5 * s, CENTRE - 11.5 * c)
        colour = mix(colour, TICK, coverage(d, 0.6))
    angle = 2 * math.pi * frame / FRAMES
    tip = (CENTRE + HAND_LENGTH * math.sin(angle), CENTRE - HAND_LENGTH * math.cos(angle))
    colour = mix(colour, HAND, coverage(segment_distance(x, y, CENTRE, CENTRE, *tip), HAND_HALF_WIDTH))
    colour = mix(colour, HAND, coverage(r, 2.2))
    colour = mix(colour, RIM, coverage(DIAL_RADIUS - r, RIM_WIDTH / 2))
    return colour + (255,)


def ico(frame):
    rows = [[pixel(frame, x, y) for x in range(SIZE)] for y in range(SIZE)]
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_row_bytes = ((SIZE + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_row_bytes)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    image = header + colour + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for frame in range(FRAMES):
        with open(os.path.join(out, f"busy{frame + 1}.ico"), "wb") as f:
            f.write(ico(frame))


if __name__ == "__main__":
    main()
