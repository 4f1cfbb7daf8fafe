#!/usr/bin/env python3
"""Fonts for the browser build: for each font resource path (assets/fonts.txt, fontconfig patterns
with fallbacks) the font files the desktop picks, made into web fonts: cut down to the characters
the game can show, hinting dropped, WOFF2. Writes them to OUT_DIR/fonts and OUT_DIR/fonts.json
telling the page which web font families stand for each path, in fallback order.

The characters are those of every string literal in the given C++ sources (the game's texts in
both languages, the advert stand-in's, labels and formats) and all of printable ASCII (digits,
numbers and times as the game formats them). Fails when a character the game can show is in no
font of a path's fallback chain, so a text never falls back to a font the desktop does not use.

usage: web_fonts.py assets/fonts.txt OUT_DIR SOURCE...
needs: Debian's python3-fonttools and python3-brotli
"""
import json
import os
import re
import subprocess
import sys

try:
    from fontTools import subset
    from fontTools.ttLib import TTFont
except ImportError:
    sys.exit("web_fonts.py: needs fontTools with brotli (Debian: python3-fonttools python3-brotli, "
             "see tools/install-deps.sh)")

# Source tables of font editors and hinting: nothing a browser draws with. Chromium's font
# sanitiser rejects a whole font over some of them (an empty TSI3).
DROP_TABLES = ["TSI0", "TSI1", "TSI2", "TSI3", "TSI5", "TSIB", "TSIC", "TSID", "TSIJ", "TSIP", "TSIS",
               "TSIV", "DSIG", "hdmx", "VDMX", "LTSH"]
COMMENT_OR_LITERAL = re.compile(r'//[^\n]*|/\*.*?\*/|\'(?:[^\'\\\n]|\\.)*\'|"((?:[^"\\\n]|\\.)*)"', re.S)
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"', "'": "'", "0": "\0"}


def literals(path):
    """The string literals of a C++ file with their line numbers (comments and char literals skipped)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for m in COMMENT_OR_LITERAL.finditer(text):
        if m.group(1) is None:
            continue
        body = re.sub(r"\\(.)", lambda e: ESCAPES.get(e.group(1), e.group(1)), m.group(1))
        yield text.count("\n", 0, m.start()) + 1, body


def shown(ch):
    return ch >= " " and ch not in "\x7f\u200b\ufeff"


def game_characters(sources):
    """Character -> where it first appears, for every character the game can draw."""
    where = {chr(c): "printable ASCII" for c in range(0x20, 0x7F)}
    for path in sources:
        for line, body in literals(path):
            for ch in body:
                if shown(ch):
                    where.setdefault(ch, f"{path}:{line}")
    return where


def resolve(pattern):
    out = subprocess.run(["fc-match", "-f", "%{file}", pattern], check=True, capture_output=True, text=True)
    return out.stdout.strip()


def read_font_map(fonts_txt):
    """[(resource path, [fontconfig pattern, ...])] in file order."""
    entries = []
    with open(fonts_txt, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                fields = [x.strip() for x in line.split("|")]
                entries.append((fields[0], fields[1:]))
    return entries


def make_web_font(src, dst, chars):
    """Writes src cut down to chars as WOFF2 at dst; returns the characters it holds."""
    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False
    options.desubroutinize = True
    options.drop_tables = options.drop_tables + DROP_TABLES
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    options.notdef_outline = True
    font = subset.load_font(src, options)
    have = set(font.getBestCmap())
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars if ord(c) in have))
    subsetter.subset(font)
    subset.save_font(font, dst, options)
    return {chr(c) for c in TTFont(dst).getBestCmap()}


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    fonts_txt, out_dir, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
    chars = game_characters(sources)
    os.makedirs(os.path.join(out_dir, "fonts"), exist_ok=True)
    faces = {}  # font file -> {family, url, chars}
    paths = {}
    missing = []
    for resource, patterns in read_font_map(fonts_txt):
        families, covered = [], set()
        for pattern in patterns:
            src = resolve(pattern)
            if not src or not os.path.isfile(src):
                sys.exit(f"web_fonts.py: no font file for '{pattern}' (install the fonts of tools/install-deps.sh)")
            if src not in faces:
                name = os.path.splitext(os.path.basename(src))[0] + ".woff2"
                held = make_web_font(src, os.path.join(out_dir, "fonts", name), chars)
                faces[src] = {"family": f"ps-font-{len(faces)}", "url": "fonts/" + name, "chars": held}
            families.append(faces[src]["family"])
            covered |= faces[src]["chars"]
        paths[resource] = families
        missing += [(resource, ch) for ch in sorted(set(chars) - covered)]
    if missing:
        for resource, ch in missing:
            print(f"web_fonts.py: U+{ord(ch):04X} '{ch}' ({chars[ch]}) is in no font of {resource}", file=sys.stderr)
        sys.exit(f"web_fonts.py: {len(missing)} character(s) of the game's texts have no glyph")
    manifest = {
        "faces": [{"family": f["family"], "url": f["url"]} for f in faces.values()],
        "paths": paths,
    }
    with open(os.path.join(out_dir, "fonts.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
