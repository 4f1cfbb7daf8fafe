#!/usr/bin/env python3
"""Fonts for the browser build: the font files the desktop picks for each font resource path
(assets/fonts.txt, fontconfig patterns with fallbacks), copied next to the page, and fonts.json
telling the page which web font families stand for each path, in fallback order.

usage: web_fonts.py assets/fonts.txt OUT_DIR
"""
import json
import os
import shutil
import subprocess
import sys


def resolve(pattern):
    out = subprocess.run(["fc-match", "-f", "%{file}", pattern], check=True, capture_output=True, text=True)
    return out.stdout.strip()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    fonts_txt, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(os.path.join(out_dir, "fonts"), exist_ok=True)
    faces = {}  # font file -> family name
    paths = {}
    with open(fonts_txt, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            fields = [x.strip() for x in line.split("|")]
            families = []
            for pattern in fields[1:]:
                path = resolve(pattern)
                if not path or not os.path.isfile(path):
                    sys.exit(f"web_fonts.py: no font file for '{pattern}' (install the fonts of tools/install-deps.sh)")
                if path not in faces:
                    faces[path] = f"ps-font-{len(faces)}"
                    shutil.copyfile(path, os.path.join(out_dir, "fonts", os.path.basename(path)))
                families.append(faces[path])
            paths[fields[0]] = families
    manifest = {
        "faces": [{"family": fam, "url": "fonts/" + os.path.basename(p)} for p, fam in faces.items()],
        "paths": paths,
    }
    with open(os.path.join(out_dir, "fonts.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
