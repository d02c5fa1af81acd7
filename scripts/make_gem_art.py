#!/usr/bin/env python3
# Draws the gem workshop's pictures as SVG sources under art/ (same relative path
# as under resources/, .svg for .png), then has scripts/make_art render and check
# them. The SVG's width and height are the size the workshop's layout draws the
# picture at (art/STYLE.md). Needs Python 3 and rsvg-convert (librsvg2-bin);
# with --svg-only it writes the sources alone and needs no renderer.
#
# Style: the project's picture-book look: plum outlines with round joins, flat
# fills with one darker shade on the lower side and a white highlight at the top
# left. Stone types 1-4 are pink, sky, mint and lilac; cut shapes 1-4 are round,
# heart, star and cushion; setting bases 1-3 are lemon gold, rose and mint leaves.
import math
import sys

from svg_picture import CORAL, CREAM, LEMON, LILAC, MINT, PINK, PINK_LIGHT, PLUM, SKY, WOOD, Picture, render, write_svg
from svg_shapes import circle_d, ellipse_d, poly_d, rrect_d

WOOD_SHADE = '#c98d58'
LEMON_SHADE = '#f2c451'
STONE, STONE_SHADE = '#ead6c2', '#d3b698'

# base, light, shade of each stone type
GEM = {
    1: ('#ff8fb8', '#ffc6dc', '#e46f9b'),
    2: ('#8fd0ff', '#cdeaff', '#68b0e4'),
    3: ('#7fdcc4', '#c6f2e5', '#58bfa4'),
    4: ('#c7a6ff', '#e6d8ff', '#a383e6'),
}
SHAPES = (1, 2, 3, 4)
BASES = (1, 2, 3)


class Pic(Picture):
    """A picture of the workshop: outlined shapes with their shade and highlight."""

    def line_attrs(self, width=None):
        return (f'stroke="{PLUM}" stroke-width="{width or self.sw}" '
                'stroke-linejoin="round" stroke-linecap="round"')

    def shape(self, d, fill, shade=None, light=True, width=None, shade_from=0.55, extra=''):
        """A filled path with its lower shade and top-left highlight, outlined."""
        cid = self.clip(f'<path d="{d}"/>')
        self.add(f'<path d="{d}" fill="{fill}" {extra}/>')
        x0, y0, x1, y1 = bbox(d)
        if shade:
            cy = y0 + (y1 - y0) * shade_from
            self.add(f'<g clip-path="url(#{cid})"><ellipse cx="{(x0 + x1) / 2 + (x1 - x0) * 0.1:.1f}" '
                     f'cy="{y1 + (y1 - cy) * 0.35:.1f}" rx="{(x1 - x0) * 0.75:.1f}" '
                     f'ry="{(y1 - cy) * 1.35:.1f}" fill="{shade}"/></g>')
        if light:
            rx, ry = (x1 - x0) * 0.16, (y1 - y0) * 0.1
            self.add(f'<g clip-path="url(#{cid})"><ellipse cx="{x0 + (x1 - x0) * 0.32:.1f}" '
                     f'cy="{y0 + (y1 - y0) * 0.24:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="#ffffff" '
                     f'opacity="0.6" transform="rotate(-30 {x0 + (x1 - x0) * 0.32:.1f} '
                     f'{y0 + (y1 - y0) * 0.24:.1f})"/></g>')
        self.add(f'<path d="{d}" fill="none" {self.line_attrs(width)}/>')

    def svg(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n<defs>{"".join(self.defs)}</defs>\n'
                + '\n'.join(self.body) + '\n</svg>\n')


def bbox(d):
    """Rough box of a path from its numbers (good enough for shading)."""
    nums = []
    tok = d.replace(',', ' ').replace('M', ' ').replace('L', ' ').replace('C', ' ').replace('Z', ' ')
    tok = tok.replace('Q', ' ')
    for t in tok.split():
        try:
            nums.append(float(t))
        except ValueError:
            pass
    xs, ys = nums[0::2], nums[1::2]
    return min(xs), min(ys), max(xs), max(ys)


# --- cut shapes ---------------------------------------------------------------------

def cut_heart_d(cx, cy, r):
    p = lambda x, y: f'{cx + x * r:.1f},{cy + y * r:.1f}'
    return (f'M{p(0, 0.9)} C{p(-0.55, 0.5)} {p(-1.05, 0.1)} {p(-1.0, -0.35)} '
            f'C{p(-0.95, -0.85)} {p(-0.35, -1.0)} {p(0, -0.55)} '
            f'C{p(0.35, -1.0)} {p(0.95, -0.85)} {p(1.0, -0.35)} '
            f'C{p(1.05, 0.1)} {p(0.55, 0.5)} {p(0, 0.9)} Z')


def star_points(cx, cy, r, inner=0.52):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a) + r * 0.08))
    return pts


def cut(s, cx, cy, r):
    if s == 1:
        return circle_d(cx, cy, r * 0.95)
    if s == 2:
        return cut_heart_d(cx, cy, r)
    if s == 3:
        return poly_d(star_points(cx, cy, r * 1.05))
    return rrect_d(cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, r * 0.42)


def faceted(pic, s, cx, cy, r, colours, table=True):
    """A cut gem: body, facet lines to a lighter table, shade and shine."""
    base, light, shade = colours
    d = cut(s, cx, cy, r)
    pic.shape(d, base, shade)
    if table:
        cid = pic.clip(f'<path d="{d}"/>', 'f')
        lines = []
        for i in range(8):
            a = i * math.pi / 4 + math.pi / 8
            lines.append(f'M{cx:.1f},{cy:.1f} L{cx + 2 * r * math.cos(a):.1f},{cy + 2 * r * math.sin(a):.1f}')
        pic.add(f'<g clip-path="url(#{cid})"><path d="{" ".join(lines)}" stroke="{PLUM}" '
                f'stroke-width="{pic.sw * 0.5:.1f}" stroke-opacity="0.45" fill="none"/></g>')
        pic.shape(cut(s, cx, cy - r * 0.04, r * 0.5), light, None, light=False, width=pic.sw * 0.7)
        pic.add(f'<path d="{d}" fill="none" {pic.line_attrs()}/>')
    sparkle(pic, cx - r * 0.38, cy - r * 0.42, r * 0.22, '#ffffff', 0.85)


def sparkle(pic, x, y, r, fill, opacity=1.0, outline=False):
    pts = []
    for i in range(8):
        a = -math.pi / 2 + i * math.pi / 4
        rr = r if i % 2 == 0 else r * 0.3
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    attrs = pic.line_attrs(max(1.0, pic.sw * 0.5)) if outline else 'stroke="none"'
    pic.add(f'<path d="{poly_d(pts)}" fill="{fill}" opacity="{opacity}" {attrs}/>')


# --- stones and crystals -------------------------------------------------------------------

def rock_path(cx, cy, rx, ry, seed):
    pts = []
    n = 9
    for i in range(n):
        a = i * 2 * math.pi / n + seed * 0.3
        k = 0.86 + 0.14 * math.sin(seed * 2.7 + i * 1.9)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    # smooth closed curve through the points (Catmull-Rom as cubic Béziers)
    d = f'M{pts[0][0]:.1f},{pts[0][1]:.1f}'
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f' C{c1[0]:.1f},{c1[1]:.1f} {c2[0]:.1f},{c2[1]:.1f} {p2[0]:.1f},{p2[1]:.1f}'
    return d + ' Z'


def crystal(pic, x, y, w, h, colours, lean=0):
    """One pointed crystal standing at (x, y) (its foot), h tall."""
    base, light, shade = colours
    t = lean
    pts = [(x - w / 2, y), (x - w / 2 + t, y - h * 0.7), (x + t, y - h), (x + w / 2 + t, y - h * 0.7), (x + w / 2, y)]
    pic.shape(poly_d(pts), base, shade, shade_from=0.4)
    pic.add(f'<path d="M{x + t:.1f},{y - h:.1f} L{x + t * 0.5:.1f},{y:.1f}" stroke="{light}" '
            f'stroke-width="{pic.sw:.1f}" stroke-linecap="round" opacity="0.9"/>')


def stone(pic, cx, cy, rx, ry, t, seed, peek=True):
    if peek:
        crystal(pic, cx - rx * 0.3, cy - ry * 0.35, rx * 0.36, ry * 0.9, GEM[t], lean=-rx * 0.08)
        crystal(pic, cx + rx * 0.25, cy - ry * 0.45, rx * 0.3, ry * 0.7, GEM[t], lean=rx * 0.1)
    pic.shape(rock_path(cx, cy, rx, ry, seed), STONE, STONE_SHADE)
    # a few speckles and a coloured glint
    for i, (dx, dy) in enumerate(((-0.35, 0.2), (0.3, 0.3), (0.05, -0.05))):
        pic.add(f'<circle cx="{cx + dx * rx:.1f}" cy="{cy + dy * ry:.1f}" r="{max(1.5, rx * 0.05):.1f}" '
                f'fill="{STONE_SHADE if i < 2 else GEM[t][0]}"/>')


def cracks(pic, cx, cy, rx, ry, level, t):
    lines = [
        [(-0.05, -0.75), (0.08, -0.35), (-0.1, 0.0), (0.05, 0.35)],
        [(0.08, -0.35), (0.45, -0.15), (0.6, 0.15)],
        [(-0.1, 0.0), (-0.45, 0.12), (-0.62, -0.1)],
        [(0.05, 0.35), (0.3, 0.6)],
    ]
    use = lines[:1] if level == 1 else lines
    if level >= 2:
        # the crystal shows through the widest crack
        pts = [(cx - 0.14 * rx, cy - 0.3 * ry), (cx + 0.12 * rx, cy - 0.38 * ry),
               (cx + 0.06 * rx, cy + 0.05 * ry), (cx - 0.16 * rx, cy + 0.1 * ry)]
        pic.add(f'<path d="{poly_d(pts)}" fill="{GEM[t][0]}" {pic.line_attrs(pic.sw * 0.7)}/>')
    for ln in use:
        d = 'M' + ' L'.join(f'{cx + x * rx:.1f},{cy + y * ry:.1f}' for x, y in ln)
        pic.add(f'<path d="{d}" fill="none" {pic.line_attrs(pic.sw * 1.3)}/>')


def rough_gem(pic, cx, cy, size, t):
    """An uncut crystal cluster in a bit of stone."""
    c = GEM[t]
    pic.shape(rock_path(cx, cy + size * 0.32, size * 0.5, size * 0.16, 3), STONE, STONE_SHADE)
    crystal(pic, cx - size * 0.24, cy + size * 0.3, size * 0.28, size * 0.55, c, lean=-size * 0.08)
    crystal(pic, cx + size * 0.24, cy + size * 0.3, size * 0.26, size * 0.5, c, lean=size * 0.08)
    crystal(pic, cx, cy + size * 0.34, size * 0.34, size * 0.8, c)


def pebble_gem(pic, cx, cy, size, t):
    """The gem after the first polish: smooth, no facets yet."""
    c = GEM[t]
    pic.shape(rock_path(cx, cy, size * 0.44, size * 0.38, 5), c[0], c[2])
    pic.add(f'<path d="{ellipse_d(cx - size * 0.14, cy - size * 0.14, size * 0.11, size * 0.06)}" '
            f'fill="#ffffff" opacity="0.55"/>')


# --- the pictures ------------------------------------------------------------------------------

WRITTEN = []


def save(rel, pic):
    WRITTEN.append(write_svg(rel, pic.svg()))


G = 'pn_shoujiao4/pn_guocheng/'
T = 'pn_shoujiao4/pn_shiyong/'


def background():
    w, h = 768, 1024
    p = Pic(w, h)
    p.add(f'<rect width="{w}" height="{h}" fill="{CREAM}"/>')
    for i in range(-1, 14):
        p.add(f'<rect x="{i * 64 + 16}" y="0" width="30" height="{h}" fill="#ffe9f1"/>')
    for i in range(0, 14):
        for j in range(0, 9):
            x, y = i * 64 + (0 if j % 2 else 32), 60 + j * 80
            sparkle(p, x, y, 7, '#ffd3e3')
    # a garland of little flags along the top of the wall
    p.add(f'<path d="M-10,18 Q384,70 778,18" fill="none" stroke="{PLUM}" stroke-width="4"/>')
    colours = (PINK, LEMON, MINT, SKY, LILAC, CORAL)
    for i in range(12):
        x = 20 + i * 66
        y = 18 + 52 * (1 - ((x - 384) / 394) ** 2) * 0.98
        p.add(f'<path d="M{x - 20:.1f},{y - 2:.1f} L{x + 20:.1f},{y + 2:.1f} L{x + 2:.1f},{y + 42:.1f} Z" '
              f'fill="{colours[i % len(colours)]}" {p.line_attrs(4)}/>')
    # wainscot rail
    p.add(f'<rect x="-10" y="560" width="{w + 20}" height="26" rx="13" fill="{PINK_LIGHT}" {p.line_attrs()}/>')
    # the workbench: its top seen from above, then its front
    p.shape(f'M-20,620 L{w + 20},620 L{w + 20},770 L-20,770 Z', '#ecbd8a', '#e0a872', light=False)
    for y in (660, 705, 745):
        p.add(f'<path d="M-10,{y} L{w + 10},{y}" stroke="#c98d58" stroke-width="3" stroke-linecap="round" '
              'opacity="0.6"/>')
    p.shape(f'M-20,764 L{w + 20},764 L{w + 20},{h + 20} L-20,{h + 20} Z', WOOD, WOOD_SHADE, light=False)
    # the front of the bench: upright planks
    for x in range(96, w, 96):
        p.add(f'<path d="M{x},790 L{x},{h + 10}" stroke="{WOOD_SHADE}" stroke-width="4" stroke-linecap="round" '
              'opacity="0.7"/>')
    save('pn_shoujiao4/pn_bj/bj.png', p)


def shelf_pictures():
    p = Pic(520, 60)
    p.shape(rrect_d(4, 6, 512, 34, 14), WOOD, WOOD_SHADE)
    p.add(f'<path d="{rrect_d(40, 36, 34, 20, 8)}" fill="{WOOD_SHADE}" {p.line_attrs()}/>')
    p.add(f'<path d="{rrect_d(446, 36, 34, 20, 8)}" fill="{WOOD_SHADE}" {p.line_attrs()}/>')
    save(G + 'guitai/guitai.png', p)
    p = Pic(90, 22)
    p.add(f'<path d="{ellipse_d(45, 11, 42, 9)}" fill="{PLUM}" opacity="0.22"/>')
    save(G + 'guitai/yingzi.png', p)
    for t in GEM:
        p = Pic(96, 84)
        stone(p, 48, 52, 42, 28, t, seed=t)
        save(G + f'guitai/shitou{t}.png', p)


def anvil_pictures():
    w, h = 280, 230
    p = Pic(w, h)
    # the stump
    p.shape(f'M46,120 L234,120 L226,222 L54,222 Z', WOOD, WOOD_SHADE)
    p.add(f'<path d="{ellipse_d(140, 122, 94, 14)}" fill="#f0c597" {p.line_attrs()}/>')
    p.add(f'<path d="{ellipse_d(140, 122, 50, 7)}" fill="none" stroke="{WOOD_SHADE}" stroke-width="3"/>')
    # the anvil: base, waist, top with a horn to the left
    steel, steel_shade = '#a9d3f2', '#80b2dc'
    p.shape('M86,120 L194,120 L180,100 L100,100 Z', steel, steel_shade, light=False)
    p.shape('M110,100 L170,100 L160,80 L120,80 Z', steel, steel_shade, light=False)
    p.shape('M14,62 C40,56 60,56 70,58 L236,58 C246,58 252,64 252,72 L252,74 C252,80 246,84 236,84 '
            'L96,84 C70,84 40,74 14,62 Z', steel, steel_shade)
    save(G + 'qiaoyuanshi/tiezhen.png', p)
    for t in GEM:
        for level in (1, 2, 3):
            p = Pic(120, 100)
            stone(p, 60, 58, 52, 36, t, seed=t + 4)
            if level > 1:
                cracks(p, 60, 58, 52, 36, level - 1, t)
            save(G + f'qiaoyuanshi/pn_qiao{t}_{level}.png', p)
        # the debris: chunks of the stone lying about
        p = Pic(170, 70)
        for i, (x, y, r) in enumerate(((22, 52, 14), (56, 56, 11), (92, 54, 16), (128, 56, 12), (154, 55, 10),
                                       (74, 40, 9), (112, 38, 8))):
            p.shape(rock_path(x, y, r * 1.2, r * 0.8, i + t), STONE, STONE_SHADE)
        for x in (40, 84, 140):
            p.add(f'<circle cx="{x}" cy="64" r="2.5" fill="{STONE_SHADE}"/>')
        save(G + f'qiaoyuanshi/pn_qiao{t}_4.png', p)
        p = Pic(80, 80)
        rough_gem(p, 40, 40, 70, t)
        save(G + f'qiaoyuanshi/pn_maopei{t}.png', p)


def machine_pictures():
    w, h = 280, 340
    p = Pic(w, h)
    # posts, the top arm and its lamp
    p.shape(rrect_d(22, 34, 26, 220, 12), SKY, '#70b8ea')
    p.shape(rrect_d(232, 34, 26, 220, 12), SKY, '#70b8ea')
    p.shape(rrect_d(10, 14, 260, 38, 18), PINK, '#e8739f')
    p.shape('M112,50 L168,50 L176,76 L104,76 Z', LEMON, LEMON_SHADE, light=False)
    p.add(f'<path d="{ellipse_d(140, 80, 22, 8)}" fill="#fffbe0" {p.line_attrs()}/>')
    # the tray the vise stands on, and the cabinet
    p.shape(rrect_d(34, 222, 212, 26, 12), CREAM, '#f1dcc4')
    p.shape(rrect_d(8, 244, 264, 92, 24), LILAC, '#a88ae8')
    p.add(f'<path d="{rrect_d(40, 264, 110, 50, 14)}" fill="#c6f2e5" {p.line_attrs()}/>')
    p.add(f'<path d="M56,290 Q74,274 92,290 T128,290" fill="none" {p.line_attrs()}/>')
    for i, (x, c) in enumerate(((186, PINK), (222, LEMON))):
        p.add(f'<circle cx="{x}" cy="289" r="15" fill="{c}" {p.line_attrs()}/>')
        p.add(f'<circle cx="{x - 4}" cy="284" r="4" fill="#ffffff" opacity="0.6"/>')
    save(G + 'damo/laohuji.png', p)

    p = Pic(30, 40)
    p.shape('M15,3 C20,12 27,20 27,27 C27,34 22,38 15,38 C8,38 3,34 3,27 C3,20 10,12 15,3 Z', SKY, '#6fb2e6')
    save(G + 'damo/shuizhu.png', p)

    p = Pic(150, 150)
    for k in range(4):
        a = math.pi / 4 + k * math.pi / 2
        cx, cy = 75 + 54 * math.cos(a), 75 + 54 * math.sin(a)
        ux, uy = math.cos(a), math.sin(a)
        vx, vy = -uy, ux
        z = 1.7
        pts = [(cx + z * (-16 * ux + 6 * vx), cy + z * (-16 * uy + 6 * vy)),
               (cx + z * (-2 * ux - 5 * vx), cy + z * (-2 * uy - 5 * vy)),
               (cx + z * (2 * ux + 4 * vx), cy + z * (2 * uy + 4 * vy)),
               (cx + z * (16 * ux - 6 * vx), cy + z * (16 * uy - 6 * vy)),
               (cx + z * (4 * ux - 2 * vx), cy + z * (4 * uy - 2 * vy)),
               (cx + z * (-2 * ux + 9 * vx), cy + z * (-2 * uy + 9 * vy))]
        p.add(f'<path d="{poly_d(pts)}" fill="{LEMON}" {p.line_attrs(2)}/>')
    for k in range(8):
        a = k * math.pi / 4
        sparkle(p, 75 + 62 * math.cos(a + 0.4), 75 + 62 * math.sin(a + 0.4), 7, LEMON, 1.0, outline=True)
    save(G + 'damo/dianliu.png', p)

    for t in GEM:
        p = Pic(100, 100)
        rough_gem(p, 50, 50, 86, t)
        save(G + f'damo/pn_damo{t}_1.png', p)
        p = Pic(100, 100)
        pebble_gem(p, 50, 52, 88, t)
        save(G + f'damo/pn_damo{t}_2.png', p)
        for s in SHAPES:
            p = Pic(100, 100)
            faceted(p, s, 50, 52, 40, GEM[t])
            save(G + f'damo/pn_baoshi{t}_{s}.png', p)
            p = Pic(120, 120)
            base, light, _ = GEM[t]
            p.add(f'<circle cx="60" cy="62" r="57" fill="{LEMON}" opacity="0.35"/>')
            p.add(f'<circle cx="60" cy="62" r="50" fill="{light}" opacity="0.7"/>')
            p.add(f'<circle cx="60" cy="62" r="44" fill="#ffffff" opacity="0.75"/>')
            faceted(p, s, 60, 62, 40, GEM[t])
            for x, y, r in ((18, 22, 10), (102, 30, 8), (100, 100, 11), (20, 98, 7)):
                sparkle(p, x, y, r, LEMON, 1.0, outline=True)
            save(G + f'damo/pn_faguang{t}_{s}.png', p)


def panel(w, h):
    p = Pic(w, h)
    p.shape(rrect_d(4, 4, w - 8, h - 8, 30), CREAM, '#f6e3cf')
    p.add(f'<path d="{rrect_d(14, 14, w - 28, h - 28, 22)}" fill="none" stroke="{PINK}" stroke-width="3" '
          'stroke-dasharray="2 9" stroke-linecap="round"/>')
    return p


def choice_pictures():
    save(G + 'xingzhuang/kuang.png', panel(500, 150))
    save(G + 'dizuo/kuang.png', panel(420, 160))
    for s in SHAPES:
        p = Pic(96, 96)
        p.shape(circle_d(48, 48, 44), '#ffffff', '#f3e4f3', light=False)
        faceted(p, s, 48, 50, 30, (PINK_LIGHT, '#ffffff', '#f6a9c8'))
        save(G + f'xingzhuang/pn_xingzhuang{s}.png', p)
    p = Pic(96, 96)
    p.shape(circle_d(48, 48, 44), MINT, '#5cc4a9')
    p.add(f'<path d="M27,50 L42,65 L70,33" fill="none" stroke="{PLUM}" stroke-width="16" '
          'stroke-linecap="round" stroke-linejoin="round"/>')
    p.add('<path d="M27,50 L42,65 L70,33" fill="none" stroke="#ffffff" stroke-width="10" '
          'stroke-linecap="round" stroke-linejoin="round"/>')
    save(G + 'duihao.png', p)


def setting_base(p, s, b):
    """A setting of base style b for a gem of shape s, centred at (55, 55)."""
    styles = {1: (LEMON, LEMON_SHADE, '#fff1b8'), 2: (PINK, '#e6739e', PINK_LIGHT), 3: (MINT, '#58bfa4', '#c6f2e5')}
    fill, shade, light = styles[b]
    cx, cy = 55, 55
    if b == 1:
        # a crown of round-tipped prongs
        for k in range(8):
            a = -math.pi / 2 + k * math.pi / 4
            x, y = cx + 44 * math.cos(a), cy + 44 * math.sin(a)
            p.shape(circle_d(x, y, 8), fill, shade, light=False)
    elif b == 2:
        # rose petals
        for k in range(6):
            a = k * math.pi / 3
            p.shape(ellipse_d(cx + 34 * math.cos(a), cy + 34 * math.sin(a), 18, 18), fill, shade, light=False)
    else:
        # a wreath of leaves
        for k in range(8):
            a = k * math.pi / 4 + math.pi / 8
            x, y = cx + 40 * math.cos(a), cy + 40 * math.sin(a)
            ang = math.degrees(a) + 90
            p.add(f'<g transform="rotate({ang:.1f} {x:.1f} {y:.1f})">')
            p.shape(ellipse_d(x, y, 9, 16), fill, shade, light=False)
            p.add('</g>')
    p.shape(cut(s, cx, cy, 36), fill, shade)
    p.shape(cut(s, cx, cy, 27), light, None, light=False)


def slot_pictures():
    for s in SHAPES:
        for b in BASES:
            p = Pic(110, 110)
            setting_base(p, s, b)
            save(G + f'dizuo/pn_di{s}_{b}.png', p)
        for t in GEM:
            p = Pic(64, 64)
            faceted(p, s, 32, 33, 25, GEM[t])
            save(G + f'dizuo/pn_baoshi{s}_{t}.png', p)


def tool_pictures():
    # hammer: head on the left, handle to the right (it swings about the handle's end)
    p = Pic(190, 100)
    p.shape(rrect_d(70, 42, 116, 17, 8), WOOD, WOOD_SHADE)
    p.shape(rrect_d(8, 18, 72, 64, 18), CORAL, '#ec8165')
    p.add(f'<path d="{rrect_d(14, 30, 12, 40, 6)}" fill="{LEMON}" {p.line_attrs()}/>')
    save(T + 'chuizi.png', p)

    # vise: two jaws either side of a 100 wide gap, on a screw bar
    p = Pic(170, 130)
    p.shape(rrect_d(6, 96, 158, 20, 10), SKY, '#70b8ea')
    p.shape(rrect_d(4, 20, 34, 92, 12), MINT, '#58bfa4')
    p.shape(rrect_d(132, 20, 34, 92, 12), MINT, '#58bfa4')
    for x in (30, 140):
        for y in (36, 56, 76):
            p.add(f'<path d="M{x - 6},{y} L{x + 6},{y}" {p.line_attrs(2.5)}/>')
    p.add(f'<circle cx="85" cy="106" r="10" fill="{LEMON}" {p.line_attrs()}/>')
    save(T + 'laohuqian.png', p)

    # polisher: the body only, in the panel and under the finger alike; its disc (a
    # picture of its own) sits at (17, 62), under a second copy of the body
    def polisher_body(p):
        p.shape('M40,78 C48,70 60,70 68,78 L128,190 C134,202 126,216 112,216 C102,216 96,210 92,202 '
                'L34,104 C30,96 32,86 40,78 Z', LILAC, '#a685e6')
        p.add(f'<path d="M52,122 L96,98" stroke="{PINK}" stroke-width="12" stroke-linecap="round"/>')
        p.add(f'<circle cx="98" cy="160" r="8" fill="{LEMON}" {p.line_attrs()}/>')
        p.shape(rrect_d(20, 50, 30, 30, 10), SKY, '#70b8ea', light=False)
    p = Pic(134, 222)
    polisher_body(p)
    p.add('<circle id="tip" cx="0" cy="33.3" r="1" fill="none" stroke="none"/>')
    save(T + 'pn_damo1.png', p)

    p = Pic(68, 68)
    disc(p, 34, 34)
    save(T + 'pn_damo2.png', p)

    # water gun: the nozzle at the top-left corner, the grip (where the finger holds
    # it) at the lower right
    p = Pic(170, 141)
    p.add('<g transform="rotate(-18 132 110)">')
    p.shape(rrect_d(112, 70, 40, 70, 16), LEMON, LEMON_SHADE)
    p.add('</g>')
    p.add(f'<path d="M96,96 C96,118 118,122 124,104" fill="none" {p.line_attrs()}/>')
    p.add('<g transform="translate(70 56) rotate(37.6)">')
    p.shape(rrect_d(-66, -24, 132, 48, 22), SKY, '#6fb2e6')
    p.add('</g>')
    p.shape(circle_d(74, 38, 20), PINK, '#e8739f')
    p.shape('M1,1 L26,8 L36,22 L22,36 L8,26 Z', CORAL, '#ec8165', light=False)
    p.add('<circle id="tip" cx="0" cy="0" r="1" fill="none" stroke="none"/>')
    save(T + 'shuiqiang.png', p)


def disc(p, cx, cy):
    p.shape(circle_d(cx, cy, 32), LEMON, LEMON_SHADE)
    for k in range(6):
        a = k * math.pi / 3
        p.add(f'<path d="M{cx + 12 * math.cos(a):.1f},{cy + 12 * math.sin(a):.1f} '
              f'L{cx + 28 * math.cos(a):.1f},{cy + 28 * math.sin(a):.1f}" {p.line_attrs(2.5)}/>')
    p.add(f'<circle cx="{cx}" cy="{cy}" r="8" fill="{CORAL}" {p.line_attrs(2.5)}/>')


def particle_pictures():
    shard = [(2, 9), (7, 2), (14, 5), (13, 12), (6, 14)]
    # Chips and dust of each stone type, in its gem's colour.
    chips = ('particle/particle_shitou.png', 'particle/shit2.png', 'particle/shit3.png', 'particle/shit4.png')
    for t, rel in zip(GEM, chips):
        p = Pic(16, 16)
        p.add(f'<path d="{poly_d(shard)}" fill="{GEM[t][0]}" {p.line_attrs(1.5)}/>')
        save(rel, p)
    dust = ('particle/particle_suishi.png', 'particle/asdfyg5.png', 'particle/asdfyg6.png', 'particle/asdfyg7.png')
    for t, rel in zip(GEM, dust):
        p = Pic(12, 12)
        p.add(f'<circle cx="6" cy="6" r="5.5" fill="{GEM[t][0]}"/><circle cx="5" cy="5" r="2" fill="#ffffff"/>')
        save(rel, p)


def main():
    background()
    shelf_pictures()
    anvil_pictures()
    machine_pictures()
    choice_pictures()
    slot_pictures()
    tool_pictures()
    particle_pictures()
    if '--svg-only' not in sys.argv:
        render(WRITTEN)


if __name__ == '__main__':
    main()
