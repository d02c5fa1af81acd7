#!/usr/bin/env python3
"""Draws the showcase (scene 16) and the fixtures of the dress-up and face make-up
stages: the vector sources (rendered by scripts/make_art) and the layouts.

The showcase: six backgrounds (JPEG, "pn_shou6/pn_zhuangban/pn_beijing<n>.jpg"),
six tables and six cushions, their list icons 0 to 6 (icon 0 puts picture 1 back),
the blinking figure, the two figurines, the category buttons and the buttons back
to the hand-or-foot choice; the layouts shou6_bj, shou6, shou6_ui, jiao6, jiao6_ui.
The hands and feet are those of the nail-art and jewellery stages, pasted as
snapshots into nodes of the same shape as the ones they were captured from.

No scene opens the dress-up and make-up stages, and the layouts they name
("jiao2.csb", "shou1.csb", ...) are the care stages'. Their own layouts and
pictures are fixtures of the tests, under tests/finishing/fixture/ (resources/
and art/, with a tip table of their own), found through a test search path.

    scripts/make_showcase_art.py            # everything
    scripts/make_showcase_art.py --svg-only # only the sources and the layouts
"""
import json
import math
import os
import random
import subprocess
import sys

import make_nailart_art as na
from make_nailart_art import (CORAL, CREAM, LEMON, LILAC, MINT, OUT, PINK, PINK_LIGHT, SKIN, SKIN_SHADE, SKY, WOOD,
                              Svg, blob, ellipse, f, heart_d, path, rrect, shade, sparkle_d, star_d)

HERE = na.HERE
ART = na.ART
RES = na.RES
FIXTURE = os.path.join(HERE, "..", "tests", "finishing", "fixture")
FIX_ART = os.path.join(FIXTURE, "art")
FIX_RES = os.path.join(FIXTURE, "resources")

WOOD_SHADE = "#c98b55"
SKY_SHADE = "#6cb6ec"
MINT_SHADE = "#5fc4aa"
LILAC_SHADE = "#a987ec"
LEMON_SHADE = "#f5c451"
CORAL_SHADE = "#f07f62"
PINK_SHADE = "#f06d9c"
WHITE = "#ffffff"

outputs = {"game": [], "fixture": []}


def save(s, rel, fixture=False):
    """Writes the source of picture `rel` (a path under resources/)."""
    art = FIX_ART if fixture else ART
    src = rel + ".svg" if rel.endswith(".jpg") else rel[:-4] + ".svg"
    svg_path = os.path.join(art, src)
    os.makedirs(os.path.dirname(svg_path), exist_ok=True)
    with open(svg_path, "w") as out:
        out.write(s.text())
    outputs["fixture" if fixture else "game"].append(svg_path)


def circle(cx, cy, r):
    return '<circle cx="%s" cy="%s" r="%s"/>' % (f(cx), f(cy), f(r))


def filled(s, shape, fill, sw=None, opacity=None):
    """A flat shape with the plum outline (no shade, no highlight)."""
    sw = s.sw if sw is None else sw
    extra = ' opacity="%s"' % opacity if opacity is not None else ""
    s.add(shape.replace("/>", ' fill="%s" stroke="%s" stroke-width="%s"%s/>' % (fill, OUT, f(sw), extra), 1))


def flat(s, shape, fill, opacity=None):
    extra = ' opacity="%s"' % opacity if opacity is not None else ""
    s.add(shape.replace("/>", ' fill="%s"%s/>' % (fill, extra), 1))


def line(s, d, colour=OUT, width=None, opacity=None):
    extra = ' opacity="%s"' % opacity if opacity is not None else ""
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s"%s/>' % (d, colour, f(width or s.sw), extra))


def highlight(s, cx, cy, rx, ry, rot=-25):
    s.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.6" transform="rotate(%s %s %s)"/>'
          % (f(cx), f(cy), f(rx), f(ry), f(rot), f(cx), f(cy)))


def gradient(s, top, bottom):
    gid = s.uid("g")
    s.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                  '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, top, bottom))
    return "url(#%s)" % gid


def group(s, transform, draw, *args):
    s.add('<g transform="%s">' % transform)
    draw(s, *args)
    s.add('</g>')


def cloud(s, cx, cy, k, fill=WHITE, sw=5):
    shape = path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx - 70 * k), f(cy + 20 * k),
        f(cx - 100 * k), f(cy + 20 * k), f(cx - 95 * k), f(cy - 25 * k), f(cx - 55 * k), f(cy - 20 * k),
        f(cx - 50 * k), f(cy - 60 * k), f(cx + 20 * k), f(cy - 65 * k), f(cx + 25 * k), f(cy - 25 * k),
        f(cx + 70 * k), f(cy - 45 * k), f(cx + 105 * k), f(cy + 5 * k), f(cx + 75 * k), f(cy + 20 * k),
        f(cx + 40 * k), f(cy + 30 * k), f(cx - 40 * k), f(cy + 30 * k), f(cx - 70 * k), f(cy + 20 * k)))
    filled(s, shape, fill, sw)
    highlight(s, cx - 35 * k, cy - 20 * k, 18 * k, 7 * k)


def flower(s, cx, cy, r, petal, centre=LEMON, sw=3):
    for i in range(5):
        a = math.radians(-90 + i * 72)
        filled(s, circle(cx + r * 0.6 * math.cos(a), cy + r * 0.6 * math.sin(a), r * 0.48), petal, sw)
    filled(s, circle(cx, cy, r * 0.36), centre, sw)


def star(s, cx, cy, r, fill=LEMON, sw=3):
    filled(s, path(star_d(cx, cy, r)), fill, sw)


def sparkle(s, cx, cy, r, fill=WHITE, sw=2):
    filled(s, path(sparkle_d(cx, cy, r)), fill, sw)


# --- backgrounds (768 x 1024; the table hides the lower third, the phone's
# window the outer eighths) --------------------------------------------------------------

BG_W, BG_H = 768, 1024


def bg_salon(s):
    s.add('<rect width="768" height="1024" fill="#ffe9f1"/>')
    for x in range(0, 800, 64):
        s.add('<rect x="%d" y="0" width="32" height="1024" fill="#ffdcea"/>' % x)
    # A big round-topped window with sky and clouds, pink curtains.
    win = path("M214 620 L214 250 C214 120 554 120 554 250 L554 620 Z")
    cid = s.clip(win)
    s.add('<g clip-path="url(#%s)"><rect x="200" y="100" width="380" height="540" fill="%s"/>' % (cid, gradient(s, SKY, "#dff2ff")))
    cloud(s, 320, 260, 0.8)
    cloud(s, 470, 380, 0.6)
    s.add('<rect x="200" y="520" width="380" height="110" fill="%s"/></g>' % MINT)
    filled(s, win, "none", 6)
    line(s, "M384 160 L384 620 M214 420 L554 420", OUT, 6)
    for side in (-1, 1):
        x0 = 384 + side * 200
        curtain = path("M%s 110 Q%s 380 %s 640 L%s 640 Q%s 400 %s 110 Z" % (
            f(x0), f(x0 + side * 40), f(x0 - side * 10), f(x0 + side * 90), f(x0 + side * 110), f(x0 + side * 80)))
        blob(s, curtain, PINK, (min(x0, x0 + side * 110), 110, 110, 530))
    filled(s, rrect(150, 96, 468, 30, 14), WOOD, 6)
    # Shelves with bottles and a plant on either side.
    for x in (20, 618):
        filled(s, rrect(x, 560, 130, 22, 10), WOOD, 5)
        for i, c in enumerate((PINK, MINT, LILAC)):
            bx = x + 18 + i * 38
            blob(s, rrect(bx, 500, 28, 60, 10), c, (bx, 500, 28, 60), sw=4)
            filled(s, rrect(bx + 8, 486, 12, 16, 4), CREAM, 4)
    filled(s, path("M70 470 Q40 420 70 380 Q100 420 70 470 Z"), MINT, 4)
    filled(s, path("M690 470 Q660 420 690 380 Q720 420 690 470 Z"), MINT, 4)
    s.add('<rect x="0" y="700" width="768" height="324" fill="%s"/>' % "#f6c9dc")
    line(s, "M0 700 L768 700", OUT, 6)
    for i in range(7):
        star(s, 80 + i * 100, 60 + (i % 2) * 24, 10, LEMON, 3)


def bg_garden(s):
    s.add('<rect width="768" height="1024" fill="%s"/>' % gradient(s, SKY, "#e8f6ff"))
    filled(s, circle(140, 170, 62), LEMON, 6)
    for a in range(0, 360, 45):
        r = math.radians(a)
        line(s, "M%s %s L%s %s" % (f(140 + 78 * math.cos(r)), f(170 + 78 * math.sin(r)),
                                    f(140 + 100 * math.cos(r)), f(170 + 100 * math.sin(r))), LEMON_SHADE, 8)
    highlight(s, 118, 146, 18, 9)
    cloud(s, 430, 150, 0.9)
    cloud(s, 620, 270, 0.7)
    filled(s, path("M-20 560 Q200 420 420 540 Q600 440 800 520 L800 1100 L-20 1100 Z"), MINT, 6)
    filled(s, path("M-20 640 Q260 560 520 640 Q680 600 800 630 L800 1100 L-20 1100 Z"), "#a8e6c8", 6)
    # A white fence.
    for x in range(10, 770, 54):
        filled(s, path("M%d 700 L%d 610 L%d 590 L%d 610 L%d 700 Z" % (x, x, x + 17, x + 34, x + 34)), CREAM, 4)
    filled(s, rrect(-10, 630, 790, 18, 8), CREAM, 4)
    rnd = random.Random(2)
    for i in range(12):
        x, y = rnd.uniform(20, 750), rnd.uniform(710, 1000)
        line(s, "M%s %s L%s %s" % (f(x), f(y), f(x), f(y + 40)), MINT_SHADE, 5)
        flower(s, x, y, 20, [PINK, LILAC, CORAL, WHITE][i % 4])
    for (x, y) in ((280, 500), (560, 470)):
        # Butterflies.
        filled(s, ellipse(x - 14, y, 14, 18), LILAC, 3)
        filled(s, ellipse(x + 14, y, 14, 18), PINK, 3)
        filled(s, rrect(x - 3, y - 14, 6, 28, 3), OUT, 2)


def bg_beach(s):
    s.add('<rect width="768" height="1024" fill="%s"/>' % gradient(s, "#9fdcff", "#fff1d6"))
    filled(s, circle(600, 200, 70), LEMON, 6)
    highlight(s, 576, 176, 20, 10)
    cloud(s, 240, 170, 0.8)
    filled(s, path("M-20 520 Q190 500 384 520 Q580 540 800 515 L800 720 L-20 720 Z"), SKY, 6)
    for y in (560, 620, 680):
        line(s, "M40 %d q30 -14 60 0 t60 0 M360 %d q30 -14 60 0 t60 0 M560 %d q30 -14 60 0" % (y, y + 10, y - 6),
             WHITE, 5, 0.8)
    filled(s, path("M-20 700 Q384 650 800 700 L800 1100 L-20 1100 Z"), "#ffe9a8", 6)
    # A palm tree on the left, shells on the sand.
    filled(s, path("M120 760 Q100 560 160 430 L182 436 Q130 570 150 760 Z"), WOOD, 5)
    for ang in (-150, -110, -60, -20, 20):
        r = math.radians(ang)
        x1, y1 = 170 + 150 * math.cos(r), 430 + 110 * math.sin(r)
        filled(s, path("M170 430 Q%s %s %s %s Q%s %s 170 430 Z" % (
            f(170 + 80 * math.cos(r) - 30), f(430 + 70 * math.sin(r) - 40), f(x1), f(y1),
            f(170 + 80 * math.cos(r) + 30), f(430 + 70 * math.sin(r) + 20))), MINT, 5)
    for (x, y, c) in ((560, 820, PINK), (660, 900, CORAL), (420, 960, LILAC), (90, 930, PINK_LIGHT)):
        filled(s, path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (x - 26, y, x, y - 56, x + 26, y, x, y + 10, x - 26, y)), c, 4)
        line(s, "M%d %d L%d %d M%d %d L%d %d" % (x, y - 40, x, y + 4, x - 12, y - 30, x - 8, y + 2), OUT, 2.5)
    star(s, 300, 860, 20, CORAL, 4)


def bg_night(s):
    s.add('<rect width="768" height="1024" fill="%s"/>' % gradient(s, "#8f7fe0", "#e6d8ff"))
    filled(s, path(na.crescent_d(560, 200, 70)), LEMON, 6)
    rnd = random.Random(4)
    for i in range(26):
        x, y = rnd.uniform(20, 750), rnd.uniform(40, 640)
        if i % 3 == 0:
            star(s, x, y, rnd.uniform(10, 16), LEMON, 3)
        else:
            sparkle(s, x, y, rnd.uniform(7, 12), WHITE, 2)
    cloud(s, 200, 330, 0.7, "#f3ecff")
    filled(s, path("M-20 640 Q180 540 380 620 Q560 560 800 610 L800 1100 L-20 1100 Z"), LILAC_SHADE, 6)
    filled(s, path("M-20 720 Q300 640 560 720 Q700 690 800 710 L800 1100 L-20 1100 Z"), "#8ad8c4", 6)
    # Little houses with lit windows.
    for (x, c) in ((120, PINK), (600, SKY)):
        filled(s, rrect(x, 600, 90, 90, 12), c, 5)
        filled(s, path("M%d 606 L%d 540 L%d 606 Z" % (x - 10, x + 45, x + 100)), CORAL, 5)
        filled(s, rrect(x + 30, 630, 30, 30, 6), LEMON, 4)


def bg_candy(s):
    s.add('<rect width="768" height="1024" fill="#fff0f6"/>')
    for y in range(0, 1024, 80):
        for x in range(0, 800, 80):
            if (x // 80 + y // 80) % 2 == 0:
                s.add('<rect x="%d" y="%d" width="80" height="80" fill="#ffe3ef"/>' % (x, y))
    for (cx, cy) in ((200, 140), (600, 300)):
        cloud(s, cx, cy, 0.8, PINK_LIGHT)
    # Lollipops and candy canes.
    for (x, y, c1, c2) in ((90, 420, PINK, LEMON), (680, 440, MINT, LILAC), (560, 170, CORAL, LEMON)):
        filled(s, rrect(x - 6, y, 12, 300, 6), CREAM, 4)
        filled(s, circle(x, y, 60), c1, 6)
        line(s, "M%d %d a40 40 0 1 1 -20 -34 a22 22 0 1 1 10 18" % (x + 20, y + 26), c2, 12)
        highlight(s, x - 24, y - 26, 14, 7)
    rnd = random.Random(5)
    for i in range(40):
        x, y = rnd.uniform(20, 750), rnd.uniform(30, 1000)
        a = rnd.uniform(0, 180)
        s.add('<rect x="%s" y="%s" width="18" height="6" rx="3" fill="%s" transform="rotate(%s %s %s)"/>'
              % (f(x), f(y), [PINK, MINT, SKY, LEMON, LILAC][i % 5], f(a), f(x + 9), f(y + 3)))
    filled(s, path("M-20 700 Q100 660 200 700 Q300 660 400 700 Q500 660 600 700 Q700 660 800 700 L800 1100 L-20 1100 Z"),
           PINK, 6)


def bg_sea(s):
    s.add('<rect width="768" height="1024" fill="%s"/>' % gradient(s, "#7cc8f5", "#c8f0ff"))
    for i in range(6):
        x = 60 + i * 130
        s.add('<path d="M%d 0 L%d 0 L%d 700 L%d 700 Z" fill="#ffffff" opacity="0.12"/>' % (x, x + 50, x + 120, x + 40))
    rnd = random.Random(6)
    for i in range(22):
        x, y, r = rnd.uniform(20, 750), rnd.uniform(40, 720), rnd.uniform(8, 22)
        filled(s, circle(x, y, r), "#e8f8ff", 3, 0.85)
        highlight(s, x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.18)
    # Fish.
    for (x, y, c, d) in ((200, 300, CORAL, 1), (560, 420, LEMON, -1), (420, 200, PINK, 1)):
        filled(s, path("M%d %d L%d %d L%d %d Z" % (x - d * 50, y, x - d * 80, y - 24, x - d * 80, y + 24)), c, 4)
        filled(s, ellipse(x, y, 56, 36), c, 5)
        filled(s, circle(x + d * 26, y - 8, 7), WHITE, 3)
        flat(s, circle(x + d * 28, y - 8, 3.5), OUT)
    filled(s, path("M-20 720 Q384 660 800 720 L800 1100 L-20 1100 Z"), "#ffe9a8", 6)
    for x in (60, 150, 620, 700):
        filled(s, path("M%d 760 Q%d 640 %d 560 Q%d 650 %d 760 Z" % (x, x - 40, x + 10, x + 40, x + 24)), MINT, 5)
    star(s, 330, 830, 26, CORAL, 4)
    star(s, 480, 900, 18, PINK, 4)


BACKGROUNDS = [bg_salon, bg_garden, bg_beach, bg_night, bg_candy, bg_sea]


# --- tables (768 x 340: the top from y 0 to 250, the apron below) --------------------------

TABLE_W, TABLE_H = 768, 340
TABLE_TOP = path("M40 250 Q6 250 14 214 L70 40 Q80 12 112 12 L656 12 Q688 12 698 40 L754 214 Q762 250 728 250 Z")
TABLE_APRON = rrect(6, 236, 756, 110, 22)


def table_base(s, top, apron, top_shade=None):
    blob(s, TABLE_APRON, apron, (6, 236, 756, 110), sw=6, highlight=False)
    blob(s, TABLE_TOP, top, (10, 12, 748, 238), sw=6, highlight=False, shade_fill=top_shade)
    highlight(s, 170, 60, 60, 12, -4)


def table_wood(s):
    table_base(s, WOOD, WOOD_SHADE)
    cid = s.clip(TABLE_TOP)
    s.add('<g clip-path="url(#%s)">' % cid)
    for y in (60, 110, 160, 205):
        line(s, "M60 %d q120 -10 240 0 t240 0 t240 0" % y, WOOD_SHADE, 4, 0.8)
    s.add('</g>')
    for x in (150, 384, 618):
        filled(s, circle(x, 290, 14), LEMON, 4)


def table_cloth(s):
    table_base(s, PINK_LIGHT, PINK)
    # Lace scallops along the apron's top edge.
    for x in range(24, 760, 48):
        filled(s, path("M%d 244 a24 24 0 0 0 48 0 Z" % x), WHITE, 4)
    cid = s.clip(TABLE_TOP)
    s.add('<g clip-path="url(#%s)">' % cid)
    for x in range(60, 760, 90):
        for y in (70, 170):
            s.add('<path d="%s" fill="%s" opacity="0.8"/>' % (heart_d(x + (y % 90), y, 14), PINK))
    s.add('</g>')


def table_dots(s):
    table_base(s, MINT, MINT_SHADE)
    cid = s.clip(TABLE_TOP)
    s.add('<g clip-path="url(#%s)">' % cid)
    for row, y in enumerate((50, 110, 170, 230)):
        for x in range(40 + 40 * (row % 2), 760, 80):
            flat(s, circle(x, y, 12), WHITE, 0.85)
    s.add('</g>')
    for x in range(40, 760, 60):
        flat(s, circle(x, 292, 9), CREAM)


def table_marble(s):
    table_base(s, "#e8f5ff", SKY)
    cid = s.clip(TABLE_TOP)
    s.add('<g clip-path="url(#%s)">' % cid)
    for d in ("M80 40 Q200 120 170 240", "M300 10 Q380 90 500 120 T700 240", "M560 20 Q600 80 720 90"):
        line(s, d, SKY_SHADE, 4, 0.6)
    s.add('</g>')
    filled(s, rrect(40, 270, 688, 40, 18), SKY_SHADE, 4)


def table_stars(s):
    table_base(s, LILAC, LILAC_SHADE)
    cid = s.clip(TABLE_TOP)
    s.add('<g clip-path="url(#%s)">' % cid)
    rnd = random.Random(7)
    for i in range(16):
        star(s, rnd.uniform(60, 710), rnd.uniform(30, 230), rnd.uniform(9, 15), LEMON, 3)
    s.add('</g>')
    for x in range(70, 760, 125):
        sparkle(s, x, 292, 14, WHITE, 3)


def table_checks(s):
    table_base(s, LEMON, LEMON_SHADE)
    cid = s.clip(TABLE_TOP)
    s.add('<g clip-path="url(#%s)">' % cid)
    for x in range(0, 780, 64):
        s.add('<rect x="%d" y="0" width="32" height="260" fill="%s" opacity="0.7"/>' % (x, CREAM))
    for y in range(20, 260, 64):
        s.add('<rect x="0" y="%d" width="780" height="32" fill="%s" opacity="0.45"/>' % (y, CREAM))
    s.add('</g>')
    for x in range(60, 760, 110):
        flower(s, x, 292, 18, CORAL, LEMON, 3)


TABLES = [table_wood, table_cloth, table_dots, table_marble, table_stars, table_checks]

# --- cushions (420 x 120) -------------------------------------------------------------

CUSHION_W, CUSHION_H = 420, 120
CUSHION = path("M30 20 Q210 2 390 20 Q414 60 390 100 Q210 118 30 100 Q6 60 30 20 Z")


def cushion_base(s, fill):
    blob(s, CUSHION, fill, (8, 6, 404, 108), sw=5)


def cushion_buttons(s):
    cushion_base(s, PINK)
    for x in (110, 210, 310):
        filled(s, circle(x, 60, 9), PINK_LIGHT, 3)
        line(s, "M%d 40 Q%d 60 %d 80" % (x - 50, x - 42, x - 50), PINK_SHADE, 3, 0.7)


def cushion_tassels(s):
    cushion_base(s, MINT)
    for x in (30, 390):
        for y in (20, 100):
            filled(s, path("M%d %d l-8 14 l16 0 Z" % (x, y)), LEMON, 3)
    line(s, "M40 60 Q210 74 380 60", WHITE, 4, 0.8)


def cushion_cloud(s):
    shape = path("M40 100 C4 100 10 50 50 54 C50 14 120 10 140 36 C160 0 250 0 270 34 C300 8 370 16 370 54 "
                 "C414 52 414 102 380 102 Z")
    blob(s, shape, "#e8f6ff", (6, 6, 408, 96), sw=5, shade_fill=SKY)


def cushion_hearts(s):
    cushion_base(s, LILAC)
    for x in range(70, 380, 70):
        s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (heart_d(x, 62, 12), PINK_LIGHT, OUT))


def cushion_stars(s):
    cushion_base(s, LEMON)
    for x in range(70, 380, 70):
        star(s, x, 60, 13, WHITE, 2.5)


def cushion_lace(s):
    for x in range(24, 400, 28):
        filled(s, circle(x, 60, 16), WHITE, 3)
    cushion_base(s, CORAL)
    rnd = random.Random(8)
    for i in range(14):
        flat(s, circle(rnd.uniform(50, 370), rnd.uniform(32, 88), 6), CREAM, 0.9)


CUSHIONS = [cushion_buttons, cushion_tassels, cushion_cloud, cushion_hearts, cushion_stars, cushion_lace]


# --- the figure, its closed eyes, the figurines ------------------------------------------

REN_W, REN_H = 230, 260
# Where the eyes are on the figure (centres), and the closed-eyes picture's size.
EYES = ((82, 132), (148, 132))
BIYAN_W, BIYAN_H = 118, 44


def face(s, cx, cy, r, eyes_open=True):
    filled(s, circle(cx, cy, r), SKIN, s.sw)
    flat(s, ellipse(cx - r * 0.55, cy + r * 0.28, r * 0.18, r * 0.11), PINK, 0.5)
    flat(s, ellipse(cx + r * 0.55, cy + r * 0.28, r * 0.18, r * 0.11), PINK, 0.5)


def ren_picture(rel):
    s = Svg(REN_W, REN_H)
    # Hair behind, shoulders, the head, the bangs and a bow.
    filled(s, path("M30 200 Q10 120 40 70 Q115 10 190 70 Q220 120 200 200 Z"), WOOD)
    blob(s, path("M30 262 Q30 200 115 196 Q200 200 200 262 Z"), PINK, (30, 196, 170, 66))
    filled(s, rrect(100, 178, 30, 30, 10), SKIN)
    face(s, 115, 130, 72)
    filled(s, path("M46 118 Q60 54 115 52 Q170 54 184 118 Q150 84 115 96 Q80 84 46 118 Z"), WOOD)
    highlight(s, 88, 70, 16, 6)
    for (ex, ey) in EYES:
        filled(s, ellipse(ex, ey, 11, 15), OUT, 2)
        flat(s, circle(ex - 3, ey - 6, 4), WHITE)
    filled(s, path("M95 166 Q115 190 135 166 Z"), CORAL, 3)
    for side in (-1, 1):
        filled(s, path("M115 40 L%d 20 L%d 56 Z" % (115 + side * 34, 115 + side * 34)), CORAL, 3)
    filled(s, circle(115, 40, 9), LEMON, 3)
    save(s, rel)


def biyan_picture(rel):
    s = Svg(BIYAN_W, BIYAN_H)
    # Two patches of skin over the open eyes, each with a closed-eye arc.
    for i, (ex, ey) in enumerate(EYES):
        x = ex - EYES[0][0] + 26
        flat(s, ellipse(x, 22, 20, 20), SKIN)
        line(s, "M%s 22 Q%s 34 %s 22" % (f(x - 13), f(x), f(x + 13)), OUT, 3.5)
    save(s, rel)


FIG_W, FIG_H = 90, 160


def figurine_base(s, fill):
    blob(s, ellipse(45, 146, 40, 11), fill, (5, 135, 80, 22), sw=3)


def girl_figurine(rel):
    s = Svg(FIG_W, FIG_H)
    s.sw = 2.5
    figurine_base(s, LILAC)
    filled(s, path("M22 140 L30 96 L60 96 L68 140 Z"), PINK)
    filled(s, rrect(36, 70, 18, 30, 6), PINK)
    filled(s, circle(45, 48, 20), SKIN)
    filled(s, path("M25 46 Q26 24 45 24 Q64 24 65 46 Q54 34 45 38 Q36 34 25 46 Z"), CORAL)
    for x in (20, 70):
        filled(s, circle(x, 42, 8), CORAL)
    for x in (38, 52):
        flat(s, circle(x, 50, 2.8), OUT)
    line(s, "M40 58 Q45 62 50 58", OUT, 2)
    # She holds a flower out to her left: that side tells where she faces.
    line(s, "M60 84 L76 70", SKIN_SHADE, 5)
    line(s, "M76 70 L80 52", MINT_SHADE, 3)
    flower(s, 80, 46, 10, PINK, LEMON, 2)
    highlight(s, 34, 104, 5, 10, 10)
    save(s, rel)


def boy_figurine(rel):
    s = Svg(FIG_W, FIG_H)
    s.sw = 2.5
    figurine_base(s, SKY)
    filled(s, rrect(30, 110, 12, 30, 5), SKY_SHADE)
    filled(s, rrect(48, 110, 12, 30, 5), SKY_SHADE)
    filled(s, rrect(26, 70, 38, 46, 12), MINT)
    filled(s, circle(45, 48, 20), SKIN)
    filled(s, path("M24 44 Q24 22 45 22 Q66 22 66 44 Z"), SKY)
    filled(s, rrect(20, 38, 34, 8, 4), SKY)
    for x in (38, 52):
        flat(s, circle(x, 50, 2.8), OUT)
    line(s, "M39 58 Q45 63 51 58", OUT, 2)
    # He waves with one hand raised.
    line(s, "M62 76 L78 56", SKIN, 7)
    filled(s, circle(79, 53, 6), SKIN)
    line(s, "M28 78 L20 104", SKIN, 7)
    highlight(s, 36, 80, 5, 9, 10)
    save(s, rel)


# --- buttons (96 x 96) and list icons (80 x 80) ------------------------------------------

BUTTON = 96


def round_button(rel, fill, draw):
    s = Svg(BUTTON, BUTTON)
    blob(s, circle(48, 48, 44), fill, (4, 4, 88, 88), sw=3)
    draw(s)
    save(s, rel)


def icon_landscape(s):
    filled(s, rrect(20, 24, 56, 46, 8), "#e8f6ff", 3)
    filled(s, path("M22 66 L40 44 L52 56 L62 46 L74 66 Z"), MINT, 2.5)
    filled(s, circle(60, 36, 6), LEMON, 2.5)


def icon_table(s):
    filled(s, path("M18 46 L30 30 L66 30 L78 46 Z"), WOOD, 3)
    filled(s, rrect(18, 44, 60, 10, 4), WOOD_SHADE, 3)
    for x in (26, 64):
        filled(s, rrect(x, 52, 7, 22, 3), WOOD_SHADE, 2.5)


def icon_cushion(s):
    filled(s, path("M20 40 Q48 30 76 40 Q82 52 76 64 Q48 72 20 64 Q14 52 20 40 Z"), PINK, 3)
    for x in (36, 48, 60):
        flat(s, circle(x, 52, 3.5), PINK_LIGHT)


def icon_foot(s):
    filled(s, path("M36 78 Q28 58 34 42 Q40 30 52 32 Q64 36 62 52 Q58 66 60 78 Q48 86 36 78 Z"), SKIN, 3)
    for (x, y, r) in ((36, 30, 6), (46, 24, 5), (55, 24, 4.5), (62, 28, 4), (67, 35, 3.5)):
        filled(s, circle(x, y, r), SKIN, 2.5)


def icon_hand(s):
    na.little_hand(s, 48, 50, 0.13, False)


def tile(s):
    blob(s, rrect(3, 3, 74, 74, 18), CREAM, (3, 3, 74, 74), sw=2.5, highlight=False)


def miniature(s, draw, w, h, box):
    """The drawing of a w x h picture in the square box (x, y, size), clipped round:
    a tall picture fills it (its top and bottom cut), a wide one spans it and is
    drawn a little taller than it is, so that a table or a cushion reads at 80 px."""
    x, y, size = box
    if h >= w:
        kx = ky = size / w
    else:
        kx = size / w
        ky = min(size * 0.72 / h, kx * 2.4)
    cid = s.clip(rrect(x, y, size, size, size * 0.2))
    s.add('<g clip-path="url(#%s)"><g transform="translate(%s %s) scale(%s %s)">'
          % (cid, f(x + (size - w * kx) / 2), f(y + (size - h * ky) / 2), f(kx), f(ky)))
    draw(s)
    s.add('</g></g>')


def reset_badge(s):
    """Icon 0: picture 1 back, a round arrow in a corner."""
    filled(s, circle(62, 62, 14), MINT, 2.5)
    line(s, "M55 62 A7 7 0 1 0 62 55", WHITE, 3.5)
    filled(s, path("M62 50 L68 55 L62 60 Z"), WHITE, 1.5)


def list_icons(stem, draws, w, h):
    for n in range(0, 7):
        s = Svg(80, 80)
        tile(s)
        draw = draws[max(n, 1) - 1]
        if w > h * 1.5:
            # Wide pictures (tables, cushions) on a soft wall.
            flat(s, rrect(9, 9, 62, 62, 12), "#f6ecff")
        miniature(s, draw, w, h, (9, 9, 62))
        s.add(rrect(9, 9, 62, 62, 12).replace("/>", ' fill="none" stroke="%s" stroke-width="2.5"/>' % OUT))
        if n == 0:
            reset_badge(s)
        save(s, "%s%d.png" % (stem, n))


def showcase_pictures():
    for n, draw in enumerate(BACKGROUNDS, 1):
        s = Svg(BG_W, BG_H)
        draw(s)
        save(s, "pn_shou6/pn_zhuangban/pn_beijing%d.jpg" % n)
    for n, draw in enumerate(TABLES, 1):
        s = Svg(TABLE_W, TABLE_H)
        draw(s)
        save(s, "pn_shou6/pn_zhuangban/pn_zhuozi%d.png" % n)
    for n, draw in enumerate(CUSHIONS, 1):
        s = Svg(CUSHION_W, CUSHION_H)
        draw(s)
        save(s, "pn_shou6/pn_zhuangban/pn_dianzi%d.png" % n)
    list_icons("pn_shou6/pn_ui/pn_beijing_ui", BACKGROUNDS, BG_W, BG_H)
    list_icons("pn_shou6/pn_ui/pn_zhuozi_ui", TABLES, TABLE_W, TABLE_H)
    list_icons("pn_shou6/pn_ui/pn_dianzi_ui", CUSHIONS, CUSHION_W, CUSHION_H)
    ren_picture("pn_shou6/ren.png")
    biyan_picture("pn_shou6/biyan.png")
    girl_figurine("pn_shou6/girl.png")
    boy_figurine("pn_shou6/man.png")
    round_button("pn_shou6/pn_ui/anniu_bg.png", SKY, icon_landscape)
    round_button("pn_shou6/pn_ui/anniu_zhuozi.png", LEMON, icon_table)
    round_button("pn_shou6/pn_ui/anniu_baozhen.png", PINK_LIGHT, icon_cushion)
    round_button("pn_shou6/jiao.png", MINT, icon_foot)
    round_button("pn_shou6/shou.png", MINT, icon_hand)


# --- layouts ---------------------------------------------------------------------------

node = na.node
r2 = na.r2


def write_layout(name, comment, root, fixture=False):
    folder = FIX_RES if fixture else RES
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w") as out:
        out.write("// %s\n// Written by scripts/make_showcase_art.py with the pictures it draws.\n" % comment)
        json.dump({"version": 1, "root": root}, out, indent=1)
        out.write("\n")


# The showcase's hands: the shape of the ring stage's hands (400 x 540, as the
# nail-art hand picture) at this scale; the left one mirrored like the ones its
# snapshots are taken from, so that a pasted hand shows as it was drawn.
HAND_K = 0.52
HAND_W, HAND_H = 400, 540
# The feet: the anklet stage's foot nodes (157.5 x 945) at this scale.
FOOT_K = 0.72
FOOT_W, FOOT_H = 157.5, 945
TABLE_AT = [384, 170]
BACK_BUTTON_AT = [68, 120]
CATEGORY_X, CATEGORY_YS = 68, (520, 400, 280)


def hand_node(name, tag, x, mirrored):
    w, h = r2(HAND_W * HAND_K), r2(HAND_H * HAND_K)
    return node("Node", name, tag=tag, size=[w, h], anchor=[0.5, 0.5], position=[x, 480],
                scale=[-1 if mirrored else 1, 1], z=1,
                children=[node("Sprite", "shou", picture="pn_shou3/shou.png", position=[r2(w / 2), r2(h / 2)],
                               scale=HAND_K)])


def foot_node(name, tag, x, mirrored):
    w, h = r2(FOOT_W * FOOT_K), r2(FOOT_H * FOOT_K)
    # As on the anklet stage: "jiao" is centred on the foot node's bottom, and the
    # leg stands up from there, so a toenail snapshot pasted into it lands in place.
    leg = node("Sprite", "tui", picture="pn_jiao3/jiao.png", anchor=[0.5, 0], position=[r2(w / 2), r2(h / 2)],
               scale=r2(w / 280))
    return node("Node", name, tag=tag, size=[w, h], anchor=[0.5, 0.5], position=[x, 280],
                scale=[-1 if mirrored else 1, 1], z=1,
                children=[node("Node", "jiao", size=[w, h], anchor=[0.5, 0.5], position=[r2(w / 2), 0],
                               children=[leg])])


def category_layout(name, comment):
    buttons = [node("Sprite", button, picture="pn_shou6/pn_ui/anniu_%s.png" % picture, position=[0, y - CATEGORY_YS[1]])
               for (button, picture), y in zip((("bg", "bg"), ("zhuozi", "zhuozi"), ("baozhen", "baozhen")),
                                               CATEGORY_YS)]
    root = node("Node", "root", size=[768, 1024], children=[
        node("Node", "ui", position=[CATEGORY_X, CATEGORY_YS[1]], children=buttons)])
    write_layout(name, comment, root)


def showcase_layouts():
    write_layout("shou6_bj.json", "Showcase background (hands and feet): \"bg\" shows the chosen background.",
                 node("Node", "root", size=[768, 1024], children=[
                     node("Sprite", "bg", picture="pn_shou6/pn_zhuangban/pn_beijing1.jpg", position=[384, 512])]))
    table = node("Sprite", "zhuozi", picture="pn_shou6/pn_zhuangban/pn_zhuozi1.png", position=TABLE_AT)
    root = node("Node", "root", size=[768, 1024], children=[
        table,
        node("Sprite", "dianzi", picture="pn_shou6/pn_zhuangban/pn_dianzi1.png", position=[350, 310]),
        hand_node("shou_left", 1, 240, True),
        hand_node("shou_right", 2, 460, False),
        node("Sprite", "ren", picture="pn_shou6/ren.png", position=[384, 800], children=[
            node("Sprite", "biyan", picture="pn_shou6/biyan.png", visible=False,
                 position=[r2((EYES[0][0] + EYES[1][0]) / 2), REN_H - EYES[0][1]])]),
        node("Sprite", "girl", picture="pn_shou6/girl.png", position=[205, 190], z=2),
        node("Sprite", "man", picture="pn_shou6/man.png", position=[505, 190], z=2),
        node("Sprite", "jiao", picture="pn_shou6/jiao.png", position=BACK_BUTTON_AT, z=2)])
    write_layout("shou6.json", "Hand showcase: table \"zhuozi\", cushion \"dianzi\", the hands \"shou_left\" and "
                 "\"shou_right\" (snapshots are pasted into them), the figure \"ren\" with its closed eyes \"biyan\", "
                 "the figurines \"girl\" and \"man\", and \"jiao\", back to the choice.", root)
    root = node("Node", "root", size=[768, 1024], children=[
        dict(table),
        node("Sprite", "dianzi", picture="pn_shou6/pn_zhuangban/pn_dianzi1.png", position=[380, 330]),
        foot_node("jiao_left", 1, 290, True),
        foot_node("jiao_right", 2, 470, False),
        node("Sprite", "shou", picture="pn_shou6/shou.png", position=BACK_BUTTON_AT, z=2)])
    write_layout("jiao6.json", "Foot showcase: table \"zhuozi\", cushion \"dianzi\", the feet \"jiao_left\" and "
                 "\"jiao_right\" with their \"jiao\" (snapshots are pasted into them), and \"shou\", back to the "
                 "choice.", root)
    category_layout("shou6_ui.json", "Hand showcase: the category buttons under \"ui\": \"bg\" backgrounds, "
                    "\"zhuozi\" tables, \"baozhen\" cushions.")
    category_layout("jiao6_ui.json", "Foot showcase: the category buttons under \"ui\", as on the hand showcase.")


def render(paths, fixture):
    if not paths:
        return
    cmd = [os.path.join(HERE, "make_art")]
    if fixture:
        cmd += ["--art", FIX_ART, "--resources", FIX_RES, "--tips", os.path.join(FIX_ART, "tips.tsv")]
    subprocess.run(cmd + paths, check=True)


def main():
    showcase_pictures()
    showcase_layouts()
    print("%d pictures drawn, %d for the fixtures" % (len(outputs["game"]), len(outputs["fixture"])))
    if "--svg-only" not in sys.argv:
        render(outputs["game"], False)
        render(outputs["fixture"], True)


if __name__ == "__main__":
    main()
