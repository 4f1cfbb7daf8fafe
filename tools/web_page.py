#!/usr/bin/env python3
"""Finishes the browser build in WEB_DIR once the game module is linked:
  art.json              every picture of assets/sprites.txt in one file (one request instead of 150)
  icons/*.png           the game's icon at 192 and 512 px, and a maskable one, for the manifest;
                        icons/icon.svg for the browser tab
  manifest.webmanifest  what a phone needs to install the page as an app
  index.html            the page with the loader and the sizes of what the first frame needs inlined
                        (as they are and as compressed: what comes over the wire)
  sw.js                 the service worker with every file of the page and its content hash
  *.br, *.gz            each file that compresses, compressed ahead (brotli, gzip) for the server
                        to send as it stands to a browser that accepts it

usage: web_page.py WEB_DIR PAGE_SRC_DIR ICON_SVG
needs: rsvg-convert (Debian: librsvg2-bin), brotli (Debian: python3-brotli)
"""
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

try:
    import brotli
except ImportError:
    sys.exit("web_page.py: needs brotli (Debian: python3-brotli, see tools/install-deps.sh)")

# What the first frame needs, fetched by the loader with a progress bar.
FIRST_FRAME = ["potion-shop.js", "potion-shop.wasm", "potion-shop.data", "art.json"]
THEME = "#2c1d4a"
NOT_CACHED = {"sw.js", "assets.stamp", "page.stamp"}
COMPRESSED = (".br", ".gz")
COMPRESS = {".html", ".js", ".wasm", ".data", ".json", ".svg", ".txt", ".webmanifest", ".wav"}


def art_bundle(web_dir):
    pictures = {}
    with open(os.path.join(web_dir, "assets", "sprites.txt"), encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if len(fields) >= 4 and not line.startswith("#") and fields[3] not in pictures:
                with open(os.path.join(web_dir, "assets", fields[3]), encoding="utf-8") as svg:
                    pictures[fields[3]] = svg.read()
    write(os.path.join(web_dir, "art.json"), json.dumps(pictures, separators=(",", ":"), ensure_ascii=False))


def icons(web_dir, icon_svg):
    if not shutil.which("rsvg-convert"):
        sys.exit("web_page.py: needs rsvg-convert (Debian: librsvg2-bin, see tools/install-deps.sh)")
    with open(icon_svg, encoding="utf-8") as f:
        svg = f.read()
    # Maskable: the launcher crops to its own shape, so the picture sits inside the safe middle
    # on a background reaching every edge (the icon's own gradient, id "bg", when it has one).
    inner = re.search(r"<svg[^>]*>(.*)</svg>", svg, re.S).group(1)
    maskable = (
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
        f'<rect width="256" height="256" fill="{THEME}"/>'
        + ('<rect width="256" height="256" fill="url(#bg)"/>' if 'id="bg"' in inner else "")
        + f'<g transform="translate(25.6 25.6) scale(0.8)">{inner}</g></svg>')
    os.makedirs(os.path.join(web_dir, "icons"), exist_ok=True)
    write(os.path.join(web_dir, "icons", "icon.svg"), svg)  # the tab's icon: a tenth of the PNG's bytes
    for name, source, px in [("icon-192.png", svg, 192), ("icon-512.png", svg, 512),
                             ("icon-maskable-512.png", maskable, 512)]:
        subprocess.run(["rsvg-convert", "-w", str(px), "-h", str(px), "-o", os.path.join(web_dir, "icons", name)],
                       input=source.encode(), check=True)


def manifest(web_dir):
    data = {
        "name": "Potion Shop",
        "short_name": "Potions",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "theme_color": THEME,
        "background_color": "#000000",
        "icons": [
            {"src": "icons/icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
            {"src": "icons/icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
            {"src": "icons/icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
        ],
    }
    write(os.path.join(web_dir, "manifest.webmanifest"), json.dumps(data, indent=1) + "\n")


def index_html(web_dir, src_dir):
    with open(os.path.join(src_dir, "index.html"), encoding="utf-8") as f:
        html = f.read()
    with open(os.path.join(src_dir, "loader.js"), encoding="utf-8") as f:
        loader = f.read()
    # Each file's size as it is and as compressed ahead (compress_all ran): the loader counts what
    # comes over the wire, which for a compressed answer is the compressed size.
    sizes = {}
    for name in FIRST_FRAME:
        path = os.path.join(web_dir, name)
        sizes[name] = {"bytes": os.path.getsize(path)}
        for ext, encoding in ((".gz", "gzip"), (".br", "br")):
            if os.path.isfile(path + ext) and os.path.getmtime(path + ext) >= os.path.getmtime(path):
                sizes[name][encoding] = os.path.getsize(path + ext)
    # Inlined: the progress bar and the downloads start with the page itself, one round trip early.
    inline = ("<script>window.pageLoaderFiles = " + json.dumps(sizes) + ";</script>\n<script>\n" +
              loader.replace("</script", "<\\/script") + "</script>")
    tag = '<script src="loader.js"></script>'
    if tag not in html:
        sys.exit("web_page.py: index.html has no " + tag)
    write(os.path.join(web_dir, "index.html"), html.replace(tag, inline))


def service_worker(web_dir, src_dir):
    files = {}
    for folder, dirs, names in os.walk(web_dir):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, web_dir).replace(os.sep, "/")
            if rel in NOT_CACHED or name.startswith(".") or name.endswith(COMPRESSED):
                continue
            with open(path, "rb") as f:
                files[rel] = hashlib.sha256(f.read()).hexdigest()
    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    with open(os.path.join(src_dir, "service-worker.js"), encoding="utf-8") as f:
        worker = f.read()
    head = ("// Written by tools/web_page.py: every file of the page with the SHA-256 of its content.\n"
            f"const VERSION = \"{version}\";\nconst FILES = {json.dumps(files, indent=0)};\n")
    write(os.path.join(web_dir, "sw.js"), head + worker)


def compress_all(web_dir):
    for folder, _, names in os.walk(web_dir):
        for name in names:
            if os.path.splitext(name)[1] not in COMPRESS:
                continue
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                data = f.read()
            for ext, pack in ((".br", lambda d: brotli.compress(d, quality=11)),
                              (".gz", lambda d: gzip.compress(d, 9, mtime=0))):
                packed = path + ext
                if os.path.exists(packed) and os.path.getmtime(packed) >= os.path.getmtime(path):
                    continue  # made from this very file already
                with open(packed, "wb") as f:
                    f.write(pack(data))


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    web_dir, src_dir, icon_svg = sys.argv[1:]
    art_bundle(web_dir)
    icons(web_dir, icon_svg)
    manifest(web_dir)
    compress_all(web_dir)  # the first frame's files, whose compressed sizes index.html carries
    index_html(web_dir, src_dir)
    service_worker(web_dir, src_dir)
    compress_all(web_dir)  # and the page itself (only what changed is compressed again)


if __name__ == "__main__":
    main()
