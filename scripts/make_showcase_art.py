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
import math
import os
import random
import sys

import salon_art
import svg_picture
from salon_art import Svg, blob, shade
from svg_picture import CORAL, CREAM, LEMON, LILAC, MINT, PINK, PINK_LIGHT, SKIN, SKIN_SHADE, SKY, WOOD
from svg_picture import PLUM as OUT
from svg_shapes import (circle_element, crescent_d, ellipse_element, f, heart_d, path_element, rrect_element, sparkle_d,
                        star_d)

FIXTURE = os.path.join(svg_picture.ROOT, "tests", "finishing", "fixture")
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
    svg_path = svg_picture.write_svg(rel, s.text(), FIX_ART if fixture else svg_picture.ART)
    outputs["fixture" if fixture else "game"].append(svg_path)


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
    shape = path_element("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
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
        filled(s, circle_element(cx + r * 0.6 * math.cos(a), cy + r * 0.6 * math.sin(a), r * 0.48), petal, sw)
    filled(s, circle_element(cx, cy, r * 0.36), centre, sw)


def star(s, cx, cy, r, fill=LEMON, sw=3):
    filled(s, path_element(star_d(cx, cy, r)), fill, sw)


def sparkle(s, cx, cy, r, fill=WHITE, sw=2):
    filled(s, path_element(sparkle_d(cx, cy, r)), fill, sw)


# --- backgrounds (768 x 1024; the table hides the lower third, the phone's
# window the outer eighths) --------------------------------------------------------------

BG_W, BG_H = 768, 1024


def bg_salon(s):
    s.add('<rect width="768" height="1024" fill="#ffe9f1"/>')
    for x in range(0, 800, 64):
        s.add('<rect x="%d" y="0" width="32" height="1024" fill="#ffdcea"/>' % x)
    # A big round-topped window with sky and clouds, pink curtains.
    win = path_element("M214 620 L214 250 C214 120 554 120 554 250 L554 620 Z")
    cid = s.clip(win)
    s.add('<g clip-path="url(#%s)"><rect x="200" y="100" width="380" height="540" fill="%s"/>' % (cid, gradient(s, SKY, "#dff2ff")))
    cloud(s, 320, 260, 0.8)
    cloud(s, 470, 380, 0.6)
    s.add('<rect x="200" y="520" width="380" height="110" fill="%s"/></g>' % MINT)
    filled(s, win, "none", 6)
    line(s, "M384 160 L384 620 M214 420 L554 420", OUT, 6)
    for side in (-1, 1):
        x0 = 384 + side * 200
        curtain = path_element("M%s 110 Q%s 380 %s 640 L%s 640 Q%s 400 %s 110 Z" % (
            f(x0), f(x0 + side * 40), f(x0 - side * 10), f(x0 + side * 90), f(x0 + side * 110), f(x0 + side * 80)))
        blob(s, curtain, PINK, (min(x0, x0 + side * 110), 110, 110, 530))
    filled(s, rrect_element(150, 96, 468, 30, 14), WOOD, 6)
    # Shelves with bottles and a plant on either side.
    for x in (20, 618):
        filled(s, rrect_element(x, 560, 130, 22, 10), WOOD, 5)
        for i, c in enumerate((PINK, MINT, LILAC)):
            bx = x + 18 + i * 38
            blob(s, rrect_element(bx, 500, 28, 60, 10), c, (bx, 500, 28, 60), sw=4)
            filled(s, rrect_element(bx + 8, 486, 12, 16, 4), CREAM, 4)
    filled(s, path_element("M70 470 Q40 420 70 380 Q100 420 70 470 Z"), MINT, 4)
    filled(s, path_element("M690 470 Q660 420 690 380 Q720 420 690 470 Z"), MINT, 4)
    s.add('<rect x="0" y="700" width="768" height="324" fill="%s"/>' % "#f6c9dc")
    line(s, "M0 700 L768 700", OUT, 6)
    for i in range(7):
        star(s, 80 + i * 100, 60 + (i % 2) * 24, 10, LEMON, 3)


def bg_garden(s):
    s.add('<rect width="768" height="1024" fill="%s"/>' % gradient(s, SKY, "#e8f6ff"))
    filled(s, circle_element(140, 170, 62), LEMON, 6)
    for a in range(0, 360, 45):
        r = math.radians(a)
        line(s, "M%s %s L%s %s" % (f(140 + 78 * math.cos(r)), f(170 + 78 * math.sin(r)),
                                    f(140 + 100 * math.cos(r)), f(170 + 100 * math.sin(r))), LEMON_SHADE, 8)
    highlight(s, 118, 146, 18, 9)
    cloud(s, 430, 150, 0.9)
    cloud(s, 620, 270, 0.7)
    filled(s, path_element("M-20 560 Q200 420 420 540 Q600 440 800 520 L800 1100 L-20 1100 Z"), MINT, 6)
    filled(s, path_element("M-20 640 Q260 560 520 640 Q680 600 800 630 L800 1100 L-20 1100 Z"), "#a8e6c8", 6)
    # A white fence.
    for x in range(10, 770, 54):
        filled(s, path_element("M%d 700 L%d 610 L%d 590 L%d 610 L%d 700 Z" % (x, x, x + 17, x + 34, x + 34)), CREAM, 4)
    filled(s, rrect_element(-10, 630, 790, 18, 8), CREAM, 4)
    rnd = random.Random(2)
    for i in range(12):
        x, y = rnd.uniform(20, 750), rnd.uniform(710, 1000)
        line(s, "M%s %s L%s %s" % (f(x), f(y), f(x), f(y + 40)), MINT_SHADE, 5)
        flower(s, x, y, 20, [PINK, LILAC, CORAL, WHITE][i % 4])
    for (x, y) in ((280, 500), (560, 470)):
        # Butterflies.
        filled(s, ellipse_element(x - 14, y, 14, 18), LILAC, 3)
        filled(s, ellipse_element(x + 14, y, 14, 18), PINK, 3)
        filled(s, rrect_element(x - 3, y - 14, 6, 28, 3), OUT, 2)


def bg_beach(s):
    s.add('<rect width="768" height="1024" fill="%s"/>' % gradient(s, "#9fdcff", "#fff1d6"))
    filled(s, circle_element(600, 200, 70), LEMON, 6)
    highlight(s, 576, 176, 20, 10)
    cloud(s, 240, 170, 0.8)
    filled(s, path_element("M-20 520 Q190 500 384 520 Q580 540 800 515 L800 720 L-20 720 Z"), SKY, 6)
    for y in (560, 620, 680):
        line(s, "M40 %d q30 -14 60 0 t60 0 M360 %d q30 -14 60 0 t60 0 M560 %d q30 -14 60 0" % (y, y + 10, y - 6),
             WHITE, 5, 0.8)
    filled(s, path_element("M-20 700 Q384 650 800 700 L800 1100 L-20 1100 Z"), "#ffe9a8", 6)
    # A palm tree on the left, shells on the sand.
    filled(s, path_element("M120 760 Q100 560 160 430 L182 436 Q130 570 150 760 Z"), WOOD, 5)
    for ang in (-150, -110, -60, -20, 20):
        r = math.radians(ang)
        x1, y1 = 170 + 150 * math.cos(r), 430 + 110 * math.sin(r)
        filled(s, path_element("M170 430 Q%s %s %s %s Q%s %s 170 430 Z" % (
            f(170 + 80 * math.cos(r) - 30), f(430 + 70 * math.sin(r) - 40), f(x1), f(y1),
            f(170 + 80 * math.cos(r) + 30), f(430 + 70 * math.sin(r) + 20))), MINT, 5)
    for (x, y, c) in ((560, 820, PINK), (660, 900, CORAL), (420, 960, LILAC), (90, 930, PINK_LIGHT)):
        filled(s, path_element("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (x - 26, y, x, y - 56, x + 26, y, x, y + 10, x - 26, y)), c, 4)
        line(s, "M%d %d L%d %d M%d %d L%d %d" % (x, y - 40, x, y + 4, x - 12, y - 30, x - 8, y + 2), OUT, 2.5)
    star(s, 300, 860, 20, CORAL, 4)


def bg_night(s):
    s.add('<rect width="768" height="1024" fill="%s"/>' % gradient(s, "#8f7fe0", "#e6d8ff"))
    filled(s, path_element(crescent_d(560, 200, 70)), LEMON, 6)
    rnd = random.Random(4)
    for i in range(26):
        x, y = rnd.uniform(20, 750), rnd.uniform(40, 640)
        if i % 3 == 0:
            star(s, x, y, rnd.uniform(10, 16), LEMON, 3)
        else:
            sparkle(s, x, y, rnd.uniform(7, 12), WHITE, 2)
    cloud(s, 200, 330, 0.7, "#f3ecff")
    filled(s, path_element("M-20 640 Q180 540 380 620 Q560 560 800 610 L800 1100 L-20 1100 Z"), LILAC_SHADE, 6)
    filled(s, path_element("M-20 720 Q300 640 560 720 Q700 690 800 710 L800 1100 L-20 1100 Z"), "#8ad8c4", 6)
    # Little houses with lit windows.
    for (x, c) in ((120, PINK), (600, SKY)):
        filled(s, rrect_element(x, 600, 90, 90, 12), c, 5)
        filled(s, path_element("M%d 606 L%d 540 L%d 606 Z" % (x - 10, x + 45, x + 100)), CORAL, 5)
        filled(s, rrect_element(x + 30, 630, 30, 30, 6), LEMON, 4)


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
        filled(s, rrect_element(x - 6, y, 12, 300, 6), CREAM, 4)
        filled(s, circle_element(x, y, 60), c1, 6)
        line(s, "M%d %d a40 40 0 1 1 -20 -34 a22 22 0 1 1 10 18" % (x + 20, y + 26), c2, 12)
        highlight(s, x - 24, y - 26, 14, 7)
    rnd = random.Random(5)
    for i in range(40):
        x, y = rnd.uniform(20, 750), rnd.uniform(30, 1000)
        a = rnd.uniform(0, 180)
        s.add('<rect x="%s" y="%s" width="18" height="6" rx="3" fill="%s" transform="rotate(%s %s %s)"/>'
              % (f(x), f(y), [PINK, MINT, SKY, LEMON, LILAC][i % 5], f(a), f(x + 9), f(y + 3)))
    filled(s, path_element("M-20 700 Q100 660 200 700 Q300 660 400 700 Q500 660 600 700 Q700 660 800 700 L800 1100 L-20 1100 Z"),
           PINK, 6)


def bg_sea(s):
    s.add('<rect width="768" height="1024" fill="%s"/>' % gradient(s, "#7cc8f5", "#c8f0ff"))
    for i in range(6):
        x = 60 + i * 130
        s.add('<path d="M%d 0 L%d 0 L%d 700 L%d 700 Z" fill="#ffffff" opacity="0.12"/>' % (x, x + 50, x + 120, x + 40))
    rnd = random.Random(6)
    for i in range(22):
        x, y, r = rnd.uniform(20, 750), rnd.uniform(40, 720), rnd.uniform(8, 22)
        filled(s, circle_element(x, y, r), "#e8f8ff", 3, 0.85)
        highlight(s, x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.18)
    # Fish.
    for (x, y, c, d) in ((200, 300, CORAL, 1), (560, 420, LEMON, -1), (420, 200, PINK, 1)):
        filled(s, path_element("M%d %d L%d %d L%d %d Z" % (x - d * 50, y, x - d * 80, y - 24, x - d * 80, y + 24)), c, 4)
        filled(s, ellipse_element(x, y, 56, 36), c, 5)
        filled(s, circle_element(x + d * 26, y - 8, 7), WHITE, 3)
        flat(s, circle_element(x + d * 28, y - 8, 3.5), OUT)
    filled(s, path_element("M-20 720 Q384 660 800 720 L800 1100 L-20 1100 Z"), "#ffe9a8", 6)
    for x in (60, 150, 620, 700):
        filled(s, path_element("M%d 760 Q%d 640 %d 560 Q%d 650 %d 760 Z" % (x, x - 40, x + 10, x + 40, x + 24)), MINT, 5)
    star(s, 330, 830, 26, CORAL, 4)
    star(s, 480, 900, 18, PINK, 4)


BACKGROUNDS = [bg_salon, bg_garden, bg_beach, bg_night, bg_candy, bg_sea]


# --- tables (768 x 340: the top from y 0 to 250, the apron below) --------------------------

TABLE_W, TABLE_H = 768, 340
TABLE_TOP = path_element("M40 250 Q6 250 14 214 L70 40 Q80 12 112 12 L656 12 Q688 12 698 40 L754 214 Q762 250 728 250 Z")
TABLE_APRON = rrect_element(6, 236, 756, 110, 22)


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
        filled(s, circle_element(x, 290, 14), LEMON, 4)


def table_cloth(s):
    table_base(s, PINK_LIGHT, PINK)
    # Lace scallops along the apron's top edge.
    for x in range(24, 760, 48):
        filled(s, path_element("M%d 244 a24 24 0 0 0 48 0 Z" % x), WHITE, 4)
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
            flat(s, circle_element(x, y, 12), WHITE, 0.85)
    s.add('</g>')
    for x in range(40, 760, 60):
        flat(s, circle_element(x, 292, 9), CREAM)


def table_marble(s):
    table_base(s, "#e8f5ff", SKY)
    cid = s.clip(TABLE_TOP)
    s.add('<g clip-path="url(#%s)">' % cid)
    for d in ("M80 40 Q200 120 170 240", "M300 10 Q380 90 500 120 T700 240", "M560 20 Q600 80 720 90"):
        line(s, d, SKY_SHADE, 4, 0.6)
    s.add('</g>')
    filled(s, rrect_element(40, 270, 688, 40, 18), SKY_SHADE, 4)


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
CUSHION = path_element("M30 20 Q210 2 390 20 Q414 60 390 100 Q210 118 30 100 Q6 60 30 20 Z")


def cushion_base(s, fill):
    blob(s, CUSHION, fill, (8, 6, 404, 108), sw=5)


def cushion_buttons(s):
    cushion_base(s, PINK)
    for x in (110, 210, 310):
        filled(s, circle_element(x, 60, 9), PINK_LIGHT, 3)
        line(s, "M%d 40 Q%d 60 %d 80" % (x - 50, x - 42, x - 50), PINK_SHADE, 3, 0.7)


def cushion_tassels(s):
    cushion_base(s, MINT)
    for x in (30, 390):
        for y in (20, 100):
            filled(s, path_element("M%d %d l-8 14 l16 0 Z" % (x, y)), LEMON, 3)
    line(s, "M40 60 Q210 74 380 60", WHITE, 4, 0.8)


def cushion_cloud(s):
    shape = path_element("M40 100 C4 100 10 50 50 54 C50 14 120 10 140 36 C160 0 250 0 270 34 C300 8 370 16 370 54 "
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
        filled(s, circle_element(x, 60, 16), WHITE, 3)
    cushion_base(s, CORAL)
    rnd = random.Random(8)
    for i in range(14):
        flat(s, circle_element(rnd.uniform(50, 370), rnd.uniform(32, 88), 6), CREAM, 0.9)


CUSHIONS = [cushion_buttons, cushion_tassels, cushion_cloud, cushion_hearts, cushion_stars, cushion_lace]


# --- the figure, its closed eyes, the figurines ------------------------------------------

REN_W, REN_H = 230, 260
# Where the eyes are on the figure (centres), and the closed-eyes picture's size.
EYES = ((82, 132), (148, 132))
BIYAN_W, BIYAN_H = 118, 44


def face(s, cx, cy, r):
    filled(s, circle_element(cx, cy, r), SKIN, s.sw)
    flat(s, ellipse_element(cx - r * 0.55, cy + r * 0.28, r * 0.18, r * 0.11), PINK, 0.5)
    flat(s, ellipse_element(cx + r * 0.55, cy + r * 0.28, r * 0.18, r * 0.11), PINK, 0.5)


def ren_picture(rel):
    s = Svg(REN_W, REN_H)
    # Hair behind, shoulders, the head, the bangs and a bow.
    filled(s, path_element("M30 200 Q10 120 40 70 Q115 10 190 70 Q220 120 200 200 Z"), WOOD)
    blob(s, path_element("M30 262 Q30 200 115 196 Q200 200 200 262 Z"), PINK, (30, 196, 170, 66))
    filled(s, rrect_element(100, 178, 30, 30, 10), SKIN)
    face(s, 115, 130, 72)
    filled(s, path_element("M46 118 Q60 54 115 52 Q170 54 184 118 Q150 84 115 96 Q80 84 46 118 Z"), WOOD)
    highlight(s, 88, 70, 16, 6)
    for (ex, ey) in EYES:
        filled(s, ellipse_element(ex, ey, 11, 15), OUT, 2)
        flat(s, circle_element(ex - 3, ey - 6, 4), WHITE)
    filled(s, path_element("M95 166 Q115 190 135 166 Z"), CORAL, 3)
    for side in (-1, 1):
        filled(s, path_element("M115 40 L%d 20 L%d 56 Z" % (115 + side * 34, 115 + side * 34)), CORAL, 3)
    filled(s, circle_element(115, 40, 9), LEMON, 3)
    save(s, rel)


def biyan_picture(rel):
    s = Svg(BIYAN_W, BIYAN_H)
    # Two patches of skin over the open eyes, each with a closed-eye arc.
    for i, (ex, ey) in enumerate(EYES):
        x = ex - EYES[0][0] + 26
        flat(s, ellipse_element(x, 22, 20, 20), SKIN)
        line(s, "M%s 22 Q%s 34 %s 22" % (f(x - 13), f(x), f(x + 13)), OUT, 3.5)
    save(s, rel)


FIG_W, FIG_H = 90, 160


def figurine_base(s, fill):
    blob(s, ellipse_element(45, 146, 40, 11), fill, (5, 135, 80, 22), sw=3)


def girl_figurine(rel):
    s = Svg(FIG_W, FIG_H)
    s.sw = 2.5
    figurine_base(s, LILAC)
    filled(s, path_element("M22 140 L30 96 L60 96 L68 140 Z"), PINK)
    filled(s, rrect_element(36, 70, 18, 30, 6), PINK)
    filled(s, circle_element(45, 48, 20), SKIN)
    filled(s, path_element("M25 46 Q26 24 45 24 Q64 24 65 46 Q54 34 45 38 Q36 34 25 46 Z"), CORAL)
    for x in (20, 70):
        filled(s, circle_element(x, 42, 8), CORAL)
    for x in (38, 52):
        flat(s, circle_element(x, 50, 2.8), OUT)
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
    filled(s, rrect_element(30, 110, 12, 30, 5), SKY_SHADE)
    filled(s, rrect_element(48, 110, 12, 30, 5), SKY_SHADE)
    filled(s, rrect_element(26, 70, 38, 46, 12), MINT)
    filled(s, circle_element(45, 48, 20), SKIN)
    filled(s, path_element("M24 44 Q24 22 45 22 Q66 22 66 44 Z"), SKY)
    filled(s, rrect_element(20, 38, 34, 8, 4), SKY)
    for x in (38, 52):
        flat(s, circle_element(x, 50, 2.8), OUT)
    line(s, "M39 58 Q45 63 51 58", OUT, 2)
    # He waves with one hand raised.
    line(s, "M62 76 L78 56", SKIN, 7)
    filled(s, circle_element(79, 53, 6), SKIN)
    line(s, "M28 78 L20 104", SKIN, 7)
    highlight(s, 36, 80, 5, 9, 10)
    save(s, rel)


# --- buttons (96 x 96) and list icons (80 x 80) ------------------------------------------

BUTTON = 96


def round_button(rel, fill, draw):
    s = Svg(BUTTON, BUTTON)
    blob(s, circle_element(48, 48, 44), fill, (4, 4, 88, 88), sw=3)
    draw(s)
    save(s, rel)


def icon_landscape(s):
    filled(s, rrect_element(20, 24, 56, 46, 8), "#e8f6ff", 3)
    filled(s, path_element("M22 66 L40 44 L52 56 L62 46 L74 66 Z"), MINT, 2.5)
    filled(s, circle_element(60, 36, 6), LEMON, 2.5)


def icon_table(s):
    filled(s, path_element("M18 46 L30 30 L66 30 L78 46 Z"), WOOD, 3)
    filled(s, rrect_element(18, 44, 60, 10, 4), WOOD_SHADE, 3)
    for x in (26, 64):
        filled(s, rrect_element(x, 52, 7, 22, 3), WOOD_SHADE, 2.5)


def icon_cushion(s):
    filled(s, path_element("M20 40 Q48 30 76 40 Q82 52 76 64 Q48 72 20 64 Q14 52 20 40 Z"), PINK, 3)
    for x in (36, 48, 60):
        flat(s, circle_element(x, 52, 3.5), PINK_LIGHT)


def icon_foot(s):
    filled(s, path_element("M36 78 Q28 58 34 42 Q40 30 52 32 Q64 36 62 52 Q58 66 60 78 Q48 86 36 78 Z"), SKIN, 3)
    for (x, y, r) in ((36, 30, 6), (46, 24, 5), (55, 24, 4.5), (62, 28, 4), (67, 35, 3.5)):
        filled(s, circle_element(x, y, r), SKIN, 2.5)


def icon_hand(s):
    salon_art.little_hand(s, 48, 50, 0.13, False)


def tile(s):
    blob(s, rrect_element(3, 3, 74, 74, 18), CREAM, (3, 3, 74, 74), sw=2.5, highlight=False)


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
    cid = s.clip(rrect_element(x, y, size, size, size * 0.2))
    s.add('<g clip-path="url(#%s)"><g transform="translate(%s %s) scale(%s %s)">'
          % (cid, f(x + (size - w * kx) / 2), f(y + (size - h * ky) / 2), f(kx), f(ky)))
    draw(s)
    s.add('</g></g>')


def reset_badge(s):
    """Icon 0: picture 1 back, a round arrow in a corner."""
    filled(s, circle_element(62, 62, 14), MINT, 2.5)
    line(s, "M55 62 A7 7 0 1 0 62 55", WHITE, 3.5)
    filled(s, path_element("M62 50 L68 55 L62 60 Z"), WHITE, 1.5)


def list_icons(stem, draws, w, h):
    for n in range(0, 7):
        s = Svg(80, 80)
        tile(s)
        draw = draws[max(n, 1) - 1]
        if w > h * 1.5:
            # Wide pictures (tables, cushions) on a soft wall.
            flat(s, rrect_element(9, 9, 62, 62, 12), "#f6ecff")
        miniature(s, draw, w, h, (9, 9, 62))
        s.add(rrect_element(9, 9, 62, 62, 12).replace("/>", ' fill="none" stroke="%s" stroke-width="2.5"/>' % OUT))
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



# --- the dress-up stage's fixture pictures ---------------------------------------------------
# The girl is 260 x 620 (her node's origin is the picture's centre); each item is
# drawn at the size it shows on her.

GIRL_W, GIRL_H = 260, 620
HAIR_COLOURS = [WOOD, "#e8b04a", CORAL, LILAC, "#d9896b", PINK, SKY, LEMON, MINT, "#b07a52"]
CLOTH = [PINK, SKY, MINT, LILAC, LEMON, CORAL, PINK_LIGHT, "#a8e06f", "#ffb86b", "#6fa8ff"]


def pattern(s, clip_shape, kind, colour):
    cid = s.clip(clip_shape)
    s.add('<g clip-path="url(#%s)">' % cid)
    for i in range(40):
        x, y = (i % 8) * 30 + 12, (i // 8) * 34 + 16
        if kind == 0:
            flat(s, circle_element(x, y, 5), colour, 0.8)
        elif kind == 1:
            s.add('<rect x="%d" y="0" width="10" height="400" fill="%s" opacity="0.6"/>' % (i * 26, colour))
        elif kind == 2:
            s.add('<path d="%s" fill="%s" opacity="0.8"/>' % (heart_d(x, y, 6), colour))
        else:
            s.add('<path d="%s" fill="%s" opacity="0.85"/>' % (star_d(x, y, 7), colour))
    s.add('</g>')


def girl_body(rel):
    s = Svg(GIRL_W, GIRL_H)
    for leg in (100, 160):
        filled(s, rrect_element(leg - 18, 370, 36, 225, 16), SKIN)
    for arm in ((50, 180, 36, 200), (174, 180, 36, 200)):
        filled(s, rrect_element(*arm, 16), SKIN)
    blob(s, path_element("M78 170 Q130 150 182 170 L192 360 Q130 390 68 360 Z"), CREAM, (68, 150, 124, 240))
    filled(s, rrect_element(116, 130, 28, 40, 10), SKIN)
    filled(s, circle_element(130, 80, 62), SKIN)
    for x in (108, 152):
        filled(s, ellipse_element(x, 84, 7, 10), OUT, 2)
        flat(s, circle_element(x - 2, 80, 2.5), WHITE)
    flat(s, ellipse_element(96, 104, 10, 6), PINK, 0.5)
    flat(s, ellipse_element(164, 104, 10, 6), PINK, 0.5)
    line(s, "M118 116 Q130 126 142 116", OUT, 3)
    save(s, rel, True)


def hair_front(n):
    s = Svg(240, 200)
    c = HAIR_COLOURS[(n - 1) % len(HAIR_COLOURS)]
    cap = path_element("M28 120 Q20 20 120 14 Q220 20 212 120 Q180 70 120 76 Q60 70 28 120 Z")
    blob(s, cap, c, (20, 14, 200, 106))
    if n % 3 == 1:  # a straight fringe
        filled(s, path_element("M56 76 Q120 50 184 76 L184 96 Q120 84 56 96 Z"), c, 3)
    elif n % 3 == 2:  # a side part
        filled(s, path_element("M70 70 Q150 40 196 100 Q150 80 70 90 Z"), c, 3)
    else:  # a bun on top
        filled(s, circle_element(120, 20, 22), c, 3)
    if n >= 6:
        filled(s, path_element("M26 110 Q10 170 34 196 L52 150 Z"), c, 3)
        filled(s, path_element("M214 110 Q230 170 206 196 L188 150 Z"), c, 3)
    return s


def hair_back(rel, n):
    s = Svg(260, 320)
    c = shade(HAIR_COLOURS[(n - 1) % len(HAIR_COLOURS)], 0.9)
    filled(s, path_element("M40 60 Q130 -10 220 60 Q250 200 220 310 Q130 290 40 310 Q10 200 40 60 Z"), c)
    line(s, "M90 120 Q80 220 96 300 M170 120 Q180 220 164 300", shade(c, 0.85), 4)
    save(s, rel, True)


def ornament(s, n, cx, cy, k):
    c = CLOTH[n % len(CLOTH)]
    kind = n % 5
    if kind == 0:
        for side in (-1, 1):
            filled(s, path_element("M%s %s L%s %s L%s %s Z" % (f(cx), f(cy), f(cx + side * 30 * k), f(cy - 18 * k),
                                                               f(cx + side * 30 * k), f(cy + 18 * k))), c, 2.5)
        filled(s, circle_element(cx, cy, 8 * k), LEMON, 2.5)
    elif kind == 1:
        flower(s, cx, cy, 24 * k, c, LEMON, 2.5)
    elif kind == 2:
        star(s, cx, cy, 24 * k, c, 2.5)
    elif kind == 3:
        s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.5"/>' % (heart_d(cx, cy, 20 * k), c, OUT))
    else:
        filled(s, path_element("M%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
            f(cx - 30 * k), f(cy + 14 * k), f(cx - 30 * k), f(cy - 14 * k), f(cx - 10 * k), f(cy),
            f(cx), f(cy - 20 * k), f(cx + 30 * k), f(cy + 14 * k))), LEMON, 2.5)
        filled(s, circle_element(cx, cy - 2 * k, 5 * k), c, 2)


def nothing(rel):
    """Item 0 of the "none" kinds: a picture with nothing in it."""
    save(Svg(8, 8), rel, True)


def hair_ornament(n):
    s = Svg(90, 60)
    ornament(s, n, 45, 30, 1)
    return s


DRESS = path_element("M70 10 Q110 0 150 10 L160 60 L208 300 Q110 330 12 300 L60 60 Z")


def dress(n):
    s = Svg(220, 320)
    c = CLOTH[(n - 1) % len(CLOTH)]
    blob(s, DRESS, c, (12, 0, 196, 320))
    pattern(s, DRESS, n % 4, WHITE)
    s.add(DRESS.replace("/>", ' fill="none" stroke="%s" stroke-width="%s"/>' % (OUT, f(s.sw))))
    filled(s, rrect_element(56, 96, 108, 14, 6), shade(c, 0.8), 3)
    return s


TOP = path_element("M40 10 Q100 -4 160 10 L196 60 L170 80 L160 64 L158 160 Q100 172 42 160 L40 64 L30 80 L4 60 Z")


def top(n):
    s = Svg(200, 170)
    c = CLOTH[(n + 2) % len(CLOTH)]
    blob(s, TOP, c, (4, 0, 192, 170))
    pattern(s, TOP, (n + 1) % 4, WHITE)
    s.add(TOP.replace("/>", ' fill="none" stroke="%s" stroke-width="%s"/>' % (OUT, f(s.sw))))
    return s


def bottom(n):
    s = Svg(190, 150)
    c = CLOTH[(n + 5) % len(CLOTH)]
    if n % 2:
        shape = path_element("M40 6 L150 6 L184 130 Q95 150 6 130 Z")  # a skirt
    else:
        shape = path_element("M40 6 L150 6 L160 146 L104 146 L95 60 L86 146 L30 146 Z")  # shorts
    blob(s, shape, c, (6, 6, 178, 140))
    pattern(s, shape, n % 4, WHITE)
    s.add(shape.replace("/>", ' fill="none" stroke="%s" stroke-width="%s"/>' % (OUT, f(s.sw))))
    return s


def shoes(n):
    s = Svg(170, 50)
    s.sw = 3
    c = CLOTH[(n + 3) % len(CLOTH)]
    for x in (10, 92):
        blob(s, rrect_element(x, 12, 68, 32, 14), c, (x, 12, 68, 32), sw=3)
        if n % 2:
            filled(s, circle_element(x + 34, 18, 6), WHITE, 2)
    return s


def necklace(n):
    s = Svg(100, 60)
    line(s, "M8 6 Q50 60 92 6", LEMON_SHADE if n % 2 else "#e8f1fb", 4)
    ornament(s, n, 50, 40, 0.6)
    return s


def held(n):
    s = Svg(90, 100)
    s.sw = 3
    c = CLOTH[(n + 4) % len(CLOTH)]
    if n % 3 == 1:  # a bag
        line(s, "M25 40 Q45 4 65 40", OUT, 4)
        blob(s, rrect_element(10, 40, 70, 52, 14), c, (10, 40, 70, 52), sw=3)
    elif n % 3 == 2:  # a balloon
        line(s, "M45 60 Q40 80 48 98", OUT, 2.5)
        blob(s, ellipse_element(45, 32, 28, 30), c, (17, 2, 56, 60), sw=3)
    else:  # a flower on a stem
        line(s, "M45 40 L45 96", MINT_SHADE, 5)
        flower(s, 45, 30, 26, c, LEMON, 3)
    return s


# The items of the outfit: each drawing answers item n's picture, which is saved
# as it stands and also drawn, fitted, into its icon and its tool button.
DRESS_ITEMS = [  # kind, item stem, icon stem, numbers drawn, drawing, icon 0 is "none"
    (1, "lk_toufa", "lk_toufa_ui", range(1, 11), hair_front, False),
    (2, "lk_lianyi", "lk_lianyi_ui", range(1, 9), dress, False),
    (3, "lk_xie", "lk_xie_ui", range(1, 11), shoes, False),
    (4, "lk_toushi", "lk_toushi_ui", range(1, 11), hair_ornament, True),
    (6, "lk_xianglian", "lk_xianglian_ui", range(1, 11), necklace, True),
    (8, "lk_bao", "lk_bao_ui", range(1, 11), held, True),
    (9, "lk_shangyi", "lk_shangyi_ui", range(1, 9), top, False),
    (10, "lk_xiayi", "lk_xiayi_ui", range(1, 9), bottom, False),
]


def item_icon(rel, draw_item, n, none):
    s = Svg(80, 80)
    tile(s)
    if none:
        filled(s, circle_element(40, 40, 22), WHITE, 3)
        line(s, "M25 55 L55 25", CORAL, 5)
    else:
        # The item's own drawing, fitted into the tile.
        fit_item(s, draw_item, n, 40, 60, "i")
    if n == 0 and not none:
        reset_badge(s)
    save(s, rel, True)


def fit_item(s, draw_item, n, centre, room, prefix):
    """Draws item n into `s` scaled to fit a `room`-px square around
    (centre, centre); its ids get `prefix` so they cannot clash with the tile's."""
    inner = draw_item(n)
    w, h = inner.w, inner.h
    k = min(room / w, room / h)
    s.defs.extend(d.replace('id="', 'id="' + prefix) for d in inner.defs)
    body = "".join(inner.body).replace('url(#', 'url(#' + prefix)
    s.add('<g transform="translate(%s %s) scale(%s)">%s</g>' % (
        f(centre - w * k / 2), f(centre - h * k / 2), f(k), body))


def tool_button(rel, draw_item, n, fill):
    s = Svg(90, 90)
    blob(s, circle_element(45, 45, 41), fill, (4, 4, 82, 82), sw=3)
    fit_item(s, draw_item, n, 45, 54, "t")
    save(s, rel, True)


def room(rel, wall, floor):
    s = Svg(768, 1024)
    s.add('<rect width="768" height="1024" fill="%s"/>' % wall)
    for x in range(0, 800, 96):
        s.add('<rect x="%d" y="0" width="48" height="760" fill="#ffffff" opacity="0.25"/>' % x)
    filled(s, rrect_element(470, 120, 220, 300, 40), CREAM, 6)
    filled(s, rrect_element(492, 142, 176, 256, 30), "#e8f6ff", 4)
    highlight(s, 540, 190, 30, 12)
    s.add('<rect x="0" y="760" width="768" height="264" fill="%s"/>' % floor)
    line(s, "M0 760 L768 760", OUT, 6)
    save(s, rel, True)


def dressup_pictures():
    room("lk_2/bj.png", "#fff0f6", "#f6c9dc")
    girl_body("lk_2/lk_girl.png")
    for kind, stem, icon_stem, numbers, draw, none in DRESS_ITEMS:
        for n in numbers:
            save(draw(n), "lk_2/lk_zhuangban/%s%d.png" % (stem, n), True)
        if none:
            nothing("lk_2/lk_zhuangban/%s0.png" % stem)
        for n in range(0, numbers.stop):
            item_icon("lk_2/lk_ui/%s%d.png" % (icon_stem, n), draw, max(n, 1), none and n == 0)
    for n in (2, 4, 7, 8, 9):
        hair_back("lk_2/lk_zhuangban/lk_toufahou%d.png" % n, n)
    tools = {"toufa": (hair_front, 1), "yifu": (dress, 1), "xiezi": (shoes, 2), "toushi": (hair_ornament, 1),
             "xianglian": (necklace, 2), "shouchi": (held, 1), "shangyi": (top, 1), "xiayi": (bottom, 1)}
    for i, (name, (draw, n)) in enumerate(tools.items()):
        tool_button("lk_2/lk_gj/%s.png" % name, draw, n, [PINK_LIGHT, SKY, LEMON, MINT][i % 4])
    s = Svg(768, 150)
    blob(s, rrect_element(6, 8, 756, 138, 36), CREAM, (6, 8, 756, 138), highlight=False)
    save(s, "lk_2/lk_gj/bg.png", True)
    s = Svg(110, 60)
    blob(s, rrect_element(4, 4, 102, 52, 24), MINT, (4, 4, 102, 52), sw=3)
    filled(s, path_element("M55 14 L78 40 L32 40 Z"), WHITE, 3)
    save(s, "lk_2/lk_gj/up.png", True)


# --- the make-up stage's fixture pictures ------------------------------------------------------

FACE_W, FACE_H = 420, 480
# The painted layers on the face (centres in the face's pixels, y down) and sizes.
LAYERS = {"meimao": ((210, 150), (260, 60)), "jiemao": ((210, 180), (250, 50)),
          "saihong": ((210, 280), (320, 90)), "kouhong": ((210, 370), (110, 56))}


def face_picture(rel):
    s = Svg(FACE_W, FACE_H)
    filled(s, path_element("M30 250 Q20 40 210 30 Q400 40 390 250 Z"), WOOD)
    filled(s, circle_element(210, 250, 180), SKIN)
    filled(s, path_element("M40 200 Q60 60 210 56 Q360 60 380 200 Q300 110 210 118 Q120 110 40 200 Z"), WOOD)
    for x in (140, 280):
        filled(s, ellipse_element(x, 200, 18, 24), OUT, 3)
        flat(s, circle_element(x - 5, 192, 6), WHITE)
    filled(s, path_element("M165 370 Q210 392 255 370 Q210 356 165 370 Z"), PINK_LIGHT, 3)
    save(s, rel, True)


def layer_picture(rel, name, painted):
    (cx, cy), (w, h) = LAYERS[name]
    s = Svg(w, h)
    if painted is None:
        pass  # the blank working picture
    elif name == "meimao":
        for x in (70, 190):
            filled(s, path_element("M%d 40 Q%d 6 %d 36 Q%d 22 %d 40 Z" % (x - 46, x, x + 46, x, x - 46)), painted, 3)
    elif name == "jiemao":
        for x in (70, 180):
            for i in range(5):
                line(s, "M%d 40 L%d 8" % (x - 24 + i * 12, x - 30 + i * 15), painted, 4)
    elif name == "saihong":
        for x in (60, 260):
            flat(s, ellipse_element(x, 45, 48, 30), painted, 0.6)
    else:
        filled(s, path_element("M8 28 Q30 4 55 18 Q80 4 102 28 Q55 60 8 28 Z"), painted, 3)
    save(s, rel, True)


def tip_mark(s, x, y):
    s.add('<circle id="tip" cx="%s" cy="%s" r="1" fill="none" stroke="none"/>' % (f(x), f(y)))


def makeup_tools():
    # The eyebrow pencil, drawn lying with its point at the left: dragged, it is
    # turned 45 degrees and reaches up and to the left.
    s = Svg(160, 40)
    s.sw = 2.5
    filled(s, path_element("M1 20 L30 8 L30 32 Z"), "#f2e2c8")
    filled(s, path_element("M1 20 L12 15.5 L12 24.5 Z"), WOOD_SHADE, 2)
    blob(s, rrect_element(28, 8, 116, 24, 6), LILAC, (28, 8, 116, 24), sw=2.5)
    filled(s, rrect_element(140, 8, 18, 24, 6), PINK_LIGHT, 2.5)
    tip_mark(s, (0.5 - 0.5178) * 160, 20)
    save(s, "lk_1/lk_gj/meibi.png", True)
    # The blush brush, held at its lower right; it paints beyond its head.
    s = Svg(90, 150)
    s.sw = 2.5
    filled(s, path_element("M70 146 L84 132 L40 60 L26 74 Z"), WOOD)
    blob(s, path_element("M10 6 Q40 0 44 50 Q40 76 22 80 Q0 60 10 6 Z"), PINK, (4, 0, 40, 80), sw=2.5)
    tip_mark(s, (1 - 1.15) * 90, 150 - 1.29 * 150)
    save(s, "lk_1/lk_gj/saihong_shua.png", True)
    # The mascara wand and the open lipstick, their working end at the top left.
    s = Svg(120, 120)
    s.sw = 2.5
    filled(s, path_element("M112 100 L100 112 L40 52 L52 40 Z"), LILAC)
    for i in range(6):
        line(s, "M%d %d L%d %d" % (4 + i * 7, 18 - i * 3, 18 + i * 7, 32 - i * 3), OUT, 3)
    tip_mark(s, 0, 0)
    save(s, "lk_1/lk_gj/jiemao_shua.png", True)
    s = Svg(110, 110)
    s.sw = 2.5
    filled(s, path_element("M104 76 L76 104 L46 74 L74 46 Z"), LEMON)
    filled(s, path_element("M74 46 L46 74 L20 48 Q4 8 2 2 Q8 4 48 20 Z"), CORAL)
    tip_mark(s, 0, 0)
    save(s, "lk_1/lk_gj/lk_kouhongsy.png", True)
    s = Svg(50, 110)
    s.sw = 2.5
    blob(s, rrect_element(6, 40, 38, 66, 10), LEMON, (6, 40, 38, 66), sw=2.5)
    filled(s, path_element("M10 42 L10 16 Q25 2 40 10 L40 42 Z"), CORAL)
    save(s, "lk_1/lk_gj/konghong.png", True)
    s = Svg(150, 50)
    s.sw = 2.5
    blob(s, rrect_element(4, 4, 142, 20, 8), SKY, (4, 4, 142, 20), sw=2.5)
    for x in range(12, 144, 10):
        filled(s, rrect_element(x, 20, 5, 26, 2), SKY, 2)
    save(s, "lk_1/lk_gj/shuzi.png", True)
    s = Svg(100, 60)
    s.sw = 2.5
    for x in (28, 72):
        filled(s, circle_element(x, 30, 22), MINT, 2.5)
        filled(s, circle_element(x, 30, 10), SKY, 2)
    save(s, "lk_1/lk_gj/tongkong.png", True)
    s = Svg(90, 90)
    s.sw = 2.5
    blob(s, circle_element(45, 45, 40), CREAM, (5, 5, 80, 80), sw=2.5)
    flat(s, circle_element(45, 45, 26), PINK, 0.8)
    save(s, "lk_1/lk_gj/saihong.png", True)
    s = Svg(50, 120)
    s.sw = 2.5
    blob(s, rrect_element(8, 30, 34, 86, 12), LILAC, (8, 30, 34, 86), sw=2.5)
    filled(s, rrect_element(14, 4, 22, 30, 8), OUT, 2)
    save(s, "lk_1/lk_gj/jiemaogao.png", True)
    s = Svg(692, 200)
    blob(s, rrect_element(6, 8, 680, 186, 40), CREAM, (6, 8, 680, 186), highlight=False)
    save(s, "lk_1/lk_gj/bg.png", True)


def makeup_pictures():
    room("lk_1/bj.png", "#f6ecff", "#e6dcff")
    face_picture("lk_1/lk_face.png")
    layer_picture("lk_1/lk_zhuangban/lk_meimao1.png", "meimao", "#e3c4a6")
    layer_picture("lk_1/lk_zhuangban/lk_meimao2.png", "meimao", WOOD_SHADE)
    layer_picture("lk_1/lk_zhuangban/lk_saihong0.png", "saihong", None)
    layer_picture("lk_1/lk_zhuangban/lk_saihong1.png", "saihong", PINK)
    layer_picture("lk_1/lk_zhuangban/lk_jiemao0.png", "jiemao", None)
    layer_picture("lk_1/lk_zhuangban/lk_jiemao1.png", "jiemao", OUT)
    layer_picture("lk_1/lk_zhuangban/lk_kouhong1.png", "kouhong", PINK_LIGHT)
    layer_picture("lk_1/lk_zhuangban/lk_kouhong2.png", "kouhong", CORAL)
    makeup_tools()


# --- layouts ---------------------------------------------------------------------------

node = salon_art.node
r2 = salon_art.r2


def write_layout(name, comment, root, fixture=False):
    svg_picture.write_layout("make_showcase_art.py", name, comment, root,
                             FIX_RES if fixture else svg_picture.RESOURCES)


# The showcase's hands: the shape of the ring stage's hands (400 x 540, as the
# nail-art hand picture) at this scale; the left one mirrored like the ones its
# snapshots are taken from, so that a pasted hand shows as it was drawn.
HAND_K = 0.52
HAND_W, HAND_H = 400, 540
# The feet: the anklet stage's foot nodes (157.5 x 945) at this scale.
FOOT_K = 0.72
FOOT_W, FOOT_H = 157.5, 945
TABLE_AT = [384, 170]
# The feet's centre height, and the cushion they rest on (its top edge under the
# anklet's charms).
FEET_Y = 360
FEET_CUSHION_AT = (380, 330)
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
    return node("Node", name, tag=tag, size=[w, h], anchor=[0.5, 0.5], position=[x, FEET_Y],
                scale=[-1 if mirrored else 1, 1], z=1,
                children=[node("Node", "jiao", size=[w, h], anchor=[0.5, 0.5], position=[r2(w / 2), 0],
                               children=[leg])])


def category_layout(name, comment):
    buttons = [node("Sprite", button, picture="pn_shou6/pn_ui/anniu_%s.png" % picture, position=[0, y - CATEGORY_YS[1]])
               for (button, picture), y in zip((("bg", "bg"), ("zhuozi", "zhuozi"), ("baozhen", "baozhen")),
                                               CATEGORY_YS)]
    root = salon_art.screen([
        node("Node", "ui", position=[CATEGORY_X, CATEGORY_YS[1]], children=buttons)])
    write_layout(name, comment, root)


def showcase_layouts():
    write_layout("shou6_bj.json", "Showcase background (hands and feet): \"bg\" shows the chosen background.",
                 salon_art.backdrop("pn_shou6/pn_zhuangban/pn_beijing1.jpg"))
    table = node("Sprite", "zhuozi", picture="pn_shou6/pn_zhuangban/pn_zhuozi1.png", position=TABLE_AT)
    root = salon_art.screen([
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
    # The feet stand behind the table and rest on the cushion: table and cushion are
    # drawn over the legs, so no leg runs on down the window (wherever a snapshot
    # cut it), and the ankle with its anklet rises above the cushion.
    root = salon_art.screen([
        dict(table, z=2),
        node("Sprite", "dianzi", picture="pn_shou6/pn_zhuangban/pn_dianzi1.png", position=list(FEET_CUSHION_AT), z=3),
        foot_node("jiao_left", 1, 290, True),
        foot_node("jiao_right", 2, 470, False),
        node("Sprite", "shou", picture="pn_shou6/shou.png", position=BACK_BUTTON_AT, z=4)])
    write_layout("jiao6.json", "Foot showcase: table \"zhuozi\", cushion \"dianzi\", the feet \"jiao_left\" and "
                 "\"jiao_right\" with their \"jiao\" (snapshots are pasted into them), and \"shou\", back to the "
                 "choice.", root)
    category_layout("shou6_ui.json", "Hand showcase: the category buttons under \"ui\": \"bg\" backgrounds, "
                    "\"zhuozi\" tables, \"baozhen\" cushions.")
    category_layout("jiao6_ui.json", "Foot showcase: the category buttons under \"ui\", as on the hand showcase.")


# The fixture layouts of the dress-up and make-up stages. The girl's parts sit on
# her body (her node is the body picture's centre; y up here).
GIRL_PARTS = [("toufa_hou", (0, 200), -2), ("shenti", (0, 0), -1), ("face", (0, 230), 0), ("xiayi", (0, -80), 1),
              ("shangyi", (0, 65), 2), ("lianyi", (0, -10), 3), ("xiezi", (0, -290), 4),
              ("xianglian", (0, 135), 5), ("shouchi", (110, -20), 6), ("toufa", (0, 230), 7),
              ("toushi", (48, 300), 8)]


def fixture_layouts():
    write_layout("jiao2_bj.json", "Dress-up fixture: the dressing room.", salon_art.backdrop("lk_2/bj.png"), True)
    parts = []
    for name, (x, y), z in GIRL_PARTS:
        if name == "shenti":
            parts.append(node("Sprite", name, picture="lk_2/lk_girl.png", position=[x, y], z=z))
        elif name == "face":
            parts.append(node("Node", name, size=[124, 124], anchor=[0.5, 0.5], position=[x, y], z=z))
        else:
            parts.append(node("Node", name, position=[x, y], z=z))
    write_layout("jiao2.json", "Dress-up fixture: the girl and the places of her outfit.",
                 salon_art.screen([node("Node", "girl", position=[300, 560], children=parts)]), True)
    page1 = [node("Sprite", n, picture="lk_2/lk_gj/%s.png" % n, position=[110 + 140 * i, 75])
             for i, n in enumerate(("toufa", "yifu", "toushi", "xianglian"))]
    # Pages stand 680 apart here and the shelf turns 768 a page: the second page's
    # tools sit 88 further in, so that they show where the first page's did.
    page2 = [node("Sprite", n, picture="lk_2/lk_gj/%s.png" % n, position=[88 + 110 + 140 * i, 75])
             for i, n in enumerate(("xiezi", "shouchi", "shangyi", "xiayi"))]
    write_layout("2_ui.json", "Dress-up fixture: the tool panel, two pages of tools over \"bg\", and the handle \"up\".",
                 salon_art.screen([
                     node("Sprite", "bg", picture="lk_2/lk_gj/bg.png", position=[384, 72.56]),
                     node("Node", "tool", children=[node("Node", "tool1", children=page1),
                                                    node("Node", "tool2", position=[680, 0], children=page2)]),
                     node("Sprite", "up", picture="lk_2/lk_gj/up.png", position=[680, 50], z=3)]), True)
    face_kids = []
    for name, ((cx, cy), (w, h)) in LAYERS.items():
        canvas = {"meimao": "lk_meimao1", "saihong": "lk_saihong0", "jiemao": "lk_jiemao0", "kouhong": "lk_kouhong1"}[name]
        face_kids.append(node("Sprite", name, picture="lk_1/lk_zhuangban/%s.png" % canvas, position=[cx, FACE_H - cy]))
    for mode in ("shou1", "jiao1"):
        write_layout(mode + "_bj.json", "Make-up fixture: the vanity room.", salon_art.backdrop("lk_1/bj.png"), True)
        write_layout(mode + ".json", "Make-up fixture: the face and its painted layers.",
                     salon_art.screen([
                         node("Sprite", "face", picture="lk_1/lk_face.png", position=[384, 610], children=face_kids)]),
                     True)
        pages = {"tool1": (0, [("meibi", 120, 110), ("saihong_shua", 270, 110), ("konghong", 420, 110),
                               ("jiemao_shua", 570, 110)]),
                 "tool2": (768, [("shuzi", 200, 110), ("tongkong", 420, 110)]),
                 "tool3": (1536, [("saihong", 200, 110), ("jiemaogao", 420, 110)])}
        groups = [node("Node", name, position=[x, 0], children=[
                      node("Sprite", tool, picture="lk_1/lk_gj/%s.png" % tool, position=[tx, ty]) for tool, tx, ty in tools])
                  for name, (x, tools) in pages.items()]
        write_layout(mode + "_ui.json", "Make-up fixture: the brush panel, three pages of tools over \"bg\".",
                     salon_art.screen([
                         node("Sprite", "bg", picture="lk_1/lk_gj/bg.png", position=[346, 100.92]),
                         node("Node", "tool", children=groups)]), True)
    with open(os.path.join(FIX_ART, "tips.tsv"), "w") as out:
        out.write("# The make-up fixture's dragged brushes and where the stage puts their tip (see art/STYLE.md).\n"
                  "# The pencil is dragged turned 45 degrees: its offsets (-k w, +k w), k = 0.55 atan(pi/4), turned\n"
                  "# back onto the picture, put the tip 0.5178 of its width left of its centre, on its middle line.\n"
                  "# The blush brush is held at its lower right corner; its tip lies beyond its head.\n"
                  "lk_1/lk_gj/meibi.png             offset    0.5178 0\n"
                  "lk_1/lk_gj/saihong_shua.png      offset    1.15   1.29   1 0\n"
                  "lk_1/lk_gj/jiemao_shua.png       offset    0.5    0.5\n"
                  "lk_1/lk_gj/lk_kouhongsy.png      offset    0.5    0.5\n")


def main():
    showcase_pictures()
    showcase_layouts()
    dressup_pictures()
    makeup_pictures()
    fixture_layouts()
    print("%d pictures drawn, %d for the fixtures" % (len(outputs["game"]), len(outputs["fixture"])))
    if "--svg-only" not in sys.argv:
        svg_picture.render(outputs["game"])
        svg_picture.render(outputs["fixture"], "--art", FIX_ART, "--resources", FIX_RES,
                           "--tips", os.path.join(FIX_ART, "tips.tsv"))


if __name__ == "__main__":
    main()
