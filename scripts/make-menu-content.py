#!/usr/bin/env python3
"""Makes the main menu's models and textures: the "logo" and "loading" quads
(Wavefront OBJ with MTL) and their images, drawn with ImageMagick from the
bundled DejaVu font.

    scripts/make-menu-content.py

Both quads lie in their own xy-plane, authored right-handed with
counter-clockwise faces, normals towards +z and V up; the import turns them to
face the menu camera. The MTL names its texture relative to the game's working
directory. Everything is deterministic; the results are committed, so
ImageMagick (Debian package "imagemagick") and the font (fonts-dejavu-core) are
only needed to make them again.
"""

import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
MODELS = os.path.join(CONTENT, "data", "models")
TEXTURES = os.path.join(CONTENT, "data", "textures")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# name: (half width, half height, texture size, background, caption, point size, text colour)
QUADS = {
    "logo": (1.0, 0.5, "256x128", "gradient:#1a2a6c-#b21f1f", "Ostrel\nUniverse", 36, "#ffe9a8"),
    "loading": (1.0, 0.25, "256x64", "gradient:#101018-#303048", "Loading...", 30, "#e0e0ff"),
}


def write_quad(name, half_width, half_height):
    w, h = half_width, half_height
    obj = f"""# The "{name}" quad of the main menu, made by scripts/make-menu-content.py.
mtllib {name}.mtl
o {name}
v {-w:g} {-h:g} 0
v {w:g} {-h:g} 0
v {w:g} {h:g} 0
v {-w:g} {h:g} 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 1
usemtl {name}
f 1/1/1 2/2/1 3/3/1 4/4/1
"""
    mtl = f"""# Made by scripts/make-menu-content.py; the texture path is relative to the working directory.
newmtl {name}
Ka 1 1 1
Kd 1 1 1
Ks 0 0 0
d 1
illum 1
map_Kd data/textures/{name}.png
"""
    with open(os.path.join(MODELS, f"{name}.obj"), "w", newline="\n") as out:
        out.write(obj)
    with open(os.path.join(MODELS, f"{name}.mtl"), "w", newline="\n") as out:
        out.write(mtl)


def write_texture(name, size, background, caption, points, colour):
    path = os.path.join(TEXTURES, f"{name}.png")
    subprocess.run(
        ["convert", "-size", size, background,
         "-gravity", "center", "-font", FONT, "-pointsize", str(points), "-interline-spacing", "-6",
         "-fill", "#00000080", "-annotate", "+2+2", caption,
         "-fill", colour, "-annotate", "+0+0", caption,
         "-bordercolor", colour, "-border", "3", "-resize", size + "!",
         "-alpha", "off", "-strip", "-define", "png:exclude-chunks=date,time",
         "PNG24:" + path],
        check=True)


def main():
    os.makedirs(MODELS, exist_ok=True)
    os.makedirs(TEXTURES, exist_ok=True)
    for name, (half_width, half_height, size, background, caption, points, colour) in QUADS.items():
        write_quad(name, half_width, half_height)
        write_texture(name, size, background, caption, points, colour)


if __name__ == "__main__":
    main()
