"""What the picture scripts share: the palette and stroke width of art/STYLE.md,
one SVG picture collected piece by piece, and writing a picture's source under
art/ (the same relative path as under resources/, .svg for .png)."""
import os

ART = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'art'))

PLUM = '#6e4a5c'
SKIN, SKIN_SHADE = '#ffdcc8', '#f3b99e'
PINK, PINK_LIGHT = '#ff8fb8', '#ffc6dc'
CORAL = '#ff9e80'
LEMON = '#ffe07a'
MINT = '#7fdcc4'
SKY = '#8fd0ff'
LILAC = '#c7a6ff'
CREAM = '#fff6e8'
WOOD = '#e0a872'


def stroke_width(w, h):
    return max(2.0, min(6.0, round(0.015 * max(w, h), 1)))


class Picture:
    """One picture of w x h px: its defs and body, each a list of SVG text."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.sw = stroke_width(w, h)
        self.defs = []
        self.body = []
        self.ids = 0

    def uid(self, stem):
        self.ids += 1
        return '%s%d' % (stem, self.ids)

    def add(self, text):
        self.body.append(text)

    def clip(self, shape, stem='c'):
        """A clip path of the shape (SVG text) in the defs; answers its id."""
        cid = self.uid(stem)
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, shape))
        return cid


def write_svg(rel, text):
    """Writes the source of resources/`rel` (a .png path) and answers its path."""
    svg_path = os.path.join(ART, rel[:-4] + '.svg')
    os.makedirs(os.path.dirname(svg_path), exist_ok=True)
    with open(svg_path, 'w') as out:
        out.write(text)
    return svg_path
