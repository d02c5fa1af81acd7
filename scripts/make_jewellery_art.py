#!/usr/bin/env python3
"""Draws the jewellery stages (rings for the hands, anklets for the feet): the
vector sources under art/ (rendered into resources/ by scripts/make_art) and the
stages' layouts (shou5, jiao5 with their "_bj" backgrounds, the panels 5_ui_0 and
5_ui).

The hands and feet are those of the nail-art stages, pasted here as snapshots,
so this script takes their shapes from scripts/salon_art.py, as the nail-art
script does: where each finger runs and where the ankle is. Rings, gems and arrows sit on those fingers,
anklet, chains and charms on that ankle. The gems themselves (setting bases and
stones) are the gem workshop's pictures.

    scripts/make_jewellery_art.py            # everything
    scripts/make_jewellery_art.py --svg-only # only art/ and the layouts, nothing rendered
"""
import functools
import math
import sys

import salon_art
import svg_picture
from salon_art import Svg, blob, node, r2
from svg_picture import CORAL, CREAM, LEMON, LILAC, MINT, PINK, PINK_LIGHT, SKY, WOOD
from svg_picture import PLUM as OUT
from svg_shapes import circle_element, ellipse_element, f, heart_d, path_element, rrect_element, sparkle_d, star_d


GOLD, GOLD_SHADE = "#ffd34d", "#f5c451"
SILVER = "#e8f1fb"
WALL_HAND, WALL_FOOT = "#f6ecff", "#e6faf3"

# --- where things go on the hand ---------------------------------------------------------

# The stage's hands stand here (one at a time) while the child plays, at scale 1.
HAND_AT = (360, 480)
# The hand drawn a little off its node's centre (in its own pixels: in, towards the
# thumb, and down), so that side by side the little fingers keep clear of the
# button layer's menu at the top left.
HAND_SHIFT = (-10, -16)
# How far along each finger (base 0, tip 1) its ring sits.
RING_AT = {1: 0.42, 2: 0.34, 3: 0.32, 4: 0.33, 5: 0.36}
RING_H = 30
GEM_SCALE = 0.42
ARROW_W, ARROW_H = 36, 44
RINGS = 5  # ring pictures per finger; the list's icon 0 puts ring 1 on


def ring_point(tag):
    (bx, by), (tx, ty), _ = salon_art.FINGERS[tag]
    t = RING_AT[tag]
    return bx + (tx - bx) * t, by + (ty - by) * t


def ring_width(tag):
    return salon_art.FINGERS[tag][2] + 16


# --- where things go on the foot ---------------------------------------------------------

# The nail-art foot's picture, drawn here 1.25 times as large as on the toenail stage.
FOOT_SCALE = 0.45 * 1.25
FOOT_NODE = (round(salon_art.FOOT_W * FOOT_SCALE, 2), round(salon_art.FOOT_H * FOOT_SCALE, 2))
FOOT_AT = (360, 347.28)
# The ankle, just under the foot, in the foot picture's pixels (y up).
ANKLE_Y = salon_art.FOOT_ANKLE_Y
# An anklet a little wider than the ankle it hangs on.
ANKLET_W, ANKLET_H = round((salon_art.FOOT_ANKLE_X[1] - salon_art.FOOT_ANKLE_X[0]) * FOOT_SCALE) + 18, 44
CHAIN_W, CHAIN_H = 30, 60
CHARM = 40
ANKLETS = 6
CHAINS = 6
CHARMS = 6


def foot_local(x_px, y_px):
    return r2(FOOT_NODE[0] / 2 + (x_px - salon_art.FOOT_W / 2) * FOOT_SCALE), r2(y_px * FOOT_SCALE)


# --- pictures: rings ------------------------------------------------------------------------

RING_LOOKS = {
    1: (GOLD, "plain"),
    2: (PINK, "hearts"),
    3: (SILVER, "dots"),
    4: (MINT, "twist"),
    5: (LILAC, "flowers"),
}


def band_pattern(s, look, x0, y0, w, h):
    """The little pattern along a band from (x0, y0), w x h."""
    cy = y0 + h / 2
    if look == "hearts":
        for i in range(4):
            x = x0 + w * (0.14 + 0.24 * i)
            if abs(x - (x0 + w / 2)) > h * 0.6:
                s.add('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="1"/>' % (heart_d(x, cy, h * 0.2), OUT))
    elif look == "dots":
        for i in range(6):
            x = x0 + w * (0.1 + 0.16 * i)
            if abs(x - (x0 + w / 2)) > h * 0.6:
                s.add('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(cy), f(h * 0.12), SKY))
    elif look == "twist":
        for i in range(7):
            x = x0 + w * (0.06 + 0.14 * i)
            s.add('<path d="M%s %s L%s %s" stroke="#ffffff" stroke-width="%s" opacity="0.8"/>'
                  % (f(x - h * 0.2), f(y0 + h * 0.82), f(x + h * 0.2), f(y0 + h * 0.18), f(h * 0.14)))
    elif look == "flowers":
        for i in range(4):
            x = x0 + w * (0.14 + 0.24 * i)
            if abs(x - (x0 + w / 2)) > h * 0.6:
                salon_art.flower(s, x, cy, h * 0.5, PINK_LIGHT, LEMON, 0.8)


def ring_band(s, x0, y0, w, h, colour, look, seat=True):
    """A ring seen from above across a finger: a rounded band with its look and a
    round seat in the middle where a gem can go."""
    blob(s, rrect_element(x0, y0, w, h, h / 2), colour, (x0, y0, w, h))
    band_pattern(s, look, x0, y0, w, h)
    # The band turning round the finger at both ends.
    for x in (x0 + h * 0.3, x0 + w - h * 0.3):
        s.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.35"/>'
              % (f(x), f(y0 + h / 2), f(h * 0.22), f(h * 0.38), OUT))
    if seat:
        cx, cy = x0 + w / 2, y0 + h / 2
        blob(s, circle_element(cx, cy, h * 0.42), GOLD if colour != GOLD else CREAM,
             (cx - h * 0.42, cy - h * 0.42, h * 0.84, h * 0.84), sw=max(2, s.sw * 0.8), highlight=False)


def ring_picture(tag, ring):
    w = ring_width(tag)
    s = Svg(w, RING_H)
    colour, look = RING_LOOKS[ring]
    ring_band(s, 3, 4, w - 6, RING_H - 8, colour, look)
    s.save("pn_shou5/pn_jiezhi/pn_jiezhi%d_%d.png" % (tag, ring))


def ring_front(s, cx, cy, r, colour, look):
    """A ring seen from the front: a band around and its seat on top."""
    sw = s.sw
    s.add('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (f(cx), f(cy), f(r), OUT, f(r * 0.42 + 2 * sw)))
    s.add('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (f(cx), f(cy), f(r), colour, f(r * 0.42)))
    s.add('<path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="#ffffff" stroke-width="%s" opacity="0.6"/>'
          % (f(cx - r * 0.7), f(cy - r * 0.7), f(r), f(r), f(cx), f(cy - r), f(r * 0.14)))
    top = cy - r - r * 0.2
    if look == "hearts":
        blob(s, path_element(heart_d(cx, top, r * 0.42)), PINK, (cx - r * 0.5, top - r * 0.5, r, r))
    elif look == "dots":
        blob(s, circle_element(cx, top, r * 0.36), SKY, (cx - r * 0.36, top - r * 0.36, r * 0.72, r * 0.72))
    elif look == "twist":
        blob(s, path_element(star_d(cx, top, r * 0.45)), MINT, (cx - r * 0.45, top - r * 0.45, r * 0.9, r * 0.9))
    elif look == "flowers":
        salon_art.flower(s, cx, top, r * 0.62, LILAC, LEMON, 1.5)
    else:
        blob(s, rrect_element(cx - r * 0.32, top - r * 0.22, r * 0.64, r * 0.44, r * 0.16), GOLD,
             (cx - r * 0.32, top - r * 0.22, r * 0.64, r * 0.44))


def ring_icon(rel, ring, sparkle):
    s = Svg(salon_art.ICON, salon_art.ICON)
    salon_art.icon_tile(s)
    colour, look = RING_LOOKS[ring]
    ring_front(s, 40, 46, 17, colour, look)
    if sparkle:
        s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.2"/>' % (sparkle_d(62, 20, 8), LEMON, OUT))
    s.save(rel)


def hand_arrow():
    s = Svg(ARROW_W, ARROW_H)
    blob(s, path_element("M8 4 L28 4 L28 20 L33 20 L18 40 L3 20 L8 20 Z"), CORAL, (3, 4, 30, 36))
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1"/>' % (sparkle_d(28, 9, 5), LEMON, OUT))
    s.save("pn_shou5/jiantou.png")


def ring_box():
    s = Svg(100, 90)
    # The open lid behind, the box in front, a ring on its cushion.
    blob(s, rrect_element(14, 6, 72, 40, 14), PINK, (14, 6, 72, 40))
    s.add('<rect x="22" y="14" width="56" height="26" rx="9" fill="%s" opacity="0.8"/>' % PINK_LIGHT)
    blob(s, rrect_element(6, 44, 88, 42, 14), PINK, (6, 44, 88, 42))
    blob(s, ellipse_element(50, 46, 30, 9), "#b98bd6", (20, 37, 60, 18), highlight=False)
    ring_front(s, 50, 38, 12, GOLD, "plain")
    s.add('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="1"/>' % (sparkle_d(78, 58, 6), OUT))
    s.save("pn_shou5/pn_ui/shoulian.png")


def boutique_floor(s, rnd):
    # A velvet cloth over the display table, with a scalloped hem.
    s.add('<rect x="0" y="530" width="768" height="494" fill="%s"/>' % "#f3c7e0")
    for x in range(0, 768, 48):
        s.add('<circle cx="%d" cy="532" r="24" fill="%s"/>' % (x + 24, "#f3c7e0"))
    for x in range(0, 768, 48):
        s.add('<path d="M%d 532 A24 24 0 0 0 %d 532" fill="none" stroke="%s" stroke-width="3" opacity="0.45"/>'
              % (x, x + 48, OUT))
    for y in range(620, 1024, 90):
        for x in range(40, 768, 96):
            s.add('<path d="%s" fill="#ffffff" opacity="0.45"/>' % sparkle_d(x + (y // 90 % 2) * 48, y, 9))
    # Gems hanging on the wall, inside what a tall window shows of the background.
    for (x, y, c) in [(240, 100, PINK), (330, 170, SKY), (420, 70, LEMON), (510, 120, MINT), (620, 180, LILAC)]:
        s.add('<path d="M%d 0 L%d %d" stroke="%s" stroke-width="2" opacity="0.5"/>' % (x, x, y - 14, OUT))
        blob(s, path_element("M%s %s L%s %s L%s %s L%s %s Z" % (f(x), f(y - 16), f(x + 13), f(y), f(x), f(y + 16), f(x - 13), f(y))),
             c, (x - 13, y - 16, 26, 32), sw=2)


# --- pictures: anklets, chains, charms ------------------------------------------------------

ANKLET_LOOKS = {
    1: (GOLD, "beads"),
    2: (PINK, "beads"),
    3: (MINT, "braid"),
    4: (SILVER, "pearls"),
    5: (LILAC, "hearts"),
    6: (CORAL, "stars"),
}
CHAIN_COLOURS = {1: GOLD, 2: SILVER, 3: PINK, 4: MINT, 5: SKY, 6: LILAC}


def anklet_band(s, x0, y0, w, h, colour, look):
    """An anklet seen from above across the leg: a cord with its beads."""
    sw = s.sw
    cy = y0 + h / 2
    s.add('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s"/>'
          % (f(x0 + 3), f(cy - h * 0.05), f(x0 + w / 2), f(cy + h * 0.3), f(x0 + w - 3), f(cy - h * 0.05), OUT, f(h * 0.2 + 2 * sw)))
    s.add('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s"/>'
          % (f(x0 + 3), f(cy - h * 0.05), f(x0 + w / 2), f(cy + h * 0.3), f(x0 + w - 3), f(cy - h * 0.05), shade_of(colour), f(h * 0.2)))
    n = 7
    for i in range(n):
        t = (i + 0.5) / n
        x = x0 + 3 + (w - 6) * t
        y = cy - h * 0.05 + h * 0.35 * 4 * t * (1 - t) * 0.5
        r = h * (0.26 if i == n // 2 else 0.2)
        if look == "hearts" and i % 2 == 1:
            blob(s, path_element(heart_d(x, y, r * 1.1)), PINK, (x - r, y - r, 2 * r, 2 * r), sw=2, highlight=False)
        elif look == "stars" and i % 2 == 1:
            blob(s, path_element(star_d(x, y, r * 1.3)), LEMON, (x - r, y - r, 2 * r, 2 * r), sw=2, highlight=False)
        elif look == "braid":
            blob(s, ellipse_element(x, y, r * 1.1, r * 0.7), colour if i % 2 else "#ffffff", (x - r, y - r, 2 * r, 2 * r), sw=2,
                 highlight=False)
        else:
            fill = "#ffffff" if look == "pearls" else colour
            blob(s, circle_element(x, y, r), fill, (x - r, y - r, 2 * r, 2 * r), sw=2)


def shade_of(colour):
    return salon_art.shade(colour, 0.86)


def anklet_picture(n):
    s = Svg(ANKLET_W, ANKLET_H)
    colour, look = ANKLET_LOOKS[n]
    anklet_band(s, 0, 2, ANKLET_W, ANKLET_H - 4, colour, look)
    s.save("pn_jiao5/pn_jiaolian/pn_jiaolian%d.png" % n)


def chain(s, x, y0, y1, colour, links=3):
    """Oval links hanging from (x, y0) down to (x, y1)."""
    step = (y1 - y0) / links
    for i in range(links):
        cy = y0 + step * (i + 0.5)
        rx, ry = (step * 0.32, step * 0.52) if i % 2 == 0 else (step * 0.16, step * 0.5)
        s.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="%s"/>'
              % (f(x), f(cy), f(rx), f(ry), OUT, f(step * 0.26)))
        s.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="%s"/>'
              % (f(x), f(cy), f(rx), f(ry), colour, f(step * 0.13)))


def chain_picture(n):
    s = Svg(CHAIN_W, CHAIN_H)
    if n > 0:
        chain(s, CHAIN_W / 2, 3, CHAIN_H - 3, CHAIN_COLOURS[n])
    # Chain 0 is none: the side slot shows nothing.
    s.save("pn_jiao5/pn_jiaolian/pn_lianjie%d.png" % n)


def charm_picture(n):
    s = Svg(CHARM, CHARM)
    salon_art.decoration(s, n, CHARM / 2, CHARM / 2, CHARM * 0.42)
    s.save("pn_jiao5/pn_jiaolian/pn_zhuangshi%d.png" % n)


def anklet_icon(rel, n, sparkle):
    s = Svg(salon_art.ICON, salon_art.ICON)
    salon_art.icon_tile(s)
    colour, look = ANKLET_LOOKS[n]
    anklet_band(s, 8, 24, 64, 34, colour, look)
    if sparkle:
        s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.2"/>' % (sparkle_d(62, 18, 8), LEMON, OUT))
    s.save(rel)


def chain_icon(rel, n):
    s = Svg(salon_art.ICON, salon_art.ICON)
    salon_art.icon_tile(s)
    s.add('<g transform="rotate(-35 40 40)">')
    chain(s, 40, 12, 68, CHAIN_COLOURS[n], links=4)
    s.add('</g>')
    s.save(rel)


def charm_icon(rel, n):
    s = Svg(salon_art.ICON, salon_art.ICON)
    salon_art.icon_tile(s)
    salon_art.decoration(s, n, 40, 41, 24)
    s.save(rel)


def tool_box(rel, fill, draw):
    """A small open box on the shelf, its contents drawn by `draw`."""
    s = Svg(100, 90)
    blob(s, rrect_element(14, 8, 72, 36, 14), fill, (14, 8, 72, 36))
    s.add('<rect x="22" y="15" width="56" height="22" rx="8" fill="#ffffff" opacity="0.5"/>')
    draw(s)
    blob(s, rrect_element(6, 46, 88, 40, 14), fill, (6, 46, 88, 40))
    s.add('<rect x="6" y="56" width="88" height="7" fill="%s" opacity="0.8"/>' % LEMON)
    s.add('<rect x="6" y="46" width="88" height="40" rx="14" fill="none" stroke="%s" stroke-width="%s"/>' % (OUT, f(s.sw)))
    s.save(rel)


def feet_tools():
    tool_box("pn_jiao5/pn_ui/shoulian.png", PINK, lambda s: anklet_band(s, 18, 30, 64, 24, GOLD, "beads"))
    tool_box("pn_jiao5/pn_ui/lianjie.png", SKY,
             lambda s: (chain(s, 36, 14, 52, GOLD), chain(s, 52, 18, 52, SILVER), chain(s, 66, 12, 52, PINK)))
    tool_box("pn_jiao5/pn_ui/zhuangshi.png", MINT,
             lambda s: (salon_art.decoration(s, 1, 34, 36, 13), salon_art.decoration(s, 2, 64, 34, 13)))


def little_foot(s, cx, cy, k, mirrored):
    """A small foot seen from above (toes up) for the buttons."""
    sx = -k if mirrored else k
    s.add('<g transform="translate(%s %s) scale(%s %s)">' % (f(cx), f(cy), f(sx), f(k)))
    shapes = [path_element("M-14 40 C-20 14 -26 -6 -22 -22 C-18 -36 18 -36 22 -22 C26 -6 20 14 14 40 Z")]
    for (x, y, r) in [(-15, -34, 8), (-2, -40, 6), (9, -38, 5.4), (18, -33, 4.8), (25, -26, 4.2)]:
        shapes.append(circle_element(x, y, r))
    salon_art.skin_body(s, shapes, 2.5 / k)
    s.add('</g>')


def feet_buttons():
    salon_art.round_button("pn_jiao5/zuo_jiao.png", PINK_LIGHT,
                    lambda s, n: (little_foot(s, 62, 46, 0.62, True), salon_art.arrow(s, 52, 14, 84, n)), 110)
    salon_art.round_button("pn_jiao5/you_jiao.png", PINK_LIGHT,
                    lambda s, n: (little_foot(s, 48, 46, 0.62, False), salon_art.arrow(s, 58, 96, 84, n)), 110)
    salon_art.round_button("pn_jiao5/shuang_jiao.png", LEMON,
                    lambda s, n: (little_foot(s, 36, 56, 0.58, True), little_foot(s, 74, 56, 0.58, False)), 110)


def spa_terrace(s, rnd):
    # Wooden deck boards with a striped towel where the feet rest.
    s.add('<rect x="0" y="520" width="768" height="504" fill="%s"/>' % "#f1d3b0")
    for y in range(560, 1024, 64):
        s.add('<path d="M0 %d L768 %d" stroke="%s" stroke-width="3" opacity="0.45"/>' % (y, y, salon_art.shade(WOOD, 0.8)))
    for i, c in enumerate([SKY, "#ffffff", SKY, "#ffffff", SKY]):
        s.add('<rect x="%d" y="560" width="64" height="464" fill="%s" opacity="0.9"/>' % (176 + i * 84, c))
    s.add('<rect x="176" y="560" width="416" height="480" rx="30" fill="none" stroke="%s" stroke-width="6"/>' % OUT)
    # Sparkles on the wall, shells on the deck (inside what a tall window shows).
    for (x, y) in [(300, 200), (690, 150), (610, 380), (470, 90)]:
        s.add('<path d="%s" fill="#ffffff" opacity="0.85"/>' % sparkle_d(x, y, 15))
    for (x, y, c) in [(140, 650, CORAL), (630, 670, PINK)]:
        blob(s, path_element("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (x - 24, y + 16, x - 24, y - 24, x, y - 26, x + 24, y - 24, x + 24, y + 16)),
             c, (x - 24, y - 26, 48, 42), sw=3)
        for dx in (-12, 0, 12):
            s.add('<path d="M%d %d L%d %d" stroke="%s" stroke-width="2" opacity="0.6"/>' % (x, y + 14, x + dx, y - 18, OUT))


# --- layouts ----------------------------------------------------------------------------------

write_layout = functools.partial(svg_picture.write_layout, "make_jewellery_art.py")


def hand_node(name, tag, mirrored, shadow, sleeve, plain_hand):
    """A hand of the stage, at scale 1 in the picture's own pixels (the left one mirrored)."""
    hand = [node("Sprite", shadow, picture="pn_shou3/yingzi.png", position=[200, 34], z=-1),
            node("Sprite", plain_hand, picture="pn_shou3/shou.png", position=[200, 270])]
    for t in range(1, 6):
        cx, cy, rot, s = salon_art.finger_nail(t)
        hand.append(node("Sprite", "zhijia%d" % t, picture="pn_shou3/zhijia.png", position=[r2(cx), r2(cy)],
                         rotation=r2(rot), scale=s))
    # Over the pasted hand, as on the nail-art stage.
    hand.append(node("Sprite", sleeve, picture="pn_shou3/xiuzi.png", position=[226, 26], z=1))
    rings, gems, arrows = [], [], []
    for t in range(1, 6):
        px, py = ring_point(t)
        _, (tx, ty), w, (ux, uy), rot = salon_art.finger_axis(t)
        rings.append(node("Node", "jiezhi", tag=t, position=[r2(px), r2(py)], rotation=r2(rot)))
        gems.append(node("Sprite", "dizuo", tag=t, position=[r2(px), r2(py)], rotation=r2(rot), scale=GEM_SCALE,
                         children=[node("Sprite", "flag", position=[55, 55])]))
        reach = w / 2 + ARROW_H / 2 + 4
        arrows.append(node("Sprite", "tishi", tag=t, picture="pn_shou5/jiantou.png",
                           position=[r2(tx + ux * reach), r2(ty + uy * reach)]))
    dx, dy = HAND_SHIFT
    return node("Node", name, tag=tag, size=[salon_art.HAND_W, salon_art.HAND_H], anchor=[0.5, 0.5], position=list(HAND_AT),
                scale=[-1 if mirrored else 1, 1], children=[
                    node("Node", "wuzhi", size=[salon_art.HAND_W, salon_art.HAND_H], anchor=[0.5, 0.5],
                         position=[salon_art.HAND_W / 2 + dx, salon_art.HAND_H / 2 + dy], children=hand),
                    node("Node", "jiezi", position=[dx, dy], children=rings),
                    node("Node", "baoshi", position=[dx, dy], children=gems),
                    node("Node", "jiantou", position=[dx, dy], children=arrows)])


def finger_areas(name, mirrored):
    """Where a finger of the hand at HAND_AT is tapped, in the stage's space."""
    sx = -1 if mirrored else 1
    areas = []
    for t in range(1, 6):
        px, py = ring_point(t)
        _, (tx, ty), w, (ux, uy), rot = salon_art.finger_axis(t)
        ex, ey = tx + ux * w / 2, ty + uy * w / 2
        cx, cy = (px + ex) / 2 + HAND_SHIFT[0], (py + ey) / 2 + HAND_SHIFT[1]
        length = math.hypot(ex - px, ey - py) + 16
        areas.append(node("Node", "zhijia", tag=t, size=[r2(w + 6), r2(length)], anchor=[0.5, 0.5],
                          position=[r2(HAND_AT[0] + sx * (cx - salon_art.HAND_W / 2)), r2(HAND_AT[1] + cy - salon_art.HAND_H / 2)],
                          rotation=r2(sx * rot)))
    return node("Node", name, children=areas)


BUTTON_Y = 880


def buttons(tick, you, both, you_name, both_name, zuo):
    """The tick, the way on to the right side, both sides and the unused "zuo", in a
    row along the top; "you" and both sides share a place (they never show together)."""
    return [node("Sprite", "duihao", picture=tick, position=[320, BUTTON_Y]),
            node("Sprite", you_name, picture=you, position=[460, BUTTON_Y]),
            node("Sprite", both_name, picture=both, position=[460, BUTTON_Y]),
            node("Sprite", "zuo", picture=zuo, position=[180, BUTTON_Y])]


def write_stage(name, comment, children, background, background_comment):
    write_layout(name + ".json", comment, salon_art.screen(children))
    write_layout(name + "_bj.json", background_comment, salon_art.backdrop(background))


def hand_layouts():
    write_stage("shou5", "Ring stage: both hands (each with its hand \"wuzhi\", ring slots \"jiezi\", gem slots "
                "\"baoshi\" and arrows \"jiantou\", tagged 1 thumb .. 5 little finger), the finger areas of each hand, "
                "the tick, the right-hand and both-hands buttons.",
                [hand_node("wuzhi_left", 1, True, "yingzi_27", "pn_shou1_29_5_29", "pn_shou2_30_7_31"),
                 hand_node("wuzhi_right", 2, False, "yingzi", "pn_shou1_29_5", "pn_shou2_30_7"),
                 finger_areas("zhijia_left", True),
                 finger_areas("zhijia_right", False)] +
                buttons("pn_shou3/duihao.png", "pn_shou3/you_shou.png", "pn_shou3/shuangshou.png", "you", "shuangshou",
                        "pn_shou3/zuo_shou.png"),
                "pn_shou5/bj.png", "Ring stage: the jewellery boutique behind the hands.")


def foot_node(name, tag, mirrored):
    """A foot of the stage: the plain foot "tui", then "jiao", which takes the toenail
    stage's foot over it (that snapshot is anchored at the foot's lower end, which
    lands on the centre of "jiao"), then the anklet's slots on the ankle. The plain
    foot under the pasted one carries the leg on where a snapshot taken with the
    foot enlarged was cut by the window's edge."""
    w, h = FOOT_NODE
    band = foot_local(salon_art.FOOT_W / 2, ANKLE_Y)
    band_low = band[1] - (ANKLET_H - 4) / 2
    chain_y = r2(band_low - CHAIN_H / 2 + 6)
    charm_y = r2(band_low - CHAIN_H + 6 - CHARM / 2 + 4)
    side = 28
    kids = [
        node("Sprite", "tui", picture="pn_jiao3/jiao.png", anchor=[0.5, 0], position=[r2(w / 2), 0],
             scale=FOOT_SCALE),
        node("Node", "jiao", size=[w, h], anchor=[0.5, 0.5], position=[r2(w / 2), 0]),
        node("Node", "pn_jiaolian", position=list(band)),
        node("Node", "lianjie_left", position=[r2(band[0] - side), chain_y]),
        node("Node", "lianjie_right", position=[r2(band[0] + side), chain_y]),
        node("Node", "zhuangshi_left", position=[r2(band[0] - side), charm_y]),
        node("Node", "zhuangshi_right", position=[r2(band[0] + side), charm_y]),
        node("Sprite", "baoshi", position=list(band), scale=GEM_SCALE, children=[node("Sprite", "flag", position=[55, 55])]),
    ]
    return node("Node", name, tag=tag, size=[w, h], anchor=[0.5, 0.5], position=list(FOOT_AT),
                scale=[-1 if mirrored else 1, 1], children=kids)


def foot_layouts():
    write_stage("jiao5", "Anklet stage: both feet (each with the toenail stage's foot \"jiao\" and the slots of "
                "anklet, chain links, decorations and gem on its ankle), the towel over their shins, the tick, the "
                "right-foot and both-feet buttons.",
                [foot_node("jiao_left", 1, True), foot_node("jiao_right", 2, False),
                 node("Sprite", "maojin", picture="pn_jiao3/maojin.png", position=list(salon_art.TOWEL_AT))] +
                buttons("pn_jiao3/duihao.png", "pn_jiao5/you_jiao.png", "pn_jiao5/shuang_jiao.png", "you", "shuang",
                        "pn_jiao5/zuo_jiao.png"),
                "pn_jiao5/bj.png", "Anklet stage: the spa terrace behind the feet.")


def panel_layout(name, comment, tools):
    """A shelf at the bottom left with its tools in one page "tool1"; `tools`:
    (name, tag, picture, x, scale, gem default)."""
    kids = []
    for (tool, tag, pic, x, scale, gem) in tools:
        kids.append(node("Sprite", "yingzi", tag=tag, picture="pn_jiao3/pn_shiyong/yingzi.png", position=[x, 64]))
    for (tool, tag, pic, x, scale, gem) in tools:
        n = node("Sprite", tool, tag=tag, picture=pic, position=[x, 112], scale=scale)
        if gem:
            n["children"] = [node("Sprite", "flag", picture=gem, position=[55, 55])]
        kids.append(n)
    write_layout(name, comment, salon_art.shelf(kids))


def gem_tools(first_x, step, first_tag):
    d = "pn_shoujiao4/pn_guocheng/dizuo/"
    return [("baoshi1", first_tag, d + "pn_di1_1.png", first_x, 0.8, d + "pn_baoshi1_1.png"),
            ("baoshi2", first_tag + 1, d + "pn_di2_2.png", first_x + step, 0.8, d + "pn_baoshi2_2.png")]


def panel_layouts():
    panel_layout("5_ui_0.json", "Ring stage's tool shelf: the ring box \"shoulian\" and the two gems \"baoshi1\", "
                 "\"baoshi2\" (each with its gem \"flag\" on its setting base).",
                 [("shoulian", 1, "pn_shou5/pn_ui/shoulian.png", 110, 1, None)] + gem_tools(260, 130, 2))
    panel_layout("5_ui.json", "Anklet stage's tool shelf: the anklet box \"shoulian\", the chain links \"lianjie\", "
                 "the decorations \"zhuangshi\" and the two gems \"baoshi1\", \"baoshi2\".",
                 [("shoulian", 1, "pn_jiao5/pn_ui/shoulian.png", 68, 0.95, None),
                  ("lianjie", 2, "pn_jiao5/pn_ui/lianjie.png", 172, 0.95, None),
                  ("zhuangshi", 3, "pn_jiao5/pn_ui/zhuangshi.png", 276, 0.95, None)] + gem_tools(385, 105, 4))


def main():
    # Hands.
    salon_art.background("pn_shou5/bj.png", WALL_HAND, LILAC, 520, "#f3c7e0", boutique_floor)
    hand_arrow()
    ring_box()
    for t in range(1, 6):
        for r in range(1, RINGS + 1):
            ring_picture(t, r)
    for i in range(0, RINGS + 1):
        ring_icon("pn_shou5/pn_ui/pn_jiezhi_ui%d.png" % i, max(1, i), i > 0)
    # Feet.
    salon_art.background("pn_jiao5/bj.png", WALL_FOOT, MINT, 520, "#f1d3b0", spa_terrace)
    for n in range(1, ANKLETS + 1):
        anklet_picture(n)
    for n in range(0, CHAINS + 1):
        chain_picture(n)
    for n in range(1, CHARMS + 1):
        charm_picture(n)
    for i in range(0, ANKLETS + 1):
        anklet_icon("pn_jiao5/pn_ui/pn_jianlian_ui%d.png" % i, max(1, i), i > 0)
    salon_art.icon_list("pn_jiao5/pn_ui/pn_lianjie_ui%d.png", CHAINS, chain_icon)
    salon_art.icon_list("pn_jiao5/pn_ui/pn_zhuangshi_ui%d.png", CHARMS, charm_icon)
    feet_tools()
    feet_buttons()
    hand_layouts()
    foot_layouts()
    panel_layouts()
    print("%d pictures drawn" % len(salon_art.outputs))
    if "--svg-only" not in sys.argv:
        svg_picture.render(salon_art.outputs)


if __name__ == "__main__":
    main()
