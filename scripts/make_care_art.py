#!/usr/bin/env python3
"""Writes the four care stages' layouts (shou1, shou2, jiao1, jiao2 with their
"_bj" backgrounds and "_ui" panels), their paired brush pictures (the blank
working "...0.png" and the full source, of the same size) and their particles,
under resources/. Plain Python, no imaging library. Pictures that are only shown
(hand, tools, drops) are left to the placeholder boxes of the engine."""
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")


def write_png(rel, w, h, pixel):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(pixel(x + 0.5, y + 0.5))
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


BRUSH_W, BRUSH_H = 240, 300


def blank(x, y):
    return (0, 0, 0, 0)


def ellipse(colour, alpha):
    def px(x, y):
        u, v = (x - BRUSH_W / 2) / (BRUSH_W / 2), (y - BRUSH_H / 2) / (BRUSH_H / 2)
        d = 1 - math.hypot(u, v)
        a = int(alpha * max(0.0, min(1.0, d * 12)))
        return colour + (a,)
    return px


def patches(colour, alpha):
    spots = [(60, 80, 34), (170, 70, 30), (120, 160, 40), (70, 230, 30), (180, 220, 34)]
    def px(x, y):
        for cx, cy, r in spots:
            if math.hypot(x - cx, y - cy) < r:
                return colour + (alpha,)
        return (0, 0, 0, 0)
    return px


BRUSHES = [
    ("pn_shou1/pn_shiyong/pn_meibai", ellipse((255, 255, 255), 220)),
    ("pn_shou1/pn_shoushang/pn_sipi", patches((236, 206, 180), 255)),
    ("pn_shou1/pn_shoushang/pn_sipihong", patches((226, 120, 120), 230)),
    ("pn_shou1/pn_shiyong/pn_hushou", ellipse((252, 240, 214), 210)),
    ("pn_shou2/pn_shiyong/pn_hushous", ellipse((250, 236, 222), 210)),
    ("pn_jiao1/pn_shiyong/pn_jiaozhis", ellipse((255, 255, 250), 220)),
    ("pn_jiao1/pn_jiao/pn_sipi", patches((236, 206, 180), 255)),
    ("pn_jiao2/pn_shiyong/pn_hufu", ellipse((250, 236, 222), 210)),
]


def sprite(name, picture, pos, size, **extra):
    n = {"kind": "Sprite", "name": name, "picture": picture, "position": list(pos), "size": list(size)}
    n.update(extra)
    return n


def group(name, children, **extra):
    n = {"kind": "Node", "name": name, "children": children}
    n.update(extra)
    return n


def layout(path, comment, children):
    doc = {"version": 1, "root": {"kind": "Node", "name": "root", "size": [768, 1024], "children": children}}
    with open(os.path.join(ROOT, path), "w") as f:
        f.write("// " + comment + "\n")
        f.write(json.dumps(doc, indent=1))
        f.write("\n")


def tagged(name, picture, spots, size, **extra):
    return [sprite(name, picture, p, size, tag=i + 1, **extra) for i, p in enumerate(spots)]


def grid(x0, y0, dx, dy, cols, rows):
    return [(x0 + c * dx, y0 + r * dy) for r in range(rows) for c in range(cols)]


def background(path, picture):
    layout(path, "Care stage background.", [sprite("bg", picture, (384, 512), (768, 1024))])


def panel(path, tools, art):
    # Every tool waits off the left edge until the stage slides it in.
    children = []
    for name in tools:
        kids = []
        if name == "beizi":
            kids = [sprite("huaban", art + "huaban.png", (55, 80), (70, 50))]
        children.append(sprite(name, art + name + ".png", (-300, 124.07), (110, 110), children=kids))
    layout(path, "Care tool panel: the tools in stage order, all out of reach at the start.", children)


# Finger and toe places shared by the stages' tagged groups.
FIVE = [(270, 640), (330, 700), (390, 720), (450, 700), (510, 640)]
BUBBLES = grid(300, 430, 84, 110, 3, 2)
DROPS = grid(260, 380, 62, 80, 5, 4)
HAIRS = [(320, 470), (384, 450), (448, 470), (384, 530)]
NAILS = [(250, 760), (320, 830), (390, 850), (460, 830), (530, 760)]


def care_hand_or_foot(prefix, art, names):
    """The scene-5 target groups (hand and foot differ only in names)."""
    n = names
    return [
        sprite(n["shadow"], art + "yingzi.png", (384, 300), (380, 80)),
        sprite(n["picture"], art + n["picture"] + ".png", (384, 650), (420, 560)),
        sprite(n["sipi"], prefix + "sipi.png", (384, 500), (BRUSH_W, BRUSH_H)),
    ] + ([sprite("pn_sipihong", "pn_shou1/pn_shoushang/pn_sipihong.png", (384, 500), (BRUSH_W, BRUSH_H))]
         if n.get("sipihong") else []) + [
        sprite(n["dirt"], art + "ni.png", (384, 520), (300, 220), opacity=255),
        group("hong", tagged("hong", art + "hong.png", FIVE, (44, 44))),
        group("danhong", tagged("danhong", art + "danhong.png", FIVE, (44, 44))),
        group(n["callus"], tagged(n["callus"], art + n["callus"] + ".png", FIVE, (40, 40))),
        group("yaogao", tagged("yaogao", art + "yaogao.png", FIVE, (40, 40))),
    ]


def shou1():
    art = "pn_shou1/pn_shoushang/"
    shou = care_hand_or_foot("pn_shou1/pn_shoushang/pn_", art, {
        "shadow": "pn_yz_9", "picture": "pn_shou", "sipi": "pn_sipi", "dirt": "pn_ni",
        "callus": "laojian", "sipihong": True})
    shou += [
        sprite("meibaishuang", "pn_shou1/pn_shiyong/pn_meibai0.png", (384, 500), (BRUSH_W, BRUSH_H)),
        sprite("hushoushuang", "pn_shou1/pn_shiyong/pn_hushou0.png", (384, 500), (BRUSH_W, BRUSH_H), tag=1),
        group("paopao", [sprite("paopao", art + "paopao.png", p, (70, 70)) for p in BUBBLES]),
        group("shuizhu", [sprite("shuizhu", art + "shuizhu.png", p, (28, 36)) for p in DROPS]),
        sprite("hufushuang", art + "hufushuang.png", (384, 480), (200, 200)),
        sprite("nanguo", art + "nanguo.png", (600, 920), (120, 60)),
        sprite("kaixin", art + "kaixin.png", (600, 920), (120, 60)),
        sprite("biyan", art + "biyan.png", (600, 950), (120, 30)),
    ]
    layout("shou1.json", "Hand care stage: the hand with every target group, the dust, popup and clock.", [
        group("shou", shou),
        group("lizhi", tagged("lizhi", art + "lizhi.png", [(x, y - 30) for x, y in FIVE], (50, 24))),
        sprite("pn_tanchu", art + "tanchu.png", (384, 880), (300, 140)),
        sprite("pn_zhong", art + "zhong.png", (620, 860), (160, 160),
               children=[sprite("biaozhen", art + "biaozhen.png", (80, 80), (10, 70), anchor=[0.5, 0])]),
    ])
    background("shou1_bj.json", "pn_shou1/pn_bj/bj.png")
    panel("shou1_ui.json", ["xishouye", "huasa1", "maojin", "cuodao", "xiaodushui", "yaogao", "zhijin", "meibai",
                            "huasa2", "maojin2", "hushoushuang", "hufushuang"], "pn_shou1/pn_ui/")


def jiao1():
    art = "pn_jiao1/pn_jiao/"
    foot = care_hand_or_foot("pn_jiao1/pn_jiao/pn_", art, {
        "shadow": "pn_yz", "picture": "pn_jiao", "sipi": "sipi", "dirt": "zang", "callus": "pao"})
    foot[2]["picture"] = "pn_jiao1/pn_jiao/pn_sipi.png"
    foot += [
        sprite("jiaoshi", "pn_jiao1/pn_shiyong/pn_jiaozhis0.png", (384, 500), (BRUSH_W, BRUSH_H)),
        group("paopao", [sprite("paopao", art + "paopao.png", p, (70, 70)) for p in BUBBLES]),
        group("shuizhu", [sprite("shuizhu", art + "shuizhu.png", p, (28, 36)) for p in DROPS[:10]]),
        sprite("hufushuang", art + "hufushuang.png", (384, 480), (200, 200)),
    ]
    layout("jiao1.json", "Foot care stage: the girl, her foot with every target group, dust, popup and clock.", [
        group("girl", [
            group("jiaoshang", foot),
            sprite("nanguo", art + "nanguo.png", (600, 920), (120, 60)),
            sprite("kaixin", art + "kaixin.png", (600, 920), (120, 60)),
            sprite("biyan", art + "biyan.png", (600, 950), (120, 30)),
        ]),
        group("lizhi", tagged("lizhi", art + "lizhi.png", [(x, y - 30) for x, y in FIVE], (50, 24))),
        sprite("tanchu", art + "tanchu.png", (384, 880), (300, 140)),
        sprite("pn_zhong", art + "zhong.png", (620, 860), (160, 160),
               children=[sprite("biaozhen", art + "biaozhen.png", (80, 80), (10, 70), anchor=[0.5, 0])]),
    ])
    background("jiao1_bj.json", "pn_jiao1/pn_bj/bj.png")
    panel("jiao1_ui.json", ["xishouye", "huasa1", "maojin", "cuodao", "xiaodushui", "yaogao", "zhijin", "meibai",
                            "huasa2", "maojin2", "hufushuang"], "pn_jiao1/pn_ui/")


def nails(art, with_dust):
    out = [
        group("mao", tagged("mao", art + "mao.png", HAIRS, (16, 40))),
        group("lizhi", tagged("lizhi", art + "lizhi.png", [(x + 30, y) for x, y in HAIRS], (30, 16))),
        group("zhijia", tagged("zhijia", art + "zhijia.png", NAILS, (44, 50))),
        group("zhijiayou", tagged("zhijiayou", art + "zhijiayou.png", NAILS, (44, 50))),
        group("liehen", tagged("liehen", art + "liehen.png", NAILS, (30, 30))),
        group("zhijiahuai", tagged("zhijiahuai", art + "zhijiahuai.png", [(x, y + 40) for x, y in NAILS], (40, 24))),
    ]
    if with_dust:
        out.append(group("lizhi2", tagged("lizhi2", art + "lizhi2.png", [(x, y - 40) for x, y in NAILS], (40, 16))))
    return out


def shou2():
    art = "pn_shou2/pn_shou/"
    petals = [sprite("pn_huaban", art + "huaban.png", (300 + (i % 5) * 40, 300 + (i // 5) * 40), (30, 24),
                     tag=i + 1) for i in range(10)]
    shou = [
        sprite("pn_yz_1", art + "yingzi.png", (384, 300), (380, 80)),
        sprite("pn_shou_2", art + "pn_shou_2.png", (384, 700), (420, 560)),
        group("shuipian", [sprite("pn_lianpen", art + "lianpen.png", (384, 280), (360, 200))] + petals),
        sprite("pn_lianpan", art + "lianpan.png", (384, 250), (380, 140)),
        group("shuizhu", [sprite("shuizhu", art + "shuizhu.png", p, (28, 36)) for p in DROPS[:10]]),
    ] + nails(art, True) + [
        sprite("hushoushuang", "pn_shou2/pn_shiyong/pn_hushous0.png", (384, 500), (BRUSH_W, BRUSH_H)),
        sprite("hufushuang", art + "hufushuang.png", (384, 480), (200, 200)),
    ]
    layout("shou2.json", "Nail care stage: the hand with basin, petals, hairs, nails, lotion and cream.", [
        group("shou", shou),
        sprite("nanguo", art + "nanguo.png", (600, 940), (120, 60)),
        sprite("kaixin", art + "kaixin.png", (600, 940), (120, 60)),
        sprite("biyan", art + "biyan.png", (600, 970), (120, 30)),
        sprite("pn_tanchu", art + "tanchu.png", (384, 880), (300, 140)),
        sprite("pn_zhong", art + "zhong.png", (620, 860), (160, 160),
               children=[sprite("biaozhen", art + "biaozhen.png", (80, 80), (10, 70), anchor=[0.5, 0])]),
        group("lizhi", [], position=[384, 280], size=[200, 100]),
    ])
    panel("shou2_ui.json", ["shuipen", "beizi", "maojin", "guamaodao", "xijiashui", "cuodao", "zhijiajian",
                            "hushoushuang", "hufushuang"], "pn_shou2/pn_ui/")


def jiao2():
    art = "pn_jiao2/pn_jiao/"
    jiao = [
        sprite("pn_jiao", art + "pn_jiao.png", (384, 600), (420, 560)),
        sprite("pn_zanghui", art + "zanghui.png", (384, 520), (300, 220)),
        group("paopao", [sprite("paopao", art + "paopao.png", p, (70, 70)) for p in BUBBLES]),
        group("shuizhu", [sprite("shuizhu", art + "shuizhu.png", p, (28, 36)) for p in DROPS[:10]]),
    ] + nails(art, False) + [
        sprite("pn_hufu", "pn_jiao2/pn_shiyong/pn_hufu0.png", (384, 500), (BRUSH_W, BRUSH_H)),
        sprite("pn_hufushuang", art + "hufushuang.png", (384, 480), (200, 200)),
    ]
    layout("jiao2.json", "Toenail care stage: the foot with bubbles, drops, dirt, hairs, nails, lotion and cream.", [
        group("jiao", jiao),
        sprite("pn_nanguo", art + "nanguo.png", (600, 940), (120, 60)),
        sprite("pn_kaixin", art + "kaixin.png", (600, 940), (120, 60)),
        sprite("pn_biyan", art + "biyan.png", (600, 970), (120, 30)),
        sprite("tanchu", art + "tanchu.png", (384, 880), (300, 140)),
    ])
    background("jiao2_bj.json", "pn_jiao2/pn_bj/bj.png")
    panel("jiao2_ui.json", ["xishouye", "huasa", "maojin", "guamaodao", "xiaodushui", "zhijiajian", "cuodao",
                            "hufu", "hufushuang"], "pn_jiao2/pn_ui/")


def plist(name, values):
    path = os.path.join(ROOT, "particle", name)
    body = "".join("    <key>%s</key>\n    <real>%s</real>\n" % (k, v) for k, v in values.items())
    with open(path, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n' + body + "</dict>\n</plist>\n")


def particles():
    base = {"maxParticles": 40, "duration": -1, "particleLifespan": 0.8, "angle": 270, "angleVariance": 20,
            "speed": 120, "speedVariance": 30, "startParticleSize": 14, "finishParticleSize": 6,
            "startColorRed": 1, "startColorGreen": 1, "startColorBlue": 1, "startColorAlpha": 0.8,
            "finishColorAlpha": 0}
    plist("pao2.plist", dict(base, angleVariance=180, speed=40, startParticleSize=20))
    plist("pentou.plist", dict(base, startColorRed=0.6, startColorGreen=0.85, gravityy=-200))
    plist("particle_shuihua.plist", dict(base, maxParticles=60, duration=0, angle=90, angleVariance=60, speed=200,
                                         gravityy=-400, startColorRed=0.6, startColorGreen=0.85))


if __name__ == "__main__":
    for stem, source in BRUSHES:
        write_png(stem + ".png", BRUSH_W, BRUSH_H, source)
        write_png(stem + "0.png", BRUSH_W, BRUSH_H, blank)
    shou1()
    jiao1()
    shou2()
    jiao2()
    particles()
