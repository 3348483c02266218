#!/usr/bin/env python3
"""Makes the level's models and textures: the planet (a low-polygon sphere),
crates, the character "pers" (a quad with a 4 x 4 sprite sheet), the villager
(a quad with one sprite), the two enemies (small spheres), the gems, a column,
a lamp post, the campfire's logs and the three messages (quads with text drawn
by ImageMagick from the bundled DejaVu font: the greeting, "memo2" for a won
level and the one for a lost level).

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


def villager_texture(x, y):
    # One 64-pixel frame: a figure in a long blue-green robe with a straw hat.
    fx, fy = x - 32, y - 32
    if abs(fx) < 16 and -24 <= fy < -19:
        return (225, 195, 90, 255)  # hat brim
    if abs(fx) < 8 and -30 <= fy < -19:
        return (205, 170, 70, 255)  # hat crown
    if fx * fx + (fy + 13) ** 2 < 64:
        return (240, 205, 165, 255)  # face
    if -5 <= fy < 28 and abs(fx) < 6 + (fy + 5) * 0.3:
        return (40, 150, 140, 255)  # robe, wider toward the hem
    if 6 <= abs(fx) < 15 and -4 < fy < 6:
        return (40, 150, 140, 255)  # sleeves
    if 28 <= fy < 31 and 2 < abs(fx) < 8:
        return (70, 45, 30, 255)  # shoes
    return (0, 0, 0, 0)


def boar_texture(x, y):
    # Grey-brown bristles in uneven bands, with two pale tusks near the top.
    band = (x // 3 + (y // 5) * 2) % 3
    if 22 <= y <= 28 and (14 <= x <= 17 or 31 <= x <= 34):
        return (250, 250, 235, 255)
    return (95 + 20 * band, 80 + 15 * band, 60 + 10 * band, 255)


def logs_texture(x, y):
    # Bark along the log with a warm glow of embers toward the middle.
    bark = int(25 * math.sin(x * 0.8) * math.sin(y * 0.3))
    glow = max(0.0, 1.0 - abs(x - 32) / 20.0) * max(0.0, 1.0 - abs(y - 32) / 24.0)
    return (min(255, 95 + bark + int(140 * glow)), 60 + bark // 2 + int(50 * glow), 30, 255)


def lamp_texture(x, y):
    # A dark iron post (bottom three quarters) under a bright yellow lantern.
    if y < 16:
        return (255, 235, 150, 255)
    return (55, 55, 65, 255) if (x // 4) % 2 else (75, 75, 85, 255)


def gem_texture(x, y):
    facet = ((x // 8) + (y // 8)) % 2
    return (255, 210 - 40 * facet, 40 + 40 * facet, 255)


def memo_texture(name, text, top, bottom, ink):
    subprocess.run(["convert", "-size", "256x64", f"gradient:{top}-{bottom}", "-font", FONT, "-pointsize", "26",
                    "-fill", ink, "-gravity", "center", "-annotate", "+0+0", text,
                    "-strip", "-define", "png:exclude-chunks=date,time",
                    os.path.join(TEXTURES, name)], check=True)


def banner(name, texture, low, high):
    """A message quad two units wide that lies above its origin (from `low` to `high`): the memo
    component puts the origin in the middle of the view, so the text shows as a banner above it."""
    vertices = [((-1.0, low, 0), (0, 0), (0, 0, 1)), ((1.0, low, 0), (1, 0), (0, 0, 1)),
                ((1.0, high, 0), (1, 1), (0, 0, 1)), ((-1.0, high, 0), (0, 1), (0, 0, 1))]
    write_model(name, vertices, [(0, 1, 2, 3)], texture, ks=(0, 0, 0))


def main():
    os.makedirs(MODELS, exist_ok=True)
    os.makedirs(TEXTURES, exist_ok=True)
    write_png("planet.png", 128, 128, planet_texture)
    write_png("crate.png", 64, 64, crate_texture)
    write_png("column.png", 32, 64, column_texture)
    write_png("pers.png", 256, 256, pers_texture)
    write_png("wolf.png", 64, 64, wolf_texture)
    write_png("gem.png", 32, 32, gem_texture)
    write_png("villager.png", 64, 64, villager_texture)
    write_png("boar.png", 48, 48, boar_texture)
    write_png("logs.png", 64, 64, logs_texture)
    write_png("lamp.png", 16, 64, lamp_texture)
    memo_texture("memo_hello.png", "Keep pers safe!", "#305078", "#183050", "#ffffff")
    memo_texture("memo2.png", "Well done!", "#203050", "#102030", "#ffe9a8")
    memo_texture("memo_lost.png", "pers is lost...", "#602020", "#301010", "#ffd0c0")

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
    quad(0.35, 0.35, "villager", "villager.png")
    vertices, faces = sphere(0.25, 16, 8)
    write_model("boar", vertices, faces, "boar.png", ks=(0.2, 0.2, 0.2))
    vertices, faces = box(0.5)
    # A log lying across the fire: long along x, thin across.
    write_model("logs", [((p[0] * 0.8, p[1] * 0.15, p[2] * 0.15), t, n) for p, t, n in vertices], faces, "logs.png",
                ks=(0.05, 0.05, 0.05))
    vertices, faces = box(0.5)
    # A post 1.6 high standing on its base, a lantern at the top.
    write_model("lamp", [((p[0] * 0.12, p[1] * 1.6 + 0.8, p[2] * 0.12), t, n) for p, t, n in vertices], faces,
                "lamp.png", ks=(0.5, 0.5, 0.5))
    banner("memo_hello", "memo_hello.png", 0.42, 0.72)
    banner("memo2", "memo2.png", 0.42, 0.72)
    banner("memo_lost", "memo_lost.png", 0.05, 0.35)


if __name__ == "__main__":
    main()
