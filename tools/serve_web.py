#!/usr/bin/env python3
"""Serves the browser build (build/web) for a browser here or on a phone on the same network:
the right content types (wasm, web manifest, WOFF2), what compresses sent compressed (the
build's own .br or .gz beside the file, else gzipped here), and no caching by the browser (the
page's service worker keeps the game for offline play).

usage: serve_web.py [--host HOST] [--port PORT] [DIR]     (defaults: 127.0.0.1, 8000, build/web)
"""
import argparse
import functools
import gzip
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".webmanifest": "application/manifest+json", ".woff2": "font/woff2",
         ".js": "text/javascript", ".data": "application/octet-stream", ".json": "application/json",
         ".svg": "image/svg+xml", ".wav": "audio/wav", ".png": "image/png"}
COMPRESS = {".html", ".js", ".wasm", ".data", ".json", ".svg", ".txt", ".webmanifest", ".wav"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    gzipped = {}  # (path, mtime) -> bytes

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        ext = os.path.splitext(path)[1]
        accepts = self.headers.get("Accept-Encoding", "")
        if ext not in COMPRESS or ("gzip" not in accepts and "br" not in accepts) or not os.path.isfile(path):
            return super().do_GET()
        encoding, body = "gzip", None
        for ext, name in ((".br", "br"), (".gz", "gzip")):
            packed = path + ext
            if name in accepts and os.path.isfile(packed) and os.path.getmtime(packed) >= os.path.getmtime(path):
                encoding = name
                with open(packed, "rb") as f:
                    body = f.read()
                break
        if body is None and "gzip" not in accepts:
            return super().do_GET()
        if body is None:
            key = (path, os.path.getmtime(path))
            if key not in self.gzipped:
                with open(path, "rb") as f:
                    self.gzipped[key] = gzip.compress(f.read(), 9)
            body = self.gzipped[key]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build.")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("dir", nargs="?", default="build/web")
    args = parser.parse_args()
    if not 0 < args.port < 65536:
        parser.error("--port must be 1 to 65535")
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit(f"serve_web.py: no browser build in {args.dir} (make web)")
    handler = functools.partial(Handler, directory=args.dir)
    with http.server.ThreadingHTTPServer((args.host, args.port), handler) as server:
        print(f"serving {args.dir} on http://{args.host}:{args.port}/ (Ctrl+C stops)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
