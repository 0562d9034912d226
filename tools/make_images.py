#!/usr/bin/python3
"""Draws the panel's images into Image/img/ and its desktop icon into desktop/icons/.

Run from anywhere with /usr/bin/python3 (python3-pil). Every image is drawn
here from simple shapes; edit this script and run it again rather than
touching the PNG files. The message dialog's two icons have a script of
their own.
"""

import math
import os

from PIL import Image, ImageDraw

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "Image", "img")
# The installed program's icon, one PNG per size of the icon theme.
DESKTOP_ICONS = os.path.join(ROOT, "desktop", "icons")
DESKTOP_ICON_SIZES = (48, 64, 128, 256)

WHITE = (255, 255, 255, 255)
BLACK = (30, 30, 30, 255)
BLUE = (69, 155, 237, 255)
DARK_BLUE = (30, 90, 170, 255)
ORANGE = (250, 140, 0, 255)
GREEN = (0, 220, 0, 255)
GREY = (150, 150, 150, 255)
LIGHT = (210, 210, 210, 255)
RED = (230, 50, 50, 255)

# Drawn at four times the final size and scaled down, for smooth edges.
SS = 4


class Canvas:
    """A transparent image drawn in final-size coordinates."""

    def __init__(self, width, height):
        self.size = (width, height)
        self.image = Image.new("RGBA", (width * SS, height * SS), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def _scaled(points):
        return [(x * SS, y * SS) for x, y in points]

    def line(self, points, colour, width):
        self.draw.line(self._scaled(points), fill=colour, width=int(width * SS), joint="curve")

    def rect(self, box, colour=None, outline=None, width=1, radius=0):
        x0, y0, x1, y1 = box
        self.draw.rounded_rectangle((x0 * SS, y0 * SS, x1 * SS, y1 * SS), radius=radius * SS,
                                    fill=colour, outline=outline, width=int(width * SS))

    def ellipse(self, box, colour=None, outline=None, width=1):
        x0, y0, x1, y1 = box
        self.draw.ellipse((x0 * SS, y0 * SS, x1 * SS, y1 * SS), fill=colour, outline=outline,
                          width=int(width * SS))

    def arc(self, box, start, end, colour, width):
        x0, y0, x1, y1 = box
        self.draw.arc((x0 * SS, y0 * SS, x1 * SS, y1 * SS), start, end, fill=colour,
                      width=int(width * SS))

    def polygon(self, points, colour):
        self.draw.polygon(self._scaled(points), fill=colour)

    def result(self):
        return self.image.resize(self.size, Image.LANCZOS)

    def save(self, name):
        self.result().save(os.path.join(OUT, name))


# Title-bar buttons: drawn on a 40 x 30 canvas, shown at 20 x 15.
def window_button(kind, colour):
    c = Canvas(40, 30)
    if kind == "min":
        c.line([(13, 15), (27, 15)], colour, 2)
    elif kind == "max":
        c.rect((13, 8, 27, 22), outline=colour, width=2)
    elif kind == "restore":
        c.rect((16, 6, 28, 18), outline=colour, width=2)
        c.rect((11, 11, 23, 23), colour=(0, 0, 0, 0), outline=colour, width=2)
        # The front window hides the back one's corner.
        c.rect((12, 12, 22, 22), colour=(0, 0, 0, 0))
    elif kind == "close":
        c.line([(13, 8), (27, 22)], colour, 2)
        c.line([(27, 8), (13, 22)], colour, 2)
    return c


def microphone(c, cx, top, scale, colour):
    """A stand microphone: capsule, cradle and foot."""
    w = 6 * scale
    c.rect((cx - w, top, cx + w, top + 16 * scale), colour=colour, radius=w)
    c.arc((cx - 10 * scale, top + 4 * scale, cx + 10 * scale, top + 22 * scale), 0, 180, colour,
          2 * scale)
    c.line([(cx, top + 22 * scale), (cx, top + 27 * scale)], colour, 2 * scale)
    c.line([(cx - 6 * scale, top + 27 * scale), (cx + 6 * scale, top + 27 * scale)], colour,
           2 * scale)


def logo(size):
    c = Canvas(size, size)
    s = size / 32
    c.ellipse((1 * s, 1 * s, 31 * s, 31 * s), colour=DARK_BLUE, outline=BLUE, width=1.5 * s)
    microphone(c, 13 * s, 5 * s, 0.8 * s, WHITE)
    # Two sound waves at the right in the panel's orange.
    c.arc((15 * s, 7 * s, 25 * s, 17 * s), -50, 50, ORANGE, 1.5 * s)
    c.arc((14 * s, 4 * s, 28 * s, 20 * s), -45, 45, ORANGE, 1.5 * s)
    return c.result()


def power_symbol(c, size, colour):
    m = size / 2
    r = size * 0.28
    c.arc((m - r, m - r, m + r, m + r), -60, 240, colour, size * 0.07)
    c.line([(m, m - r - size * 0.06), (m, m - size * 0.02)], colour, size * 0.07)


def link_lamp(on):
    """The connect button: a round lamp with a power symbol, lit green when linked."""
    size = 96
    c = Canvas(size, size)
    ring = GREEN if on else ORANGE
    face = (20, 70, 20, 255) if on else (60, 60, 60, 255)
    c.ellipse((3, 3, size - 3, size - 3), colour=face, outline=ring, width=5)
    power_symbol(c, size, GREEN if on else LIGHT)
    return c


def slider_handle(colour, edge):
    c = Canvas(26, 12)
    c.rect((0.5, 0.5, 25.5, 11.5), colour=colour, outline=edge, width=1, radius=3)
    c.line([(7, 6), (19, 6)], edge, 1)
    return c


def speaker(c, colour, muted):
    c.polygon([(6, 12), (11, 12), (18, 6), (18, 26), (11, 20), (6, 20)], colour)
    if muted:
        c.line([(21, 11), (29, 21)], RED, 2.5)
        c.line([(29, 11), (21, 21)], RED, 2.5)
    else:
        c.arc((12, 9, 24, 23), -50, 50, colour, 2)
        c.arc((10, 5, 30, 27), -50, 50, colour, 2)


def phase(c, colour, inverted):
    c.ellipse((6, 6, 26, 26), outline=colour, width=2)
    c.line([(9, 23), (23, 9)], colour, 2)
    if inverted:
        c.ellipse((12, 12, 20, 20), colour=ORANGE)


def wifi(c, colour, crossed):
    for r in (4, 9, 14):
        c.arc((16 - r, 24 - r, 16 + r, 24 + r), 225, 315, colour, 2.5)
    c.ellipse((14, 22, 18, 26), colour=colour)
    if crossed:
        c.line([(5, 5), (27, 27)], RED, 2.5)


def device_box(c, colour, lamp):
    c.rect((3, 9, 29, 23), outline=colour, width=2, radius=2)
    for x in (8, 13, 18):
        c.ellipse((x - 2, 14, x + 2, 18), colour=colour)
    c.ellipse((22, 14, 26, 18), colour=lamp)


def unused_images():
    """Images carried in the resource set that no widget shows."""
    images = {}
    for kind in ("min", "max", "restore", "close"):
        images["black_%s.png" % kind] = window_button(kind, BLACK)

    c = Canvas(64, 24)
    c.rect((1, 1, 63, 23), colour=BLUE, outline=DARK_BLUE, width=1.5, radius=5)
    images["butt_1.png"] = c

    c = Canvas(32, 32)
    c.polygon([(4, 19), (8, 11), (24, 11), (28, 19)], LIGHT)
    c.rect((2, 18, 30, 24), colour=LIGHT, radius=2)
    c.ellipse((6, 21, 12, 27), colour=BLACK)
    c.ellipse((20, 21, 26, 27), colour=BLACK)
    images["CAR.png"] = c

    for name, lamp in (("devices2.png", GREEN), ("devices3.png", ORANGE), ("devices4.png", GREY)):
        c = Canvas(32, 32)
        device_box(c, LIGHT, lamp)
        images[name] = c

    c = Canvas(16, 16)
    c.polygon([(3, 5), (13, 5), (8, 11)], LIGHT)
    images["down.png"] = c

    for name, colour in (("EQPass1.png", GREY), ("EQPass2.png", ORANGE)):
        c = Canvas(48, 20)
        c.rect((1, 1, 47, 19), outline=colour, width=1.5, radius=4)
        points = [(5 + i, 10 - 5 * math.sin(i / 38 * 2 * math.pi)) for i in range(39)]
        c.line(points, colour, 1.5)
        images[name] = c

    c = Canvas(64, 2)
    c.rect((0, 0, 64, 2), colour=(100, 100, 100, 255))
    images["line.png"] = c

    for name, muted in (("mute1.png", False), ("mute2.png", True)):
        c = Canvas(32, 32)
        speaker(c, LIGHT, muted)
        images[name] = c

    for name, inverted in (("phase1.png", False), ("phase2.png", True)):
        c = Canvas(32, 32)
        phase(c, LIGHT, inverted)
        images[name] = c

    for name, colour, crossed in (("wifi_off.png", GREY, True), ("wifioff.png", GREY, False),
                                  ("wifion.png", GREEN, False)):
        c = Canvas(32, 32)
        wifi(c, colour, crossed)
        images[name] = c
    return images


def main():
    os.makedirs(OUT, exist_ok=True)
    for kind in ("min", "max", "restore", "close"):
        window_button(kind, WHITE).save("white_%s.png" % kind)
    big = logo(64)
    big.save(os.path.join(OUT, "LogoIco.ico"), sizes=[(16, 16), (32, 32), (48, 48), (64, 64)])
    os.makedirs(DESKTOP_ICONS, exist_ok=True)
    for size in DESKTOP_ICON_SIZES:
        logo(size).save(os.path.join(DESKTOP_ICONS, "rx-726d-lp-%d.png" % size))
    link_lamp(True).save("on.png")
    link_lamp(False).save("off.png")
    slider_handle(ORANGE, (160, 80, 0, 255)).save("true.png")
    slider_handle(LIGHT, GREY).save("false.png")
    for name, canvas in unused_images().items():
        canvas.save(name)


if __name__ == "__main__":
    main()
