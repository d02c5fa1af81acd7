"""What the nail-art, jewellery and showcase scripts draw alike: the picture-book
look of the salon's pictures (Svg, blob, shade), the nail decorations, the list
icons' tile and eraser, the round buttons, the wall-and-floor backgrounds, the
hand and foot the later stages paste as snapshots (where each finger runs, where
the ankle is) and the nodes of a layout. Svg.save collects the sources to render
in `outputs`."""
import math
import random

from svg_picture import CORAL, CREAM, LEMON, LILAC, PINK, PINK_LIGHT, SKIN, SKY, Picture, write_svg
from svg_picture import PLUM as OUT
from svg_shapes import (circle_element, crescent_d, ellipse_element, f, heart_d, path_element, rrect_element,
                        sparkle_d, star_d)

outputs = []  # the sources to render


# --- the look --------------------------------------------------------------------------

def shade(colour, f=0.84):
    c = colour.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02x%02x%02x" % (int(r * f), int(g * f), int(b * f))


class Svg(Picture):
    """One picture: width x height px, y down, with round joins and caps throughout."""

    def text(self):
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<g stroke-linejoin="round" stroke-linecap="round">%s%s</g></svg>\n'
                % (self.w, self.h, self.w, self.h, defs, "".join(self.body)))

    def save(self, rel):
        outputs.append(write_svg(rel, self.text()))


def blob(svg, shape_tag, fill, box, sw=None, highlight=True, shade_fill=None):
    """Flat fill, a shade over the lower part, a highlight top left, outline."""
    x, y, w, h = box
    sw = svg.sw if sw is None else sw
    cid = svg.clip(shape_tag)
    svg.add(shape_tag.replace("/>", ' fill="%s"/>' % fill, 1))
    sh = shade_fill or shade(fill)
    svg.add('<g clip-path="url(#%s)"><ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/></g>'
            % (cid, f(x + w * 0.55), f(y + h * 1.18), f(w * 0.85), f(h * 0.42), sh))
    if highlight:
        svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.6" '
                'transform="rotate(-25 %s %s)"/>'
                % (f(x + w * 0.3), f(y + h * 0.24), f(max(1.5, w * 0.13)), f(max(1, h * 0.07)),
                   f(x + w * 0.3), f(y + h * 0.24)))
    svg.add(shape_tag.replace("/>", ' fill="none" stroke="%s" stroke-width="%s"/>' % (OUT, f(sw)), 1))


def flower(svg, cx, cy, r, petal, centre, sw):
    for i in range(5):
        a = math.radians(-90 + i * 72)
        px, py = cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a)
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
                % (f(px), f(py), f(r * 0.45), petal, OUT, f(sw)))
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
            % (f(cx), f(cy), f(r * 0.32), centre, OUT, f(sw)))


# --- decorations ---------------------------------------------------------------------

def decoration(svg, n, cx, cy, r):
    sw = svg.sw
    if n == 1:  # heart gem
        blob(svg, path_element(heart_d(cx, cy, r * 0.75)), "#ff6f9f", (cx - r, cy - r, 2 * r, 2 * r), sw)
    elif n == 2:  # star
        blob(svg, path_element(star_d(cx, cy + r * 0.05, r * 0.95)), LEMON, (cx - r, cy - r, 2 * r, 2 * r), sw)
    elif n == 3:  # bow
        for side in (-1, 1):
            d = "M%s %s L%s %s Q%s %s %s %s Z" % (f(cx), f(cy), f(cx + side * r * 0.95), f(cy - r * 0.6),
                                                   f(cx + side * r * 1.05), f(cy + r * 0.1), f(cx + side * r * 0.95), f(cy + r * 0.6))
            blob(svg, path_element(d), PINK, (cx - r, cy - r, 2 * r, 2 * r), sw, highlight=side < 0)
        blob(svg, ellipse_element(cx, cy, r * 0.25, r * 0.3), PINK_LIGHT, (cx - r * 0.25, cy - r * 0.3, r * 0.5, r * 0.6), sw,
             highlight=False)
    elif n == 4:  # flower
        flower(svg, cx, cy, r * 1.0, CORAL, LEMON, sw)
    elif n == 5:  # round gem
        d = "M%s %s L%s %s L%s %s L%s %s L%s %s Z" % (f(cx - r * 0.9), f(cy - r * 0.25), f(cx - r * 0.45), f(cy - r * 0.8),
                                                      f(cx + r * 0.45), f(cy - r * 0.8), f(cx + r * 0.9), f(cy - r * 0.25),
                                                      f(cx), f(cy + r * 0.9))
        blob(svg, path_element(d), SKY, (cx - r, cy - r, 2 * r, 2 * r), sw)
        svg.add('<path d="M%s %s L%s %s L%s %s" fill="none" stroke="%s" stroke-width="%s"/>'
                % (f(cx - r * 0.45), f(cy - r * 0.25), f(cx), f(cy + r * 0.9), f(cx + r * 0.45), f(cy - r * 0.25),
                   OUT, f(sw * 0.6)))
        svg.add('<path d="M%s %s L%s %s" fill="none" stroke="%s" stroke-width="%s"/>'
                % (f(cx - r * 0.9), f(cy - r * 0.25), f(cx + r * 0.9), f(cy - r * 0.25), OUT, f(sw * 0.6)))
    elif n == 6:  # butterfly
        for side in (-1, 1):
            blob(svg, ellipse_element(cx + side * r * 0.48, cy - r * 0.3, r * 0.45, r * 0.42), LILAC,
                 (cx - r, cy - r, 2 * r, 2 * r), sw, highlight=side < 0)
            blob(svg, ellipse_element(cx + side * r * 0.4, cy + r * 0.42, r * 0.32, r * 0.3), PINK_LIGHT,
                 (cx - r, cy - r, 2 * r, 2 * r), sw, highlight=False)
        blob(svg, ellipse_element(cx, cy, r * 0.12, r * 0.62), OUT, (cx, cy, 1, 1), sw * 0.5, highlight=False)
    elif n == 7:  # pearls
        for (dx, dy, rr) in [(-0.45, 0.25, 0.42), (0.45, 0.25, 0.42), (0, -0.42, 0.45)]:
            blob(svg, circle_element(cx + dx * r, cy + dy * r, rr * r), "#ffffff",
                 (cx + (dx - rr) * r, cy + (dy - rr) * r, 2 * rr * r, 2 * rr * r), sw)
    elif n == 8:  # crown
        d = "M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
            f(cx - r * 0.9), f(cy + r * 0.6), f(cx - r * 0.9), f(cy - r * 0.5), f(cx - r * 0.45), f(cy),
            f(cx), f(cy - r * 0.8), f(cx + r * 0.45), f(cy), f(cx + r * 0.9), f(cy - r * 0.5), f(cx + r * 0.9), f(cy + r * 0.6))
        blob(svg, path_element(d), LEMON, (cx - r, cy - r, 2 * r, 2 * r), sw)
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
                % (f(cx), f(cy + r * 0.25), f(r * 0.16), PINK, OUT, f(sw * 0.6)))
    elif n == 9:  # cherries
        svg.add('<path d="M%s %s Q%s %s %s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s"/>'
                % (f(cx - r * 0.45), f(cy + r * 0.3), f(cx - r * 0.2), f(cy - r * 0.6), f(cx + r * 0.25), f(cy - r * 0.85),
                   f(cx + r * 0.3), f(cy - r * 0.3), f(cx + r * 0.45), f(cy + r * 0.3), "#5aa86a", f(sw)))
        for dx in (-0.45, 0.45):
            blob(svg, circle_element(cx + dx * r, cy + r * 0.45, r * 0.42), "#ff5f7a",
                 (cx + (dx - 0.42) * r, cy + 0.03 * r, 0.84 * r, 0.84 * r), sw)
    elif n == 10:  # moon and star
        blob(svg, path_element(crescent_d(cx - r * 0.05, cy, r * 0.9)), LILAC, (cx - r, cy - r, 2 * r, 2 * r), sw)
        blob(svg, path_element(star_d(cx + r * 0.45, cy - r * 0.1, r * 0.35)), LEMON, (cx, cy - r * 0.5, r * 0.8, r * 0.8),
             sw * 0.7, highlight=False)


# --- icons ---------------------------------------------------------------------------

ICON = 80


def icon_tile(s):
    sw = s.sw
    s.add('<rect x="4" y="4" width="72" height="72" rx="18" fill="%s" stroke="%s" stroke-width="%s"/>' % (CREAM, OUT, f(sw)))
    s.add('<path d="M16 14 Q30 8 44 10" fill="none" stroke="#ffffff" stroke-width="5" opacity="0.7"/>')


def icon_eraser(rel):
    s = Svg(ICON, ICON)
    icon_tile(s)
    s.add('<g transform="rotate(-30 40 42)">')
    blob(s, rrect_element(18, 30, 44, 24, 6), PINK, (18, 30, 44, 24))
    s.add('<rect x="42" y="30" width="20" height="24" rx="6" fill="%s" stroke="%s" stroke-width="%s"/>' % (SKY, OUT, f(s.sw)))
    s.add('</g>')
    for (x, y, r) in [(18, 62, 4), (60, 20, 5)]:
        s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.2"/>' % (sparkle_d(x, y, r * 1.6), LEMON, OUT))
    s.save(rel)


def icon_list(rel_pattern, count, draw):
    """Icons 0 to count of a list (`rel_pattern` % n): 0 the eraser, n by draw(rel, n)."""
    for n in range(0, count + 1):
        rel = rel_pattern % n
        if n == 0:
            icon_eraser(rel)
        else:
            draw(rel, n)


# --- the hand --------------------------------------------------------------------------

HAND_W, HAND_H = 400, 540
# Fingers in the hand picture (y up): base, tip, width. Nails by tag: 1 thumb .. 5 little finger.
FINGERS = {1: ((118, 200), (46, 350), 74), 2: ((148, 282), (142, 462), 66), 3: ((207, 288), (207, 496), 68),
           4: ((266, 282), (270, 486), 64), 5: ((322, 258), (334, 424), 56)}
NAIL_W, NAIL_H = 50, 70
NAIL_SCALE = {1: 1.0, 2: 0.92, 3: 0.96, 4: 0.9, 5: 0.78}


def finger_axis(tag):
    """A finger's base, tip, width, unit direction (base to tip) and its rotation."""
    (bx, by), (tx, ty), width = FINGERS[tag]
    length = math.hypot(tx - bx, ty - by)
    ux, uy = (tx - bx) / length, (ty - by) / length
    # A node's rotation turns clockwise on screen: a finger leaning right turns positive.
    return (bx, by), (tx, ty), width, (ux, uy), math.degrees(math.atan2(ux, uy))


def finger_nail(tag):
    _, (tx, ty), width, (ux, uy), rotation = finger_axis(tag)
    s = NAIL_SCALE[tag]
    back = width * 0.5 + NAIL_H * s * 0.5 - width * 0.3
    cx, cy = tx - ux * back, ty - uy * back
    return cx, cy, rotation, s


def capsule(bx, by, tx, ty, width):
    """A finger from base to tip in SVG space, as a rotated rounded rect."""
    length = math.hypot(tx - bx, ty - by)
    angle = math.degrees(math.atan2(tx - bx, -(ty - by)))
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" transform="translate(%s %s) rotate(%s)"/>'
            % (f(-width / 2), f(-length - width / 2), f(width), f(length + width), f(width / 2), f(bx), f(by), f(angle)))


def skin_body(s, shapes, sw, fill=SKIN):
    """Shapes as one body: all outlines first (sw wide outside), then all fills."""
    for shape in shapes:
        s.add(shape.replace("/>", ' fill="%s" stroke="%s" stroke-width="%s"/>' % (OUT, OUT, f(sw * 2)), 1))
    for shape in shapes:
        s.add(shape.replace("/>", ' fill="%s"/>' % fill, 1))


def hand_shapes():
    """The hand picture's wrist, palm and fingers (SVG space)."""
    H = HAND_H
    shapes = [rrect_element(146, H - 90, 160, 100, 30), rrect_element(104, H - 318, 250, 268, 70)]
    return shapes + [capsule(bx, H - by, tx, H - ty, w) for ((bx, by), (tx, ty), w) in FINGERS.values()]


# --- buttons and backgrounds ----------------------------------------------------------

def round_button(rel, fill, draw, size=100):
    s = Svg(size, size)
    blob(s, circle_element(size / 2, size / 2, size / 2 - 4), fill, (4, 4, size - 8, size - 8))
    draw(s, size)
    s.save(rel)


def little_hand(s, cx, cy, k, mirrored, fill=SKIN):
    s.add('<g transform="translate(%s %s) scale(%s %s) translate(-200 -270)">' % (f(cx), f(cy), f(-k if mirrored else k), f(k)))
    skin_body(s, hand_shapes(), 2.5 / k, fill)
    s.add('</g>')


def arrow(s, x0, x1, y, size):
    d = 1 if x1 > x0 else -1
    s.add('<path d="M%s %s L%s %s" stroke="%s" stroke-width="11"/>' % (f(x0), f(y), f(x1 - d * 6), f(y), OUT))
    s.add('<path d="M%s %s L%s %s" stroke="%s" stroke-width="6"/>' % (f(x0), f(y), f(x1 - d * 6), f(y), "#ffffff"))
    s.add('<path d="M%s %s L%s %s L%s %s Z" fill="#ffffff" stroke="%s" stroke-width="2.5"/>'
          % (f(x1), f(y), f(x1 - d * 14), f(y - 11), f(x1 - d * 14), f(y + 11), OUT))


def background(rel, wall, dots, floor_top, floor, draw_floor):
    s = Svg(768, 1024)
    s.add('<rect width="768" height="1024" fill="%s"/>' % wall)
    rnd = random.Random(rel)
    for row in range(12):
        for col in range(9):
            x = col * 96 + (48 if row % 2 else 0) + 10
            y = row * 90 + 20
            if y < floor_top - 20:
                s.add('<circle cx="%d" cy="%d" r="7" fill="%s" opacity="0.55"/>' % (x, y, dots))
    s.add('<rect x="0" y="%d" width="768" height="%d" fill="%s"/>' % (floor_top, 1024 - floor_top, floor))
    s.add('<rect x="0" y="%d" width="768" height="10" fill="%s"/>' % (floor_top, shade(floor, 0.9)))
    draw_floor(s, rnd)
    s.save(rel)


# --- the towel and the foot -------------------------------------------------------------

# The folded towel over the shins along the bottom of the feet's stages: the legs
# go under it, and it runs on below the window's edge.
TOWEL_W, TOWEL_H = 660, 150
TOWEL_AT = (384, TOWEL_H / 2)


FOOT_W, FOOT_H = 280, 1680
# The ankle: the leg's narrowest place, just under the ankle bones (y up).
FOOT_ANKLE_Y = 1120
# The outline's x there, inside and out.
FOOT_ANKLE_X = (80, 202)


# --- layouts ---------------------------------------------------------------------------

def node(kind, name, **kw):
    n = {"kind": kind, "name": name}
    n.update(kw)
    return n


def screen(children):
    """A layout's root: the design size, holding `children`."""
    return node("Node", "root", size=[768, 1024], children=children)


def shelf(tools):
    """A tool shelf's layout: its board "diban" and one page "tool1" of `tools`."""
    return screen([
        node("Sprite", "diban", picture="pn_jiao3/pn_shiyong/diban.png", anchor=[0, 0], position=[5, 0]),
        node("Node", "tool", children=[node("Node", "tool1", children=tools)])])


def backdrop(picture):
    """A background layout: `picture` filling the design size."""
    return screen([node("Sprite", "bg", picture=picture, position=[384, 512])])


def r2(v):
    return round(v, 2)
