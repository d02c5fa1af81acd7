#!/usr/bin/env python3
# Draws the pictures of the button layer (the "mainbtn_" buttons and the balloons),
# the hint heads and stars of the effect layer, and the photo popup, with a tiny
# rasteriser of its own (shapes at 4 x 4 supersampling, written as RGBA PNG). Needs
# only Python 3. Run from anywhere; writes into resources/common and
# resources/printscreen.
import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources')
import math
from pngfile import write_raw_png

class Canvas:
    def __init__(s, w, h):
        s.w, s.h = w, h
        s.px = [[(0, 0, 0, 0) for _ in range(w)] for _ in range(h)]
    def blend(s, x, y, c, cov):
        if cov <= 0: return
        r, g, b, a = c; a = a * cov / 255.0
        R, G, B, A = s.px[y][x]
        A0 = A / 255.0
        out = a + A0 * (1 - a)
        if out <= 0: return
        mix = lambda cs, cd: (cs * a + cd * A0 * (1 - a)) / out
        s.px[y][x] = (int(mix(r, R)+.5), int(mix(g, G)+.5), int(mix(b, B)+.5), int(out * 255 + .5))
    def fill(s, inside, c, bbox=None):
        x0, y0, x1, y1 = bbox or (0, 0, s.w, s.h)
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(s.w, int(x1) + 2), min(s.h, int(y1) + 2)
        for y in range(y0, y1):
            for x in range(x0, x1):
                n = 0
                for j in range(4):
                    for i in range(4):
                        if inside(x + (i + .5) / 4, y + (j + .5) / 4): n += 1
                s.blend(x, y, c, n / 16)
    def circle(s, cx, cy, r, c):
        s.fill(lambda x, y: (x-cx)**2 + (y-cy)**2 <= r*r, c, (cx-r, cy-r, cx+r, cy+r))
    def ring(s, cx, cy, r0, r1, c):
        s.fill(lambda x, y: r0*r0 <= (x-cx)**2 + (y-cy)**2 <= r1*r1, c, (cx-r1, cy-r1, cx+r1, cy+r1))
    def ellipse(s, cx, cy, rx, ry, c):
        s.fill(lambda x, y: ((x-cx)/rx)**2 + ((y-cy)/ry)**2 <= 1, c, (cx-rx, cy-ry, cx+rx, cy+ry))
    def poly(s, pts, c):
        def inside(x, y):
            k = False
            for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay): k = not k
            return k
        xs = [p[0] for p in pts]; ys = [p[1] for p in pts]
        s.fill(inside, c, (min(xs), min(ys), max(xs), max(ys)))
    def rrect(s, x0, y0, x1, y1, r, c):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1): return False
            cx = min(max(x, x0 + r), x1 - r); cy = min(max(y, y0 + r), y1 - r)
            return (x-cx)**2 + (y-cy)**2 <= r*r
        s.fill(inside, c, (x0, y0, x1, y1))
    def line(s, ax, ay, bx, by, wdt, c):
        dx, dy = bx-ax, by-ay; L = math.hypot(dx, dy) or 1
        nx, ny = -dy/L*wdt/2, dx/L*wdt/2
        s.poly([(ax+nx, ay+ny), (bx+nx, by+ny), (bx-nx, by-ny), (ax-nx, ay-ny)], c)
    def save(s, path):
        raw = b''.join(b'\0' + bytes(v for p in row for v in p) for row in s.px)
        write_raw_png(path, s.w, s.h, raw)

def hexc(h, a=255):
    h = h.lstrip('#'); return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)
W = hexc('ffffff')

def star(cx, cy, ro, ri, rot=-90):
    pts = []
    for k in range(10):
        r = ro if k % 2 == 0 else ri
        a = math.radians(rot + 36 * k); pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts

def button(path, colour, symbol):
    c = Canvas(96, 96)
    c.circle(48, 48, 45, W); c.circle(48, 48, 40, hexc(colour))
    symbol(c, hexc(colour)); c.save(path)

def gear(c, col, open_):
    for k in range(8):
        a = math.radians(45 * k)
        c.line(48 + 14*math.cos(a), 48 + 14*math.sin(a), 48 + 30*math.cos(a), 48 + 30*math.sin(a), 11, W)
    c.circle(48, 48, 22, W); c.circle(48, 48, 9, col)
    if open_: c.circle(48, 48, 4, W)

out = os.path.join(ROOT, 'common') + '/'
button(out + 'mainbtn_set_on.png', 'f28cb1', lambda c, col: gear(c, col, False))
button(out + 'mainbtn_set_off.png', 'c76b97', lambda c, col: gear(c, col, True))
def home(c, col):
    c.poly([(48, 20), (18, 48), (28, 48), (28, 76), (68, 76), (68, 48), (78, 48)], W); c.rrect(41, 56, 55, 77, 2, col)
button(out + 'mainbtn_home.png', '7cc6f2', home)
button(out + 'mainbtn_collect.png', 'f7c35c', lambda c, col: c.poly(star(48, 50, 31, 13), W))
def note(c, col, crossed):
    c.rrect(38, 24, 45, 68, 2, W); c.rrect(60, 20, 67, 62, 2, W); c.poly([(38, 24), (67, 18), (67, 28), (38, 34)], W)
    c.ellipse(35, 68, 10, 8, W); c.ellipse(57, 62, 10, 8, W)
    if crossed: c.line(20, 20, 76, 76, 8, hexc('e05050'))
button(out + 'mainbtn_music_on.png', '8fd18a', lambda c, col: note(c, col, False))
button(out + 'mainbtn_music_off.png', 'a0a0a0', lambda c, col: note(c, col, True))
def camera(c, col):
    c.rrect(18, 32, 78, 72, 7, W); c.rrect(36, 24, 60, 36, 3, W); c.circle(48, 52, 13, col); c.circle(48, 52, 8, W)
button(out + 'mainbtn_save.png', 'b58cf2', camera)
def dots(c, col):
    for x in (28, 48, 68): c.circle(x, 48, 7, W)
button(out + 'mainbtn_common.png', 'f2a37c', dots)
def fold(c, col):
    c.poly([(18, 28), (38, 20), (58, 28), (78, 20), (78, 70), (58, 78), (38, 70), (18, 78)], W)
    c.line(38, 22, 38, 70, 3, col); c.line(58, 28, 58, 76, 3, col)
button(out + 'mainbtn_map.png', '6fcfb8', fold)

c = Canvas(140, 96)
c.rrect(2, 2, 138, 94, 40, W); c.rrect(7, 7, 133, 89, 35, hexc('ff7fa8'))
c.poly([(40, 26), (40, 70), (78, 48)], W); c.poly([(72, 26), (72, 70), (110, 48)], W)
c.save(out + 'mainbtn_next.png')

for i, col in enumerate(['ff6b8a', '6bb8ff', 'ffd44f', '8be07a'], 1):
    c = Canvas(100, 150)
    c.ellipse(50, 52, 44, 50, hexc(col)); c.poly([(43, 100), (57, 100), (50, 110)], hexc(col))
    c.ellipse(34, 34, 9, 15, hexc('ffffff', 110))
    for t in range(20):
        y = 110 + t * 2; c.circle(50 + 6 * math.sin(t / 3.0), y, 1.2, hexc('888888'))
    c.save(out + 'qiu%d.png' % i)

c = Canvas(80, 110)
arrow = [(24, 4), (56, 4), (56, 58), (76, 58), (40, 106), (4, 58), (24, 58)]
c.poly(arrow, W)
c.poly([(29, 9), (51, 9), (51, 63), (66, 63), (40, 98), (14, 63), (29, 63)], hexc('ff4f7b'))
c.save(out + 'jiantou.png')

SKIN, EDGE = hexc('ffdcc0'), hexc('c98a64')
def hand(path, drop):
    c = Canvas(110, 130)
    for (x0, y0, x1, y1, r) in [(20, 4 + drop, 44, 74 + drop, 12), (16, 56, 94, 126, 24), (42, 48, 64, 84, 11), (62, 52, 84, 88, 11)]:
        c.rrect(x0, y0, x1, y1, r, EDGE)
    for (x0, y0, x1, y1, r) in [(23, 7 + drop, 41, 71 + drop, 9), (19, 59, 91, 123, 21), (45, 51, 61, 81, 8), (65, 55, 81, 85, 8)]:
        c.rrect(x0, y0, x1, y1, r, SKIN)
    c.save(path)
hand(out + 'tishi1_gongju.png', 0)
hand(out + 'tishi2_gongju.png', 12)
hand(out + 'head.png', 0)

c = Canvas(64, 64)
c.poly(star(32, 33, 30, 12), W); c.circle(32, 33, 9, W)
c.save(out + 'xingxing.png')

out = os.path.join(ROOT, 'printscreen') + '/'
os.makedirs(out, exist_ok=True)
c = Canvas(680, 1024)
c.px = [[(20, 10, 30, 150)] * 680 for _ in range(1024)]
c.save(out + 'printscreen_alpha_bg.png')
c = Canvas(520, 680)
# Only the band near the edge needs the rasteriser; the inside is plain white.
c.rrect(0, 0, 520, 680, 28, hexc('ffffff'))
c.save(out + 'printscreen_frame.png')
def button(path, col, symbol):
    c = Canvas(110, 110)
    c.circle(55, 55, 52, W); c.circle(55, 55, 46, hexc(col)); symbol(c, hexc(col)); c.save(path)
button(out + 'printscreen_close.png', 'f26d7d', lambda c, col: (c.line(35, 35, 75, 75, 12, W), c.line(75, 35, 35, 75, 12, W)))
def camera(c, col):
    c.rrect(22, 38, 88, 82, 8, W); c.rrect(42, 28, 68, 42, 3, W); c.circle(55, 60, 15, col); c.circle(55, 60, 9, W)
button(out + 'printscreen_photo.png', '7cc6f2', camera)
def mail(c, col):
    c.rrect(22, 34, 88, 78, 4, W); c.line(24, 36, 55, 60, 5, col); c.line(86, 36, 55, 60, 5, col)
button(out + 'printscreen_email.png', '8fd18a', mail)
