"""The shapes the picture scripts draw with, one meaning to a name.

A name ending in `_element` answers one SVG element with its geometry only
(`<rect .../>`); a painter adds fill and stroke by replacing its "/>". A name
ending in `_d` answers path data for a `d` attribute. The elements and the star,
heart, crescent and sparkle paths write their numbers with f (at most two
decimals); the rounded rectangle, circle, ellipse and polygon paths write one
decimal and draw only lines and cubics, so that a reader of their numbers finds
the shape's box."""
import math


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


# --- elements ----------------------------------------------------------------------

def rrect_element(x, y, w, h, r):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s"/>' % (f(x), f(y), f(w), f(h), f(r))


def circle_element(cx, cy, r):
    return '<circle cx="%s" cy="%s" r="%s"/>' % (f(cx), f(cy), f(r))


def ellipse_element(cx, cy, rx, ry):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"/>' % (f(cx), f(cy), f(rx), f(ry))


def path_element(d):
    return '<path d="%s"/>' % d


# --- path data ---------------------------------------------------------------------

def poly_d(points):
    return 'M' + ' L'.join(f'{x:.1f},{y:.1f}' for x, y in points) + ' Z'


def rrect_d(x, y, w, h, r):
    """A rounded rectangle as lines and cubics."""
    k = r * 0.45
    return (f'M{x + r:.1f},{y:.1f} L{x + w - r:.1f},{y:.1f} C{x + w - k:.1f},{y:.1f} {x + w:.1f},{y + k:.1f} '
            f'{x + w:.1f},{y + r:.1f} L{x + w:.1f},{y + h - r:.1f} C{x + w:.1f},{y + h - k:.1f} '
            f'{x + w - k:.1f},{y + h:.1f} {x + w - r:.1f},{y + h:.1f} L{x + r:.1f},{y + h:.1f} '
            f'C{x + k:.1f},{y + h:.1f} {x:.1f},{y + h - k:.1f} {x:.1f},{y + h - r:.1f} L{x:.1f},{y + r:.1f} '
            f'C{x:.1f},{y + k:.1f} {x + k:.1f},{y:.1f} {x + r:.1f},{y:.1f} Z')


def circle_d(cx, cy, r):
    k = r * 0.5523
    return (f'M{cx:.1f},{cy - r:.1f} C{cx + k:.1f},{cy - r:.1f} {cx + r:.1f},{cy - k:.1f} {cx + r:.1f},{cy:.1f} '
            f'C{cx + r:.1f},{cy + k:.1f} {cx + k:.1f},{cy + r:.1f} {cx:.1f},{cy + r:.1f} '
            f'C{cx - k:.1f},{cy + r:.1f} {cx - r:.1f},{cy + k:.1f} {cx - r:.1f},{cy:.1f} '
            f'C{cx - r:.1f},{cy - k:.1f} {cx - k:.1f},{cy - r:.1f} {cx:.1f},{cy - r:.1f} Z')


def ellipse_d(cx, cy, rx, ry):
    kx, ky = rx * 0.5523, ry * 0.5523
    return (f'M{cx:.1f},{cy - ry:.1f} C{cx + kx:.1f},{cy - ry:.1f} {cx + rx:.1f},{cy - ky:.1f} {cx + rx:.1f},{cy:.1f} '
            f'C{cx + rx:.1f},{cy + ky:.1f} {cx + kx:.1f},{cy + ry:.1f} {cx:.1f},{cy + ry:.1f} '
            f'C{cx - kx:.1f},{cy + ry:.1f} {cx - rx:.1f},{cy + ky:.1f} {cx - rx:.1f},{cy:.1f} '
            f'C{cx - rx:.1f},{cy - ky:.1f} {cx - kx:.1f},{cy - ry:.1f} {cx:.1f},{cy - ry:.1f} Z')


def star_d(cx, cy, r, points=5, inner=0.45, rot=-90):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / points)
        pts.append("%s %s" % (f(cx + rr * math.cos(a)), f(cy + rr * math.sin(a))))
    return "M" + " L".join(pts) + " Z"


def heart_d(cx, cy, s):
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z"
            % (f(cx), f(cy + s * 0.9),
               f(cx - s * 1.3), f(cy + s * 0.1), f(cx - s * 0.7), f(cy - s * 0.9), f(cx), f(cy - s * 0.35),
               f(cx + s * 0.7), f(cy - s * 0.9), f(cx + s * 1.3), f(cy + s * 0.1), f(cx), f(cy + s * 0.9)))


def crescent_d(cx, cy, r):
    return ("M%s %s A%s %s 0 0 0 %s %s A%s %s 0 0 1 %s %s Z"
            % (f(cx), f(cy - r), f(r), f(r), f(cx), f(cy + r), f(r * 1.25), f(r * 1.25), f(cx), f(cy - r)))


def sparkle_d(cx, cy, r):
    return star_d(cx, cy, r, points=4, inner=0.28, rot=-90)

