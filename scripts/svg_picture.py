"""What the picture scripts share: the palette and stroke width of art/STYLE.md,
one SVG picture collected piece by piece, writing a picture's source under art/
(the same relative path as under resources/, .svg for .png, .jpg.svg for .jpg)
and writing a layout they place their pictures in."""
import json
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
ART = os.path.join(ROOT, 'art')
RESOURCES = os.path.join(ROOT, 'resources')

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


def write_svg(rel, text, art=ART):
    """Writes the source of picture `rel` (a .png or .jpg path under resources/)
    into `art` and answers its path."""
    svg_path = os.path.join(art, rel + '.svg' if rel.endswith('.jpg') else rel[:-4] + '.svg')
    os.makedirs(os.path.dirname(svg_path), exist_ok=True)
    with open(svg_path, 'w') as out:
        out.write(text)
    return svg_path


def render(svgs, *options):
    """Has scripts/make_art render the sources `svgs` (then check the tree it
    renders into); `options` go before them."""
    if svgs:
        subprocess.run([sys.executable, os.path.join(ROOT, 'scripts', 'make_art'), *options, *svgs], check=True)


def write_layout(script, name, comment, root, folder=RESOURCES):
    """Writes layout `name` (its root node) into `folder`, headed by what it holds
    and the script (a file name under scripts/) that writes it."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'w') as out:
        out.write('// %s\n// Written by scripts/%s with the pictures it draws.\n' % (comment, script))
        json.dump({'version': 1, 'root': root}, out, indent=1)
        out.write('\n')
