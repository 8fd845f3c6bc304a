#!/usr/bin/env python3
"""Serves this folder, the Tarnwick script host, with Python's own web server.

    python3 serve.py [PORT] [--bind ADDRESS]      (on Windows: py serve.py)

PORT defaults to 8637, the port a default build of Tarnwick names in its
pages; ADDRESS to 127.0.0.1, so that only this machine can reach it.  Ctrl-C
stops it.
"""

import argparse
import functools
import http.server
import os
import sys

DEFAULT_PORT = 8637
HERE = os.path.dirname(os.path.abspath(__file__))


class Handler(http.server.SimpleHTTPRequestHandler):
    # The loader is served without an extension, as its address has none.
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".js": "text/javascript; charset=utf-8",
        ".htm": "text/html; charset=utf-8",
        ".html": "text/html; charset=utf-8",
        ".png": "image/png",
        ".map": "application/json",
    }

    def guess_type(self, path):
        if os.path.basename(path) == "jsapi":
            return "text/javascript; charset=utf-8"
        return super().guess_type(path)

    def end_headers(self):
        # Pages opened from disk load these scripts too; a rebuilt kit shows at once.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("port", nargs="?", type=int, default=DEFAULT_PORT,
                        help=f"port to listen on (default {DEFAULT_PORT})")
    parser.add_argument("--bind", default="127.0.0.1",
                        help="address to listen on (default 127.0.0.1; 0.0.0.0 for every one)")
    args = parser.parse_args()

    handler = functools.partial(Handler, directory=HERE)
    try:
        server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    except OSError as error:
        print(f"serve.py: cannot listen on {args.bind}:{args.port}: {error.strerror}. "
              f"Is a server already running there? Give another port: serve.py PORT",
              file=sys.stderr)
        return 1
    host = "localhost" if args.bind in ("127.0.0.1", "0.0.0.0") else args.bind
    print(f"Tarnwick script host: serving {HERE}", flush=True)
    print(f"  at http://{host}:{args.port}/  (Ctrl-C stops it)", flush=True)
    with server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            print("stopped", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
