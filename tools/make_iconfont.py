#!/usr/bin/python3
"""Builds the icon font form/form/iconfont.ttf.

Run with /usr/bin/python3 (python3-fonttools). The glyphs are drawn here from
polygons on a 1000-unit em; edit this script and run it again rather than
editing the font. Code points used by the control panel:

  U+E60E  speaker with sound waves (volume on)
  U+E54B  speaker crossed out (volume 0, muted)
  U+E614  arrow down into a tray (save the parameters to the PC)
  U+E73C  arrow up out of a tray (send a saved file to the device)
  U+E67B  gear (system settings)

TrueType fills by the non-zero rule: outer contours run clockwise, holes
counter-clockwise.
"""

import math
import os

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "form", "form", "iconfont.ttf")

EM = 1000
ASCENT = 850
DESCENT = -150
FAMILY = "panelicons"
FIXED_TIME = 3786825600  # 2024-01-01, seconds since 1904


def area(points):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2


def oriented(points, hole=False):
    """Clockwise (negative area in y-up space) for fills, counter-clockwise for holes."""
    clockwise = area(points) < 0
    return list(reversed(points)) if clockwise == hole else points


def circle(cx, cy, r, steps=48):
    return [(cx + r * math.cos(2 * math.pi * i / steps), cy + r * math.sin(2 * math.pi * i / steps))
            for i in range(steps)]


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]


def bar(x0, y0, x1, y1, width):
    """A straight stroke from (x0, y0) to (x1, y1)."""
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


def ring_arc(cx, cy, r, width, start, end, steps=24):
    """A stroke along a circle from angle start to end (degrees)."""
    outer, inner = [], []
    for i in range(steps + 1):
        a = math.radians(start + (end - start) * i / steps)
        outer.append((cx + (r + width / 2) * math.cos(a), cy + (r + width / 2) * math.sin(a)))
        inner.append((cx + (r - width / 2) * math.cos(a), cy + (r - width / 2) * math.sin(a)))
    return outer + list(reversed(inner))


def speaker_body():
    return [[(90, 260), (90, 540), (260, 540), (470, 720), (470, 80), (260, 260)]]


def volume_on():
    return speaker_body() + [ring_arc(470, 400, 150, 70, -45, 45), ring_arc(470, 400, 290, 70, -50, 50)]


def volume_off():
    return speaker_body() + [bar(590, 250, 890, 550, 80), bar(590, 550, 890, 250, 80)]


def tray():
    return [[(100, 80), (100, 380), (180, 380), (180, 160), (820, 160), (820, 380), (900, 380), (900, 80)]]


def save_to_pc():
    arrow = [(420, 760), (580, 760), (580, 470), (720, 470), (500, 230), (280, 470), (420, 470)]
    return tray() + [arrow]


def send_to_device():
    arrow = [(420, 250), (580, 250), (580, 520), (720, 520), (500, 760), (280, 520), (420, 520)]
    return tray() + [arrow]


def gear():
    cx, cy, teeth = 500, 400, 8
    outline = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = 360 if i % 4 in (0, 1) else 270
        outline.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return [outline, ("hole", circle(cx, cy, 120))]


GLYPHS = {
    "volumeOn": (0xE60E, volume_on),
    "volumeOff": (0xE54B, volume_off),
    "saveToPc": (0xE614, save_to_pc),
    "sendToDevice": (0xE73C, send_to_device),
    "settings": (0xE67B, gear),
}


def draw(contours):
    pen = TTGlyphPen(None)
    for contour in contours:
        hole = isinstance(contour, tuple)
        points = oriented([(round(x), round(y)) for x, y in (contour[1] if hole else contour)], hole)
        pen.moveTo(points[0])
        for point in points[1:]:
            pen.lineTo(point)
        pen.closePath()
    return pen.glyph()


def main():
    order = [".notdef", "space"] + list(GLYPHS)
    fb = FontBuilder(EM, isTTF=True)
    fb.setupGlyphOrder(order)
    cmap = {0x20: "space"}
    cmap.update({code: name for name, (code, _) in GLYPHS.items()})
    fb.setupCharacterMap(cmap)
    glyphs = {".notdef": draw([rect(100, 0, 900, 800), ("hole", rect(180, 80, 820, 720))]),
              "space": TTGlyphPen(None).glyph()}
    glyphs.update({name: draw(make()) for name, (_, make) in GLYPHS.items()})
    fb.setupGlyf(glyphs)
    # Icons are a full em wide; the space is an ordinary word space, so a caption
    # written in this font after its icon ("Save To PC") is not torn apart.
    metrics = {name: (EM, 0) for name in order}
    metrics["space"] = (EM // 4, 0)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=DESCENT)
    fb.setupNameTable({"familyName": FAMILY, "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=DESCENT, usWinAscent=ASCENT,
                usWinDescent=-DESCENT)
    fb.setupPost()
    # Fixed timestamps, so the same script always writes the same file.
    fb.updateHead(created=FIXED_TIME, modified=FIXED_TIME)
    fb.font.recalcTimestamp = False
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    fb.save(OUT)


if __name__ == "__main__":
    main()
