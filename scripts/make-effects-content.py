#!/usr/bin/env python3
"""Makes the effects' content: the sky's test cube map (a DDS whose six faces
have six distinct colours, read by the sky's tests), the level's day sky (a DDS
cube map of a blue gradient with a pale horizon band and soft clouds from a
fixed seed), the smoke's atlas (4 x 2 frames of a puff that grows and
thins), and the status markers' models with their textures (a full heart, an
empty heart and a danger mark, each a flat shape two units wide seen from both
sides).

    scripts/make-effects-content.py

Models are Wavefront OBJ with MTL, authored right-handed with counter-clockwise
front faces and V up; the import converts them. Everything is deterministic;
the results are committed.
"""

import math
import os
import random
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MODELS = os.path.join(ROOT, "content", "data", "models")
TEXTURES = os.path.join(ROOT, "content", "data", "textures")

# The faces in DDS order, each with the colour its middle shows.
SKY_FACES = [
    ("+x", (230, 90, 60)),
    ("-x", (60, 200, 210)),
    ("+y", (150, 200, 255)),
    ("-y", (110, 80, 50)),
    ("+z", (80, 190, 90)),
    ("-z", (200, 90, 200)),
]
SKY_FACE_SIZE = 64
ATLAS_COLUMNS = 4
ATLAS_ROWS = 2
ATLAS_FRAME = 64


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


def write_cube_dds(name, size, face_pixel):
    """A legacy-header DDS cube map of 32-bit RGBA texels, one level, faces +x -x +y -y +z -z."""
    caps_flags = 0x1 | 0x2 | 0x4 | 0x8 | 0x1000  # caps, height, width, pitch, pixel format
    pixel_format = struct.pack("<8I", 32, 0x41, 0, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000)
    header = struct.pack("<7I", 124, caps_flags, size, size, size * 4, 0, 1) + b"\0" * 44 + pixel_format
    header += struct.pack("<5I", 0x1000 | 0x8, 0x200 | 0xFC00, 0, 0, 0)  # texture, complex; cube map, all faces
    body = bytearray()
    for face in range(6):
        for y in range(size):
            for x in range(size):
                body.extend(bytes(face_pixel(face, x, y)))
    with open(os.path.join(TEXTURES, name), "wb") as out:
        out.write(b"DDS " + header + bytes(body))


def write_model(name, vertices, faces, texture, kd=(1, 1, 1), ka=(1, 1, 1), ks=(0.1, 0.1, 0.1)):
    """vertices: (position, texcoord, normal); faces: tuples of vertex indices, counter-clockwise."""
    lines = [f"# The \"{name}\" model, made by scripts/make-effects-content.py.", f"mtllib {name}.mtl", f"o {name}"]
    lines += [f"v {p[0]:.5f} {p[1]:.5f} {p[2]:.5f}" for p, _, _ in vertices]
    lines += [f"vt {t[0]:.5f} {t[1]:.5f}" for _, t, _ in vertices]
    lines += [f"vn {n[0]:.5f} {n[1]:.5f} {n[2]:.5f}" for _, _, n in vertices]
    lines.append(f"usemtl {name}")
    lines += ["f " + " ".join(f"{i + 1}/{i + 1}/{i + 1}" for i in face) for face in faces]
    with open(os.path.join(MODELS, f"{name}.obj"), "w", newline="\n") as out:
        out.write("\n".join(lines) + "\n")
    mtl = (f"# Made by scripts/make-effects-content.py; the texture path is relative to the working directory.\n"
           f"newmtl {name}\nKa {ka[0]:g} {ka[1]:g} {ka[2]:g}\nKd {kd[0]:g} {kd[1]:g} {kd[2]:g}\n"
           f"Ks {ks[0]:g} {ks[1]:g} {ks[2]:g}\nNs 16\nd 1\nillum 2\nmap_Kd data/textures/{texture}\n")
    with open(os.path.join(MODELS, f"{name}.mtl"), "w", newline="\n") as out:
        out.write(mtl)


def flat_shape(outline, centre, bounds):
    """A fan from `centre` over the closed `outline` (counter-clockwise seen from +z), front facing +z
    and back facing -z, with texture coordinates spread over `bounds` ((x0, y0), (x1, y1))."""
    (x0, y0), (x1, y1) = bounds

    def uv(p):
        return ((p[0] - x0) / (x1 - x0), (p[1] - y0) / (y1 - y0))

    vertices = []
    faces = []
    for normal in ((0, 0, 1), (0, 0, -1)):
        base = len(vertices)
        vertices.append(((centre[0], centre[1], 0.0), uv(centre), normal))
        for p in outline:
            vertices.append(((p[0], p[1], 0.0), uv(p), normal))
        count = len(outline)
        for i in range(count):
            a = base + 1 + i
            b = base + 1 + (i + 1) % count
            faces.append((base, a, b) if normal[2] > 0 else (base, b, a))
    return vertices, faces


def heart_outline(points=48):
    """The heart curve scaled to span x 0..2, counter-clockwise."""
    outline = []
    for k in range(points):
        t = 2.0 * math.pi * k / points
        x = 16.0 * math.sin(t) ** 3
        y = 13.0 * math.cos(t) - 5.0 * math.cos(2 * t) - 2.0 * math.cos(3 * t) - math.cos(4 * t)
        outline.append((1.0 + x / 16.0, (y + 2.5) / 16.0))
    # The curve runs clockwise with t; the fan wants counter-clockwise.
    outline.reverse()
    return outline


def danger_outline():
    return [(0.0, -0.85), (2.0, -0.85), (1.0, 0.9)]


def sky_face(face, x, y):
    r, g, b = SKY_FACES[face][1]
    # Darker toward the edges, so the seams show where the faces meet.
    u = (x + 0.5) / SKY_FACE_SIZE * 2.0 - 1.0
    v = (y + 0.5) / SKY_FACE_SIZE * 2.0 - 1.0
    edge = max(abs(u), abs(v))
    shade = 1.0 if edge < 0.75 else 1.0 - 0.6 * (edge - 0.75) / 0.25
    return (int(r * shade), int(g * shade), int(b * shade), 255)


DAY_FACE_SIZE = 128
DAY_SEED = 24


def face_direction(face, u, v):
    """The direction a cube map texel looks along, u and v in [-1, 1] with v growing downward."""
    return [(1.0, -v, -u), (-1.0, -v, u), (u, 1.0, v), (u, -1.0, -v), (u, -v, 1.0), (-u, -v, -1.0)][face]


def make_clouds():
    rng = random.Random(DAY_SEED)
    clouds = []
    for _ in range(40):
        heading = rng.uniform(0.0, 2.0 * math.pi)
        height = rng.uniform(0.08, 0.55)
        across = math.sqrt(1.0 - height * height)
        clouds.append(((across * math.cos(heading), height, across * math.sin(heading)), rng.uniform(0.08, 0.2)))
    return clouds


CLOUDS = make_clouds()


def day_sky_face(face, x, y):
    u = (x + 0.5) / DAY_FACE_SIZE * 2.0 - 1.0
    v = (y + 0.5) / DAY_FACE_SIZE * 2.0 - 1.0
    d = face_direction(face, u, v)
    length = math.sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2])
    d = (d[0] / length, d[1] / length, d[2] / length)
    h = d[1]
    zenith, horizon, below = (45, 95, 190), (190, 215, 235), (150, 170, 185)
    if h >= 0.0:
        # Deep blue overhead fading to a pale band at the horizon.
        t = min(1.0, h / 0.6) ** 0.7
        colour = [horizon[i] + (zenith[i] - horizon[i]) * t for i in range(3)]
    else:
        t = min(1.0, -h / 0.2)
        colour = [horizon[i] + (below[i] - horizon[i]) * t for i in range(3)]
    cover = 0.0
    for centre, size in CLOUDS:
        dot = d[0] * centre[0] + d[1] * centre[1] * 2.5 + d[2] * centre[2]
        angle = math.acos(max(-1.0, min(1.0, dot / math.sqrt(1.0 + 5.25 * centre[1] * centre[1]))))
        cover = max(cover, 1.0 - (angle / size) ** 2)
    cover = max(0.0, min(1.0, cover)) * (1.0 if h > 0.02 else 0.0)
    colour = [c + (245 - c) * cover * 0.85 for c in colour]
    return (int(colour[0]), int(colour[1]), int(colour[2]), 255)


def smoke_atlas(x, y):
    column, row = x // ATLAS_FRAME, y // ATLAS_FRAME
    frame = row * ATLAS_COLUMNS + column
    frames = ATLAS_COLUMNS * ATLAS_ROWS
    fx = (x % ATLAS_FRAME + 0.5) / ATLAS_FRAME * 2.0 - 1.0
    fy = (y % ATLAS_FRAME + 0.5) / ATLAS_FRAME * 2.0 - 1.0
    # The puff grows from 60 % to the full frame and its grey darkens as it ages.
    reach = 0.6 + 0.4 * frame / (frames - 1)
    d = math.sqrt(fx * fx + fy * fy) / reach
    density = max(0.0, 1.0 - d * d)
    # A little texture, the same every run.
    swirl = 0.85 + 0.15 * math.sin(5.0 * fx + 3.0 * frame) * math.cos(4.0 * fy - frame)
    grey = int(235 - 90 * frame / (frames - 1))
    return (grey, grey, grey, int(255 * density * swirl))


def heart_texture(colour, rim):
    def pixel(x, y):
        u = (x + 0.5) / 64.0
        v = (y + 0.5) / 64.0
        # A soft highlight toward the upper left, the rim colour toward the edges.
        glow = max(0.0, 1.0 - math.hypot(u - 0.3, v - 0.3) * 2.2)
        edge = min(1.0, max(0.0, (math.hypot(u - 0.5, v - 0.5) - 0.3) / 0.3))
        return tuple(min(255, int(c + (r - c) * edge + 90 * glow)) for c, r in zip(colour, rim)) + (255,)
    return pixel


def danger_texture(x, y):
    u = (x + 0.5) / 64.0
    v = (y + 0.5) / 64.0  # row 0 at the top: the triangle's tip
    bar = abs(u - 0.5) < 0.06 and 0.35 < v < 0.72
    dot = math.hypot(u - 0.5, v - 0.82) < 0.065
    return (30, 20, 10, 255) if bar or dot else (250, 200, 30, 255)


def main():
    os.makedirs(MODELS, exist_ok=True)
    os.makedirs(TEXTURES, exist_ok=True)
    write_cube_dds("sky_cube.dds", SKY_FACE_SIZE, sky_face)
    write_cube_dds("sky_day.dds", DAY_FACE_SIZE, day_sky_face)
    write_png("smoke_atlas.png", ATLAS_COLUMNS * ATLAS_FRAME, ATLAS_ROWS * ATLAS_FRAME, smoke_atlas)

    heart = heart_outline()
    heart_bounds = ((0.0, -1.0), (2.0, 1.0))
    write_png("heart_full.png", 64, 64, heart_texture((210, 30, 45), (120, 10, 20)))
    write_png("heart_empty.png", 64, 64, heart_texture((70, 60, 65), (40, 35, 40)))
    write_png("danger_mark.png", 64, 64, danger_texture)
    vertices, faces = flat_shape(heart, (1.0, -0.1), heart_bounds)
    write_model("heart_full", vertices, faces, "heart_full.png")
    write_model("heart_empty", vertices, faces, "heart_empty.png")
    vertices, faces = flat_shape(danger_outline(), (1.0, -0.25), ((0.0, -0.85), (2.0, 0.9)))
    write_model("danger_mark", vertices, faces, "danger_mark.png")


if __name__ == "__main__":
    main()
