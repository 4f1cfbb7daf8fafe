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
    "basic": ("#ffe0f0", "#ff8cc6", "#c23f7e"),  # the plain cauldron brews a rosy all-purpose base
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
    draw_potion(s, color, level)
    s.save(f"Images/potion/{color}/{color}_{level:04d}")


def draw_potion(s, color, level):
    """Draws the potion into `s` in the 169 x 196 frame (wrap in a group to place it elsewhere)."""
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

    # spoon: 44 x 180, grip at y 20, bowl at the bottom; centre (0, -70) on bone "hand".
    s = Svg(44, 180)
    s.rect(15, 4, 14, 140, rx=7, fill=s.lin(WOOD, 0, 0, 100, 0), stroke=OUT, sw=4)
    s.ellipse(22, 154, 19, 22, s.lin(WOOD, 0, 0, 100, 0), OUT, 4)
    s.path(f"M{P(18, 20)} L{P(18, 130)}", "none", "#ffffff", 3, op=0.3)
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
        if level == 0:   # empty: a few drops left at the bottom
            for x, r in ((70, 5), (100, 7), (128, 4.5)):
                s.ellipse(x, 212, r * 1.6, r * 0.7, "#84b83e", "#2c4418", 2)
            s.save("Images/bin/bin_0000")
            continue
        top = 214 - level * 19.25
        bottom = 214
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
        y = 214 - i * 19.25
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
    spine = [(18, 142), (70, 130), (96, 92), (84, 52), (92, 20)]
    s.path(smooth_d(spine, closed=False), "none", OUT, 32)
    s.path(smooth_d(spine, closed=False), "none", "#46385e", 22)
    s.path(smooth_d(spine[3:], closed=False), "none", "#b9a2e0", 22)
    s.path(smooth_d([(30, 136), (70, 126), (90, 96)], closed=False), "none", "#6a5a88", 6, op=0.6)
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
# Lettering: the few words drawn into pictures (there are no text elements) use a stroke alphabet
# on a unit grid (x 0..0.7, y 0..1), drawn as a thick dark stroke under a lighter one.
# ==============================================================================================

GLYPHS = {
    "A": [[(0, 1), (0.35, 0), (0.7, 1)], [(0.13, 0.65), (0.57, 0.65)]],
    "C": [[(0.68, 0.18), (0.5, 0.02), (0.2, 0.02), (0.02, 0.25), (0.02, 0.75), (0.2, 0.98), (0.5, 0.98), (0.68, 0.82)]],
    "D": [[(0.02, 0), (0.02, 1), (0.35, 1), (0.65, 0.78), (0.68, 0.5), (0.65, 0.22), (0.35, 0), (0.02, 0)]],
    "E": [[(0.65, 0), (0.02, 0), (0.02, 1), (0.65, 1)], [(0.02, 0.5), (0.5, 0.5)]],
    "H": [[(0.02, 0), (0.02, 1)], [(0.68, 0), (0.68, 1)], [(0.02, 0.5), (0.68, 0.5)]],
    "I": [[(0.12, 0), (0.12, 1)]],
    "N": [[(0.02, 1), (0.02, 0), (0.68, 1), (0.68, 0)]],
    "O": [[(0.35, 0), (0.62, 0.12), (0.7, 0.5), (0.62, 0.88), (0.35, 1), (0.08, 0.88), (0, 0.5), (0.08, 0.12), (0.35, 0)]],
    "P": [[(0.02, 1), (0.02, 0), (0.45, 0), (0.66, 0.14), (0.66, 0.38), (0.45, 0.52), (0.02, 0.52)]],
    "Q": [[(0.35, 0), (0.62, 0.12), (0.7, 0.5), (0.62, 0.88), (0.35, 1), (0.08, 0.88), (0, 0.5), (0.08, 0.12), (0.35, 0)],
          [(0.42, 0.7), (0.72, 1.05)]],
    "S": [[(0.66, 0.14), (0.5, 0.01), (0.2, 0.01), (0.04, 0.16), (0.08, 0.38), (0.35, 0.5), (0.62, 0.62), (0.68, 0.84),
           (0.5, 0.99), (0.2, 0.99), (0.03, 0.86)]],
    "T": [[(0, 0), (0.7, 0)], [(0.35, 0), (0.35, 1)]],
    "U": [[(0.02, 0), (0.02, 0.72), (0.15, 0.95), (0.35, 1), (0.55, 0.95), (0.68, 0.72), (0.68, 0)]],
    "W": [[(0, 0), (0.17, 1), (0.35, 0.35), (0.53, 1), (0.7, 0)]],
    "!": [[(0.12, 0), (0.12, 0.65)], [(0.12, 0.95), (0.12, 0.97)]],
    # Hangul syllables for the Korean equip stamp, drawn on a wider cell (x 0..1)
    "장": [[(0.06, 0.08), (0.5, 0.08)], [(0.3, 0.1), (0.06, 0.52)], [(0.3, 0.1), (0.56, 0.5)],
          [(0.74, 0), (0.74, 0.62)], [(0.74, 0.32), (0.96, 0.32)],
          [(0.45, 0.66), (0.64, 0.72), (0.68, 0.84), (0.6, 0.97), (0.45, 1.0), (0.3, 0.97), (0.22, 0.84), (0.26, 0.72), (0.45, 0.66)]],
    "착": [[(0.24, -0.04), (0.3, 0.06)], [(0.06, 0.14), (0.5, 0.14)], [(0.3, 0.16), (0.06, 0.54)], [(0.3, 0.16), (0.56, 0.52)],
          [(0.74, 0), (0.74, 0.62)], [(0.74, 0.32), (0.96, 0.32)], [(0.12, 0.7), (0.8, 0.7), (0.8, 1.0)]],
}


def glyph_width(ch):
    if ord(ch) > 0x3000:
        return 1.0
    return 0.24 if ch in "I!" else 0.7


def lettering(s, text, x, y, height, fill="#ffffff", edge=OUT, weight=0.17, spacing=0.22):
    """Draws `text` with its top left at (x, y); returns the width used."""
    strokes, cx = [], x
    for ch in text:
        if ch == " ":
            cx += height * 0.45
            continue
        cell = glyph_width(ch)
        for line in GLYPHS[ch]:
            strokes.append([(cx + px * height, y + py * height) for px, py in line])
        cx += (cell + spacing) * height
    for width, col in ((height * weight + height * 0.12, edge), (height * weight, fill)):
        for line in strokes:
            s.path(poly_d(line, closed=False), "none", col, width)
    return cx - x - spacing * height


def text_width(text, height, spacing=0.22):
    w = 0
    for ch in text:
        w += height * 0.45 if ch == " " else (glyph_width(ch) + spacing) * height
    return w - spacing * height


# ==============================================================================================
# Interface pieces
# ==============================================================================================

BTN = {
    "green": ("#b6f06a", "#4fb82e", "#2a7a1c"),
    "orange": ("#ffd27a", "#ff9a2e", "#c9560e"),
    "blue": ("#a8e4ff", "#3a9ef0", "#1f58b0"),
    "purple": ("#e2b8ff", "#9a56e6", "#5a2aa0"),
    "gray": ("#e4e0ea", "#a8a2b6", "#6a6478"),
    "red": ("#ffb0a8", "#f2554a", "#a8201e"),
}


def candy(s, x, y, w, h, color, rx=None):
    """A glossy rounded button face with a darker lip under it."""
    light, mid, dark = BTN[color]
    rx = h * 0.32 if rx is None else rx
    s.rect(x, y + h * 0.08, w, h * 0.92, rx, dark, OUT, 5)
    s.rect(x, y, w, h * 0.88, rx, s.lin([("0", light), ("0.55", mid), ("1", mid)]), OUT, 5)
    s.rect(x + rx * 0.5, y + h * 0.08, w - rx, h * 0.26, h * 0.13, "#ffffff", op=0.35)


def gen_buttons():
    for color in ("green", "orange", "blue", "purple", "gray", "red"):
        s = Svg(320, 130)
        candy(s, 6, 6, 308, 118, color)
        s.save(f"Images/ui/button_{color}")
    # brew button: big and green, room for a caption and a price on the right of the icon
    s = Svg(400, 190)
    candy(s, 8, 8, 384, 174, "green", 56)
    s.save("Images/ui/brew_button")
    s = Svg(130, 120)
    s.ellipse(65, 104, 50, 8, "#1a3a10", op=0.35)
    s.path(f"M{P(18, 52)} C{P(10, 80)} {P(24, 104)} {P(65, 106)} C{P(106, 104)} {P(120, 80)} {P(112, 52)} Z", s.lin(IRON), OUT, 4.5)
    s.ellipse(65, 52, 50, 13, s.lin([("0", "#c7f59a"), ("1", "#4fb82e")]), OUT, 4.5)
    for x, y, r in ((44, 32, 9), (72, 22, 12), (94, 36, 7)):
        s.circle(x, y, r, s.rad([("0", "#ffffff"), ("1", "#9be86a")], 40, 35, 60), OUT, 3)
    s.path(sparkle_d(108, 14, 10), "#fff6b8", GOLD_DARK, 2)
    s.save("Images/ui/brew_icon")

    s = Svg(110, 110)
    s.circle(55, 58, 48, "#a8201e", OUT, 5)
    s.circle(55, 53, 48, s.lin([("0", "#ff9a8a"), ("1", "#e2403a")]), OUT, 5)
    s.path(f"M{P(38, 36)} L{P(72, 70)} M{P(72, 36)} L{P(38, 70)}", "none", OUT, 17)
    s.path(f"M{P(38, 36)} L{P(72, 70)} M{P(72, 36)} L{P(38, 70)}", "none", "#ffffff", 10)
    s.save("Images/ui/button_close")
    # The settings button: a gear on a violet disc, the size of the close button.
    s = Svg(110, 110)
    s.circle(55, 58, 48, "#3b1752", OUT, 5)
    s.circle(55, 53, 48, s.lin([("0", "#c9a2f0"), ("1", "#7a4fbf")]), OUT, 5)
    teeth = []
    for k in range(32):
        a = math.pi * 2 * (k - 0.5) / 32
        r = 33 if (k // 2) % 2 == 0 else 24
        teeth.append((55 + r * math.cos(a), 53 + r * math.sin(a)))
    gear = "M" + " L".join(P(x, y) for x, y in teeth) + " Z"
    s.path(gear, "#ffffff", OUT, 5)
    s.circle(55, 53, 10, "#7a4fbf", OUT, 4)
    s.save("Images/ui/button_settings")
    for name, flip in (("button_prev", -1), ("button_next", 1)):
        s = Svg(110, 130)
        c = 55
        pts = [(c - 30 * flip, 14), (c + 36 * flip, 65), (c - 30 * flip, 116)]
        s.path(smooth_d(pts, True, 0.25), "#c9560e", OUT, 5)
        pts2 = [(c - 30 * flip, 8), (c + 36 * flip, 59), (c - 30 * flip, 110)]
        s.path(smooth_d(pts2, True, 0.25), s.lin([("0", "#ffe08a"), ("1", "#ff9a2e")]), OUT, 5)
        s.save(f"Images/ui/{name}")


def parchment_panel(s, x, y, w, h, frame=True):
    if frame:
        s.rect(x + 20, y + h - 60, w - 40, 60, 30, "#3b2342", op=0.35)
        s.rect(x, y, w, h - 10, 40, s.lin([("0", "#b9773f"), ("1", "#7a4424")]), OUT, 6)
        s.rect(x + 26, y + 26, w - 52, h - 62, 26, s.lin([("0", "#fff8e6"), ("1", "#f0dcb4")]), OUT, 4)
        for cx, cy in ((x + 24, y + 24), (x + w - 24, y + 24), (x + 24, y + h - 34), (x + w - 24, y + h - 34)):
            s.circle(cx, cy, 13, s.lin(GOLD), OUT, 3.5)
    else:
        s.rect(x, y, w, h, 30, s.lin([("0", "#fff8e6"), ("1", "#f0dcb4")]), OUT, 5)


def gen_panels():
    s = Svg(1000, 1400)
    parchment_panel(s, 6, 6, 988, 1388)
    s.save("Images/ui/panel_page")
    s = Svg(860, 560)
    parchment_panel(s, 6, 6, 848, 548)
    s.save("Images/ui/panel_popup")
    s = Svg(820, 170)
    s.rect(6, 12, 808, 152, 60, "#1a0f20", op=0.45)
    s.rect(6, 6, 808, 150, 60, s.lin([("0", "#5a3a78"), ("1", "#2f1c48")]), "#ffd34d", 5, op=0.95)
    s.save("Images/ui/panel_msg")
    # the message popup's notice: a cream card pinned up by two gold tacks, a warm frame and a
    # stitched inner rim; light, since the popup tints it grey and writes dark text on it
    s = Svg(600, 160)
    s.rect(14, 18, 572, 138, 34, "#2a1530", op=0.3)
    s.rect(6, 8, 588, 140, 34, s.lin([("0", "#c98a4a"), ("1", "#8a5028")]), OUT, 5)
    s.rect(20, 20, 560, 114, 24, s.lin([("0", "#fffaf0"), ("1", "#f4e2bc")]), OUT, 3)
    s.rect(30, 30, 540, 94, 18, "none", "#c9a070", 2.5, op=0.8)
    for cx in (52, 548):
        s.circle(cx, 22, 11, s.lin(GOLD), OUT, 3)
        s.circle(cx - 3, 19, 3.5, "#ffffff", op=0.7)
    s.save("Images/ui/panel_notice")
    # title plate: a ribbon that carries a page's or popup's title label
    s = Svg(560, 130)
    for side in (-1, 1):
        cx = 280 + side * 230
        s.poly([(cx, 40), (cx + side * 56, 40), (cx + side * 34, 80), (cx + side * 56, 120), (cx, 120)], "#7a3aa0", OUT, 5)
    s.path(f"M{P(60, 24)} Q{P(280, 4)} {P(500, 24)} L{P(500, 104)} Q{P(280, 84)} {P(60, 104)} Z",
           s.lin([("0", "#c98af0"), ("1", "#8a4ad0")]), OUT, 6)
    s.path(f"M{P(80, 36)} Q{P(280, 18)} {P(480, 36)}", "none", "#ffffff", 5, op=0.35)
    s.save("Images/ui/title_plate")
    s = Svg(16, 16)
    s.rect(0, 0, 16, 16, 0, "#ffffff")
    s.save("Images/ui/white")
    s = Svg(165, 200)
    s.ellipse(82.5, 176, 66, 14, "#2a1530", op=0.22)
    s.save("Images/ui/slot")
    # progress bar: a frame with a trough, and the fill drawn separately so its fill amount can crop it
    s = Svg(560, 60)
    s.rect(4, 4, 552, 52, 26, s.lin([("0", "#4a2f3c"), ("1", "#2a1a22")]), OUT, 5)
    s.save("Images/ui/progress_frame")
    s = Svg(540, 40)
    s.rect(0, 0, 540, 40, 20, s.lin([("0", "#ffb3c6"), ("0.5", "#ff4d7a"), ("1", "#d61c55")]))
    s.rect(14, 6, 512, 10, 5, "#ffffff", op=0.45)
    s.save("Images/ui/progress_fill")
    # top bar pills for the coins and the automatic-play time
    s = Svg(440, 100)
    s.rect(6, 10, 428, 84, 42, "#1a0f20", op=0.35)
    s.rect(6, 6, 428, 82, 41, s.lin([("0", "#5a3a78"), ("1", "#342050")]), OUT, 5)
    s.rect(30, 14, 380, 16, 8, "#ffffff", op=0.12)
    s.save("Images/ui/hud_pill")
    # bottom menu backing
    s = Svg(1080, 250)
    s.rect(-10, 16, 1100, 250, 0, s.lin([("0", "#8a5230"), ("1", "#4e2a18")]), OUT, 6)
    s.rect(-10, 8, 1100, 22, 0, s.lin([("0", "#d8a066"), ("1", "#9a5e34")]), OUT, 5)
    for x in (360, 720):
        s.line(x, 44, x, 230, "#3a1e10", 5, op=0.5)
    s.save("Images/ui/menu_bar")
    # radiant rays behind a celebrated potion
    s = Svg(800, 800)
    s.circle(400, 400, 390, s.rad([("0", "#fff6b8", 0.9), ("0.5", "#ffd34d", 0.35), ("1", "#ffd34d", 0)]))
    for i in range(16):
        a0 = math.radians(i * 22.5 - 5)
        a1 = math.radians(i * 22.5 + 5)
        s.poly([(400, 400), (400 + 400 * math.cos(a0), 400 + 400 * math.sin(a0)), (400 + 400 * math.cos(a1), 400 + 400 * math.sin(a1))],
               "#fff3b0", op=0.45)
    s.save("Images/ui/ray_effect")
    s = Svg(80, 80)
    s.path(sparkle_d(40, 40, 36), s.rad([("0", "#ffffff"), ("1", "#ffd34d")]), GOLD_DARK, 2)
    s.save("Images/ui/sparkle")
    # the announcement's card: a night-violet plate with a gold rim, lighter towards its middle
    s = Svg(720, 800)
    s.rect(8, 18, 704, 774, 60, "#1a0f20", op=0.45)
    s.rect(8, 8, 704, 774, 60, s.rad([("0", "#6a4a92"), ("0.7", "#3a2458"), ("1", "#24143a")], 50, 45, 70),
           "#ffd34d", 8, op=0.96)
    s.rect(30, 30, 660, 730, 44, "none", "#c98a12", 3, op=0.8)
    for cx, cy in ((60, 60), (660, 60), (60, 730), (660, 730)):
        s.path(sparkle_d(cx, cy, 18), "#fff6b8", GOLD_DARK, 1.5)
    s.save("Images/ui/panel_new")
    # announcement ribbon with "NEW!"
    s = Svg(760, 200)
    for side in (-1, 1):
        cx = 380 + side * 300
        s.poly([(cx - 80, 70), (cx + 80, 70), (cx + 80, 170), (cx + side * 130 - 0, 170), (cx + side * 100, 120),
                (cx + side * 130, 70)] if False else [(cx, 60), (cx + side * 80, 60), (cx + side * 50, 110), (cx + side * 80, 160), (cx, 160)],
               "#a8193f", OUT, 5)
    s.path(f"M{P(80, 40)} Q{P(380, 10)} {P(680, 40)} L{P(680, 150)} Q{P(380, 120)} {P(80, 150)} Z",
           s.lin([("0", "#ff7a9a"), ("1", "#d62a55")]), OUT, 6)
    w = text_width("NEW!", 80)
    lettering(s, "NEW!", 380 - w / 2, 38, 80, "#fff6c8")
    s.save("Images/ui/ribbon_new")


def gen_help():
    s = Svg(130, 150)
    d = f"M{P(40, 8)} L{P(90, 8)} L{P(90, 70)} L{P(122, 70)} L{P(65, 142)} L{P(8, 70)} L{P(40, 70)} Z"
    s.path(d, s.lin([("0", "#fff6a0"), ("1", "#ffb020")]), OUT, 6)
    s.rect(50, 16, 14, 50, 7, "#ffffff", op=0.55)
    s.save("Images/help/arrow")
    s = Svg(140, 170)
    # a cartoon glove pointing up with the index finger; the fingertip is the point that matters
    s.path(f"M{P(52, 12)} C{P(52, 2)} {P(74, 2)} {P(74, 12)} L{P(74, 70)} L{P(30, 92)} Z", "none")
    glove = (f"M{P(50, 16)} C{P(50, 2)} {P(76, 2)} {P(76, 16)} L{P(76, 66)} C{P(80, 56)} {P(100, 56)} {P(100, 70)} "
             f"C{P(106, 62)} {P(124, 64)} {P(122, 80)} C{P(130, 76)} {P(136, 90)} {P(132, 100)} "
             f"L{P(128, 126)} C{P(124, 146)} {P(104, 156)} {P(80, 156)} L{P(62, 156)} C{P(40, 156)} {P(30, 140)} {P(24, 124)} "
             f"L{P(10, 92)} C{P(6, 80)} {P(22, 72)} {P(32, 84)} L{P(50, 104)} Z")
    s.path(glove, s.lin([("0", "#ffffff"), ("1", "#dcd6ea")], 0, 0, 100, 100), OUT, 5)
    s.path(f"M{P(76, 70)} L{P(78, 96)} M{P(100, 72)} L{P(102, 98)} M{P(122, 82)} L{P(122, 104)}", "none", "#b0a8c4", 3.5)
    s.rect(58, 140, 56, 20, 8, s.lin([("0", "#ff9ac0"), ("1", "#d9487f")]), OUT, 4)
    s.save("Images/help/hand")


def gen_bubble():
    # Speech bubble pieces, 560 wide: the bottom piece carries the tail at its lower left (60 high,
    # so the text centre comes out right), middle and top are 60 high and stack above it.
    W = 560
    fill = "#ffffff"
    s = Svg(W, 100)
    s.path(f"M{P(6, 0)} L{P(6, 60)} Q{P(6, 94)} {P(40, 94)} L{P(W - 40, 94)} Q{P(W - 6, 94)} {P(W - 6, 60)} L{P(W - 6, 0)} Z"
           .replace("94", "96"), "none")
    body = f"M{P(6, 0)} L{P(6, 20)} Q{P(6, 60)} {P(46, 60)} L{P(W - 46, 60)} Q{P(W - 6, 60)} {P(W - 6, 20)} L{P(W - 6, 0)} Z"
    tail = f"M{P(40, 50)} L{P(14, 98)} L{P(110, 56)} Z"
    s.path(tail, fill, OUT, 6)
    s.path(body, fill)
    s.path(f"M{P(6, 0)} L{P(6, 20)} Q{P(6, 60)} {P(46, 60)} L{P(40, 60)}", "none", OUT, 6)
    s.path(f"M{P(110, 60)} L{P(W - 46, 60)} Q{P(W - 6, 60)} {P(W - 6, 20)} L{P(W - 6, 0)}", "none", OUT, 6)
    s.path(f"M{P(38, 52)} L{P(112, 52)} L{P(112, 58)} L{P(38, 58)} Z", fill)
    s.save("1_main/msg_bubble_0003")
    s = Svg(W, 60)
    s.rect(6, 0, W - 12, 60, 0, fill)
    s.line(6, -2, 6, 62, OUT, 6)
    s.line(W - 6, -2, W - 6, 62, OUT, 6)
    s.save("1_main/msg_bubble_0002")
    s = Svg(W, 60)
    s.path(f"M{P(6, 60)} L{P(6, 46)} Q{P(6, 6)} {P(46, 6)} L{P(W - 46, 6)} Q{P(W - 6, 6)} {P(W - 6, 46)} L{P(W - 6, 60)} Z", fill)
    s.path(f"M{P(6, 62)} L{P(6, 46)} Q{P(6, 6)} {P(46, 6)} L{P(W - 46, 6)} Q{P(W - 6, 6)} {P(W - 6, 46)} L{P(W - 6, 62)}", "none", OUT, 6)
    s.rect(60, 16, W - 160, 10, 5, "#e8f4ff")
    s.save("1_main/msg_bubble_0001")


def face(s, cx, cy, r, skin=SKIN, eyes="#2b1533", blush=True, beard=None):
    s.circle(cx, cy, r, s.rad(skin, 40, 35, 70), OUT, 5)
    if blush:
        s.ellipse(cx - r * 0.55, cy + r * 0.32, r * 0.18, r * 0.11, "#ff8a9a", op=0.5)
        s.ellipse(cx + r * 0.55, cy + r * 0.32, r * 0.18, r * 0.11, "#ff8a9a", op=0.5)
    for side in (-1, 1):
        s.ellipse(cx + side * r * 0.36, cy + r * 0.02, r * 0.11, r * 0.15, eyes)
        s.circle(cx + side * r * 0.36 - r * 0.04, cy - r * 0.05, r * 0.045, "#ffffff")
    if beard:
        s.path(f"M{P(cx - r * 0.8, cy + r * 0.2)} Q{P(cx - r * 0.7, cy + r * 1.35)} {P(cx, cy + r * 1.4)} "
               f"Q{P(cx + r * 0.7, cy + r * 1.35)} {P(cx + r * 0.8, cy + r * 0.2)} Q{P(cx, cy + r * 0.55)} {P(cx - r * 0.8, cy + r * 0.2)} Z",
               beard, OUT, 4)
        s.path(f"M{P(cx - r * 0.3, cy + r * 0.42)} Q{P(cx, cy + r * 0.3)} {P(cx + r * 0.3, cy + r * 0.42)}", "none", OUT, 4)
    else:
        s.path(f"M{P(cx - r * 0.22, cy + r * 0.4)} Q{P(cx, cy + r * 0.58)} {P(cx + r * 0.22, cy + r * 0.4)}", "none", OUT, 4)


def gen_portraits():
    def frame(s, bg):
        s.circle(120, 122, 112, "#3b2342", op=0.3)
        s.circle(120, 118, 112, s.rad([("0", bg[0]), ("1", bg[1])], 50, 40, 60), OUT, 6)

    # 1: a girl with a big pink bow
    s = Svg(240, 240)
    frame(s, ("#ffe3f0", "#ff9ac4"))
    s.path(smooth_d([(60, 120), (64, 60), (120, 40), (176, 60), (180, 120), (196, 190), (160, 170), (80, 170), (44, 190)]), s.lin([("0", "#8a4a2a"), ("1", "#5a2a18")]), OUT, 5)
    face(s, 120, 128, 56)
    s.path(smooth_d([(72, 100), (90, 70), (130, 62), (168, 90), (150, 88), (130, 96), (100, 90)]), s.lin([("0", "#8a4a2a"), ("1", "#5a2a18")]), OUT, 4)
    for side in (-1, 1):
        s.path(poly_d([(120, 54), (120 + side * 46, 30), (120 + side * 46, 78)]), s.lin([("0", "#ff8ab8"), ("1", "#e0407c")]), OUT, 5)
    s.circle(120, 54, 13, "#ff6aa0", OUT, 4)
    s.save("Images/book/customer_0001")
    # 2: an old wizard with a blue hat and a white beard
    s = Svg(240, 240)
    frame(s, ("#dff2ff", "#8ac8ff"))
    face(s, 120, 130, 52, beard="#f4f0ff")
    s.ellipse(120, 86, 84, 16, s.lin([("0", "#4a7ae0"), ("1", "#23418a")]), OUT, 5)
    s.path(f"M{P(64, 84)} Q{P(90, 50)} {P(112, 20)} Q{P(140, 6)} {P(170, 28)} Q{P(150, 30)} {P(142, 44)} Q{P(164, 70)} {P(176, 84)} Z",
           s.lin([("0", "#5a8af0"), ("1", "#2a4a9a")]), OUT, 5)
    s.path(smooth_d(star_pts(120, 62, 11, 5), True, 0.2), "#ffe27a", OUT, 2)
    s.save("Images/book/customer_0002")
    # 3: a knight with a silver helmet and a red plume
    s = Svg(240, 240)
    frame(s, ("#ffe8d8", "#ffb08a"))
    face(s, 120, 132, 52)
    s.path(f"M{P(120, 28)} Q{P(170, 10)} {P(186, 60)} Q{P(160, 40)} {P(128, 50)} Z", s.lin([("0", "#ff6a5a"), ("1", "#c02030")]), OUT, 4)
    s.path(f"M{P(62, 126)} C{P(58, 60)} {P(90, 44)} {P(120, 44)} C{P(150, 44)} {P(182, 60)} {P(178, 126)} L{P(160, 126)} L{P(160, 100)} L{P(80, 100)} L{P(80, 126)} Z",
           s.lin([("0", "#f4f6ff"), ("1", "#8a90b0")]), OUT, 5)
    s.line(120, 48, 120, 98, "#6a7090", 4)
    s.save("Images/book/customer_0003")
    # 4: a farmer with a straw hat
    s = Svg(240, 240)
    frame(s, ("#f2ffd8", "#b8e070"))
    face(s, 120, 132, 54, skin=[("0", "#ffd9b0"), ("1", "#e8a878")])
    s.ellipse(120, 88, 92, 20, s.lin([("0", "#ffe89a"), ("1", "#d8a840")]), OUT, 5)
    s.path(f"M{P(70, 88)} Q{P(72, 40)} {P(120, 38)} Q{P(168, 40)} {P(170, 88)} Z", s.lin([("0", "#ffe89a"), ("1", "#d8a840")]), OUT, 5)
    s.path(f"M{P(72, 80)} Q{P(120, 92)} {P(168, 80)}", "none", "#c0302a", 8)
    s.circle(100, 152, 3, "#b06a40", op=0.7)
    s.circle(112, 156, 3, "#b06a40", op=0.7)
    s.circle(134, 154, 3, "#b06a40", op=0.7)
    s.save("Images/book/customer_0004")
    # 5: a princess with golden hair and a crown
    s = Svg(240, 240)
    frame(s, ("#fff6d0", "#ffd060"))
    s.path(smooth_d([(58, 130), (62, 70), (120, 52), (178, 70), (182, 130), (190, 196), (150, 176), (90, 176), (50, 196)]), s.lin([("0", "#fff0a0"), ("1", "#e8b030")]), OUT, 5)
    face(s, 120, 130, 54)
    s.path(smooth_d([(68, 104), (84, 74), (120, 66), (156, 74), (172, 104), (150, 94), (120, 84), (90, 94)]), s.lin([("0", "#fff0a0"), ("1", "#e8b030")]), OUT, 4)
    crown = [(86, 72), (80, 34), (102, 54), (120, 26), (138, 54), (160, 34), (154, 72)]
    s.path(poly_d(crown), s.lin(GOLD), OUT, 4)
    s.circle(120, 56, 7, "#ff4d7a", OUT, 2.5)
    s.save("Images/book/customer_0005")
    # 6: an elf in a green hood
    s = Svg(240, 240)
    frame(s, ("#e6ffe8", "#70d090"))
    s.path(f"M{P(50, 190)} C{P(40, 110)} {P(60, 40)} {P(120, 34)} C{P(180, 40)} {P(200, 110)} {P(190, 190)} Z", s.lin([("0", "#5ac86a"), ("1", "#2a7a3a")]), OUT, 5)
    for side in (-1, 1):
        s.path(poly_d([(120 + side * 48, 120), (120 + side * 88, 96), (120 + side * 52, 142)]), s.lin(SKIN), OUT, 4)
    face(s, 120, 134, 50)
    s.path(f"M{P(72, 110)} Q{P(120, 60)} {P(168, 110)} Q{P(120, 86)} {P(72, 110)} Z", s.lin([("0", "#5ac86a"), ("1", "#2a7a3a")]), OUT, 4)
    s.save("Images/book/customer_0006")

    # book card behind each customer's row
    s = Svg(920, 220)
    s.rect(6, 12, 908, 202, 34, "#3b2342", op=0.25)
    s.rect(6, 6, 908, 200, 34, s.lin([("0", "#fffaf0"), ("1", "#f3e2c0")]), OUT, 5)
    s.rect(24, 22, 872, 14, 7, "#ffffff", op=0.6)
    s.save("Images/book/card")


def gen_menu():
    icons = {}

    def book(s, cx, cy, open_):
        if open_:
            for side in (-1, 1):
                s.path(f"M{P(cx, cy - 26)} Q{P(cx + side * 30, cy - 40)} {P(cx + side * 62, cy - 32)} L{P(cx + side * 62, cy + 34)} "
                       f"Q{P(cx + side * 30, cy + 26)} {P(cx, cy + 40)} Z", s.lin([("0", "#fffaf0"), ("1", "#eedcb8")]), OUT, 5)
                for k in range(3):
                    yy = cy - 14 + k * 16
                    s.path(f"M{P(cx + side * 14, yy)} Q{P(cx + side * 34, yy - 6)} {P(cx + side * 50, yy - 2)}", "none", "#c8a878", 3.5)
            s.line(cx, cy - 26, cx, cy + 40, OUT, 4)
            s.path(heart_d(cx, cy - 48, 26), "#ff4d7a", OUT, 3)
        else:
            s.rect(cx - 46, cy - 50, 92, 104, 10, s.lin([("0", "#ff6a8a"), ("1", "#b01c4a")]), OUT, 5)
            s.rect(cx - 46, cy + 36, 92, 18, 6, "#fff6e0", OUT, 4)
            s.rect(cx - 54, cy - 50, 16, 104, 7, s.lin([("0", "#c01c4a"), ("1", "#7a1030")]), OUT, 4)
            s.path(heart_d(cx + 6, cy - 8, 40), "#ffe0ea", OUT, 3)

    def shop(s, cx, cy, open_):
        # a little cauldron on a stall, with a star sign when open
        s.path(f"M{P(cx - 50, cy - 8)} C{P(cx - 58, cy + 30)} {P(cx - 36, cy + 50)} {P(cx, cy + 50)} C{P(cx + 36, cy + 50)} {P(cx + 58, cy + 30)} {P(cx + 50, cy - 8)} Z",
               s.lin(IRON), OUT, 5)
        s.ellipse(cx, cy - 8, 54, 14, s.lin([("0", "#e2b8ff"), ("1", "#9a56e6")]), OUT, 5)
        for x, y, r in ((cx - 20, cy - 26, 9), (cx + 10, cy - 36, 12), (cx + 30, cy - 22, 7)):
            s.circle(x, y, r, s.rad([("0", "#ffffff"), ("1", "#c98af0")], 40, 35, 60), OUT, 3)
        if open_:
            s.path(smooth_d(star_pts(cx + 44, cy - 52, 18, 8), True, 0.2), s.lin(GOLD), OUT, 3.5)
            s.path(sparkle_d(cx - 48, cy - 48, 10), "#fff6b8", GOLD_DARK, 2)

    def ad(s, cx, cy, open_):
        s.rect(cx - 56, cy - 40, 112, 84, 14, s.lin([("0", "#7ad0ff"), ("1", "#2a6ad0")]), OUT, 5)
        s.rect(cx - 44, cy - 30, 88, 64, 8, s.lin([("0", "#1a2a4a"), ("1", "#2a4a7a")]))
        s.poly([(cx - 12, cy - 16), (cx + 18, cy + 2), (cx - 12, cy + 20)], "#ffffff", OUT, 3)
        s.line(cx - 20, cy + 44, cx - 30, cy + 56, OUT, 6)
        s.line(cx + 20, cy + 44, cx + 30, cy + 56, OUT, 6)
        s.line(cx - 16, cy - 40, cx - 30, cy - 58, OUT, 4)
        s.line(cx + 16, cy - 40, cx + 30, cy - 58, OUT, 4)
        if open_:
            coin_art(s, cx + 50, cy - 44, 18)

    for name, fn in (("book", book), ("shop", shop), ("ad", ad)):
        for state in ("a", "b"):
            s = Svg(300, 210)
            open_ = state == "b"
            if open_:
                s.rect(10, 8, 280, 194, 50, s.rad([("0", "#fff6b8", 0.9), ("1", "#ffd34d", 0)], 50, 50, 60))
                candy(s, 22, 20, 256, 172, "orange", 46)
                fn(s, 150, 100, True)
            else:
                candy(s, 30, 36, 240, 156, "purple", 44)
                fn(s, 150, 110, False)
            s.save(f"Images/menu/menu_{name}_{state}")


def gen_shop():
    for name, text in (("equip_eng", "EQUIPPED"), ("equip_kor", "장착")):
        # The lettering keeps clear of the plate's inner rim (the strokes reach past text_width).
        h = 40 if name == "equip_eng" else 60
        w = text_width(text, h)
        W = int(w + 130)
        s = Svg(W, 100)
        s.rect(6, 10, W - 12, 84, 24, "#1e5a14", op=0.35)
        s.rect(6, 6, W - 12, 82, 24, s.lin([("0", "#9be86a"), ("1", "#3a9a2a")]), OUT, 5)
        s.rect(16, 14, W - 32, 66, 18, "none", "#e8ffd0", 3, op=0.7)
        lettering(s, text, (W - w) / 2, 47 - h / 2, h, "#ffffff", weight=0.19)
        s.save(f"Images/shop/{name}")
    s = Svg(480, 160)
    s.ellipse(240, 140, 230, 18, "#2a1530", op=0.3)
    s.path(f"M{P(40, 60)} L{P(440, 60)} L{P(410, 140)} L{P(70, 140)} Z", s.lin([("0", "#a89ab8"), ("1", "#5a4a6a")]), OUT, 5)
    s.ellipse(240, 60, 200, 34, s.lin([("0", "#d8d0e4"), ("1", "#8a7c9c")]), OUT, 5)
    s.ellipse(240, 56, 170, 22, "#ffffff", op=0.18)
    for x in (120, 240, 360):
        s.path(smooth_d(star_pts(x, 104, 12, 5), True, 0.2), "#ffe27a", OUT, 2)
    s.save("Images/shop/pedestal")
    s = Svg(100, 110)
    s.path(f"M{P(28, 50)} L{P(28, 34)} C{P(28, 6)} {P(72, 6)} {P(72, 34)} L{P(72, 50)}", "none", OUT, 16)
    s.path(f"M{P(28, 50)} L{P(28, 34)} C{P(28, 6)} {P(72, 6)} {P(72, 34)} L{P(72, 50)}", "none", "#c9c3d8", 8)
    s.rect(12, 46, 76, 58, 14, s.lin(GOLD), OUT, 5)
    s.circle(50, 70, 8, OUT)
    s.rect(46, 72, 8, 18, 3, OUT)
    s.save("Images/shop/lock")
    s = Svg(110, 110)
    s.circle(55, 58, 48, "#1e5a14", op=0.4)
    s.circle(55, 54, 48, s.lin([("0", "#b6f06a"), ("1", "#3a9a2a")]), OUT, 5)
    s.path(f"M{P(32, 56)} L{P(48, 74)} L{P(80, 36)}", "none", OUT, 16)
    s.path(f"M{P(32, 56)} L{P(48, 74)} L{P(80, 36)}", "none", "#ffffff", 9)
    s.save("Images/shop/enable_mark")
    # ability: an upward arrow on a gold coin-like disc, beside the chance the cauldron adds
    s = Svg(100, 100)
    s.circle(50, 54, 44, "#8a5a0a", op=0.4)
    s.circle(50, 50, 44, s.lin(GOLD), OUT, 5)
    s.path(f"M{P(50, 20)} L{P(76, 50)} L{P(60, 50)} L{P(60, 78)} L{P(40, 78)} L{P(40, 50)} L{P(24, 50)} Z",
           s.lin([("0", "#b6f06a"), ("1", "#3a9a2a")]), OUT, 4)
    s.save("Images/shop/ability_icon")


def gen_ad():
    # gold: a treasure chest spilling coins
    s = Svg(440, 360)
    s.circle(220, 180, 170, s.rad([("0", "#fff6b8", 0.95), ("0.6", "#ffd34d", 0.4), ("1", "#ffd34d", 0)]))
    shadow(s, 220, 326, 160, 18)
    # the lid stands open behind the heap of coins
    s.path(f"M{P(96, 170)} L{P(112, 60)} Q{P(220, 30)} {P(328, 60)} L{P(344, 170)} Z", s.lin([("0", "#a86a3c"), ("1", "#6a3a20")]), OUT, 6)
    s.path(f"M{P(124, 160)} L{P(134, 82)} Q{P(220, 58)} {P(306, 82)} L{P(316, 160)} Z", "#3a1e10", op=0.6)
    s.path(f"M{P(112, 60)} Q{P(220, 30)} {P(328, 60)}", "none", "#ffd34d", 8)
    for x, y, r in ((150, 156, 30), (290, 158, 28), (200, 140, 32), (246, 142, 30), (176, 116, 26), (226, 104, 28), (272, 120, 24)):
        coin_art(s, x, y, r)
    s.path(f"M{P(90, 170)} L{P(350, 170)} L{P(340, 316)} L{P(100, 316)} Z", s.lin(WOOD), OUT, 6)
    s.rect(84, 166, 272, 30, 8, s.lin(GOLD), OUT, 5)
    s.rect(196, 178, 48, 56, 10, s.lin(GOLD), OUT, 5)
    s.circle(220, 200, 8, OUT)
    for x in (100, 340):
        s.rect(x - 12, 196, 24, 120, 4, s.lin(GOLD, 0, 0, 100, 0), OUT, 4)
    for x, y, r in ((70, 80, 18), (380, 70, 14), (350, 250, 12), (60, 250, 10)):
        s.path(sparkle_d(x, y, r), "#fff6b8", GOLD_DARK, 2)
    coin_art(s, 370, 300, 26)
    coin_art(s, 64, 306, 22)
    s.save("Images/ad/ad_0001")
    # magic: a spell book with a floating hourglass, for automatic play
    s = Svg(440, 360)
    s.circle(220, 180, 170, s.rad([("0", "#d8f6ff", 0.95), ("0.6", "#7ad0ff", 0.4), ("1", "#7ad0ff", 0)]))
    shadow(s, 220, 330, 170, 16)
    for side in (-1, 1):
        s.path(f"M{P(220, 250)} Q{P(220 + side * 80, 226)} {P(220 + side * 170, 240)} L{P(220 + side * 170, 320)} "
               f"Q{P(220 + side * 80, 306)} {P(220, 330)} Z", s.lin([("0", "#fffaf0"), ("1", "#e8d4ac")]), OUT, 6)
        for k in range(3):
            yy = 262 + k * 20
            s.path(f"M{P(220 + side * 30, yy)} Q{P(220 + side * 90, yy - 10)} {P(220 + side * 146, yy - 2)}", "none", "#c8a878", 4)
    s.line(220, 250, 220, 330, OUT, 5)
    s.rect(170, 40, 100, 18, 9, s.lin(GOLD), OUT, 5)
    s.rect(170, 192, 100, 18, 9, s.lin(GOLD), OUT, 5)
    glass = f"M{P(182, 58)} L{P(258, 58)} Q{P(256, 110)} {P(230, 125)} Q{P(256, 140)} {P(258, 192)} L{P(182, 192)} Q{P(184, 140)} {P(210, 125)} Q{P(184, 110)} {P(182, 58)} Z"
    s.path(glass, "#ffffff", OUT, 5, op=0.95)
    s.path(f"M{P(192, 70)} L{P(248, 70)} Q{P(244, 104)} {P(220, 118)} Q{P(196, 104)} {P(192, 70)} Z", s.lin([("0", "#e2b8ff"), ("1", "#9a56e6")]))
    s.path(f"M{P(220, 138)} L{P(250, 186)} L{P(190, 186)} Z", s.lin([("0", "#e2b8ff"), ("1", "#9a56e6")]))
    s.line(220, 118, 220, 180, "#c98af0", 3)
    for x, y, r in ((110, 90, 22), (330, 70, 16), (350, 180, 12), (90, 190, 12), (300, 230, 10)):
        s.path(sparkle_d(x, y, r), "#ffffff", "#3a7ad0", 2.5)
    s.path(f"M{P(300, 130)} L{P(380, 40)}", "none", OUT, 14)
    s.path(f"M{P(300, 130)} L{P(380, 40)}", "none", "#8a5230", 8)
    s.path(smooth_d(star_pts(382, 38, 20, 9), True, 0.2), s.lin(GOLD), OUT, 3.5)
    s.save("Images/ad/ad_0002")
    # the stand-in advertising screens: a banner strip and the rewarded video's full-screen card
    s = Svg(1080, 140)
    s.rect(0, 0, 1080, 140, 0, s.lin([("0", "#3a2a6a"), ("1", "#1e1440")]))
    for x, y, r in ((300, 30, 6), (520, 110, 5), (760, 24, 7), (980, 100, 5), (180, 112, 4)):
        s.path(sparkle_d(x, y, r * 1.6), "#ffffff", op=0.8)
    s.line(0, 2, 1080, 2, "#ffd34d", 4)
    for i, (col, lv) in enumerate((("blue", 2), ("orange", 5), ("purple", 8))):
        s.open_group(f"translate({20 + i * 95} 12) scale(0.6)")
        draw_potion(s, col, lv)
        s.close_group()
    w = text_width("POTION SHOP", 56)
    lettering(s, "POTION SHOP", 640 - w / 2, 42, 56, "#fff3b0", weight=0.2)
    s.rect(952, 36, 108, 68, 16, s.lin([("0", "#ffd27a"), ("1", "#ff9a2e")]), OUT, 4)
    lettering(s, "AD", 1006 - text_width("AD", 36) / 2, 52, 36, "#ffffff", weight=0.22)
    s.save("Images/ad/banner")
    s = Svg(900, 1500)
    s.rect(6, 6, 888, 1488, 48, s.lin([("0", "#141a48"), ("0.6", "#4a2f7a"), ("1", "#c86a9a")]), OUT, 8)
    s.circle(450, 640, 380, s.rad([("0", "#ffd34d", 0.35), ("1", "#ffd34d", 0)]))
    for x, y, r in ((140, 180, 12), (760, 240, 10), (220, 420, 8), (700, 520, 12), (120, 900, 9), (800, 980, 8), (450, 150, 9)):
        s.path(sparkle_d(x, y, r * 1.6), "#ffffff", op=0.9)
    w = text_width("POTION SHOP", 80)
    lettering(s, "POTION SHOP", 450 - w / 2, 260, 80, "#fff3b0", weight=0.2)
    s.open_group("translate(450 820) scale(1.6) translate(-150 -200)")
    s.path(f"M{P(40, 120)} C{P(30, 190)} {P(80, 230)} {P(150, 230)} C{P(220, 230)} {P(270, 190)} {P(260, 120)} Z", s.lin(IRON), OUT, 5)
    s.ellipse(150, 120, 114, 28, s.lin([("0", "#d2f79a"), ("1", "#5fcb3c")]), OUT, 5)
    for x, y, r in ((110, 90, 16), (160, 66, 22), (205, 96, 12), (140, 36, 10)):
        s.circle(x, y, r, s.rad([("0", "#ffffff"), ("1", "#9be86a")], 40, 35, 60), OUT, 3)
    s.close_group()
    for i, (col, lv, x) in enumerate((("blue", 4, 90), ("orange", 7, 640))):
        s.open_group(f"translate({x} 1050) scale(1.0)")
        draw_potion(s, col, lv)
        s.close_group()
    s.rect(330, 1300, 240, 110, 30, s.lin([("0", "#ffd27a"), ("1", "#ff9a2e")]), OUT, 6)
    s.poly([(420, 1322), (490, 1355), (420, 1388)], "#ffffff", OUT, 4)
    s.save("Images/ad/video_card")
    s = Svg(100, 100)
    s.circle(50, 52, 44, "#1f58b0", OUT, 5)
    s.circle(50, 48, 44, s.lin([("0", "#a8e4ff"), ("1", "#3a9ef0")]), OUT, 5)
    s.poly([(38, 28), (72, 48), (38, 68)], "#ffffff", OUT, 4)
    s.save("Images/ad/play_icon")


def gen_quest():
    # open-letter backdrop: parchment, a portrait frame on the left, lines area on the right
    s = Svg(980, 560)
    s.rect(10, 20, 960, 530, 40, "#3b2342", op=0.35)
    s.path(f"M{P(20, 40)} Q{P(490, 10)} {P(960, 40)} L{P(950, 520)} Q{P(490, 548)} {P(30, 520)} Z",
           s.lin([("0", "#fffaf0"), ("1", "#f0dcb4")]), OUT, 6)
    for y in (150, 250, 350, 450):
        s.path(f"M{P(330, y)} Q{P(630, y - 8)} {P(910, y)}", "none", "#e0c89c", 3)
    s.circle(170, 250, 128, s.lin(GOLD), OUT, 6)
    s.circle(170, 250, 112, "#fff4dc", OUT, 4)
    s.path(heart_d(900, 490, 40), "#ff6f8e", OUT, 3)
    s.save("Images/quest/letter_backdrop")
    s = Svg(60, 50)
    s.path(smooth_d([(6, 8), (54, 8), (30, 44)], True, 0.3), s.lin([("0", "#ffe08a"), ("1", "#ff9a2e")]), OUT, 4)
    s.save("Images/quest/next_arrow")
    # requested-potion display: a round order bubble with a little tail pointing down-left
    s = Svg(250, 280)
    s.path(f"M{P(60, 216)} L{P(34, 270)} L{P(108, 228)} Z", "#ffffff", OUT, 6)
    s.circle(128, 126, 116, s.rad([("0", "#ffffff"), ("0.8", "#fff6e4"), ("1", "#ffe4b8")]), OUT, 6)
    s.path(f"M{P(62, 212)} L{P(108, 226)} L{P(98, 206)} Z", "#ffe9c4")
    s.circle(128, 126, 100, "none", "#ffd34d", 4, op=0.8)
    s.save("Images/quest/request_bubble")
    s = Svg(120, 120)
    s.circle(60, 64, 52, "#a8201e", op=0.5)
    s.circle(60, 60, 52, s.lin([("0", "#ffe08a"), ("1", "#ff9a2e")]), OUT, 6)
    lettering(s, "!", 60 - 0.12 * 62, 29, 62, "#ffffff", weight=0.24)
    s.save("Images/quest/click_point")
    s = Svg(84, 84)
    s.circle(42, 44, 36, "#a8201e", OUT, 4)
    s.circle(42, 40, 36, s.lin([("0", "#ff9a8a"), ("1", "#e2403a")]), OUT, 4)
    s.path(f"M{P(30, 28)} L{P(54, 52)} M{P(54, 28)} L{P(30, 52)}", "none", "#ffffff", 8)
    s.save("Images/quest/cancel_button")


# ==============================================================================================
# Backgrounds. The game screen is drawn for the board at the world origin: shelf slot centres at
# world x -245, -80, 85, 250 and y 524, 316, 108, -100 (image y = 1085 - world y).
# ==============================================================================================

def img_y(world_y):
    return 1085 - world_y


def planks(s, x0, y0, x1, y1, step, colors, line):
    x, i = x0, 0
    while x < x1:
        w = min(step, x1 - x)
        s.rect(x, y0, w, y1 - y0, 0, colors[i % len(colors)])
        s.line(x, y0, x, y1, line, 4, op=0.5)
        x += step
        i += 1


def jar(s, x, y, w, h, color):
    light, mid, dark = PALETTE[color]
    s.rect(x, y + h * 0.15, w, h * 0.85, w * 0.2, s.lin([("0", light), ("1", dark)]), OUT, 4)
    s.rect(x + w * 0.1, y, w * 0.8, h * 0.2, 4, s.lin(CORK), OUT, 3.5)
    s.rect(x + w * 0.15, y + h * 0.3, w * 0.15, h * 0.45, 3, "#ffffff", op=0.5)


def book_spine(s, x, y, w, h, col):
    s.rect(x, y, w, h, 4, col, OUT, 3.5)
    s.line(x + 3, y + h * 0.2, x + w - 3, y + h * 0.2, "#ffe27a", 3, op=0.8)
    s.line(x + 3, y + h * 0.8, x + w - 3, y + h * 0.8, "#ffe27a", 3, op=0.8)


def gen_background():
    s = Svg(1080, 2170)
    # wall: planks, darker towards the ceiling and the floor (shading only where it shows, since
    # every full-canvas layer costs the rasteriser a pass over the whole picture)
    planks(s, 0, 0, 1080, 1420, 120, ["#553660", "#4e3159", "#58395f"], "#321d3a")
    s.rect(0, 0, 1080, 560, 0, s.lin([("0", "#2a1530", 0.35), ("1", "#2a1530", 0)]))
    s.rect(0, 1100, 1080, 320, 0, s.lin([("0", "#2a1530", 0), ("1", "#2a1530", 0.25)]))
    # warm light pools behind the witch and at the door
    s.circle(250, 330, 300, s.rad([("0", "#ffcf7a", 0.35), ("1", "#ffcf7a", 0)]))
    s.circle(880, 300, 240, s.rad([("0", "#ffcf7a", 0.22), ("1", "#ffcf7a", 0)]))
    # beam and bunting
    s.rect(-10, -10, 1100, 44, 0, s.lin(WOOD), OUT, 5)
    s.path(f"M{P(0, 40)} Q{P(540, 110)} {P(1080, 40)}", "none", "#3a2030", 4)
    flag_cols = ["#35a4f4", "#5fcb3c", "#ff9b2f", "#ab5ff0", "#ff6f8e"]
    for i in range(13):
        t = (i + 0.5) / 13
        x = 1080 * t
        y = 40 + 4 * 70 * t * (1 - t) * 0.98
        s.poly([(x - 30, y - 2), (x + 30, y + 2), (x, y + 56)], flag_cols[i % 5], OUT, 3.5)
    # window with the night sky
    wx0, wx1, wy0, wy1 = 450, 690, 150, 420
    arch = f"M{P(wx0, wy1)} L{P(wx0, 270)} C{P(wx0, 190)} {P(wx1, 190)} {P(wx1, 270)} L{P(wx1, wy1)} Z"
    s.path(f"M{P(wx0 - 22, wy1 + 10)} L{P(wx0 - 22, 268)} C{P(wx0 - 22, 160)} {P(wx1 + 22, 160)} {P(wx1 + 22, 268)} L{P(wx1 + 22, wy1 + 10)} Z",
           s.lin(WOOD), OUT, 5)
    s.path(arch, s.lin([("0", "#1b2356"), ("1", "#5a3f8e")]), OUT, 4)
    s.path(f"M{P(620, 240)} C{P(580, 250)} {P(584, 320)} {P(630, 326)} C{P(598, 304)} {P(598, 262)} {P(620, 240)} Z", "#fff2b0")
    for x, y, r in ((500, 260, 7), (540, 330, 5), (655, 380, 6), (520, 390, 4), (570, 220, 4)):
        s.path(sparkle_d(x, y, r), "#ffffff", op=0.9)
    s.line(570, 200, 570, wy1, "#8a5230", 10)
    s.line(wx0, 300, wx1, 300, "#8a5230", 10)
    s.rect(wx0 - 36, wy1, wx1 - wx0 + 72, 22, 6, s.lin(WOOD), OUT, 4)
    # a potted plant on the sill
    s.path(f"M{P(640, wy1)} L{P(676, wy1)} L{P(670, wy1 - 30)} L{P(646, wy1 - 30)} Z", "#c86a3a", OUT, 3)
    for a in (-40, -10, 20, 50):
        s.open_group(f"rotate({a} 658 {wy1 - 30})")
        s.ellipse(658, wy1 - 52, 8, 22, "#5fcb3c", OUT, 3)
        s.close_group()
    # the door where customers call
    dx0, dx1, dy0 = 790, 1030, 150
    s.path(f"M{P(dx0 - 18, 445)} L{P(dx0 - 18, dy0 + 100)} C{P(dx0 - 18, dy0 - 30)} {P(dx1 + 18, dy0 - 30)} {P(dx1 + 18, dy0 + 100)} L{P(dx1 + 18, 445)} Z",
           s.lin([("0", "#8a8098"), ("1", "#5a5068")]), OUT, 5)
    s.path(f"M{P(dx0, 445)} L{P(dx0, dy0 + 100)} C{P(dx0, dy0 - 6)} {P(dx1, dy0 - 6)} {P(dx1, dy0 + 100)} L{P(dx1, 445)} Z",
           s.lin([("0", "#b0683a"), ("1", "#7a4224")], 0, 0, 100, 0), OUT, 5)
    for x in (850, 910, 970):
        s.line(x, dy0 + 40, x, 445, "#5e3420", 4, op=0.6)
    s.circle(910, dy0 + 90, 42, s.lin([("0", "#1b2356"), ("1", "#5a3f8e")]), "#e0b060", 8)
    s.circle(1004, 330, 9, s.lin(GOLD), OUT, 3)
    # side walls beside the shelf: herbs on the left, a wall shelf with jars on the right
    for i, x in enumerate((40, 95, 140)):
        s.line(x, 480, x, 540 + i * 10, "#3a2030", 3)
        s.path(smooth_d([(x, 540 + i * 10), (x + 16, 580 + i * 10), (x + 6, 640 + i * 10), (x - 6, 640 + i * 10), (x - 16, 580 + i * 10)]),
               ["#6ab84a", "#9a6ad0", "#c8a040"][i], OUT, 3.5)
        s.rect(x - 8, 532 + i * 10, 16, 12, 3, "#c83a3a", OUT, 2.5)
    s.rect(915, 760, 170, 18, 4, s.lin(WOOD), OUT, 4)
    jar(s, 930, 700, 44, 60, "green")
    jar(s, 990, 690, 50, 70, "purple")
    s.rect(915, 1060, 170, 18, 4, s.lin(WOOD), OUT, 4)
    for i, (col, h) in enumerate((("#c8404a", 76), ("#3a7ad0", 66), ("#5fa83c", 84), ("#a85ad0", 70))):
        book_spine(s, 928 + i * 30, 1060 - h, 26, h, col)
    s.rect(0, 900, 165, 18, 4, s.lin(WOOD), OUT, 4)
    jar(s, 20, 836, 48, 64, "orange")
    s.rect(86, 850, 30, 50, 6, "#fff6dc", OUT, 3.5)
    s.path(f"M{P(101, 850)} Q{P(96, 838)} {P(101, 826)} Q{P(110, 838)} {P(101, 850)} Z", "#ffb030", OUT, 2)
    jar(s, 124, 846, 34, 54, "blue")
    s.circle(82, 1130, 50, s.lin(GOLD), OUT, 5)
    s.circle(82, 1130, 38, s.lin([("0", "#cfe6ff"), ("1", "#7a90c8")]), OUT, 3)
    s.ellipse(70, 1116, 10, 16, "#ffffff", op=0.5)
    # counter on top of the shelf, across the whole room
    s.rect(-10, 436, 1100, 46, 8, s.lin([("0", "#d89a62"), ("1", "#9a5e34")]), OUT, 5)
    s.rect(-10, 478, 1100, 20, 0, "#2a1530", op=0.3)
    # skirting and floor
    s.rect(-10, 1380, 1100, 50, 0, s.lin(WOOD), OUT, 5)
    s.rect(0, 1430, 1080, 740, 0, s.lin([("0", "#8a5634"), ("1", "#5e3620")]))
    for i, y in enumerate(range(1430, 2170, 74)):
        s.line(0, y, 1080, y, "#3e2214", 4, op=0.6)
        off = (i % 2) * 150
        for x in range(off, 1080, 300):
            s.line(x, y, x, y + 74, "#3e2214", 3, op=0.5)
        s.rect(0, y + 4, 1080, 10, 0, "#ffffff", op=0.05)
    # rug under the brew button
    s.ellipse(540, 1560, 420, 120, s.lin([("0", "#8a3a6a"), ("1", "#5a2048")]), OUT, 5)
    s.ellipse(540, 1560, 380, 98, "none", "#ffd34d", 6, op=0.8)
    s.ellipse(540, 1560, 330, 76, "none", "#ff8ab8", 4, op=0.6)
    s.rect(0, 1430, 1080, 60, 0, "#1a0c10", op=0.2)
    s.save("Images/bg/shop_background")

    # The shelf cabinet, 750 x 900, placed at world (2.5, 205): its top plank is the counter and its
    # boards carry the four rows of potions (a potion's foot at world y slot - 98).
    s = Svg(750, 900)
    s.rect(30, 40, 690, 850, 0, s.lin([("0", "#4a2a1e"), ("1", "#2e1a14")]), OUT, 5)
    for x in (180, 345, 510):
        s.line(x + 30, 50, x + 30, 880, "#24140e", 4, op=0.5)
    for row, board in enumerate((229, 437, 645, 853)):
        top = board - 200
        s.rect(40, top + 8, 670, 190, 0, s.rad([("0", "#ffcf7a", 0.25), ("1", "#ffcf7a", 0)], 50, 80, 60))
        s.rect(24, board - 6, 702, 30, 6, s.lin([("0", "#d89a62"), ("1", "#8a5230")]), OUT, 5)
        s.rect(30, board + 24, 690, 10, 0, "#1a0c10", op=0.35)
    for x in (0, 712):
        s.rect(x, 20, 38, 880, 8, s.lin(WOOD, 0, 0, 100, 0), OUT, 5)
    s.rect(-4, 6, 758, 46, 8, s.lin([("0", "#e0a46c"), ("1", "#9a5e34")]), OUT, 5)
    s.save("Images/bg/shelf")


def gen_title():
    s = Svg(1080, 2170)
    s.rect(0, 0, 1080, 2170, 0, s.lin([("0", "#141a48"), ("0.55", "#4a2f7a"), ("1", "#c86a9a")]))
    s.circle(800, 360, 150, s.rad([("0", "#fff6c8", 0.5), ("1", "#fff6c8", 0)]))
    s.circle(800, 360, 96, s.lin([("0", "#fffbe0"), ("1", "#ffe48a")]))
    s.circle(770, 340, 16, "#f0d878", op=0.6)
    s.circle(826, 396, 10, "#f0d878", op=0.6)
    for x, y, r in ((120, 200, 10), (260, 420, 7), (420, 160, 9), (600, 260, 6), (960, 620, 8), (150, 700, 6),
                    (980, 180, 7), (340, 620, 5), (700, 560, 6), (60, 460, 5)):
        s.path(sparkle_d(x, y, r * 1.6), "#ffffff", op=0.9)
    # hills and a little shop with a glowing window
    s.path(f"M{P(0, 1500)} C{P(240, 1360)} {P(480, 1420)} {P(620, 1480)} C{P(800, 1380)} {P(960, 1400)} {P(1080, 1460)} L{P(1080, 2170)} L{P(0, 2170)} Z", "#2e1f4e")
    s.path(f"M{P(0, 1640)} C{P(300, 1540)} {P(700, 1580)} {P(1080, 1620)} L{P(1080, 2170)} L{P(0, 2170)} Z", "#22163a")
    # the logo: "POTION SHOP" on a ribbon under a witch hat
    s.path(f"M{P(300, 690)} C{P(330, 560)} {P(380, 470)} {P(460, 400)} C{P(520, 350)} {P(600, 330)} {P(700, 350)} "
           f"C{P(640, 380)} {P(610, 420)} {P(600, 470)} C{P(590, 540)} {P(640, 620)} {P(700, 690)} Z", s.lin(HAT, 0, 0, 100, 100), OUT, 7)
    s.ellipse(500, 700, 330, 60, s.lin(HAT), OUT, 7)
    s.path(f"M{P(306, 650)} Q{P(500, 690)} {P(694, 650)} L{P(700, 690)} Q{P(500, 730)} {P(300, 690)} Z",
           s.lin([("0", "#ff8fb8"), ("1", "#d9487f")]), OUT, 5)
    s.path(smooth_d(star_pts(700, 350, 30, 13), True, 0.2), s.lin(GOLD), OUT, 5)
    s.path(f"M{P(90, 800)} Q{P(540, 740)} {P(990, 800)} L{P(990, 1100)} Q{P(540, 1040)} {P(90, 1100)} Z",
           s.lin([("0", "#ffb0c8"), ("1", "#e0487c")]), OUT, 7)
    for side in (-1, 1):
        cx = 540 + side * 440
        s.poly([(cx, 880), (cx + side * 80, 880), (cx + side * 50, 960), (cx + side * 80, 1040), (cx, 1040)], "#a8193f", OUT, 6)
    s.path(f"M{P(90, 800)} Q{P(540, 740)} {P(990, 800)} L{P(990, 1100)} Q{P(540, 1040)} {P(90, 1100)} Z",
           s.lin([("0", "#ffb0c8"), ("1", "#e0487c")]), OUT, 7)
    # glowing mushrooms and fireflies in the grass
    for x, y, sc, col in ((150, 1900, 1.2, "#ff6f8e"), (230, 1960, 0.8, "#ab5ff0"), (860, 1880, 1.0, "#35a4f4"), (940, 1990, 1.3, "#ff9b2f"),
                          (520, 2040, 0.9, "#5fcb3c")):
        s.circle(x, y - 30 * sc, 60 * sc, s.rad([("0", col, 0.45), ("1", col, 0)]))
        s.rect(x - 9 * sc, y - 30 * sc, 18 * sc, 36 * sc, 6 * sc, "#fff0dc", OUT, 4)
        s.path(f"M{P(x - 36 * sc, y - 26 * sc)} Q{P(x, y - 80 * sc)} {P(x + 36 * sc, y - 26 * sc)} Z", col, OUT, 4)
        s.circle(x - 10 * sc, y - 44 * sc, 5 * sc, "#ffffff", op=0.8)
    for x, y in ((330, 1800), (700, 1760), (420, 1980), (780, 2080), (90, 2100), (620, 1880)):
        s.circle(x, y, 14, s.rad([("0", "#fff6a0", 0.9), ("1", "#fff6a0", 0)]))
        s.circle(x, y, 4, "#fffbe0")
    w = text_width("POTION", 120)
    lettering(s, "POTION", 540 - w / 2, 800, 120, "#fff3b0", weight=0.2)
    w = text_width("SHOP", 110)
    lettering(s, "SHOP", 540 - w / 2, 950, 110, "#ffffff", weight=0.2)
    # a bubbling cauldron and a row of potions
    s.ellipse(540, 1690, 300, 40, "#0a0614", op=0.4)
    s.path(f"M{P(330, 1440)} C{P(300, 1560)} {P(380, 1690)} {P(540, 1690)} C{P(700, 1690)} {P(780, 1560)} {P(750, 1440)} Z", s.lin(IRON), OUT, 7)
    s.ellipse(540, 1440, 220, 50, s.lin([("0", "#efc2ff"), ("1", "#ab5ff0")]), OUT, 7)
    for x, y, r in ((470, 1390, 30), (560, 1350, 40), (640, 1400, 24), (520, 1290, 18)):
        s.circle(x, y, r, s.rad([("0", "#ffffff"), ("1", "#c98af0")], 40, 35, 60), OUT, 4)
    for i, (col, lv, x) in enumerate((("blue", 3, 60), ("green", 6, 230), ("orange", 8, 700), ("purple", 9, 870))):
        s.open_group(f"translate({x} {1560 + (i % 2) * 60}) scale(0.95)")
        draw_potion(s, col, lv)
        s.close_group()
    s.save("Images/bg/title")

    # window and launcher icon: a heart potion on a starry tile
    s = Svg(256, 256)
    s.rect(8, 8, 240, 240, 56, s.lin([("0", "#5a3a9a"), ("1", "#2a1c4a")]), OUT, 8)
    s.circle(128, 132, 96, s.rad([("0", "#ffd34d", 0.45), ("1", "#ffd34d", 0)]))
    for x, y, r in ((52, 60, 10), (206, 70, 8), (200, 200, 7)):
        s.path(sparkle_d(x, y, r * 1.6), "#ffffff", op=0.9)
    s.open_group("translate(128 134) scale(1.1) translate(-84.5 -98)")
    draw_potion(s, "purple", 6)
    s.close_group()
    s.save("Images/ui/app_icon")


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
    gen_buttons()
    gen_panels()
    gen_help()
    gen_bubble()
    gen_portraits()
    gen_menu()
    gen_shop()
    gen_ad()
    gen_quest()
    gen_background()
    gen_title()
    seen = set()
    for p, *_ in SPRITES:
        if p in seen:
            sys.exit(f"duplicate sprite path {p}")
        seen.add(p)
    write_manifest()
    print(f"{len(SPRITES)} sprites written under {os.path.normpath(ROOT)}")


if __name__ == "__main__":
    main()
