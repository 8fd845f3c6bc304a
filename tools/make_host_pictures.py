#!/usr/bin/env python3
"""Writes the script host's pictures: its placeholder and the example plans'.

    python3 tools/make_host_pictures.py

host/static/VR/style/noimage.png is the picture of nodes that name none.  For
every address under /examples/ that a plan in examples/ names, it writes a
picture (a sun over hills, its colours drawn from the address) or, for a node's
page, a small HTML page with the node's label and picture.  The files are
committed; the build of the program never runs this.
"""

import colorsys
import os
import re
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STATIC = os.path.join(ROOT, "host", "static")
SIZE = 96


def png(pixels, width, height):
    """An 8-bit RGB PNG of rows of (r, g, b) tuples."""
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def rgb(hue, saturation, lightness):
    r, g, b = colorsys.hls_to_rgb(hue / 360, lightness, saturation)
    return (round(r * 255), round(g * 255), round(b * 255))


def stock_picture(address):
    """A sun over two hills; the hue follows the address."""
    hue = zlib.crc32(address.encode()) % 360
    sky, sun, hill = rgb(hue, 0.6, 0.88), rgb((hue + 40) % 360, 0.8, 0.55), rgb(hue, 0.45, 0.42)
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            ridge = min(84 - 38 * (x / 28) if x < 28 else 46 + 26 * ((x - 28) / 20) if x < 48
                        else 72 - 16 * ((x - 48) / 14) if x < 62 else 56 + 28 * ((x - 62) / 34),
                        84)
            if y >= ridge:
                row.append(hill)
            elif (x - 68) ** 2 + (y - 28) ** 2 <= 11 ** 2:
                row.append(sun)
            else:
                row.append(sky)
        rows.append(row)
    return png(rows, SIZE, SIZE)


def placeholder():
    """A grey frame holding a struck-out picture: no picture here."""
    paper, frame, mark = (240, 240, 240), (160, 160, 160), (200, 80, 80)
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            border = min(x, y, SIZE - 1 - x, SIZE - 1 - y) < 3
            inner = 20 <= x < 76 and 26 <= y < 70
            edge = inner and (x in (20, 21, 74, 75) or y in (26, 27, 68, 69))
            hill = inner and y >= 48 + abs(x - 44) // 2
            cross = inner and (abs((x - 20) * 44 - (y - 26) * 56) < 90
                               or abs((75 - x) * 44 - (y - 26) * 56) < 90)
            if cross:
                row.append(mark)
            elif border or edge or hill:
                row.append(frame)
            else:
                row.append(paper)
        rows.append(row)
    return png(rows, SIZE, SIZE)


PAGE = """<!DOCTYPE html>
<html lang="ko">
<head><meta charset="utf-8"><title>{label}</title></head>
<body style="font-family: sans-serif; text-align: center">
<h1>{label}</h1>
{picture}<p>A page of the example plan {plan}.lst, served by the Tarnwick script host.</p>
</body>
</html>
"""

NODE = re.compile(r"^(\S+)[ \t]+\S+[ \t]+(\S+)[ \t]+(\S+)(?:[ \t]+(\S+))?", re.M)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    write(os.path.join(STATIC, "VR", "style", "noimage.png"), placeholder())
    for name in sorted(os.listdir(os.path.join(ROOT, "examples"))):
        if not name.endswith(".lst"):
            continue
        with open(os.path.join(ROOT, "examples", name), encoding="cp949") as f:
            plan = f.read()
        nodes = plan.split("#NODES", 1)[1].split("#LINKS", 1)[0]
        for _, label, url, picture in NODE.findall(nodes):
            for address in (url, picture):
                match = re.match(r"^http://[^/]+(/examples/.*)$", address or "")
                if not match:
                    continue
                target = os.path.join(STATIC, *match.group(1).lstrip("/").split("/"))
                if address.endswith(".png"):
                    write(target, stock_picture(match.group(1)))
                else:
                    shown = (f'<p><img src="{picture}" alt="" height="200"></p>\n'
                             if picture else "")
                    write(target, PAGE.format(label=label.replace("_", " "), picture=shown,
                                              plan=name[:-4]).encode("utf-8"))
    print(f"pictures written under {STATIC}")


if __name__ == "__main__":
    main()
