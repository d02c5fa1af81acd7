#!/usr/bin/env python3
"""Draws the nail-art stages (hands and feet): the vector sources under art/
(rendered into resources/ by scripts/make_art), and writes the stages' layouts
(shou3, jiao3 with their "_bj" backgrounds, the shared panel jiao3_ui and the
list frame_list).

The layouts and the pictures come from the same numbers (where each nail sits
on its finger, each toe on its foot), so they are made together. Every painted
layer has its blank working picture ("...0.png") and the full pictures the
brushes reveal at the same size.

    scripts/make_nailart_art.py            # everything
    scripts/make_nailart_art.py --svg-only # only art/ and the layouts, nothing rendered
"""
import functools
import math
import random
import re
import sys

import svg_picture
from salon_art import (FINGERS, FOOT_ANKLE_X, FOOT_ANKLE_Y, FOOT_H, FOOT_W, HAND_H, HAND_W, ICON, NAIL_H, NAIL_W, Svg,
                       TOWEL_AT, TOWEL_H, TOWEL_W, arrow, backdrop, background, blob, decoration, finger_nail, flower,
                       hand_shapes, icon_list, icon_tile, little_hand, node, outputs, r2, round_button, screen, shade,
                       shelf, skin_body)
from svg_picture import CORAL, CREAM, LEMON, LILAC, MINT, PINK, PINK_LIGHT, SKIN, SKIN_SHADE, SKY, WOOD
from svg_picture import PLUM as OUT
from svg_shapes import crescent_d, ellipse_element, f, heart_d, path_element, rrect_element, sparkle_d, star_d

NAIL_BARE = "#ffe8ec"

# Polish colours 1..16, glitters 1..6 (6 is a rainbow mix).
COLOURS = ["#ff8fb8", "#ff6f9f", "#ff9e80", "#ff7f6e", "#ffe07a", "#ffb86b", "#7fdcc4", "#a8e06f",
           "#8fd0ff", "#6fa8ff", "#c7a6ff", "#a77bf0", "#fff6e8", "#ffcfa8", "#f06fc0", "#5cc8d0"]
GLITTERS = [["#ffd34d", "#fff3b0"], ["#ff8fb8", "#ffe0ec"], ["#8fd0ff", "#e0f4ff"], ["#7fdcc4", "#dcfff4"],
            ["#c7a6ff", "#efe4ff"], ["#ff8fb8", "#ffe07a", "#7fdcc4", "#8fd0ff", "#c7a6ff"]]
SHAPES = 5
PATTERNS = 16
DECORATIONS = 10


# --- nails -------------------------------------------------------------------------

SHAPE_D = {
    1: "M.1 .9 L.1 .38 C.1 .04 .9 .04 .9 .38 L.9 .9 Q.5 1 .1 .9 Z",
    2: "M.1 .9 L.1 .13 Q.1 .04 .19 .04 L.81 .04 Q.9 .04 .9 .13 L.9 .9 Q.5 1 .1 .9 Z",
    3: "M.1 .9 L.1 .46 C.1 .2 .38 .03 .5 .03 C.62 .03 .9 .2 .9 .46 L.9 .9 Q.5 1 .1 .9 Z",
    4: "M.1 .9 L.1 .52 C.12 .32 .4 .1 .5 .015 C.6 .1 .88 .32 .9 .52 L.9 .9 Q.5 1 .1 .9 Z",
    5: "M.1 .9 L.1 .46 L.27 .06 Q.29 .03 .33 .03 L.67 .03 Q.71 .03 .73 .06 L.9 .46 L.9 .9 Q.5 1 .1 .9 Z",
}


def scaled_d(d, w, h):
    """Path `d` drawn in a unit box, stretched to w x h (its numbers are x, y pairs)."""
    out, is_x = [], True
    for t in re.findall(r"[A-Za-z]|[^A-Za-z ]+", d):
        if t.isalpha():
            out.append(t)
            is_x = True
        else:
            v = float(t)
            out.append(f(v * (w if is_x else h)))
            is_x = not is_x
    return " ".join(out)


def nail_shape(shape, w, h):
    return path_element(scaled_d(SHAPE_D[shape], w, h))


def nail_bare(rel, shape, w, h):
    s = Svg(w, h)
    blob(s, nail_shape(shape, w, h), NAIL_BARE, (0, 0, w, h), highlight=False, shade_fill="#ffd3dc")
    # The pale moon at the base.
    cid = s.clip(nail_shape(shape, w, h))
    s.add('<g clip-path="url(#%s)"><ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.7"/></g>'
          % (cid, f(w / 2), f(h * 0.93), f(w * 0.3), f(h * 0.14)))
    s.add(nail_shape(shape, w, h).replace("/>", ' fill="none" stroke="%s" stroke-width="%s"/>' % (OUT, f(s.sw))))
    s.save(rel)


def nail_polish(rel, shape, w, h, colour):
    s = Svg(w, h)
    blob(s, nail_shape(shape, w, h), colour, (0, 0, w, h), highlight=False)
    s.save(rel)


def nail_highlight(rel, shape, w, h):
    s = Svg(w, h)
    cid = s.clip(nail_shape(shape, w, h))
    s.add('<g clip-path="url(#%s)"><path d="M%s %s Q%s %s %s %s" fill="none" stroke="#ffffff" '
          'stroke-width="%s" opacity="0.65"/></g>'
          % (cid, f(w * 0.27), f(h * 0.62), f(w * 0.25), f(h * 0.3), f(w * 0.42), f(h * 0.18), f(max(2, w * 0.08))))
    s.add('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.6"/>' % (f(w * 0.62), f(h * 0.2), f(max(1, w * 0.04))))
    s.save(rel)


def nail_glitter(rel, shape, w, h, glitter, seed):
    s = Svg(w, h)
    cid = s.clip(nail_shape(shape, w, h))
    rnd = random.Random(seed)
    colours = GLITTERS[glitter - 1]
    items = []
    n = max(8, int(w * h / 420))
    for i in range(n):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        c = colours[i % len(colours)] if len(colours) > 2 else colours[0 if rnd.random() < 0.7 else 1]
        r = rnd.uniform(0.02, 0.04) * w
        if rnd.random() < 0.25:
            items.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
                         % (sparkle_d(x, y, r * 2.0), c, OUT, f(max(0.6, w * 0.006))))
        else:
            items.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(y), f(r), c))
    for i in range(n // 4):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        items.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.85"/>' % (f(x), f(y), f(w * 0.018)))
    s.add('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(items)))
    s.save(rel)


def motif_grid(w, h, step, top, draw):
    """Five staggered rows of three motifs, `step` widths apart, the first row
    `top` heights down."""
    out = []
    for row in range(5):
        for col in range(3):
            out.append(draw((col + 0.5 * (row % 2)) * w * step + w * step / 2, row * h * 0.2 + h * top))
    return out


def pattern_items(p, w, h, detail):
    """Pattern p over a w x h box. detail < 1 thins it out for small toes."""
    it = []
    lw = max(0.8, w * 0.012)
    W = "#ffffff"
    if p == 1:  # diagonal stripes
        step = w * 0.22
        k = -h
        while k < w + h:
            it.append('<path d="M%s %s L%s %s" stroke="%s" stroke-width="%s" opacity="0.85"/>'
                      % (f(k), f(h), f(k + h), f(0), W, f(w * 0.07)))
            k += step
    elif p == 2:  # polka dots
        r = w * 0.07
        for row in range(8):
            for col in range(5):
                x = (col + 0.5 * (row % 2)) * w * 0.26 + w * 0.1
                y = row * h * 0.14 + h * 0.08
                it.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
                          % (f(x), f(y), f(r), W, OUT, f(lw)))
    elif p == 3:  # little hearts
        it += motif_grid(w, h, 0.34, 0.15, lambda x, y: '<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
                         % (heart_d(x, y, w * 0.09), "#ff5f7a", W, f(lw * 1.2)))
    elif p == 4:  # stars
        it += motif_grid(w, h, 0.33, 0.12, lambda x, y: '<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
                         % (star_d(x, y, w * 0.11), LEMON, OUT, f(lw)))
    elif p == 5:  # flowers
        sv = Svg(w, h)
        for (x, y) in [(0.3, 0.3), (0.68, 0.5), (0.35, 0.72), (0.7, 0.16), (0.62, 0.85)]:
            flower(sv, x * w, y * h, w * 0.2, W, LEMON, lw)
        it.extend(sv.body)
    elif p == 6:  # zigzag
        for k in range(5):
            y0 = h * (0.12 + k * 0.2)
            pts = " ".join("%s %s" % (f(i * w / 6), f(y0 + (h * 0.05 if i % 2 else -h * 0.05))) for i in range(7))
            it.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (pts, W, f(w * 0.06)))
    elif p == 7:  # checks
        n = 4
        for r in range(7):
            for c in range(n):
                if (r + c) % 2 == 0:
                    it.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" opacity="0.7"/>'
                              % (f(c * w / n), f(r * h / 6.5), f(w / n), f(h / 6.5), W))
    elif p == 8:  # french tip
        it.append('<path d="M0 %s Q%s %s %s %s L%s 0 L0 0 Z" fill="%s" stroke="%s" stroke-width="%s"/>'
                  % (f(h * 0.42), f(w / 2), f(h * 0.3), f(w), f(h * 0.42), f(w), W, OUT, f(lw)))
    elif p == 9:  # rainbow arcs
        for i, c in enumerate([PINK, LEMON, MINT, SKY, LILAC]):
            r = w * (0.44 - i * 0.07)
            it.append('<path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="%s" stroke-width="%s"/>'
                      % (f(w / 2 - r), f(h * 0.62), f(r), f(r), f(w / 2 + r), f(h * 0.62), c, f(w * 0.07)))
    elif p == 10:  # moons and dots
        for (x, y) in [(0.3, 0.25), (0.68, 0.55), (0.35, 0.8)]:
            it.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
                      % (crescent_d(x * w, y * h, w * 0.14), LEMON, OUT, f(lw)))
        for (x, y) in [(0.7, 0.2), (0.25, 0.55), (0.7, 0.85), (0.5, 0.4)]:
            it.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x * w), f(y * h), f(w * 0.04), W))
    elif p == 11:  # waves
        for k in range(6):
            y0 = h * (0.1 + k * 0.16)
            it.append('<path d="M0 %s Q%s %s %s %s T%s %s T%s %s" fill="none" stroke="%s" stroke-width="%s"/>'
                      % (f(y0), f(w * 0.125), f(y0 - h * 0.05), f(w * 0.25), f(y0), f(w * 0.5), f(y0), f(w), f(y0),
                         SKY if k % 2 else W, f(w * 0.05)))
    elif p == 12:  # twinkles
        it += motif_grid(w, h, 0.33, 0.12, lambda x, y: '<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
                         % (sparkle_d(x, y, w * 0.12), W, OUT, f(lw)))
    elif p == 13:  # gingham
        for k in range(4):
            x = w * (0.12 + k * 0.26)
            it.append('<rect x="%s" y="0" width="%s" height="%s" fill="%s" opacity="0.45"/>' % (f(x), f(w * 0.12), f(h), W))
        for k in range(6):
            y = h * (0.08 + k * 0.17)
            it.append('<rect x="0" y="%s" width="%s" height="%s" fill="%s" opacity="0.45"/>' % (f(y), f(w), f(h * 0.085), W))
    elif p == 14:  # one big heart
        it.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
                  % (heart_d(w / 2, h * 0.52, w * 0.28), "#ff6f9f", OUT, f(lw * 1.6)))
        it.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.6"/>'
                  % (f(w * 0.4), f(h * 0.44), f(w * 0.06), f(w * 0.035)))
    elif p == 15:  # one big daisy
        sv = Svg(w, h)
        flower(sv, w / 2, h * 0.52, w * 0.5, W, LEMON, lw * 1.5)
        it.extend(sv.body)
    elif p == 16:  # confetti
        rnd = random.Random(16)
        cols = [PINK, LEMON, MINT, SKY, LILAC, CORAL]
        for i in range(int(24 * detail) + 6):
            x, y = rnd.uniform(0.05, 0.95) * w, rnd.uniform(0.05, 0.95) * h
            a = rnd.uniform(0, 180)
            it.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" transform="rotate(%s %s %s)"/>'
                      % (f(x - w * 0.06), f(y - w * 0.02), f(w * 0.12), f(w * 0.04), f(w * 0.02), cols[i % 6], f(a),
                         f(x), f(y)))
    return it


def nail_pattern(rel, w, h, p, detail=1.0):
    s = Svg(w, h)
    # A pattern belongs to no shape: it stays where every shape covers the nail.
    inner = "".join(pattern_items(p, w, h, detail))
    for shape in range(1, SHAPES + 1):
        cid = s.clip(nail_shape(shape, w, h))
        inner = '<g clip-path="url(#%s)">%s</g>' % (cid, inner)
    s.add(inner)
    s.save(rel)


def blank(rel, w, h):
    s = Svg(w, h)
    s.save(rel)


def nail_set(dirname, w, h, seed):
    """The shapes, highlights, blank layers and every brush picture of one nail."""
    for shape in range(1, SHAPES + 1):
        nail_bare(dirname + "pn_zhijia%d.png" % shape, shape, w, h)
        nail_highlight(dirname + "pn_gaoguang%d.png" % shape, shape, w, h)
        for c in range(1, 17):
            nail_polish(dirname + "pn_yanse%d_%d.png" % (shape, c), shape, w, h, COLOURS[c - 1])
        for g in range(1, 7):
            nail_glitter(dirname + "pn_liangfen%d_%d.png" % (shape, g), shape, w, h, g, seed * 100 + shape * 10 + g)
    for p in range(1, PATTERNS + 1):
        nail_pattern(dirname + "pn_huawen%d.png" % p, w, h, p, detail=min(1.0, w / 120))
    for layer in ("yanse", "liangfen", "huawen"):
        blank(dirname + "pn_%s0.png" % layer, w, h)


# --- decorations ---------------------------------------------------------------------

def decoration_picture(rel, n, size):
    s = Svg(size, size)
    decoration(s, n, size / 2, size / 2, size * 0.42)
    s.save(rel)


# --- icons ---------------------------------------------------------------------------

def icon_shape(rel, shape):
    s = Svg(ICON, ICON)
    icon_tile(s)
    s.add('<g transform="translate(22 12)">')
    blob(s, nail_shape(shape, 36, 52), PINK, (0, 0, 36, 52))
    s.add('</g>')
    s.save(rel)


def icon_colour(rel, colour):
    s = Svg(ICON, ICON)
    icon_tile(s)
    blob(s, rrect_element(31, 12, 18, 20, 4), "#b98bd6", (31, 12, 18, 20), highlight=False)
    blob(s, rrect_element(20, 30, 40, 38, 12), colour, (20, 30, 40, 38))
    s.save(rel)


def icon_pattern(rel, p):
    s = Svg(ICON, ICON)
    icon_tile(s)
    cid = s.clip('<circle cx="40" cy="40" r="27"/>')
    s.add('<circle cx="40" cy="40" r="27" fill="%s"/>' % PINK)
    s.add('<g clip-path="url(#%s)"><g transform="translate(13 8) scale(1 1)">%s</g></g>'
          % (cid, "".join(pattern_items(p, 54, 64, 0.8))))
    s.add('<circle cx="40" cy="40" r="27" fill="none" stroke="%s" stroke-width="%s"/>' % (OUT, f(s.sw)))
    s.save(rel)


def glitter_brush(s, g, x0, y0, w, h):
    """A powder brush lying from bottom right (handle) to top left (glitter)."""
    colours = GLITTERS[g - 1]
    sw = s.sw
    # Handle.
    s.add('<path d="M%s %s L%s %s" stroke="%s" stroke-width="%s"/>'
          % (f(x0 + w * 0.93), f(y0 + h * 0.93), f(x0 + w * 0.48), f(y0 + h * 0.48), OUT, f(w * 0.16 + sw * 2)))
    s.add('<path d="M%s %s L%s %s" stroke="%s" stroke-width="%s"/>'
          % (f(x0 + w * 0.93), f(y0 + h * 0.93), f(x0 + w * 0.48), f(y0 + h * 0.48), WOOD, f(w * 0.16)))
    # Ferrule and bristles.
    s.add('<g transform="rotate(-45 %s %s)">' % (f(x0 + w * 0.36), f(y0 + h * 0.36)))
    blob(s, ellipse_element(x0 + w * 0.36, y0 + h * 0.33, w * 0.17, h * 0.24), colours[0], (x0 + w * 0.19, y0 + h * 0.09, w * 0.34, h * 0.48))
    s.add('</g>')
    rnd = random.Random(g)
    for i in range(9):
        x, y = x0 + w * rnd.uniform(0.1, 0.45), y0 + h * rnd.uniform(0.1, 0.45)
        s.add('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(y), f(w * 0.025), colours[(i + 1) % len(colours)]))
    s.add('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="1"/>' % (sparkle_d(x0 + w * 0.16, y0 + h * 0.17, w * 0.09), OUT))


def icon_glitter(rel, g, dragged):
    # No tile: the foot's picture is also the brush under the finger when it is
    # dragged (in both stages); the hand's list shows the same brushes.
    s = Svg(ICON, ICON)
    glitter_brush(s, g, 4, 4, 72, 72)
    if dragged:
        # Where it works, held at its lower right corner (art/tips.tsv).
        s.add('<circle id="tip" cx="%s" cy="%s" r="1" fill="none" stroke="none"/>' % (f(0.16 * ICON), f(ICON - 0.83 * ICON)))
    s.save(rel)


def icon_decoration(rel, n):
    s = Svg(ICON, ICON)
    icon_tile(s)
    decoration(s, n, 40, 41, 25)
    s.save(rel)


def icon_lists(ui_dir, shape_stem):
    icon_list(ui_dir + shape_stem + "%d.png", SHAPES, icon_shape)
    icon_list(ui_dir + "pn_yanse_ui%d.png", len(COLOURS), lambda rel, n: icon_colour(rel, COLOURS[n - 1]))
    icon_list(ui_dir + "pn_huawen_ui%d.png", PATTERNS, icon_pattern)
    icon_list(ui_dir + "pn_liangfen_ui%d.png", len(GLITTERS),
              lambda rel, n: icon_glitter(rel, n, ui_dir.startswith("pn_jiao3")))
    icon_list(ui_dir + "pn_zhuangshi_ui%d.png", DECORATIONS, icon_decoration)


# --- the hand ------------------------------------------------------------------------

BIG_W, BIG_H = 150, 210
FINGER_W, FINGER_H = 240, 700
BIG_NAIL_AT = (120, 520)


def hand_picture(rel):
    s = Svg(HAND_W, HAND_H)
    sw = s.sw
    H = HAND_H
    shapes = hand_shapes()
    palm = shapes[1]
    skin_body(s, shapes, sw)
    # One soft shade along the lower side of the palm, knuckle creases.
    cid = s.clip(palm)
    s.add('<g clip-path="url(#%s)"><ellipse cx="230" cy="%s" rx="150" ry="70" fill="%s"/></g>' % (cid, f(H - 40), SKIN_SHADE))
    for tag in (2, 3, 4, 5):
        (bx, by), (tx, ty), w = FINGERS[tag]
        mx, my = bx + (tx - bx) * 0.42, by + (ty - by) * 0.42
        s.add('<path d="M%s %s q%s %s %s 0" fill="none" stroke="%s" stroke-width="%s" opacity="0.55"/>'
              % (f(mx - w * 0.22), f(H - my), f(w * 0.22), f(-6), f(w * 0.44), SKIN_SHADE, f(sw)))
    s.add('<ellipse cx="165" cy="%s" rx="34" ry="16" fill="#ffffff" opacity="0.5" transform="rotate(-20 165 %s)"/>'
          % (f(H - 250), f(H - 250)))
    s.save(rel)


def big_finger_picture(rel):
    s = Svg(FINGER_W, FINGER_H)
    sw = s.sw
    body = rrect_element(22, 10, 196, FINGER_H + 60, 98)
    skin_body(s, [body], sw)
    cid = s.clip(body)
    s.add('<g clip-path="url(#%s)"><rect x="150" y="0" width="100" height="%s" fill="%s"/></g>'
          % (cid, FINGER_H, SKIN_SHADE))
    s.add('<ellipse cx="70" cy="300" rx="16" ry="110" fill="#ffffff" opacity="0.5"/>')
    for y in (430, 470):
        s.add('<path d="M70 %s q50 14 100 0" fill="none" stroke="%s" stroke-width="%s" opacity="0.6"/>'
              % (f(y), SKIN_SHADE, f(sw)))
    s.save(rel)


def hand_extras():
    s = Svg(300, 60)
    s.add('<ellipse cx="150" cy="30" rx="146" ry="26" fill="%s" opacity="0.35"/>' % OUT)
    s.save("pn_shou3/yingzi.png")
    s = Svg(220, 60)
    blob(s, rrect_element(4, 6, 212, 50, 22), LILAC, (4, 6, 212, 50))
    for x in range(30, 200, 34):
        s.add('<circle cx="%d" cy="31" r="5" fill="#ffffff" opacity="0.8"/>' % x)
    s.save("pn_shou3/xiuzi.png")
    nail_bare("pn_shou3/zhijia.png", 1, NAIL_W, NAIL_H)
    # The hint over each nail: a little pink arrow with a sparkle.
    s = Svg(40, 48)
    blob(s, path_element("M8 4 L32 4 L32 22 L38 22 L20 44 L2 22 L8 22 Z"), PINK, (2, 4, 36, 40))
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1"/>' % (sparkle_d(32, 8, 6), LEMON, OUT))
    s.save("pn_shou3/tishi.png")


def tick(s, size):
    k = size / 100
    s.add('<path d="M%s %s L%s %s L%s %s" fill="none" stroke="%s" stroke-width="%s"/>'
          % (f(27 * k), f(52 * k), f(44 * k), f(69 * k), f(75 * k), f(33 * k), OUT, f(20 * k)))
    s.add('<path d="M%s %s L%s %s L%s %s" fill="none" stroke="#ffffff" stroke-width="%s"/>'
          % (f(27 * k), f(52 * k), f(44 * k), f(69 * k), f(75 * k), f(33 * k), f(12 * k)))


def all_nails(s, size):
    for i, (dx, dy, rot) in enumerate([(-26, 8, -30), (-13, -8, -12), (2, -13, 0), (17, -8, 12), (29, 6, 28)]):
        s.add('<g transform="translate(%s %s) rotate(%s)">' % (f(50 + dx), f(50 + dy), f(rot)))
        s.add('<g transform="translate(-7 -10)">')
        blob(s, nail_shape(1, 14, 20), COLOURS[[0, 4, 6, 8, 10][i]], (0, 0, 14, 20), sw=2, highlight=False)
        s.add('</g></g>')
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (sparkle_d(50, 74, 10), LEMON, OUT))


def sponge(s, size):
    s.add('<g transform="rotate(-15 50 52)">')
    blob(s, rrect_element(26, 38, 48, 30, 10), LEMON, (26, 38, 48, 30))
    for (x, y) in [(38, 48), (56, 56), (62, 46)]:
        s.add('<circle cx="%d" cy="%d" r="3" fill="%s"/>' % (x, y, shade(LEMON, 0.8)))
    s.add('</g>')
    for (x, y, r) in [(30, 30, 7), (46, 24, 5), (70, 30, 6)]:
        s.add('<circle cx="%d" cy="%d" r="%d" fill="#ffffff" stroke="%s" stroke-width="2"/>' % (x, y, r, OUT))


def hand_buttons():
    round_button("pn_shou3/duihao.png", MINT, tick)
    round_button("pn_shou3/all.png", LILAC, all_nails)
    round_button("pn_shou3/clear.png", SKY, sponge)
    round_button("pn_shou3/zuo_shou.png", PINK_LIGHT,
                 lambda s, n: (little_hand(s, 60, 48, 0.13, True), arrow(s, 52, 14, 82, n)), 110)
    round_button("pn_shou3/you_shou.png", PINK_LIGHT,
                 lambda s, n: (little_hand(s, 50, 48, 0.13, False), arrow(s, 58, 96, 82, n)), 110)
    round_button("pn_shou3/shuangshou.png", LEMON,
                 lambda s, n: (little_hand(s, 36, 52, 0.12, True), little_hand(s, 74, 52, 0.12, False)), 110)
    round_button("pn_jiao3/duihao.png", MINT, tick, 96)


def salon_table(s, rnd):
    for y in range(560, 1024, 70):
        s.add('<path d="M0 %d Q384 %d 768 %d" fill="none" stroke="%s" stroke-width="3" opacity="0.35"/>'
              % (y, y + 18, y, shade(WOOD, 0.8)))
    blob(s, rrect_element(90, 600, 588, 330, 60), CREAM, (90, 600, 588, 330))
    for x in range(130, 660, 44):
        s.add('<circle cx="%d" cy="900" r="6" fill="%s" opacity="0.7"/>' % (x, PINK_LIGHT))


def spa_floor(s, rnd):
    for x in range(0, 768, 96):
        s.add('<path d="M%d 520 L%d 1024" stroke="#ffffff" stroke-width="3" opacity="0.5"/>' % (x, x))
    for y in range(600, 1024, 96):
        s.add('<path d="M0 %d L768 %d" stroke="#ffffff" stroke-width="3" opacity="0.5"/>' % (y, y))
    blob(s, ellipse_element(384, 760, 340, 190), PINK_LIGHT, (44, 570, 680, 380))
    for i in range(26):
        a = i * math.tau / 26
        s.add('<circle cx="%s" cy="%s" r="9" fill="#ffffff" opacity="0.6"/>' % (f(384 + 300 * math.cos(a)), f(760 + 160 * math.sin(a))))
    for (x, y) in [(90, 170), (680, 120), (620, 330)]:
        s.add('<path d="%s" fill="#ffffff" opacity="0.8"/>' % sparkle_d(x, y, 16))


# --- the foot ------------------------------------------------------------------------

def towel_picture(rel):
    s = Svg(TOWEL_W, TOWEL_H)
    w, h = TOWEL_W, TOWEL_H
    body = path_element("M16 %s Q16 40 40 38 Q%s 26 %s 38 Q%s 40 %s %s Z"
                        % (f(h + 20), f(w / 2), f(w - 40), f(w - 16), f(w - 16), f(h + 20)))
    blob(s, body, CREAM, (16, 30, w - 32, h), highlight=False)
    cid = s.clip(body)
    s.add('<g clip-path="url(#%s)">' % cid)
    for y in (92, 116):
        s.add('<rect x="0" y="%d" width="%d" height="12" fill="%s"/>' % (y, w, PINK_LIGHT))
    s.add('</g>')
    # The rolled edge on top, over the shins.
    blob(s, rrect_element(8, 22, w - 16, 46, 23), "#ffffff", (8, 22, w - 16, 46), shade_fill=shade(CREAM, 0.97))
    s.add('<path d="M60 34 Q120 28 180 30" fill="none" stroke="%s" stroke-width="4" opacity="0.9"/>' % PINK_LIGHT)
    s.save(rel)


# Toes by tag (1 big toe .. 5 little toe): nail centre (y up) and nail size. The
# foot is seen from above and a little from behind, so its toes are near and
# their nails big enough to show a colour, its glitter and a pattern.
TOES = {1: (48, 1624, 72, 80), 2: (116, 1625, 48, 54), 3: (167, 1603, 44, 50), 4: (214, 1574, 40, 45),
        5: (254, 1537, 34, 38)}
FOOT_DECORATION = 28
# Where the feet stand at home (their legs run on below the window's bottom).
FOOT_HOME_Y = -30
# The roots of the toes, where the skin between them ends (y up), by gap.
TOE_WEBS = {1: 1572, 2: 1566, 3: 1540, 4: 1506}
# How far each toe leans out (degrees, about its nail's centre): the toes fan.
TOE_LEAN = {1: -2, 2: 0, 3: 3, 4: 6, 5: 9}


def foot_outline():
    """Leg and foot as one outline (y up), so that nothing steps where they meet:
    the shin widens towards the viewer and runs on below the picture's edge."""
    pts = [(40, -20),
           (44, 400), (72, 900), (FOOT_ANKLE_X[0], FOOT_ANKLE_Y),  # the inner side of the shin to the ankle
           (86, 1180), (66, 1215), (58, 1260),    # over the inner ankle bone
           (50, 1320), (18, 1390), (12, 1460),    # the arch out to the ball of the big toe
           (8, 1520), (14, 1565), (40, 1572),     # under the big toe
           (100, 1572), (200, 1545), (246, 1495),  # along the toes' roots
           (266, 1478), (278, 1450), (275, 1410),  # under the little toe
           (272, 1340), (246, 1280), (222, 1240),  # the outer side down to the ankle
           (206, 1212), (200, 1180), (FOOT_ANKLE_X[1], FOOT_ANKLE_Y),  # over the outer ankle bone
           (206, 880), (240, 480), (246, -20)]    # the outer side of the shin, the calf below
    H = FOOT_H
    d = "M%s %s" % (f(pts[0][0]), f(H - pts[0][1]))
    for i in range(1, len(pts), 3):
        d += " C" + " ".join("%s %s" % (f(x), f(H - y)) for (x, y) in pts[i:i + 3])
    return d + " Z"


def toe_shape(tag):
    """A toe (SVG space): a little wider at its round tip than at its root, its nail
    near the tip. Answers the shape, its width and its top (y up)."""
    cx, cy, w, h = TOES[tag]
    width = w * 0.8 + (20 if tag == 1 else 13)
    top = cy + h * 0.47 + 7
    base = cy - 110
    H = FOOT_H
    x = lambda k: f(cx + k * width)
    y = lambda v: f(H - v)
    d = ("M%s %s L%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s L%s %s Z"
         % (x(-0.42), y(base), x(-0.47), y(top - 0.55 * width),
            x(-0.5), y(top - 0.12 * width), x(-0.3), y(top), x(0), y(top),
            x(0.3), y(top), x(0.5), y(top - 0.12 * width), x(0.47), y(top - 0.55 * width),
            x(0.42), y(base)))
    shape = '<path d="%s" transform="rotate(%s %s %s)"/>' % (d, f(TOE_LEAN[tag]), f(cx), f(H - cy))
    return shape, width, top


def foot_picture(rel):
    s = Svg(FOOT_W, FOOT_H)
    sw = s.sw
    H = FOOT_H
    body = path_element(foot_outline())
    toes = [toe_shape(t) for t in TOES]
    # One outline round leg, foot and toes; the toes' fills over the body's shade.
    for shape in [body] + [t[0] for t in toes]:
        s.add(shape.replace("/>", ' fill="%s" stroke="%s" stroke-width="%s"/>' % (OUT, OUT, f(sw * 2)), 1))
    s.add(body.replace("/>", ' fill="%s"/>' % SKIN, 1))
    # The shade along the outer side of the leg follows the outline (the leg again,
    # moved to the left, over the shade); on the foot it is a soft round one, clear
    # of the toes.
    cid = s.clip(body)
    low = s.clip(rrect_element(-10, H - 1400, FOOT_W + 20, 1420, 0))
    s.add('<g clip-path="url(#%s)"><ellipse cx="274" cy="%s" rx="42" ry="160" fill="%s"/>'
          '<g clip-path="url(#%s)"><rect x="0" y="0" width="%d" height="%d" fill="%s"/>'
          '<path d="%s" fill="%s" transform="translate(-22 0)"/></g></g>'
          % (cid, f(H - 1262), SKIN_SHADE, low, FOOT_W, H, SKIN_SHADE, foot_outline(), SKIN))
    for shape, width, top in toes:
        s.add(shape.replace("/>", ' fill="%s"/>' % SKIN, 1))
    # Each toe's own shade on its outer side, and a crease under its nail.
    for tag, (shape, width, top) in zip(TOES, toes):
        cx, cy, w, h = TOES[tag]
        tid = s.clip(shape)
        lean = 'transform="rotate(%s %s %s)"' % (f(TOE_LEAN[tag]), f(cx), f(H - cy))
        s.add('<g clip-path="url(#%s)"><ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" %s/></g>'
              % (tid, f(cx + width * 0.52), f(H - cy), f(width * 0.2), f(h * 0.9), SKIN_SHADE, lean))
        y = H - (cy - h * 0.47 - 9)
        s.add('<path d="M%s %s q%s %s %s 0" fill="none" stroke="%s" stroke-width="%s" opacity="0.8" %s/>'
              % (f(cx - width * 0.24), f(y), f(width * 0.24), f(5), f(width * 0.48), SKIN_SHADE, f(sw * 0.66), lean))
    # The skin between the toes folds in a little way down the foot.
    for gap, web in TOE_WEBS.items():
        x = (TOES[gap][0] + TOES[gap + 1][0]) / 2 + (TOES[gap][2] - TOES[gap + 1][2]) * 0.12
        s.add('<path d="M%s %s q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s" opacity="0.9"/>'
              % (f(x), f(H - web - 4), f(-2), f(10), f(-1), f(22), SKIN_SHADE, f(sw * 0.66)))
    # Ankle bones and the fold where the foot bends from the leg.
    s.add('<path d="M%s %s q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s" opacity="0.8"/>'
          % (f(84), f(H - 1238), f(-12), f(16), f(-4), f(40), SKIN_SHADE, f(sw * 0.66)))
    s.add('<path d="M%s %s q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s" opacity="0.8"/>'
          % (f(194), f(H - 1212), f(10), f(14), f(4), f(36), SKIN_SHADE, f(sw * 0.66)))
    s.add('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s" opacity="0.6"/>'
          % (f(106), f(H - 1178), f(140), f(H - 1198), f(176), f(H - 1176), SKIN_SHADE, f(sw * 0.66)))
    # Light from the top left: on the instep, the big toe and down the shin.
    s.add('<ellipse cx="92" cy="%s" rx="36" ry="18" fill="#ffffff" opacity="0.55" transform="rotate(-24 92 %s)"/>'
          % (f(H - 1420), f(H - 1420)))
    s.add('<ellipse cx="22" cy="%s" rx="5" ry="13" fill="#ffffff" opacity="0.6"/>' % f(H - 1575))
    s.add('<ellipse cx="88" cy="%s" rx="12" ry="260" fill="#ffffff" opacity="0.4" transform="rotate(-1.5 88 %s)"/>'
          % (f(H - 640), f(H - 640)))
    s.save(rel)


# --- the panel and the list -----------------------------------------------------------

# The nail file's size: it stands on the shelf's lower rail, under the upper one.
FILE_W, FILE_H = 26, 82


def tools():
    d = "pn_jiao3/pn_shiyong/"
    # The nail file: a rough pink board with a lilac grip, short enough to stand
    # between the shelf's rails.
    s = Svg(FILE_W, FILE_H)
    blob(s, rrect_element(4, 4, FILE_W - 8, FILE_H - 8, (FILE_W - 8) / 2), CORAL, (4, 4, FILE_W - 8, FILE_H - 8))
    rnd = random.Random(1)
    for _ in range(16):
        s.add('<circle cx="%s" cy="%s" r="1.1" fill="%s" opacity="0.9"/>'
              % (f(rnd.uniform(9, FILE_W - 9)), f(rnd.uniform(12, FILE_H * 0.58)), shade(CORAL, 0.8)))
    grip = FILE_H * 0.64
    blob(s, rrect_element(4, grip, FILE_W - 8, FILE_H - 4 - grip, (FILE_W - 8) / 2), LILAC, (4, grip, FILE_W - 8, FILE_H - 4 - grip),
         highlight=False)
    s.add('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="1"/>' % (heart_d(FILE_W / 2, grip + 13, 5), OUT))
    s.save(d + "zhijiadao.png")
    # The polish bottle.
    s = Svg(70, 96)
    blob(s, rrect_element(22, 4, 26, 32, 6), "#b98bd6", (22, 4, 26, 32))
    blob(s, rrect_element(6, 32, 58, 60, 18), PINK, (6, 32, 58, 60))
    s.add('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="1.5"/>' % (heart_d(35, 64, 9), OUT))
    s.save(d + "zhijiayou.png")
    # The polish brush: handle lower right, bristles at the top left corner.
    s = Svg(84, 84)
    s.add('<path d="M78 78 L30 30" stroke="%s" stroke-width="16"/>' % OUT)
    s.add('<path d="M78 78 L30 30" stroke="#b98bd6" stroke-width="11"/>')
    s.add('<path d="M34 34 L14 14" stroke="%s" stroke-width="13"/>' % OUT)
    s.add('<path d="M34 34 L14 14" stroke="#fff6e8" stroke-width="8"/>')
    s.add('<circle cx="70" cy="70" r="4" fill="#ffffff" opacity="0.7"/>')
    s.add('<circle id="tip" cx="%s" cy="%s" r="1" fill="none" stroke="none"/>' % (f(42 - 0.55 * 84), f(42 - 0.55 * 84)))
    s.save(d + "zhijiayou_shua.png")
    # The pen holder and the pen (its nib at the top left corner).
    s = Svg(70, 88)
    for (x, c) in [(20, SKY), (35, LEMON), (50, MINT)]:
        s.add('<path d="M%d 40 L%d 8" stroke="%s" stroke-width="9"/>' % (x, x + (x - 35) // 3, OUT))
        s.add('<path d="M%d 40 L%d 8" stroke="%s" stroke-width="5"/>' % (x, x + (x - 35) // 3, c))
    blob(s, rrect_element(6, 34, 58, 50, 14), CORAL, (6, 34, 58, 50))
    s.save(d + "huabi.png")
    s = Svg(90, 90)
    s.add('<path d="M80 80 L22 22" stroke="%s" stroke-width="18"/>' % OUT)
    s.add('<path d="M80 80 L22 22" stroke="%s" stroke-width="12"/>' % SKY)
    s.add('<path d="M26 12 L4 4 L12 26 Z" fill="%s" stroke="%s" stroke-width="3"/>' % (PINK, OUT))
    s.add('<path d="M30 30 L16 16" stroke="#ffffff" stroke-width="4" opacity="0.6"/>')
    s.add('<circle id="tip" cx="0" cy="0" r="1" fill="none" stroke="none"/>')
    s.save(d + "pn_huabi.png")
    # The glitter box: an open compact with sparkly powder.
    s = Svg(84, 60)
    blob(s, ellipse_element(42, 36, 38, 20), LILAC, (4, 16, 76, 40))
    s.add('<ellipse cx="42" cy="32" rx="28" ry="12" fill="%s" stroke="%s" stroke-width="2"/>' % (LEMON, OUT))
    for (x, y, r) in [(30, 30, 4), (50, 34, 3), (44, 26, 5)]:
        s.add('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="1"/>' % (sparkle_d(x, y, r), OUT))
    s.save(d + "liangfenhe.png")
    # The shelf's glitter brushes, one per glitter.
    for g in range(1, 7):
        s = Svg(28, 76)
        s.add('<path d="M14 72 L14 34" stroke="%s" stroke-width="11"/>' % OUT)
        s.add('<path d="M14 72 L14 34" stroke="%s" stroke-width="7"/>' % WOOD)
        blob(s, ellipse_element(14, 20, 11, 17), GLITTERS[g - 1][0], (3, 3, 22, 34))
        for (x, y) in [(10, 14), (17, 22), (12, 28)]:
            s.add('<circle cx="%d" cy="%d" r="1.6" fill="%s"/>' % (x, y, GLITTERS[g - 1][-1] if g < 6 else COLOURS[(x + y) % 16]))
        s.save(d + "pn_liangfenshua%d.png" % g)
    # The decoration box with its gems.
    s = Svg(92, 72)
    blob(s, rrect_element(6, 26, 80, 42, 12), PINK, (6, 26, 80, 42))
    decoration(s, 5, 30, 20, 13)
    decoration(s, 1, 60, 20, 13)
    s.add('<rect x="6" y="36" width="80" height="8" fill="%s" opacity="0.8"/>' % LEMON)
    s.add('<rect x="6" y="26" width="80" height="42" rx="12" fill="none" stroke="%s" stroke-width="2"/>' % OUT)
    s.save(d + "zhuangshi.png")
    # Shadow and shelf.
    s = Svg(96, 20)
    s.add('<ellipse cx="48" cy="10" rx="46" ry="8" fill="%s" opacity="0.3"/>' % OUT)
    s.save(d + "yingzi.png")
    s = Svg(560, 140)
    blob(s, rrect_element(4, 4, 552, 132, 22), CREAM, (4, 4, 552, 132), highlight=False)
    blob(s, rrect_element(4, 10, 552, 18, 8), WOOD, (4, 10, 552, 18), highlight=False)
    blob(s, rrect_element(4, 112, 552, 24, 10), WOOD, (4, 112, 552, 24), highlight=False)
    s.save(d + "diban.png")
    # The colour on the polish brush's tip.
    for c in range(1, 17):
        s = Svg(24, 24)
        blob(s, '<circle cx="12" cy="12" r="9"/>', COLOURS[c - 1], (3, 3, 18, 18))
        s.save("pn_shou3/pn_shiyong/yanse%d.png" % c)


def list_background():
    s = Svg(130, 800)
    blob(s, rrect_element(6, 4, 118, 792, 40), PINK_LIGHT, (6, 4, 118, 792), highlight=False)
    s.add('<rect x="16" y="20" width="98" height="760" rx="30" fill="%s" opacity="0.9"/>' % "#fff0f6")
    for y in range(60, 780, 120):
        s.add('<circle cx="65" cy="%d" r="3" fill="%s" opacity="0.5"/>' % (y, PINK))
    s.save("frame_list/list_bg.png")


# --- layouts ---------------------------------------------------------------------------

write_layout = functools.partial(svg_picture.write_layout, "make_nailart_art.py")


def hand_node(name, tag, x, mirrored, shadow, sleeve):
    kids = [node("Sprite", shadow, picture="pn_shou3/yingzi.png", position=[200, 34], z=-1),
            node("Sprite", sleeve, picture="pn_shou3/xiuzi.png", position=[226, 26])]
    for t in range(1, 6):
        cx, cy, rot, s = finger_nail(t)
        kids.append(node("Node", "zhijia", tag=t, position=[r2(cx), r2(cy)], size=[NAIL_W, NAIL_H],
                         anchor=[0.5, 0.5], rotation=r2(rot), scale=s,
                         children=[node("Sprite", "luozhi", picture="pn_shou3/zhijia.png",
                                        position=[NAIL_W / 2, NAIL_H / 2])]))
    return node("Sprite", name, tag=tag, picture="pn_shou3/shou.png", position=[x, 470],
                scale=[-0.8 if mirrored else 0.8, 0.8], children=kids)


WORK_SPOT = (421.17, 459.8)


def hints(name, mirrored):
    kids = []
    for t in range(1, 6):
        cx, cy, rot, s = finger_nail(t)
        dx, dy = cx - HAND_W / 2, cy - HAND_H / 2 + NAIL_H * s * 0.5 + 30
        if mirrored:
            dx = -dx
        kids.append(node("Sprite", "tishi", tag=t, picture="pn_shou3/tishi.png", position=[r2(2 * dx), r2(2 * dy)], scale=2))
    return node("Node", name, position=list(WORK_SPOT), children=kids)


def hand_layouts():
    big = [node("Node", "zhijia", size=[BIG_W, BIG_H], anchor=[0.5, 0.5], position=[BIG_W / 2, BIG_H / 2])]
    for layer in ("yanse", "liangfen", "huawen"):
        big.append(node("Sprite", layer, picture="pn_shou3/pn_shouzhi/pn_danshou/pn_zhuangban/pn_%s0.png" % layer,
                        position=[BIG_W / 2, BIG_H / 2]))
    big.append(node("Node", "gaoguang", size=[BIG_W, BIG_H], anchor=[0.5, 0.5], position=[BIG_W / 2, BIG_H / 2]))
    # Decorations sit on the nail's centre: the frame's bounds are taken from there.
    big.append(node("Node", "zhuangshi", position=[BIG_W / 2, BIG_H / 2]))
    root = screen([
        hand_node("shou_left", 1, 200, True, "pn_yz1_31_40", "pn_shou1_29_42"),
        hand_node("shou_right", 2, 568, False, "pn_yz1_31_40_185", "pn_shou1_29_42_187"),
        hints("left_tishi", True),
        hints("right_tishi", False),
        node("Sprite", "dashouzhi", picture="pn_shou3/dashouzhi.png", anchor=[0.5, 0], position=[409.47, -31.54],
             children=[node("Node", "zhijia", size=[BIG_W, BIG_H], anchor=[0.5, 0.5], position=list(BIG_NAIL_AT),
                            children=big)]),
        node("Node", "anniu", position=[160, 480], children=[
            node("Sprite", "duihao", picture="pn_shou3/duihao.png", position=[0, 135], opacity=1, scale=0.9),
            node("Sprite", "all", picture="pn_shou3/all.png", position=[0, 0]),
            node("Sprite", "clear", picture="pn_shou3/clear.png", position=[0, -135])]),
        node("Sprite", "zuo_shou", picture="pn_shou3/zuo_shou.png", position=[110, 100]),
        node("Sprite", "you_shou", picture="pn_shou3/you_shou.png", position=[658, 100]),
        node("Sprite", "shuangshou", picture="pn_shou3/shuangshou.png", position=[384, 100]),
    ])
    write_layout("shou3.json", "Nail-art stage, hands: both hands with their nails (tags 1 thumb .. 5 little "
                 "finger), the finger hints, the big finger with its nail layers, the tick/all/clear group "
                 "and the hand buttons.", root)
    write_layout("shou3_bj.json", "Nail-art stage, hands: the salon table behind the hands.",
                 backdrop("pn_shou3/bj.png"))


def foot_node(name, tag, x, mirrored):
    kids = []
    for t, (cx, cy, w, h) in TOES.items():
        d = "pn_jiao3/pn_jiao/%d/" % t
        layers = [node("Node", "xingzhuang", size=[w, h], anchor=[0.5, 0.5], position=[w / 2, h / 2])]
        for layer in ("yanse", "liangfen", "huawen"):
            layers.append(node("Sprite", layer, picture=d + "pn_%s0.png" % layer, position=[w / 2, h / 2]))
        layers.append(node("Sprite", "gaoguang", picture=d + "pn_gaoguang1.png", position=[w / 2, h / 2]))
        # The decoration's slot is the middle of the nail, where a decoration sits: a
        # finger on one toe reaches no neighbour's slot.
        layers.append(node("Node", "zhuangshi", size=[r2(w * 0.6), r2(h * 0.6)], anchor=[0.5, 0.5],
                           position=[w / 2, h / 2]))
        kids.append(node("Node", "jiaozhi", tag=t, size=[w, h], anchor=[0.5, 0.5], position=[cx, cy], children=layers))
    # Anchored at the foot of the leg: at full size the foot stands with its leg
    # running down off the window; the scene's numbers place it from there.
    return node("Sprite", name, tag=tag, picture="pn_jiao3/jiao.png", anchor=[0.5, 0], position=[x, FOOT_HOME_Y],
                scale=[-0.45 if mirrored else 0.45, 0.45], children=kids)


def foot_layouts():
    root = screen([
        foot_node("jiao_left", 1, 290, True),
        foot_node("jiao_right", 2, 478, False),
        node("Sprite", "maojin", picture="pn_jiao3/maojin.png", position=list(TOWEL_AT)),
        node("Sprite", "duihao", picture="pn_jiao3/duihao.png", position=[164.8, 639.07]),
        node("Node", "left_jiao", position=[290, FOOT_HOME_Y]),
        node("Node", "right_jiao", position=[478, FOOT_HOME_Y]),
    ])
    write_layout("jiao3.json", "Toenail-art stage: both feet (toes tagged 1 big toe .. 5 little toe, each with "
                 "its nail layers and decoration slot), the towel over their shins and the tick.", root)
    write_layout("jiao3_bj.json", "Toenail-art stage: the spa floor behind the feet.",
                 backdrop("pn_jiao3/bj.png"))


def panel_layout():
    d = "pn_jiao3/pn_shiyong/"
    # name, tag, picture, centre, size (the shadow sits under the base)
    items = [("zhijiayou", 12, "zhijiayou.png", (70, 173), (70, 96)),
             ("huabi", 14, "huabi.png", (185, 169), (70, 88)),
             ("liangfenhe", 16, "liangfenhe.png", (305, 155), (84, 60)),
             ("zhuangshi", 17, "zhuangshi.png", (440, 161), (92, 72)),
             ("zhijiadao", 11, "zhijiadao.png", (32, 67), (FILE_W, FILE_H)),
             ("zhijiayou_shua", 13, "zhijiayou_shua.png", (110, 68), (84, 84)),
             ("huabi_shua", 15, "pn_huabi.png", (212, 71), (90, 90))]
    items += [("pn_liangfenshua", g, "pn_liangfenshua%d.png" % g, (300 + 40 * (g - 1), 64), (28, 76)) for g in range(1, 7)]
    kids = []
    for name, tag, pic, (x, y), (w, h) in items:
        kids.append(node("Sprite", "yingzi", tag=tag, picture=d + "yingzi.png", position=[x, r2(y - h / 2 + 2)],
                         scale=[r2(min(1.0, w / 96 * 1.1)), 1]))
    for name, tag, pic, (x, y), (w, h) in items:
        n = node("Sprite", name, tag=tag, picture=d + pic, position=[x, y])
        if name == "zhijiayou_shua":
            n["children"] = [node("Sprite", "flag", picture="pn_shou3/pn_shiyong/yanse1.png", position=[0, 81.38])]
        kids.append(n)
    write_layout("jiao3_ui.json", "Nail-art tool shelf of the hand and the foot stages: file, polish bottle and "
                 "brush, pen holder and pen, glitter box and its six brushes (tagged by glitter), decoration box.",
                 shelf(kids))


def list_layout():
    # The root is the design size (the window's right edge is its right edge);
    # the list stands along that edge.
    x0 = 768 - 130
    root = screen([
        node("Sprite", "bg", picture="frame_list/list_bg.png", position=[x0 + 65, 440]),
        node("Node", "quyu", size=[116, 760], position=[x0 + 7, 60])])
    write_layout("frame_list.json", "An icon list along the right edge: its background \"bg\" and the table "
                 "area \"quyu\".", root)


def main():
    hand_picture("pn_shou3/shou.png")
    big_finger_picture("pn_shou3/dashouzhi.png")
    hand_extras()
    hand_buttons()
    background("pn_shou3/bj.png", "#ffe9f1", PINK_LIGHT, 520, WOOD, salon_table)
    background("pn_jiao3/bj.png", "#efe6ff", LILAC, 520, "#e6dcff", spa_floor)
    foot_picture("pn_jiao3/jiao.png")
    towel_picture("pn_jiao3/maojin.png")
    nail_set("pn_shou3/pn_shouzhi/pn_danshou/pn_zhuangban/", BIG_W, BIG_H, 0)
    for t, (cx, cy, w, h) in TOES.items():
        nail_set("pn_jiao3/pn_jiao/%d/" % t, w, h, t)
    for n in range(1, DECORATIONS + 1):
        decoration_picture("pn_shou3/pn_shouzhi/pn_wuzhi/shou/pn_zhuangshi%d.png" % n, n, 64)
        decoration_picture("pn_jiao3/pn_jiao/jiao/pn_zhuangshi%d.png" % n, n, FOOT_DECORATION)
    icon_lists("pn_shou3/pn_ui/", "pn_zhijie_ui")
    icon_lists("pn_jiao3/pn_ui/", "pn_zhijia_ui")
    tools()
    list_background()
    hand_layouts()
    foot_layouts()
    panel_layout()
    list_layout()
    print("%d pictures drawn" % len(outputs))
    if "--svg-only" not in sys.argv:
        # The art pipeline renders them (and checks the whole tree).
        svg_picture.render(outputs)


if __name__ == "__main__":
    main()
