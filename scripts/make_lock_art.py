#!/usr/bin/env python3
"""Draws the lock badge and the shelf's page dots under resources/common/:
lock_ad.png (a padlock with a play mark: watch a video to open), page_c.png (the
page shown) and page_n.png (the other pages). Plain Python, no imaging library."""
import math
import os

from pngfile import write_png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "common")


def cover(d):
    """Coverage of a pixel whose centre is d inside an edge (negative: outside)."""
    return max(0.0, min(1.0, d + 0.5))


def rounded_inside(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return r - math.hypot(x - cx, y - cy)


def lock(x, y):
    S = 48
    gold, dark, white = (255, 196, 40), (150, 96, 10), (255, 255, 255)
    # The shackle: a ring's upper half above the body.
    d = math.hypot(x - S / 2, y - 20)
    shackle = cover(4 - abs(d - 11)) if y < 24 else 0.0
    body = cover(rounded_inside(x, y, 8, 20, 40, 44, 6))
    edge = cover(rounded_inside(x, y, 10, 22, 38, 42, 5))
    # A play triangle on the body.
    u, v = x - 22, y - 32
    play = u > -4 and abs(v) < (8 - u) * 0.6 and u < 7
    if body > 0:
        c = white if play else (gold if edge > 0.5 else dark)
        return (*c, int(255 * body))
    if shackle > 0:
        return (*dark, int(255 * shackle))
    return (0, 0, 0, 0)


def dot(fill):
    def px(x, y):
        S = 20
        d = math.hypot(x - S / 2, y - S / 2)
        a = cover(S / 2 - 1 - d)
        c = fill if d < S / 2 - 3 else (255, 255, 255)
        return (*c, int(255 * a))
    return px


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "lock_ad.png"), 48, 48, lock)
    write_png(os.path.join(OUT, "page_c.png"), 20, 20, dot((240, 90, 150)))
    write_png(os.path.join(OUT, "page_n.png"), 20, 20, dot((190, 190, 200)))


if __name__ == "__main__":
    main()
