#!/usr/bin/env python3
"""Writes every SVG picture of the game under assets/ and the sprite manifest assets/sprites.txt.

Run from anywhere: python3 tools/gen_art.py. The output is committed; rerun after any change here.

The pictures are read by SDL2_image's SVG loader (nanosvg), which knows far less SVG than a browser,
so everything is drawn with plain shapes: absolute path commands (M L C Q Z), rects, circles,
ellipses and polygons; linear and radial gradients declared in <defs>; strokes and opacity. No text,
filters, masks, clip paths or CSS. Every shape names its fill explicitly.

One style runs through all of it: a dark plum outline, soft vertical gradients, a white gloss on the
upper left of rounded things and a faint shadow under objects that stand on something.
"""
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

OUT = "#3b2342"      # outline colour
OUT_SOFT = "#5a3a5e"
GOLD = [("0", "#fff3b0"), ("0.45", "#ffd34d"), ("1", "#c98a12")]
GOLD_DARK = "#8a5a0a"
WOOD = [("0", "#c98a55"), ("1", "#8a5230")]
WOOD_DARK = "#5e3420"
CORK = [("0", "#e6b27a"), ("1", "#a86b3c")]

# Potion liquids: light, mid, dark. Colour index order is the game's (0 blue, 1 green, 2 orange, 3 purple).
PALETTE = {
    "blue": ("#aee9ff", "#35a4f4", "#1a56b8"),
    "green": ("#d2f79a", "#5fcb3c", "#24802a"),
    "orange": ("#ffe08a", "#ff9b2f", "#cf5210"),
    "purple": ("#efc2ff", "#ab5ff0", "#5f27a8"),
    "basic": ("#ffffff", "#d9d6ec", "#8e88b0"),
}

SPRITES = []  # (resource path, width, height, file)


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


class Svg:
    """Collects defs and shapes of one picture; `save` writes it and records the sprite."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.items = []
        self.n = 0

    # gradients --------------------------------------------------------------------------------
    def _stops(self, stops):
        out = []
        for st in stops:
            off, col = st[0], st[1]
            op = st[2] if len(st) > 2 else 1
            out.append(f'<stop offset="{off}" stop-color="{col}" stop-opacity="{fmt(float(op))}"/>')
        return "".join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=100):
        """Linear gradient in the shape's bounding box; coordinates in per cent."""
        self.n += 1
        gid = f"g{self.n}"
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{fmt(x1)}%" y1="{fmt(y1)}%" x2="{fmt(x2)}%" y2="{fmt(y2)}%">'
            f"{self._stops(stops)}</linearGradient>")
        return f"url(#{gid})"

    def rad(self, stops, cx=50, cy=50, r=50, fx=None, fy=None):
        self.n += 1
        gid = f"g{self.n}"
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        self.defs.append(
            f'<radialGradient id="{gid}" cx="{fmt(cx)}%" cy="{fmt(cy)}%" r="{fmt(r)}%" fx="{fmt(fx)}%" '
            f'fy="{fmt(fy)}%">{self._stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    # shapes -----------------------------------------------------------------------------------
    def _paint(self, fill, stroke, sw, op, extra=""):
        a = f' fill="{fill}"'
        if stroke:
            a += (f' stroke="{stroke}" stroke-width="{fmt(float(sw))}" stroke-linejoin="round"'
                  f' stroke-linecap="round"')
        else:
            a += ' stroke="none"'
        if op != 1:
            a += f' opacity="{fmt(float(op))}"'
        return a + extra

    def path(self, d, fill="none", stroke=None, sw=0, op=1):
        self.items.append(f'<path d="{d}"{self._paint(fill, stroke, sw, op)}/>')

    def circle(self, cx, cy, r, fill, stroke=None, sw=0, op=1):
        self.items.append(
            f'<circle cx="{fmt(float(cx))}" cy="{fmt(float(cy))}" r="{fmt(float(r))}"{self._paint(fill, stroke, sw, op)}/>')

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=0, op=1):
        self.items.append(
            f'<ellipse cx="{fmt(float(cx))}" cy="{fmt(float(cy))}" rx="{fmt(float(rx))}" ry="{fmt(float(ry))}"'
            f'{self._paint(fill, stroke, sw, op)}/>')

    def rect(self, x, y, w, h, rx=0, fill="#000", stroke=None, sw=0, op=1):
        r = f' rx="{fmt(float(rx))}" ry="{fmt(float(rx))}"' if rx else ""
        self.items.append(
            f'<rect x="{fmt(float(x))}" y="{fmt(float(y))}" width="{fmt(float(w))}" height="{fmt(float(h))}"{r}'
            f'{self._paint(fill, stroke, sw, op)}/>')

    def poly(self, pts, fill, stroke=None, sw=0, op=1):
        p = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in pts)
        self.items.append(f'<polygon points="{p}"{self._paint(fill, stroke, sw, op)}/>')

    def line(self, x1, y1, x2, y2, stroke, sw, op=1):
        self.path(f"M{fmt(float(x1))} {fmt(float(y1))} L{fmt(float(x2))} {fmt(float(y2))}", "none", stroke, sw, op)

    def open_group(self, transform):
        self.items.append(f'<g transform="{transform}">')

    def close_group(self):
        self.items.append("</g>")

    def text(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">{defs}{"".join(self.items)}</svg>\n')

    def save(self, path):
        """Writes assets/<path>.svg and registers the sprite at its native size."""
        file = path + ".svg"
        full = os.path.join(ROOT, file)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(self.text())
        SPRITES.append((path, self.w, self.h, file))


# path helpers ---------------------------------------------------------------------------------

def P(x, y):
    return f"{fmt(float(x))} {fmt(float(y))}"


def poly_d(pts, closed=True):
    d = "M" + P(*pts[0]) + "".join(" L" + P(*p) for p in pts[1:])
    return d + (" Z" if closed else "")


def smooth_d(pts, closed=True, tension=1.0):
    """Catmull-Rom spline through the points, as cubic Bezier segments."""
    n = len(pts)
    d = "M" + P(*pts[0])
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d += f" C{P(*c1)} {P(*c2)} {P(*p2)}"
    return d + (" Z" if closed else "")


def xf(pts, cx=0, cy=0, s=1.0, rot=0.0):
    """Scales, rotates (degrees, clockwise on screen) and moves unit-shape points."""
    c, si = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    return [(cx + s * (x * c - y * si), cy + s * (x * si + y * c)) for x, y in pts]


def star_pts(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle_d(cx, cy, r):
    """A four-pointed twinkle."""
    k = r * 0.22
    return (f"M{P(cx, cy - r)} Q{P(cx + k, cy - k)} {P(cx + r, cy)} Q{P(cx + k, cy + k)} {P(cx, cy + r)} "
            f"Q{P(cx - k, cy + k)} {P(cx - r, cy)} Q{P(cx - k, cy - k)} {P(cx, cy - r)} Z")


def heart_d(cx, cy, w):
    """Heart of width w centred on (cx, cy)."""
    s = w / 2
    return (f"M{P(cx, cy - 0.45 * s)} C{P(cx - 0.25 * s, cy - 1.0 * s)} {P(cx - 1.0 * s, cy - 0.9 * s)} "
            f"{P(cx - 1.0 * s, cy - 0.3 * s)} C{P(cx - 1.0 * s, cy + 0.2 * s)} {P(cx - 0.45 * s, cy + 0.55 * s)} "
            f"{P(cx, cy + 0.95 * s)} C{P(cx + 0.45 * s, cy + 0.55 * s)} {P(cx + 1.0 * s, cy + 0.2 * s)} "
            f"{P(cx + 1.0 * s, cy - 0.3 * s)} C{P(cx + 1.0 * s, cy - 0.9 * s)} {P(cx + 0.25 * s, cy - 1.0 * s)} "
            f"{P(cx, cy - 0.45 * s)} Z")


def gloss(s, cx, cy, rx, ry, op=0.75, rot=-30):
    """The white highlight on the upper left of rounded things."""
    s.open_group(f"rotate({fmt(float(rot))} {fmt(float(cx))} {fmt(float(cy))})")
    s.ellipse(cx, cy, rx, ry, "#ffffff", op=op)
    s.close_group()


def shadow(s, cx, cy, rx, ry, op=0.28):
    s.ellipse(cx, cy, rx, ry, "#2a1530", op=op)


# ==============================================================================================
# Potions: nine bottle shapes, one per level, that grow in size and ornament; each colour carries
# its own symbol (blue drop, green leaf, orange flame, purple star) so colour is never the only cue.
# ==============================================================================================

PW, PH = 169, 196
PCX = PW / 2


def symbol(s, color, cx, cy, size, sw=3.0):
    """The colour's emblem, white with a dark edge of the colour, `size` tall."""
    light, mid, dark = PALETTE[color]
    h = size / 2
    if color == "blue":   # drop
        d = (f"M{P(cx, cy - h)} C{P(cx + 0.25 * h, cy - 0.55 * h)} {P(cx + 0.72 * h, cy - 0.1 * h)} "
             f"{P(cx + 0.72 * h, cy + 0.3 * h)} C{P(cx + 0.72 * h, cy + 0.75 * h)} {P(cx + 0.38 * h, cy + h)} "
             f"{P(cx, cy + h)} C{P(cx - 0.38 * h, cy + h)} {P(cx - 0.72 * h, cy + 0.75 * h)} "
             f"{P(cx - 0.72 * h, cy + 0.3 * h)} C{P(cx - 0.72 * h, cy - 0.1 * h)} {P(cx - 0.25 * h, cy - 0.55 * h)} "
             f"{P(cx, cy - h)} Z")
        s.path(d, "#ffffff", dark, sw)
        s.ellipse(cx - 0.3 * h, cy + 0.35 * h, 0.13 * h, 0.24 * h, mid, op=0.55)
    elif color == "green":  # leaf with a vein
        d = (f"M{P(cx - 0.55 * h, cy + 0.85 * h)} C{P(cx - 0.95 * h, cy + 0.1 * h)} {P(cx - 0.5 * h, cy - 0.8 * h)} "
             f"{P(cx + 0.75 * h, cy - h)} C{P(cx + 0.95 * h, cy - 0.1 * h)} {P(cx + 0.45 * h, cy + 0.75 * h)} "
             f"{P(cx - 0.55 * h, cy + 0.85 * h)} Z")
        s.path(d, "#ffffff", dark, sw)
        s.path(f"M{P(cx - 0.75 * h, cy + h)} Q{P(cx - 0.1 * h, cy + 0.1 * h)} {P(cx + 0.6 * h, cy - 0.8 * h)}",
               "none", dark, sw * 0.8)
    elif color == "orange":  # flame with an inner tongue
        d = (f"M{P(cx + 0.05 * h, cy - h)} C{P(cx + 0.35 * h, cy - 0.55 * h)} {P(cx + 0.8 * h, cy - 0.25 * h)} "
             f"{P(cx + 0.75 * h, cy + 0.3 * h)} C{P(cx + 0.72 * h, cy + 0.75 * h)} {P(cx + 0.38 * h, cy + h)} "
             f"{P(cx, cy + h)} C{P(cx - 0.4 * h, cy + h)} {P(cx - 0.75 * h, cy + 0.72 * h)} "
             f"{P(cx - 0.72 * h, cy + 0.28 * h)} C{P(cx - 0.7 * h, cy - 0.05 * h)} {P(cx - 0.5 * h, cy - 0.2 * h)} "
             f"{P(cx - 0.4 * h, cy - 0.5 * h)} C{P(cx - 0.25 * h, cy - 0.2 * h)} {P(cx - 0.12 * h, cy - 0.2 * h)} "
             f"{P(cx - 0.05 * h, cy - 0.25 * h)} C{P(cx - 0.1 * h, cy - 0.55 * h)} {P(cx - 0.05 * h, cy - 0.8 * h)} "
             f"{P(cx + 0.05 * h, cy - h)} Z")
        s.path(d, "#ffffff", dark, sw)
        d2 = (f"M{P(cx, cy + 0.1 * h)} C{P(cx + 0.3 * h, cy + 0.35 * h)} {P(cx + 0.35 * h, cy + 0.8 * h)} "
              f"{P(cx, cy + 0.82 * h)} C{P(cx - 0.35 * h, cy + 0.8 * h)} {P(cx - 0.3 * h, cy + 0.4 * h)} "
              f"{P(cx, cy + 0.1 * h)} Z")
        s.path(d2, mid, op=0.6)
    elif color == "purple":  # five-pointed star
        s.path(smooth_d(star_pts(cx, cy + 0.06 * h, h * 1.05, h * 0.45), True, 0.25), "#ffffff", dark, sw)


def cork(s, x, y, w, h):
    s.rect(x, y, w, h, rx=min(8, w / 4), fill=s.lin(CORK, 0, 0, 100, 0), stroke=OUT, sw=4)
    s.line(x + w * 0.3, y + h * 0.3, x + w * 0.3, y + h * 0.75, "#8a5530", 2.5, op=0.6)
    s.line(x + w * 0.65, y + h * 0.25, x + w * 0.65, y + h * 0.6, "#8a5530", 2.5, op=0.6)


def metal_cap(s, x, y, w, h, gold=True):
    g = GOLD if gold else [("0", "#ffffff"), ("0.5", "#c9d3e6"), ("1", "#7d86a8")]
    s.rect(x, y, w, h, rx=6, fill=s.lin(g, 0, 0, 100, 0), stroke=OUT, sw=4)
    s.line(x + 5, y + h * 0.55, x + w - 5, y + h * 0.55, GOLD_DARK if gold else "#5d6484", 2.5, op=0.5)


def neck(s, x, y, w, h):
    s.rect(x, y, w, h, rx=4, fill=s.lin([("0", "#ffffff", 0.9), ("1", "#cfe9f7", 0.8)], 0, 0, 100, 0),
           stroke=OUT, sw=4.5)
    s.rect(x + 4, y + 4, 4, h - 8, rx=2, fill="#ffffff", op=0.8)


def lip(s, x, y, w, h):
    s.rect(x, y, w, h, rx=h / 2, fill=s.lin([("0", "#ffffff"), ("1", "#cde6f5")]), stroke=OUT, sw=4.5)


def glass_body(s, d, color, surface, sw=5):
    """A bottle body full of liquid up to `surface` (fraction of its height from the top)."""
    light, mid, dark = PALETTE[color]
    f = f"{surface:.3f}"
    g = f"{min(surface + 0.02, 1):.3f}"
    fill = s.lin([("0", "#f2fbff", 0.85), (f, "#d8eef9", 0.85), (f, light), (g, light), (g, mid), ("1", dark)])
    s.path(d, fill)
    s.path(d, s.rad([("0", "#ffffff", 0), ("0.7", "#ffffff", 0), ("1", dark, 0.45)], 45, 40, 65))
    s.path(d, "none", OUT, sw)


def bubbles(s, color, pts):
    light = PALETTE[color][0]
    for x, y, r in pts:
        s.circle(x, y, r, light, "#ffffff", 1.5, op=0.85)


def potion_svg(color, level):
    s = Svg(PW, PH)
    light, mid, dark = PALETTE[color]
    c = PCX
    if level == 1:    # tiny round vial
        shadow(s, c, 186, 30, 5)
        neck(s, c - 11, 100, 22, 24)
        body = f"M{P(c - 11, 120)} C{P(c - 40, 126)} {P(c - 44, 180)} {P(c, 184)} C{P(c + 44, 180)} {P(c + 40, 126)} {P(c + 11, 120)} Z"
        glass_body(s, body, color, 0.22)
        gloss(s, c - 20, 140, 6, 11)
        bubbles(s, color, [(c + 18, 166, 4), (c + 10, 150, 2.5)])
        symbol(s, color, c, 158, 30, 2.5)
        lip(s, c - 15, 96, 30, 9)
        cork(s, c - 12, 80, 24, 20)
    elif level == 2:  # conical flask
        shadow(s, c, 187, 48, 6)
        body = (f"M{P(c - 12, 96)} L{P(c - 12, 112)} L{P(c - 46, 166)} Q{P(c - 54, 184)} {P(c - 34, 185)} "
                f"L{P(c + 34, 185)} Q{P(c + 54, 184)} {P(c + 46, 166)} L{P(c + 12, 112)} L{P(c + 12, 96)} Z")
        glass_body(s, body, color, 0.38)
        s.path(f"M{P(c - 8, 104)} L{P(c - 8, 118)} L{P(c - 34, 160)}", "none", "#ffffff", 5, op=0.75)
        bubbles(s, color, [(c + 22, 168, 4.5), (c + 12, 150, 3)])
        symbol(s, color, c, 160, 34, 2.5)
        lip(s, c - 17, 90, 34, 10)
        cork(s, c - 13, 72, 26, 22)
    elif level == 3:  # round flask with a long neck
        shadow(s, c, 187, 44, 6)
        neck(s, c - 12, 70, 24, 40)
        body = f"M{P(c - 12, 100)} C{P(c - 58, 108)} {P(c - 58, 188)} {P(c, 187)} C{P(c + 58, 188)} {P(c + 58, 108)} {P(c + 12, 100)} Z"
        glass_body(s, body, color, 0.3)
        gloss(s, c - 26, 128, 8, 15)
        bubbles(s, color, [(c + 26, 162, 5), (c + 16, 144, 3), (c - 22, 170, 3)])
        symbol(s, color, c, 150, 42, 3)
        lip(s, c - 18, 64, 36, 11)
        cork(s, c - 14, 48, 28, 22)
    elif level == 4:  # square shouldered bottle with a label
        shadow(s, c, 188, 52, 6)
        body = (f"M{P(c - 15, 62)} L{P(c + 15, 62)} L{P(c + 15, 78)} C{P(c + 15, 92)} {P(c + 50, 90)} {P(c + 50, 112)} "
                f"L{P(c + 50, 168)} Q{P(c + 50, 186)} {P(c + 32, 186)} L{P(c - 32, 186)} Q{P(c - 50, 186)} {P(c - 50, 168)} "
                f"L{P(c - 50, 112)} C{P(c - 50, 90)} {P(c - 15, 92)} {P(c - 15, 78)} Z")
        glass_body(s, body, color, 0.3)
        s.rect(c - 42, 104, 7, 66, rx=3.5, fill="#ffffff", op=0.7)
        # parchment label
        s.path(f"M{P(c - 34, 122)} L{P(c + 34, 118)} L{P(c + 36, 170)} L{P(c - 32, 173)} Z",
               s.lin([("0", "#fff6dc"), ("1", "#ecd3a0")]), OUT, 3.5)
        symbol(s, color, c + 1, 146, 38, 3)
        s.path(f"M{P(c - 17, 76)} Q{P(c, 84)} {P(c + 17, 76)}", "none", "#b3743e", 4)
        s.path(f"M{P(c + 12, 80)} Q{P(c + 22, 92)} {P(c + 16, 102)}", "none", "#b3743e", 3.5)
        lip(s, c - 19, 56, 38, 11)
        cork(s, c - 15, 36, 30, 24)
    elif level == 5:  # cut-crystal flask with a silver cap
        shadow(s, c, 188, 56, 6)
        neck(s, c - 12, 50, 24, 34)
        pts = [(c - 26, 78), (c + 26, 78), (c + 58, 114), (c + 58, 150), (c + 28, 186), (c - 28, 186),
               (c - 58, 150), (c - 58, 114)]
        body = poly_d(pts)
        glass_body(s, body, color, 0.28)
        for a, b in (((c - 26, 78), (c - 12, 114)), ((c + 26, 78), (c + 12, 114)), ((c - 12, 114), (c + 12, 114)),
                     ((c - 58, 114), (c - 12, 114)), ((c + 58, 114), (c + 12, 114)), ((c - 12, 114), (c - 28, 186)),
                     ((c + 12, 114), (c + 28, 186))):
            s.line(a[0], a[1], b[0], b[1], "#ffffff", 2.5, op=0.55)
        s.poly([(c - 50, 118), (c - 40, 118), (c - 40, 146), (c - 50, 148)], "#ffffff", op=0.7)
        bubbles(s, color, [(c + 34, 160, 4), (c + 40, 140, 2.5)])
        symbol(s, color, c, 150, 44, 3)
        metal_cap(s, c - 18, 34, 36, 22, gold=False)
        s.circle(c, 28, 8, s.lin([("0", "#ffffff"), ("1", "#9aa3c2")]), OUT, 3.5)
    elif level == 6:  # heart bottle with a gold cap
        shadow(s, c, 189, 50, 6)
        neck(s, c - 12, 52, 24, 44)
        body = (f"M{P(c, 98)} C{P(c - 14, 72)} {P(c - 66, 74)} {P(c - 66, 120)} C{P(c - 66, 152)} {P(c - 28, 170)} "
                f"{P(c, 189)} C{P(c + 28, 170)} {P(c + 66, 152)} {P(c + 66, 120)} C{P(c + 66, 74)} {P(c + 14, 72)} {P(c, 98)} Z")
        glass_body(s, body, color, 0.3)
        gloss(s, c - 38, 108, 9, 16, rot=-40)
        bubbles(s, color, [(c + 38, 128, 4), (c + 30, 148, 3), (c - 30, 150, 2.5)])
        symbol(s, color, c, 136, 46, 3)
        metal_cap(s, c - 18, 36, 36, 20)
        s.circle(c, 28, 9, s.lin(GOLD), OUT, 3.5)
        s.circle(c - 3, 25, 3, "#ffffff", op=0.8)
    elif level == 7:  # tall onion bottle with gold collar and gem stopper
        shadow(s, c, 190, 56, 6)
        neck(s, c - 11, 40, 22, 38)
        body = (f"M{P(c - 11, 72)} C{P(c - 11, 96)} {P(c - 60, 108)} {P(c - 60, 146)} C{P(c - 60, 176)} {P(c - 34, 186)} "
                f"{P(c, 186)} C{P(c + 34, 186)} {P(c + 60, 176)} {P(c + 60, 146)} C{P(c + 60, 108)} {P(c + 11, 96)} {P(c + 11, 72)} Z")
        glass_body(s, body, color, 0.3)
        gloss(s, c - 36, 128, 8, 18, rot=-20)
        bubbles(s, color, [(c + 36, 150, 4.5), (c + 28, 130, 3), (c - 28, 172, 3)])
        symbol(s, color, c, 150, 48, 3)
        s.ellipse(c, 184, 44, 8, s.lin(GOLD), OUT, 4)
        s.rect(c - 21, 68, 42, 13, rx=6.5, fill=s.lin(GOLD), stroke=OUT, sw=4)
        s.circle(c, 74.5, 3.5, mid, OUT, 2)
        metal_cap(s, c - 15, 30, 30, 14)
        gem = f"M{P(c, 2)} C{P(c + 8, 12)} {P(c + 13, 20)} {P(c + 13, 25)} C{P(c + 13, 31)} {P(c + 7, 34)} {P(c, 34)} C{P(c - 7, 34)} {P(c - 13, 31)} {P(c - 13, 25)} C{P(c - 13, 20)} {P(c - 8, 12)} {P(c, 2)} Z"
        s.path(gem, s.lin([("0", light), ("1", dark)]), OUT, 3.5)
        s.ellipse(c - 4, 22, 2.5, 5, "#ffffff", op=0.8)
    elif level == 8:  # big round bottle with golden wings
        shadow(s, c, 190, 58, 6)
        for side in (-1, 1):
            wing = [(c + side * 44, 110), (c + side * 80, 72), (c + side * 82, 100), (c + side * 76, 112),
                    (c + side * 84, 120), (c + side * 72, 138), (c + side * 76, 146), (c + side * 56, 150)]
            s.path(smooth_d(wing, True, 0.6), s.lin(GOLD, 0, 0, 0, 100), OUT, 4)
            s.path(f"M{P(c + side * 52, 118)} Q{P(c + side * 66, 104)} {P(c + side * 76, 94)}", "none", GOLD_DARK, 2.5, op=0.6)
            s.path(f"M{P(c + side * 54, 132)} Q{P(c + side * 66, 126)} {P(c + side * 74, 122)}", "none", GOLD_DARK, 2.5, op=0.6)
        neck(s, c - 12, 34, 24, 48)
        body = f"M{P(c - 12, 76)} C{P(c - 72, 84)} {P(c - 72, 190)} {P(c, 188)} C{P(c + 72, 190)} {P(c + 72, 84)} {P(c + 12, 76)} Z"
        glass_body(s, body, color, 0.26)
        gloss(s, c - 32, 112, 9, 20, rot=-30)
        bubbles(s, color, [(c + 34, 160, 5), (c + 26, 138, 3.5), (c - 30, 168, 3)])
        symbol(s, color, c, 138, 52, 3.2)
        s.rect(c - 22, 66, 44, 13, rx=6.5, fill=s.lin(GOLD), stroke=OUT, sw=4)
        s.path(smooth_d(star_pts(c, 24, 20, 9), True, 0.2), s.lin(GOLD), OUT, 4)
        s.circle(c, 25, 5, mid, OUT, 2)
    else:             # level 9: crowned royal flask on a pedestal
        for x, y, r in ((18, 42, 10), (150, 60, 8), (12, 118, 6), (158, 112, 9)):
            s.path(sparkle_d(x, y, r), "#fff6b8", GOLD_DARK, 1.5)
        s.path(f"M{P(c - 34, 178)} L{P(c + 34, 178)} L{P(c + 44, 194)} L{P(c - 44, 194)} Z", s.lin(GOLD), OUT, 4)
        neck(s, c - 13, 40, 26, 40)
        body = (f"M{P(c - 13, 74)} C{P(c - 13, 94)} {P(c - 70, 104)} {P(c - 70, 140)} C{P(c - 70, 172)} {P(c - 38, 182)} "
                f"{P(c, 182)} C{P(c + 38, 182)} {P(c + 70, 172)} {P(c + 70, 140)} C{P(c + 70, 104)} {P(c + 13, 94)} {P(c + 13, 74)} Z")
        glass_body(s, body, color, 0.28)
        for side in (-1, 1):   # gold filigree on the shoulders
            s.path(f"M{P(c + side * 16, 96)} C{P(c + side * 40, 100)} {P(c + side * 58, 112)} {P(c + side * 60, 134)} "
                   f"C{P(c + side * 60, 146)} {P(c + side * 48, 150)} {P(c + side * 44, 140)}", "none", OUT, 8)
            s.path(f"M{P(c + side * 16, 96)} C{P(c + side * 40, 100)} {P(c + side * 58, 112)} {P(c + side * 60, 134)} "
                   f"C{P(c + side * 60, 146)} {P(c + side * 48, 150)} {P(c + side * 44, 140)}", "none", "#ffd34d", 4.5)
            s.circle(c + side * 44, 140, 4.5, mid, OUT, 2)
        gloss(s, c - 40, 124, 7, 15, rot=-25)
        bubbles(s, color, [(c + 30, 164, 4.5), (c - 26, 168, 3)])
        symbol(s, color, c, 138, 54, 3.4)
        s.rect(c - 24, 68, 48, 14, rx=7, fill=s.lin(GOLD), stroke=OUT, sw=4)
        crown = [(c - 28, 46), (c - 32, 14), (c - 16, 30), (c, 6), (c + 16, 30), (c + 32, 14), (c + 28, 46)]
        s.path(poly_d(crown), s.lin(GOLD), OUT, 4)
        s.rect(c - 29, 40, 58, 10, rx=4, fill=s.lin(GOLD), stroke=OUT, sw=3.5)
        for x, y in ((c - 32, 14), (c, 6), (c + 32, 14)):
            s.circle(x, y, 5, "#fff3b0", OUT, 2.5)
        s.circle(c, 34, 5, mid, OUT, 2)
    s.save(f"Images/potion/{color}/{color}_{level:04d}")


def gen_potions():
    for color in ("blue", "green", "orange", "purple"):
        for level in range(1, 10):
            potion_svg(color, level)


# ==============================================================================================
# Skeleton parts. Each part is drawn upright in its own frame; tools/gen_skeletons.py places them on
# bones, so the numbers there and here go together (see the comments on each part).
# ==============================================================================================

SKIN = [("0", "#ffe6d2"), ("1", "#f7c09e")]
HAIR = [("0", "#ff8a4c"), ("1", "#c8401f")]
ROBE = [("0", "#8c5ad8"), ("1", "#4a2788")]
HAT = [("0", "#6a3fb0"), ("1", "#2f1a5c")]
IRON = [("0", "#6c6486"), ("0.55", "#3b3552"), ("1", "#1f1a2e")]


def gen_witch():
    # robe: 210 x 240, feet at the bottom edge; on bone "body" with its centre 120 above the feet.
    s = Svg(210, 240)
    shadow(s, 105, 232, 96, 9)
    for x in (78, 132):
        s.ellipse(x, 228, 24, 11, s.lin([("0", "#5a3a4a"), ("1", "#2a1822")]), OUT, 4)
    gown = (f"M{P(72, 10)} Q{P(105, 0)} {P(138, 10)} L{P(150, 62)} Q{P(152, 80)} {P(142, 92)} "
            f"Q{P(178, 166)} {P(200, 214)} Q{P(152, 232)} {P(105, 230)} Q{P(58, 232)} {P(10, 214)} "
            f"Q{P(32, 166)} {P(68, 92)} Q{P(58, 80)} {P(60, 62)} Z")
    s.path(gown, s.lin(ROBE), OUT, 5)
    s.path(f"M{P(18, 200)} Q{P(60, 214)} {P(105, 212)} Q{P(150, 214)} {P(192, 200)} L{P(200, 214)} "
           f"Q{P(152, 232)} {P(105, 230)} Q{P(58, 232)} {P(10, 214)} Z", "#ffcf5a", OUT, 4)
    s.path(f"M{P(98, 96)} Q{P(92, 160)} {P(70, 218)}", "none", "#3a1f6a", 3, op=0.6)
    s.path(f"M{P(118, 96)} Q{P(128, 160)} {P(146, 218)}", "none", "#3a1f6a", 3, op=0.6)
    for x, y, r in ((52, 180, 6), (150, 160, 5), (100, 140, 4), (166, 196, 4), (80, 120, 3.5)):
        s.path(smooth_d(star_pts(x, y, r, r * 0.45), True, 0.2), "#ffe27a")
    s.rect(66, 82, 78, 14, rx=5, fill=s.lin(WOOD), stroke=OUT, sw=3.5)
    s.rect(96, 80, 18, 18, rx=4, fill=s.lin(GOLD), stroke=OUT, sw=3)
    s.path(f"M{P(72, 12)} Q{P(105, 34)} {P(138, 12)} L{P(134, 4)} Q{P(105, 20)} {P(76, 4)} Z", "#f3e6ff", OUT, 3.5)
    s.save("Images/witch/robe")

    # head: 130 x 130; neck at the bottom; on bone "head" with centre (0, 58).
    s = Svg(130, 130)
    s.rect(54, 100, 22, 28, rx=8, fill=s.lin(SKIN), stroke=OUT, sw=4)
    s.circle(65, 66, 50, s.rad(SKIN, 40, 35, 70), OUT, 5)
    s.ellipse(38, 86, 10, 6, "#ff8a9a", op=0.55)
    s.ellipse(98, 86, 10, 6, "#ff8a9a", op=0.55)
    s.path(f"M{P(70, 74)} Q{P(76, 80)} {P(71, 84)}", "none", "#d08a70", 3)
    s.path(f"M{P(56, 96)} Q{P(68, 106)} {P(82, 95)}", "none", OUT, 4)
    s.path(f"M{P(60, 98)} Q{P(68, 104)} {P(78, 98)} Q{P(69, 101)} {P(60, 98)} Z", "#d9425a")
    bangs = (f"M{P(15, 60)} C{P(18, 30)} {P(40, 14)} {P(65, 14)} C{P(92, 14)} {P(114, 30)} {P(116, 60)} "
             f"Q{P(104, 46)} {P(96, 50)} Q{P(88, 38)} {P(76, 46)} Q{P(64, 34)} {P(52, 46)} Q{P(40, 36)} {P(32, 50)} "
             f"Q{P(24, 46)} {P(15, 60)} Z")
    s.path(bangs, s.lin(HAIR), OUT, 4)
    s.save("Images/witch/head")

    # hair_back: 170 x 160, behind the head; on bone "head" with centre (0, 40).
    s = Svg(170, 160)
    hair = (f"M{P(20, 60)} C{P(20, 10)} {P(150, 10)} {P(150, 60)} C{P(156, 100)} {P(166, 130)} {P(150, 152)} "
            f"Q{P(140, 140)} {P(128, 150)} Q{P(124, 132)} {P(110, 138)} L{P(60, 138)} Q{P(46, 132)} {P(42, 150)} "
            f"Q{P(30, 140)} {P(20, 152)} C{P(4, 130)} {P(14, 100)} {P(20, 60)} Z")
    s.path(hair, s.lin(HAIR), OUT, 5)
    s.path(f"M{P(36, 80)} Q{P(30, 110)} {P(36, 136)}", "none", "#a8341a", 3, op=0.6)
    s.path(f"M{P(134, 80)} Q{P(140, 110)} {P(134, 136)}", "none", "#a8341a", 3, op=0.6)
    s.save("Images/witch/hair_back")

    # hat: 220 x 200; brim centre at (110, 170); on bone "hat" with centre (6, 70).
    s = Svg(220, 200)
    s.ellipse(110, 172, 106, 22, s.lin(HAT), OUT, 5)
    cone = (f"M{P(50, 168)} C{P(62, 120)} {P(70, 80)} {P(96, 44)} C{P(116, 18)} {P(150, 6)} {P(196, 16)} "
            f"C{P(176, 24)} {P(160, 40)} {P(150, 60)} C{P(140, 90)} {P(150, 130)} {P(170, 168)} "
            f"Q{P(110, 182)} {P(50, 168)} Z")
    s.path(cone, s.lin(HAT, 0, 0, 100, 100), OUT, 5)
    s.path(f"M{P(56, 146)} Q{P(110, 160)} {P(162, 146)} L{P(168, 164)} Q{P(110, 180)} {P(52, 164)} Z",
           s.lin([("0", "#ff8fb8"), ("1", "#d9487f")]), OUT, 4)
    s.rect(96, 144, 26, 24, rx=4, fill="none", stroke=OUT, sw=8)
    s.rect(96, 144, 26, 24, rx=4, fill="none", stroke="#ffd34d", sw=4)
    s.path(f"M{P(92, 60)} Q{P(84, 90)} {P(76, 130)}", "none", "#ffffff", 5, op=0.25)
    s.path(smooth_d(star_pts(196, 18, 12, 5), True, 0.2), s.lin(GOLD), OUT, 3)
    s.save("Images/witch/hat")

    # eyes: 70 x 28 on bone "head" at (4, 60).
    s = Svg(70, 28)
    for x in (18, 52):
        s.ellipse(x, 15, 8, 11, "#2b1533")
        s.circle(x - 2.5, 10.5, 3.2, "#ffffff")
        s.circle(x + 3, 19, 1.6, "#ffffff", op=0.8)
    s.path(f"M{P(6, 6)} L{P(11, 9)}", "none", OUT, 3)
    s.path(f"M{P(64, 6)} L{P(59, 9)}", "none", OUT, 3)
    s.save("Images/witch/eyes_open")
    s = Svg(70, 28)
    for x in (18, 52):
        s.path(f"M{P(x - 9, 12)} Q{P(x, 22)} {P(x + 9, 12)}", "none", "#2b1533", 4)
    s.save("Images/witch/eyes_closed")

    # arms: 60 x 124, shoulder at the top centre, hand at the bottom; centre (0, -52) on the arm bones.
    for name, g in (("arm_front", ROBE), ("arm_back", [("0", "#6a40b0"), ("1", "#37206a")])):
        s = Svg(60, 124)
        s.circle(30, 106, 15, s.rad(SKIN, 40, 40, 60), OUT, 4)
        sleeve = f"M{P(18, 6)} Q{P(30, -2)} {P(42, 6)} L{P(50, 88)} Q{P(30, 100)} {P(10, 88)} Z"
        s.path(sleeve, s.lin(g, 0, 0, 100, 0), OUT, 4.5)
        s.path(f"M{P(11, 82)} Q{P(30, 94)} {P(49, 82)} L{P(50, 90)} Q{P(30, 102)} {P(10, 90)} Z", "#ffcf5a", OUT, 3)
        s.save(f"Images/witch/{name}")

    # spoon: 44 x 250, grip at y 25, bowl at the bottom; centre (0, -100) on bone "hand".
    s = Svg(44, 250)
    s.rect(15, 4, 14, 206, rx=7, fill=s.lin(WOOD, 0, 0, 100, 0), stroke=OUT, sw=4)
    s.ellipse(22, 222, 19, 24, s.lin(WOOD, 0, 0, 100, 0), OUT, 4)
    s.path(f"M{P(18, 20)} L{P(18, 190)}", "none", "#ffffff", 3, op=0.3)
    s.save("Images/witch/spoon")


def gen_pot():
    # Cauldron frame: 300 x 230 with the floor at the bottom edge (skeleton origin = bottom centre);
    # the mouth is the ellipse at (150, 30). Body and back parts share that frame, centre (0, 115).
    cx, cy = 150, 30
    k = 0.5523

    def lower_half(cx, cy, rx, ry, reverse=False):
        a = [(cx - rx, cy), (cx - rx, cy + k * ry), (cx - k * rx, cy + ry), (cx, cy + ry),
             (cx + k * rx, cy + ry), (cx + rx, cy + k * ry), (cx + rx, cy)]
        if reverse:
            a = a[::-1]
        return f" C{P(*a[1])} {P(*a[2])} {P(*a[3])} C{P(*a[4])} {P(*a[5])} {P(*a[6])}"

    s = Svg(300, 230)
    s.ellipse(cx, cy, 136, 32, s.lin(IRON), OUT, 5)
    s.ellipse(cx, cy + 2, 116, 22, s.lin([("0", "#0f0a16"), ("1", "#3a2d4a")]))
    s.path(f"M{P(40, 24)} Q{P(150, -6)} {P(260, 24)}", "none", "#a59cc4", 3, op=0.6)
    s.save("Images/pot/pot_back")

    s = Svg(300, 230)
    for x in (70, 230):
        s.path(f"M{P(x - 16, 196)} L{P(x + 16, 196)} L{P(x + 10, 226)} L{P(x - 10, 226)} Z", s.lin(IRON), OUT, 4)
    body = (f"M{P(cx - 116, cy + 2)}" + lower_half(cx, cy + 2, 116, 22) +
            f" L{P(286, 34)} C{P(310, 90)} {P(294, 184)} {P(220, 208)} L{P(80, 208)} C{P(6, 184)} {P(-10, 90)} {P(14, 34)} Z")
    s.path(body, s.lin(IRON), OUT, 5)
    s.path(body, s.rad([("0", "#ffffff", 0), ("0.75", "#ffffff", 0), ("1", "#0d0814", 0.5)], 40, 30, 75))
    s.path(f"M{P(40, 80)} Q{P(34, 140)} {P(70, 180)}", "none", "#ffffff", 9, op=0.22)
    s.ellipse(62, 90, 8, 16, "#ffffff", op=0.3)
    ring = (f"M{P(cx - 136, cy)}" + lower_half(cx, cy, 136, 34) + f" L{P(cx + 116, cy + 2)}" +
            lower_half(cx, cy + 2, 116, 22, reverse=True) + " Z")
    s.path(ring, s.lin([("0", "#8a82a8"), ("1", "#3b3552")]), OUT, 5)
    for x in (100, 150, 200):  # rivets on a band
        s.circle(x, 150, 5, "#8a82a8", OUT, 2.5)
    s.path(f"M{P(20, 140)} Q{P(150, 176)} {P(280, 140)}", "none", "#1b1626", 6, op=0.7)
    s.save("Images/pot/pot_front")

    # fire: 320 x 110, on bone "fire" with centre (0, 30); two frames to flicker.
    for frame in ("a", "b"):
        s = Svg(320, 110)
        s.ellipse(160, 100, 150, 9, "#2a1530", op=0.3)
        s.path(f"M{P(40, 96)} L{P(280, 72)}", "none", OUT, 24)
        s.path(f"M{P(40, 96)} L{P(280, 72)}", "none", "#9a5a32", 16)
        s.path(f"M{P(40, 72)} L{P(280, 96)}", "none", OUT, 24)
        s.path(f"M{P(40, 72)} L{P(280, 96)}", "none", "#b87040", 16)
        tongues = [(60, 0), (110, 1), (160, 0), (210, 1), (260, 0)] if frame == "a" else \
                  [(62, 1), (112, 0), (158, 1), (208, 0), (258, 1)]
        for x, alt in tongues:
            hgt = 64 if alt else 52
            if x in (158, 160):
                hgt += 14
            d = (f"M{P(x, 84 - hgt)} C{P(x + 10, 84 - hgt * 0.6)} {P(x + 26, 70)} {P(x + 18, 86)} "
                 f"Q{P(x, 96)} {P(x - 18, 86)} C{P(x - 26, 70)} {P(x - 6, 84 - hgt * 0.55)} {P(x, 84 - hgt)} Z")
            s.path(d, s.lin([("0", "#ffe66b"), ("0.5", "#ff9a2e"), ("1", "#e2461c")]), OUT, 3.5)
            s.path(f"M{P(x, 84 - hgt * 0.55)} Q{P(x + 10, 80)} {P(x, 88)} Q{P(x - 10, 80)} {P(x, 84 - hgt * 0.55)} Z",
                   "#fff6c2", op=0.9)
        s.save(f"Images/pot/fire_{frame}")

    for color in ("basic", "blue", "green", "orange", "purple"):
        light, mid, dark = PALETTE[color]
        # liquid: 240 x 60 surface, on bone "liquid" with centre (0, 0).
        s = Svg(240, 60)
        s.ellipse(120, 30, 116, 24, s.rad([("0", light), ("0.6", mid), ("1", dark)], 50, 40, 60), dark, 3)
        s.ellipse(92, 24, 40, 8, "#ffffff", op=0.35)
        for x, y, r in ((60, 34, 7), (150, 28, 9), (186, 38, 6), (116, 40, 5)):
            s.circle(x, y, r, "none", light, 3, op=0.9)
        s.save(f"Images/pot/liquid_{color}")
        # bubble: 64 x 64.
        s = Svg(64, 64)
        s.circle(32, 32, 27, s.rad([("0", "#ffffff"), ("0.35", light), ("1", mid)], 38, 35, 60), dark, 4)
        s.ellipse(23, 22, 7, 9, "#ffffff", op=0.85)
        s.circle(42, 44, 3, "#ffffff", op=0.6)
        s.save(f"Images/pot/bubble_{color}")


def gen_bin():
    # Glass waste jar, frame 200 x 230, floor at the bottom edge; back, fill and front share the
    # frame (centre (0, 115) on bone "jar"); the lid sits on bone "lid" 188 above the floor.
    jar = (f"M{P(34, 44)} Q{P(18, 46)} {P(18, 66)} L{P(18, 198)} Q{P(18, 222)} {P(44, 222)} L{P(156, 222)} "
           f"Q{P(182, 222)} {P(182, 198)} L{P(182, 66)} Q{P(182, 46)} {P(166, 44)} Z")
    s = Svg(200, 230)
    shadow(s, 100, 224, 94, 8)
    s.path(jar, s.lin([("0", "#5b6f78", 0.55), ("1", "#27343a", 0.8)]))
    s.save("Images/bin/bin_back")

    for level in range(9):
        s = Svg(200, 230)
        top = 210 - level * 18.5
        bottom = 214
        if level == 0:
            top = 206
        wave = "".join(f" Q{P(x + 8.75, top + (-6 if i % 2 else 6))} {P(x + 17.5, top)}"
                       for i, x in enumerate([26 + 17.5 * j for j in range(8)]))
        d = f"M{P(26, top)}" + wave + f" L{P(174, 196)} Q{P(174, bottom)} {P(156, bottom)} L{P(44, bottom)} Q{P(26, bottom)} {P(26, 196)} Z"
        s.path(d, s.lin([("0", "#c7e86a"), ("0.25", "#84b83e"), ("1", "#3d5e25")]), "#2c4418", 3)
        # junk that sank in: bottle shards and a fish bone, more of it the fuller the jar
        junk = [(60, 200, 20, "#c98af0"), (130, 194, -30, "#7fd0ff"), (96, 176, 10, "#ffb35a"),
                (150, 160, 35, "#9be06a"), (52, 150, -20, "#7fd0ff"), (110, 130, 15, "#c98af0"),
                (70, 110, -35, "#ffb35a"), (140, 100, 25, "#7fd0ff")]
        for x, y, rot, col in junk:
            if y - 12 > top:
                s.open_group(f"rotate({rot} {x} {y})")
                s.path(f"M{P(x - 7, y - 14)} L{P(x + 7, y - 14)} L{P(x + 10, y + 12)} L{P(x - 10, y + 12)} Z", col, OUT, 2.5, op=0.85)
                s.close_group()
        if level >= 5:
            fx, fy = 118, 150
            s.path(f"M{P(fx - 24, fy)} L{P(fx + 18, fy)}", "none", "#f4f0e6", 4)
            for i in range(4):
                s.path(f"M{P(fx - 16 + i * 9, fy - 8)} L{P(fx - 16 + i * 9, fy + 8)}", "none", "#f4f0e6", 3)
            s.path(f"M{P(fx + 18, fy)} L{P(fx + 28, fy - 9)} L{P(fx + 28, fy + 9)} Z", "#f4f0e6")
        for x, dy, r in ((48, 18, 5), (150, 30, 4), (100, 44, 6), (74, 60, 3.5)):
            if top + dy < bottom - 6:
                s.circle(x, top + dy, r, "none", "#e9ffb0", 2.5, op=0.8)
        s.save(f"Images/bin/bin_{level:04d}")

    s = Svg(200, 230)
    s.path(jar, "#ffffff", op=0.08)
    s.rect(30, 60, 12, 140, rx=6, fill="#ffffff", op=0.45)
    s.rect(48, 64, 6, 60, rx=3, fill="#ffffff", op=0.35)
    for i in range(1, 9):   # a gauge of eight marks, one per fill level
        y = 210 - i * 18.5
        s.line(160, y, 176 if i % 4 else 182, y, "#ffffff", 3, op=0.7)
    s.path(jar, "none", OUT, 5)
    s.rect(22, 36, 156, 18, rx=9, fill=s.lin([("0", "#b8b2cc"), ("1", "#5e5878")]), stroke=OUT, sw=4)
    s.save("Images/bin/bin_front")

    # lid: 190 x 76, on bone "lid" with centre (0, 30).
    s = Svg(190, 76)
    s.path(f"M{P(14, 64)} Q{P(20, 30)} {P(95, 28)} Q{P(170, 30)} {P(176, 64)} Z", s.lin([("0", "#b3acc8"), ("1", "#5a5476")]), OUT, 4.5)
    s.rect(6, 58, 178, 14, rx=7, fill=s.lin([("0", "#9a94b4"), ("1", "#4a4464")]), stroke=OUT, sw=4)
    s.path(f"M{P(40, 48)} Q{P(60, 36)} {P(90, 34)}", "none", "#ffffff", 4, op=0.5)
    # skull knob: no one mistakes this jar for a potion
    s.circle(95, 20, 16, s.lin([("0", "#ffffff"), ("1", "#d8d0c0")]), OUT, 3.5)
    s.rect(86, 28, 18, 10, rx=3, fill="#e8e0d0", stroke=OUT, sw=3)
    s.circle(89, 19, 4.5, OUT)
    s.circle(101, 19, 4.5, OUT)
    s.path(f"M{P(95, 24)} L{P(93, 28)} L{P(97, 28)} Z", OUT)
    s.save("Images/bin/bin_lid")


PAPER = [("0", "#fffaf0"), ("1", "#f1e2c4")]


def gen_letter():
    # Envelope 240 x 160, skeleton origin at its centre.
    s = Svg(240, 160)
    s.rect(4, 4, 232, 152, rx=14, fill=s.lin([("0", "#f0dcb8"), ("1", "#d9bb8c")]), stroke=OUT, sw=5)
    s.save("Images/letter/env_back")
    s = Svg(200, 150)
    s.rect(4, 4, 192, 142, rx=8, fill=s.lin(PAPER), stroke=OUT, sw=4)
    for y in (40, 62, 84, 106):
        s.line(28, y, 172, y, "#c9b08a", 3, op=0.8)
    s.path(heart_d(160, 124, 22), "#ff6f8e", OUT, 2.5)
    s.save("Images/letter/paper")
    s = Svg(240, 160)
    pocket = f"M{P(6, 14)} L{P(120, 96)} L{P(234, 14)} L{P(234, 144)} Q{P(234, 156)} {P(222, 156)} L{P(18, 156)} Q{P(6, 156)} {P(6, 144)} Z"
    s.path(pocket, s.lin([("0", "#fff4dc"), ("1", "#f0d6a8")]), OUT, 5)
    s.path(f"M{P(6, 150)} L{P(100, 84)}", "none", "#d9bb8c", 3.5)
    s.path(f"M{P(234, 150)} L{P(140, 84)}", "none", "#d9bb8c", 3.5)
    s.save("Images/letter/env_front")
    s = Svg(240, 104)
    s.path(f"M{P(6, 6)} L{P(234, 6)} L{P(132, 92)} Q{P(120, 102)} {P(108, 92)} Z", s.lin([("0", "#fffaf0"), ("1", "#f3dcb4")]), OUT, 5)
    s.save("Images/letter/flap")
    s = Svg(240, 104)
    s.path(f"M{P(6, 98)} L{P(234, 98)} L{P(132, 12)} Q{P(120, 2)} {P(108, 12)} Z", s.lin([("0", "#cfae7c"), ("1", "#e8cfa4")]), OUT, 5)
    s.save("Images/letter/flap_open")
    s = Svg(64, 60)
    s.path(smooth_d([(32, 3), (44, 8), (58, 10), (58, 28), (61, 42), (46, 50), (32, 58), (18, 50), (3, 42), (6, 28), (6, 10), (20, 8)], True, 0.8),
           s.rad([("0", "#ff7a7a"), ("1", "#b01c32")], 40, 35, 60), OUT, 3.5)
    s.path(heart_d(32, 31, 28), "#ffb0b8", "#8a1024", 2.5)
    s.save("Images/letter/seal")


CAT = [("0", "#5c4a78"), ("1", "#2e2342")]


def gen_cat():
    # body: 160 x 150, sitting; skeleton origin at the bottom centre, centre (0, 75) on bone "body".
    s = Svg(160, 150)
    shadow(s, 80, 144, 72, 7)
    body = (f"M{P(80, 10)} C{P(120, 10)} {P(140, 60)} {P(146, 110)} C{P(150, 136)} {P(130, 144)} {P(80, 144)} "
            f"C{P(30, 144)} {P(10, 136)} {P(14, 110)} C{P(20, 60)} {P(40, 10)} {P(80, 10)} Z")
    s.path(body, s.lin(CAT), OUT, 5)
    s.path(f"M{P(80, 40)} C{P(100, 50)} {P(104, 100)} {P(96, 128)} L{P(64, 128)} C{P(56, 100)} {P(60, 50)} {P(80, 40)} Z", "#8a78a8", op=0.7)
    for x in (58, 102):
        s.ellipse(x, 136, 18, 11, s.lin(CAT), OUT, 4)
        s.path(f"M{P(x - 5, 132)} L{P(x - 5, 142)} M{P(x + 5, 132)} L{P(x + 5, 142)}", "none", OUT, 2.5)
    s.save("Images/cat/body")
    # tail: 120 x 150, base at (20, 140); centre (40, 65) on bone "tail".
    s = Svg(120, 150)
    tail = (f"M{P(14, 140)} C{P(50, 130)} {P(96, 120)} {P(92, 70)} C{P(90, 40)} {P(64, 30)} {P(70, 12)} "
            f"C{P(74, 2)} {P(90, 4)} {P(92, 14)} C{P(84, 28)} {P(112, 44)} {P(112, 76)} "
            f"C{P(114, 130)} {P(60, 150)} {P(24, 150)} Z")
    s.path(tail, s.lin(CAT, 0, 0, 100, 0), OUT, 5)
    s.path(f"M{P(70, 12)} C{P(74, 2)} {P(90, 4)} {P(92, 14)} C{P(88, 20)} {P(78, 22)} {P(70, 12)} Z", "#b9a2e0")
    s.save("Images/cat/tail")
    # head: 170 x 140; on bone "head" with centre (0, 55).
    s = Svg(170, 140)
    for side in (-1, 1):
        ear = [(85 + side * 30, 34), (85 + side * 70, 2), (85 + side * 66, 64)]
        s.path(poly_d(ear), s.lin(CAT), OUT, 5)
        s.path(poly_d([(85 + side * 40, 36), (85 + side * 64, 16), (85 + side * 60, 54)]), "#ff9ec0", op=0.85)
    s.ellipse(85, 80, 72, 56, s.rad(CAT, 45, 35, 65), OUT, 5)
    s.ellipse(85, 104, 30, 20, "#8a78a8", op=0.7)
    s.path(f"M{P(78, 94)} L{P(92, 94)} L{P(85, 102)} Z", "#ff8fb0", OUT, 2)
    for side in (-1, 1):
        for dy in (-4, 6):
            s.line(85 + side * 34, 100 + dy, 85 + side * 78, 96 + dy * 2.2, "#e8dcff", 2.5, op=0.8)
    s.ellipse(36, 104, 10, 6, "#ff8fb0", op=0.4)
    s.ellipse(134, 104, 10, 6, "#ff8fb0", op=0.4)
    s.save("Images/cat/head")
    # eyes: 100 x 40, on bone "head" at (0, 62).
    s = Svg(100, 40)
    for x in (24, 76):
        s.ellipse(x, 20, 15, 16, s.rad([("0", "#fff9a0"), ("1", "#c8e040")], 45, 40, 60), OUT, 3)
        s.ellipse(x, 21, 5, 12, "#1a1024")
        s.circle(x - 5, 13, 3.5, "#ffffff")
    s.save("Images/cat/eyes_open")
    s = Svg(100, 40)
    for x in (24, 76):
        s.path(f"M{P(x - 13, 16)} Q{P(x, 30)} {P(x + 13, 16)}", "none", "#fff0a0", 4.5)
    s.save("Images/cat/eyes_closed")
    # mouths: 44 x 36, on bone "head" at (0, 30).
    s = Svg(44, 36)
    s.path(f"M{P(8, 8)} Q{P(15, 16)} {P(22, 8)} Q{P(29, 16)} {P(36, 8)}", "none", "#e8dcff", 3.5)
    s.save("Images/cat/mouth_closed")
    s = Svg(44, 36)
    s.path(f"M{P(6, 6)} Q{P(22, 12)} {P(38, 6)} Q{P(36, 34)} {P(22, 34)} Q{P(8, 34)} {P(6, 6)} Z", "#7a1030", OUT, 3)
    s.ellipse(22, 27, 9, 5, "#ff7aa0")
    s.save("Images/cat/mouth_open")


# ==============================================================================================
# Icons
# ==============================================================================================

def coin_art(s, cx, cy, r):
    s.circle(cx, cy + r * 0.08, r, "#b8770c", OUT, r * 0.11)
    s.circle(cx, cy, r, s.lin(GOLD), OUT, r * 0.11)
    s.circle(cx, cy, r * 0.72, "none", "#c98a12", r * 0.08)
    s.path(smooth_d(star_pts(cx, cy, r * 0.45, r * 0.2), True, 0.2), "#fff6c8", GOLD_DARK, r * 0.06)
    gloss(s, cx - r * 0.42, cy - r * 0.42, r * 0.14, r * 0.3, 0.8, 40)


def gen_icons():
    s = Svg(90, 90)
    coin_art(s, 45, 43, 40)
    s.save("Images/coin/coin")
    s = Svg(84, 76)
    s.path(heart_d(42, 40, 76), s.rad([("0", "#ff9ab0"), ("0.6", "#ff4d74"), ("1", "#c8193f")], 40, 35, 70), OUT, 5)
    gloss(s, 24, 22, 7, 11, 0.8, 40)
    s.save("Images/book/heart")
    # buff (automatic play): a magic hourglass with sparkles
    s = Svg(96, 96)
    s.circle(48, 48, 44, s.rad([("0", "#c9f4ff"), ("1", "#3aa0e8")], 45, 40, 60), OUT, 5)
    s.rect(26, 16, 44, 10, rx=5, fill=s.lin(GOLD), stroke=OUT, sw=3.5)
    s.rect(26, 70, 44, 10, rx=5, fill=s.lin(GOLD), stroke=OUT, sw=3.5)
    glass = f"M{P(32, 26)} L{P(64, 26)} Q{P(62, 44)} {P(52, 48)} Q{P(62, 52)} {P(64, 70)} L{P(32, 70)} Q{P(34, 52)} {P(44, 48)} Q{P(34, 44)} {P(32, 26)} Z"
    s.path(glass, "#ffffff", OUT, 3.5, op=0.95)
    s.path(f"M{P(37, 32)} L{P(59, 32)} Q{P(56, 42)} {P(48, 46)} Q{P(40, 42)} {P(37, 32)} Z", "#b066ff")
    s.path(f"M{P(48, 52)} L{P(60, 68)} L{P(36, 68)} Z", "#b066ff")
    s.path(sparkle_d(76, 22, 11), "#fff6b8", GOLD_DARK, 2)
    s.path(sparkle_d(20, 74, 8), "#fff6b8", GOLD_DARK, 2)
    s.save("Images/buff/buff")


# ==============================================================================================

def write_manifest():
    lines = ["# path width height file  (sizes in world units of the 1080 x 2170 canvas; written by tools/gen_art.py)"]
    for path, w, h, file in sorted(SPRITES):
        lines.append(f"{path} {w} {h} {file}")
    with open(os.path.join(ROOT, "sprites.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    gen_potions()
    gen_witch()
    gen_pot()
    gen_bin()
    gen_letter()
    gen_cat()
    gen_icons()
    seen = set()
    for p, *_ in SPRITES:
        if p in seen:
            sys.exit(f"duplicate sprite path {p}")
        seen.add(p)
    write_manifest()
    print(f"{len(SPRITES)} sprites written under {os.path.normpath(ROOT)}")


if __name__ == "__main__":
    main()
