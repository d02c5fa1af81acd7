#!/usr/bin/env python3
"""Draws the language pictures under resources/language/: one flag per language
(for the chooser's buttons and the home screen's bubble), the bubble, the
chooser's panel and its close button. Plain Python, no imaging library."""
import math
import os

from pngfile import write_png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "language")


def rounded(w, h, r, x, y):
    """Coverage (0..1) of a rounded rectangle at pixel centre (x, y)."""
    cx = min(max(x, r), w - r)
    cy = min(max(y, r), h - r)
    d = math.hypot(x - cx, y - cy)
    return max(0.0, min(1.0, r - d + 0.5))


def star(cx, cy, R, x, y, rot=-90):
    """Whether (x, y) is inside a five-pointed star (y down)."""
    pts = []
    for i in range(10):
        a = math.radians(rot + i * 36)
        rr = R if i % 2 == 0 else R * 0.38
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


RED, WHITE, BLUE = (214, 40, 40), (255, 255, 255), (30, 70, 160)
YELLOW, GREEN, BLACK, GOLD = (255, 206, 0), (0, 122, 61), (20, 20, 20), (255, 204, 0)


def stripes_h(colours, weights=None):
    weights = weights or [1] * len(colours)
    total = sum(weights)
    def f(u, v):
        acc = 0
        for c, wgt in zip(colours, weights):
            acc += wgt / total
            if v < acc:
                return c
        return colours[-1]
    return f


def stripes_v(colours):
    return lambda u, v: colours[min(int(u * len(colours)), len(colours) - 1)]


FW, FH = 150, 100


def flag_zhongwen(u, v):
    return YELLOW if star(0.2 * FW, 0.3 * FH, 22, u * FW, v * FH) else RED


def flag_yingyu(u, v):
    x, y = u * FW, v * FH
    if abs(x - FW / 2) < 8 or abs(y - FH / 2) < 8:
        return RED
    if abs(x - FW / 2) < 15 or abs(y - FH / 2) < 15:
        return WHITE
    if abs((x - FW / 2) * FH / FW - (y - FH / 2)) < 7 or abs((x - FW / 2) * FH / FW + (y - FH / 2)) < 7:
        return WHITE
    return BLUE


def flag_alaboyu(u, v):
    x, y = u * FW, v * FH
    if 0.22 < v < 0.78 and 0.15 < u < 0.85 and abs(y - FH / 2) < 6:
        return WHITE
    if math.hypot(x - FW * 0.5, y - FH * 0.3) < 12 and math.hypot(x - FW * 0.53, y - FH * 0.27) > 10:
        return WHITE
    return GREEN


def flag_putaoyayu(u, v):
    x, y = u * FW, v * FH
    d = math.hypot(x - 0.4 * FW, y - 0.5 * FH)
    if d < 20:
        return WHITE if d < 12 else YELLOW
    return GREEN if u < 0.4 else RED


def flag_yuenanyu(u, v):
    return YELLOW if star(FW / 2, FH / 2, 32, u * FW, v * FH) else RED


def flag_hanyu(u, v):
    x, y = u * FW - FW / 2, v * FH - FH / 2
    if math.hypot(x, y) < 25:
        return RED if y < 0 else BLUE
    return WHITE


def flag_riyu(u, v):
    return RED if math.hypot(u * FW - FW / 2, v * FH - FH / 2) < 28 else WHITE


FLAGS = {
    "zhongwen": flag_zhongwen,
    "yingyu": flag_yingyu,
    "alaboyu": flag_alaboyu,
    "putaoyayu": flag_putaoyayu,
    "xibanyayu": stripes_h([RED, YELLOW, RED], [1, 2, 1]),
    "yuenanyu": flag_yuenanyu,
    "yinniyu": stripes_h([RED, WHITE]),
    "eyu": stripes_h([WHITE, BLUE, RED]),
    "fayu": stripes_v([BLUE, WHITE, RED]),
    "hanyu": flag_hanyu,
    "riyu": flag_riyu,
    "taiyu": stripes_h([RED, WHITE, BLUE, WHITE, RED], [1, 1, 2, 1, 1]),
    "deyu": stripes_h([BLACK, RED, GOLD]),
}


def flag_png(fill):
    border = 5
    def px(x, y):
        a = rounded(FW, FH, 14, x, y)
        inner = rounded(FW - 2 * border, FH - 2 * border, 10, x - border, y - border)
        if inner > 0:
            c = fill((x - border) / (FW - 2 * border), (y - border) / (FH - 2 * border))
            c = tuple(int(ci * inner + 255 * (1 - inner)) for ci in c)
        else:
            c = WHITE
        return (*c, int(255 * a))
    return px


def bubble(x, y):
    S = 150
    d = math.hypot(x - S / 2, y - S / 2)
    a = max(0.0, min(1.0, S / 2 - 2 - d + 0.5))
    ring = 66 < d
    c = (120, 190, 255) if ring else (255, 255, 255)
    shine = math.hypot(x - 48, y - 44) < 12
    if shine and not ring:
        c = (235, 248, 255)
    return (*c, int(a * (255 if ring else 215)))


def panel(x, y):
    W, H = 620, 820
    a = rounded(W, H, 40, x, y)
    inner = rounded(W - 16, H - 16, 34, x - 8, y - 8)
    c = (255, 240, 246) if inner > 0.5 else (244, 132, 178)
    return (*c, int(255 * a))


def close(x, y):
    S = 80
    d = math.hypot(x - S / 2, y - S / 2)
    a = max(0.0, min(1.0, S / 2 - 1 - d + 0.5))
    u, v = x - S / 2, y - S / 2
    cross = abs(abs(u) - abs(v)) < 6 and abs(u) < 18
    c = WHITE if cross or d > 34 else (236, 84, 120)
    return (*c, int(255 * a))


def main():
    os.makedirs(OUT, exist_ok=True)
    for word, fill in FLAGS.items():
        write_png(os.path.join(OUT, "flag_%s.png" % word), FW, FH, flag_png(fill))
    write_png(os.path.join(OUT, "paopao.png"), 150, 150, bubble)
    write_png(os.path.join(OUT, "language_bg.png"), 620, 820, panel)
    write_png(os.path.join(OUT, "close.png"), 80, 80, close)


if __name__ == "__main__":
    main()
