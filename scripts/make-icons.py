#!/usr/bin/env python3
"""The game's icon, drawn here once: a rope reel seen from its end, rings of the first rope
colours on the page's background. Writes icon.svg (the favicon), the PNG sizes a web app
manifest needs (icon-192.png, icon-512.png) and the maskable one a launcher crops to its own
shape (icon-maskable-512.png: the background to every edge, the reel inside the centre circle
of 80 % that every shape keeps) into OUTPUT_DIRECTORY.
    make-icons.py OUTPUT_DIRECTORY"""
import os
import struct
import sys
import zlib

BACKGROUND = "#11141c"
# Outermost first, radii as fractions of the half side.
RINGS = ((0.734, "#e53935"), (0.547, "#fb8c00"), (0.359, "#fdd835"), (0.156, BACKGROUND))
CORNER = 0.1875  # of the side: the rounded square's corner radius
PNG_SIZES = (192, 512)
MASKABLE_SIZE = 512


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def svg():
    rings = "\n".join(f'  <circle cx="256" cy="256" r="{radius * 256:g}" fill="{colour}"/>' for radius, colour in RINGS)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">\n'
            f'  <rect width="512" height="512" rx="{CORNER * 512:g}" fill="{BACKGROUND}"/>\n{rings}\n</svg>\n')


def coverage(distance_inside):
    """Anti-aliased over one pixel: `distance_inside` in pixels, negative outside."""
    return min(1.0, max(0.0, distance_inside + 0.5))


def png(size, maskable=False):
    half = size / 2
    # A maskable icon is square to its edges: the launcher's mask gives it its corners.
    corner = 0.0 if maskable else CORNER * size
    rows = []
    for py in range(size):
        row = bytearray([0])  # filter: none
        for px in range(size):
            x, y = px + 0.5 - half, py + 0.5 - half
            # The rounded square's signed distance, for its transparent corners.
            qx, qy = max(abs(x) - (half - corner), 0.0), max(abs(y) - (half - corner), 0.0)
            alpha = 1.0 if maskable else coverage(corner - (qx * qx + qy * qy) ** 0.5)
            colour = rgb(BACKGROUND)
            distance = (x * x + y * y) ** 0.5
            for radius, ring in RINGS:
                amount = coverage(radius * half - distance)
                if amount > 0.0:
                    colour = tuple(round(c + (r - c) * amount) for c, r in zip(colour, rgb(ring)))
            row += bytes(colour) + bytes([round(alpha * 255)])
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
            chunk(b"IEND", b""))


if __name__ == "__main__":
    output = sys.argv[1]
    with open(os.path.join(output, "icon.svg"), "w") as file:
        file.write(svg())
    for size in PNG_SIZES:
        with open(os.path.join(output, f"icon-{size}.png"), "wb") as file:
            file.write(png(size))
    # The reel's outer ring stands inside the safe circle of 80 % of the side.
    assert RINGS[0][0] <= 0.8
    with open(os.path.join(output, f"icon-maskable-{MASKABLE_SIZE}.png"), "wb") as file:
        file.write(png(MASKABLE_SIZE, maskable=True))
