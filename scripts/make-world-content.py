#!/usr/bin/env python3
"""Makes the level's models and textures: the planet (a low-polygon sphere),
crates, the character "pers" (a quad with a 4 x 4 sprite sheet), a column and
the message "memo2" (a quad with text drawn by ImageMagick from the bundled
DejaVu font).

    scripts/make-world-content.py

Models are Wavefront OBJ with MTL, authored right-handed with counter-clockwise
front faces and V up; the import converts them. Textures are PNG files written
by this script itself (the memo's through ImageMagick). Everything is
deterministic; the results are committed.
"""

import math
import os
import struct
import subprocess
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MODELS = os.path.join(ROOT, "content", "data", "models")
TEXTURES = os.path.join(ROOT, "content", "data", "textures")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def write_png(name, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), row 0 at the top."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(bytes(pixel(x, y)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(TEXTURES, name), "wb") as out:
        out.write(png)


def write_model(name, vertices, faces, texture, kd=(1, 1, 1), ks=(0.2, 0.2, 0.2)):
    """vertices: (position, texcoord, normal); faces: tuples of vertex indices, counter-clockwise."""
    lines = [f"# The \"{name}\" model, made by scripts/make-world-content.py.", f"mtllib {name}.mtl", f"o {name}"]
    lines += [f"v {p[0]:.5f} {p[1]:.5f} {p[2]:.5f}" for p, _, _ in vertices]
    lines += [f"vt {t[0]:.5f} {t[1]:.5f}" for _, t, _ in vertices]
    lines += [f"vn {n[0]:.5f} {n[1]:.5f} {n[2]:.5f}" for _, _, n in vertices]
    lines.append(f"usemtl {name}")
    lines += ["f " + " ".join(f"{i + 1}/{i + 1}/{i + 1}" for i in face) for face in faces]
    with open(os.path.join(MODELS, f"{name}.obj"), "w", newline="\n") as out:
        out.write("\n".join(lines) + "\n")
    mtl = (f"# Made by scripts/make-world-content.py; the texture path is relative to the working directory.\n"
           f"newmtl {name}\nKa 1 1 1\nKd {kd[0]:g} {kd[1]:g} {kd[2]:g}\nKs {ks[0]:g} {ks[1]:g} {ks[2]:g}\n"
           f"Ns 16\nd 1\nillum 2\nmap_Kd data/textures/{texture}\n")
    with open(os.path.join(MODELS, f"{name}.mtl"), "w", newline="\n") as out:
        out.write(mtl)


def sphere(radius, slices, stacks):
    vertices, faces = [], []
    for j in range(stacks + 1):
        v = j / stacks
        phi = math.pi * v
        for i in range(slices + 1):
            u = i / slices
            theta = 2 * math.pi * u
            n = (math.sin(phi) * math.cos(theta), math.cos(phi), math.sin(phi) * math.sin(theta))
            vertices.append(((radius * n[0], radius * n[1], radius * n[2]), (u * 8, (1 - v) * 4), n))
    for j in range(stacks):
        for i in range(slices):
            a = j * (slices + 1) + i
            b = a + slices + 1
            # Counter-clockwise seen from outside.
            faces.append((a, a + 1, b + 1))
            faces.append((a, b + 1, b))
    return vertices, faces


def box(half):
    vertices, faces = [], []
    for axis in range(3):
        for sign in (1, -1):
            n = [0, 0, 0]
            n[axis] = sign
            u_axis, v_axis = [(1, 2), (2, 0), (0, 1)][axis]
            corners = [(-1, -1), (1, -1), (1, 1), (-1, 1)]
            base = len(vertices)
            for cu, cv in corners:
                p = [0, 0, 0]
                p[axis] = sign * half
                p[u_axis] = cu * half * sign
                p[v_axis] = cv * half
                vertices.append((tuple(p), ((cu + 1) / 2, (cv + 1) / 2), tuple(n)))
            faces.append((base, base + 1, base + 2, base + 3))
    return vertices, faces


def quad(half_width, half_height, name, texture, ks=(0, 0, 0)):
    w, h = half_width, half_height
    vertices = [((-w, -h, 0), (0, 0), (0, 0, 1)), ((w, -h, 0), (1, 0), (0, 0, 1)),
                ((w, h, 0), (1, 1), (0, 0, 1)), ((-w, h, 0), (0, 1), (0, 0, 1))]
    write_model(name, vertices, [(0, 1, 2, 3)], texture, ks=ks)


def planet_texture(x, y):
    # Grass with darker furrows and a few lighter patches.
    stripe = 0.5 + 0.5 * math.sin(x * 0.35 + math.sin(y * 0.2) * 2)
    patch = 0.5 + 0.5 * math.sin(x * 0.11) * math.cos(y * 0.13)
    g = int(110 + 60 * stripe * patch)
    return (int(40 + 30 * patch), g, int(35 + 20 * stripe), 255)


def crate_texture(x, y):
    edge = x < 8 or y < 8 or x >= 56 or y >= 56 or abs(x - y) < 4 or abs(x + y - 63) < 4
    grain = int(12 * math.sin(y * 0.9 + x * 0.05))
    return (110 + grain, 70 + grain, 35, 255) if edge else (170 + grain, 120 + grain, 60, 255)


def column_texture(x, y):
    band = (y // 16) % 2
    return (200, 200, 210, 255) if band else (150, 150, 170, 255)


def pers_texture(x, y):
    # A 4 x 4 sheet of 64-pixel frames: a round figure whose arms swing, one
    # row per state, each row in its own shirt colour.
    row, col = y // 64, x // 64
    fx, fy = x % 64 - 32, y % 64 - 32
    shirts = [(220, 60, 60), (60, 140, 220), (60, 180, 90), (220, 180, 40)]
    if fx * fx + (fy + 16) ** 2 < 100:
        return (245, 210, 170, 255)  # head
    if abs(fx) < 10 and -6 < fy < 18:
        return shirts[row] + (255,)  # body
    swing = (col - 1.5) * 4
    if 10 <= abs(fx) < 14 and -4 + (swing if fx > 0 else -swing) < fy < 12 + (swing if fx > 0 else -swing):
        return shirts[row] + (255,)  # arms
    if abs(fx) < 8 and 18 <= fy < 30 and abs(fx) > 2:
        return (50, 50, 80, 255)  # legs
    return (0, 0, 0, 0)


def wolf_texture(x, y):
    # Dark red fur in stripes, with two bright eyes near the top of the first tile.
    stripe = (x // 4 + y // 6) % 2
    if 20 <= y <= 26 and (12 <= x <= 18 or 30 <= x <= 36):
        return (255, 240, 120, 255)
    return (150 + 40 * stripe, 30, 30, 255)


def gem_texture(x, y):
    facet = ((x // 8) + (y // 8)) % 2
    return (255, 210 - 40 * facet, 40 + 40 * facet, 255)


def main():
    os.makedirs(MODELS, exist_ok=True)
    os.makedirs(TEXTURES, exist_ok=True)
    write_png("planet.png", 128, 128, planet_texture)
    write_png("crate.png", 64, 64, crate_texture)
    write_png("column.png", 32, 64, column_texture)
    write_png("pers.png", 256, 256, pers_texture)
    write_png("wolf.png", 64, 64, wolf_texture)
    write_png("gem.png", 32, 32, gem_texture)
    subprocess.run(["convert", "-size", "256x64", "gradient:#203050-#102030", "-font", FONT, "-pointsize", "30",
                    "-fill", "#ffe9a8", "-gravity", "center", "-annotate", "+0+0", "Well done!",
                    "-strip", "-define", "png:exclude-chunks=date,time",
                    os.path.join(TEXTURES, "memo2.png")], check=True)

    vertices, faces = sphere(20.0, 48, 24)
    write_model("planet", vertices, faces, "planet.png", ks=(0.05, 0.05, 0.05))
    vertices, faces = box(0.4)
    write_model("crate", vertices, faces, "crate.png", ks=(0.3, 0.3, 0.3))
    vertices, faces = box(0.25)
    write_model("column", [((p[0], p[1] * 4, p[2]), t, n) for p, t, n in vertices], faces, "column.png",
                ks=(0.6, 0.6, 0.6))
    quad(0.4, 0.4, "pers", "pers.png")
    vertices, faces = sphere(0.3, 16, 8)
    write_model("wolf", vertices, faces, "wolf.png", ks=(0.4, 0.4, 0.4))
    vertices, faces = box(0.12)
    write_model("gem", vertices, faces, "gem.png", ks=(1, 1, 1))
    quad(1.0, 0.25, "memo2", "memo2.png")


if __name__ == "__main__":
    main()
