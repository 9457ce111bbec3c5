"""Small helpers for writing the game's SVG sheets by hand-tuned code.

Every sheet is a row (or grid) of equally sized tiles. Each tile is drawn inside its own
nested <svg> so that nothing spills into the neighbouring tile.
"""
import math

FONT = "Comfortaa, 'DejaVu Sans', sans-serif"


def f(v):
    """Short number formatting for coordinates."""
    if isinstance(v, int):
        return str(v)
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


class Sheet:
    def __init__(self, tile_w, tile_h, count, columns=None):
        self.tw, self.th, self.count = tile_w, tile_h, count
        self.columns = columns or count
        self.rows = (count + self.columns - 1) // self.columns
        self.defs = []
        self.tiles = []
        self._ids = 0

    def uid(self, stem):
        self._ids += 1
        return "%s%d" % (stem, self._ids)

    def define(self, text):
        self.defs.append(text)

    def add_tile(self, body):
        self.tiles.append(body)

    def svg(self):
        w = self.tw * self.columns
        h = self.th * self.rows
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
               'viewBox="0 0 %d %d">' % (w, h, w, h)]
        if self.defs:
            out.append("<defs>")
            out.extend(self.defs)
            out.append("</defs>")
        for i, body in enumerate(self.tiles):
            x = (i % self.columns) * self.tw
            y = (i // self.columns) * self.th
            out.append('<svg x="%d" y="%d" width="%d" height="%d" viewBox="0 0 %d %d" '
                       'overflow="hidden">' % (x, y, self.tw, self.th, self.tw, self.th))
            out.append(body)
            out.append("</svg>")
        out.append("</svg>")
        return "\n".join(out) + "\n"


def linear(sheet, stops, x1=0, y1=0, x2=0, y2=1, units=None):
    gid = sheet.uid("lg")
    u = ' gradientUnits="userSpaceOnUse"' if units else ""
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' %
                (f(o), c, f(a)) for o, c, a in _stops(stops))
    sheet.define('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s'
                 '</linearGradient>' % (gid, f(x1), f(y1), f(x2), f(y2), u, s))
    return "url(#%s)" % gid


def radial(sheet, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
    gid = sheet.uid("rg")
    u = ' gradientUnits="userSpaceOnUse"' if units else ""
    fxy = ""
    if fx is not None:
        fxy = ' fx="%s" fy="%s"' % (f(fx), f(fy))
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' %
                (f(o), c, f(a)) for o, c, a in _stops(stops))
    sheet.define('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
                 % (gid, f(cx), f(cy), f(r), fxy, u, s))
    return "url(#%s)" % gid


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], 1
        else:
            yield s


def blur(sheet, sd):
    fid = sheet.uid("bl")
    sheet.define('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                 '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, f(sd)))
    return "url(#%s)" % fid


def text(x, y, s, size, fill="#ffffff", anchor="middle", weight="bold", extra=""):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return ('<text x="%s" y="%s" font-family="%s" font-size="%s" font-weight="%s" '
            'text-anchor="%s" fill="%s" %s>%s</text>' %
            (f(x), f(y), FONT, f(size), weight, anchor, fill, extra, s))


def outlined_text(x, y, s, size, fill, stroke="#06223a", sw=3, anchor="middle"):
    """A label with a dark outline under it so it reads on any water colour."""
    return (text(x, y, s, size, fill=stroke, anchor=anchor,
                 extra='stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, f(sw)))
            + text(x, y, s, size, fill=fill, anchor=anchor))


def rot(px, py, ang_deg, cx=0.0, cy=0.0):
    a = math.radians(ang_deg)
    dx, dy = px - cx, py - cy
    return (cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a))


def star_points(cx, cy, r_out, r_in, n=5, start=-90):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def embed(sheet, tile, prefix):
    """One tile of another sheet, with its definitions, ready to place inside this sheet.

    Returns (defs, body); every id of the other sheet gets `prefix` so the two never clash.
    """
    def fix(t):
        return t.replace('id="', 'id="%s' % prefix).replace("url(#", "url(#%s" % prefix)
    return [fix(d) for d in sheet.defs], fix(sheet.tiles[tile])
