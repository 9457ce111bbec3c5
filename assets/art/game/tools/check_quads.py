#!/usr/bin/env python3
"""Renders the diver and fish sheets and reports how much of each collision quad is opaque.

    python3 check_quads.py [--overlay DIR]

With --overlay it also writes PNGs (2x) with the quads drawn over the frames, for a look.
Needs rsvg-convert; reads PNGs with a tiny decoder of its own (RGBA, 8 bit, no interlace).
"""
import base64
import os
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.dirname(HERE)

DIVER_QUADS = {
    "vodolaz_str": [(87, 41), (15, 41), (15, 83), (85, 85)],
    "vodolaz_up": [(70, 10), (26, 58), (48, 85), (92, 29)],
    "vodolaz_down": [(37, 23), (19, 39), (62, 85), (88, 66)],
    "vodolaz_dance": [(74, 29), (33, 73), (55, 112), (92, 48)],
}
FISH_QUADS = {
    "fish1": [(0, 2), (0, 28), (44, 28), (44, 2)],
    "fish2": [(0, 2), (0, 28), (44, 28), (44, 2)],
    "fish5": [(0, 2), (0, 28), (44, 28), (44, 2)],
    "fish3": [(1, 12), (21, 43), (50, 29), (29, 2)],
    "fish4": [(0, 7), (4, 24), (44, 43), (51, 7)],
    "fish6": [(12, 1), (2, 41), (48, 43), (40, 1)],
    "fish7": [(3, 15), (44, 57), (175, 57), (189, 21)],
}
MARKS = {  # mouth and gas points of the right-facing poses
    "vodolaz_str": [(45, 23), (12, 62)],
    "vodolaz_up": [(30, 21), (28, 73)],
    "vodolaz_down": [(71, 25), (22, 32)],
    "vodolaz_dance": [(41, 20), (37, 84)],
}


def decode_png(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, inter = struct.unpack(">IIBBBBB", chunk)
            assert depth == 8 and ctype == 6 and inter == 0, "RGBA8 only"
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * 4
    out = bytearray(h * stride)
    prev = bytearray(stride)
    p = 0
    for y in range(h):
        ft = raw[p]
        line = bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = prev[x]
            c = prev[x - 4] if x >= 4 else 0
            if ft == 1:
                line[x] = (line[x] + a) & 255
            elif ft == 2:
                line[x] = (line[x] + b) & 255
            elif ft == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif ft == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pr) & 255
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return w, h, out


def inside(q, x, y):
    # point in convex-or-not quad by crossing count
    c = False
    for i in range(4):
        x1, y1 = q[i]
        x2, y2 = q[(i + 1) % 4]
        if (y1 > y) != (y2 > y):
            xi = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
            if x < xi:
                c = not c
    return c


def coverage(key, quad):
    png = subprocess.run(["rsvg-convert", os.path.join(ART, key + ".svg")], capture_output=True,
                         check=True).stdout
    w, h, px = decode_png(png)
    man = {l.split()[0]: l.split() for l in open(os.path.join(ART, "manifest.txt")) if l.strip() and not l.startswith("#")}
    tw, th, n = int(man[key][1]), int(man[key][2]), int(man[key][3])
    res = []
    for t in range(n):
        ox = t * tw
        tot = op = 0
        for y in range(th):
            for x in range(tw):
                if inside(quad, x + 0.5, y + 0.5):
                    tot += 1
                    if px[(y * w + ox + x) * 4 + 3] > 0:
                        op += 1
        res.append(op / max(1, tot))
    return res, png, tw, th, n


def overlay(key, quad, png, tw, th, n, outdir):
    uri = "data:image/png;base64," + base64.b64encode(png).decode()
    W, H = tw * n, th
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d">'
             % (W * 2, H * 2), '<rect width="100%" height="100%" fill="#1a5a86"/>',
             '<g transform="scale(2)"><image width="%d" height="%d" xlink:href="%s"/>' % (W, H, uri)]
    for t in range(n):
        q = " ".join("%g,%g" % (x + t * tw, y) for x, y in quad)
        parts.append('<polygon points="%s" fill="none" stroke="#00ff00" stroke-width="0.6"/>' % q)
        for mx, my in MARKS.get(key, []):
            parts.append('<circle cx="%g" cy="%g" r="1.5" fill="#ff00ff"/>' % (mx + t * tw, my))
        parts.append('<rect x="%d" y="0" width="%d" height="%d" fill="none" stroke="#ffffff" stroke-width="0.3"/>'
                     % (t * tw, tw, th))
    parts.append("</g></svg>")
    svg = os.path.join(outdir, key + "_quad.svg")
    with open(svg, "w") as fp:
        fp.write("".join(parts))
    subprocess.run(["rsvg-convert", svg, "-o", svg[:-4] + ".png"], check=True)


def main():
    outdir = None
    if "--overlay" in sys.argv:
        outdir = sys.argv[sys.argv.index("--overlay") + 1]
        os.makedirs(outdir, exist_ok=True)
    worst = 1.0
    for key, quad in list(DIVER_QUADS.items()) + list(FISH_QUADS.items()):
        res, png, tw, th, n = coverage(key, quad)
        worst = min(worst, min(res))
        print("%-14s %s" % (key, " ".join("%.2f" % r for r in res)))
        if outdir:
            overlay(key, quad, png, tw, th, n, outdir)
    print("worst %.2f" % worst)


if __name__ == "__main__":
    main()
