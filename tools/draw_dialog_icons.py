#!/usr/bin/python3
"""Draws the two icons of the message dialog into Image/img/.

error1.png: a red warning disc with a white exclamation mark.
devices1.png: a blue effects box seen from the front, with a display and knobs.
Drawn four times larger and scaled down, for smooth edges.
"""
import os

from PIL import Image, ImageDraw

SIZE = 64
SCALE = 4
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Image", "img")


def canvas():
    big = SIZE * SCALE
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    return image, ImageDraw.Draw(image)


def s(*values):
    return [v * SCALE for v in values]


def save(image, name):
    image.resize((SIZE, SIZE), Image.LANCZOS).save(os.path.join(OUT, name))


def draw_error():
    image, draw = canvas()
    draw.ellipse(s(2, 2, 62, 62), fill=(176, 30, 30, 255))
    draw.ellipse(s(5, 5, 59, 59), fill=(226, 58, 52, 255))
    draw.rounded_rectangle(s(28, 13, 36, 41), radius=4 * SCALE, fill=(255, 255, 255, 255))
    draw.ellipse(s(27, 45, 37, 55), fill=(255, 255, 255, 255))
    save(image, "error1.png")


def draw_device():
    image, draw = canvas()
    # Box with a darker outline and a lighter front panel.
    draw.rounded_rectangle(s(3, 14, 61, 50), radius=5 * SCALE, fill=(31, 94, 160, 255))
    draw.rounded_rectangle(s(6, 17, 58, 47), radius=3 * SCALE, fill=(79, 148, 205, 255))
    # Display window with a level bar.
    draw.rectangle(s(10, 22, 30, 32), fill=(20, 40, 60, 255))
    draw.rectangle(s(12, 26, 24, 28), fill=(110, 230, 140, 255))
    # Two knobs with pointer marks.
    for cx in (39, 51):
        draw.ellipse(s(cx - 5, 21, cx + 5, 31), fill=(232, 232, 232, 255))
        draw.line(s(cx, 26, cx + 2, 22), fill=(31, 94, 160, 255), width=2 * SCALE)
    # A row of input sockets.
    for cx in (13, 21, 29, 37, 45, 53):
        draw.ellipse(s(cx - 2, 38, cx + 2, 42), fill=(20, 40, 60, 255))
    # Feet.
    draw.rectangle(s(10, 50, 16, 53), fill=(31, 94, 160, 255))
    draw.rectangle(s(48, 50, 54, 53), fill=(31, 94, 160, 255))
    save(image, "devices1.png")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    draw_error()
    draw_device()
