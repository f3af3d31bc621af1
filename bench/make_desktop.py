#!/usr/bin/env python3
"""Writes a desktop with N application entries and their icons for the desktop benchmarks.

Usage: make_desktop.py ROOT N
ROOT gets home/.local/share, home/.config (the icon theme setting) and usr/share with
applications/ and an icon theme "Bench" (inheriting hicolor): a third of the icons are PNGs of
the theme, a third SVGs of the theme, a third PNGs of hicolor. Categories cycle through the
main categories; every tenth entry has none.
"""
import os
import struct
import sys
import zlib

CATEGORIES = ["AudioVideo;Audio;", "AudioVideo;Video;", "Development;", "Education;", "Game;",
              "Graphics;", "Network;WebBrowser;", "Office;", "Science;", "Settings;", "System;",
              "Utility;", "Network;Chat;", "Office;Finance;"]


def png(path, size, colour):
    row = b"\0" + bytes(colour + (255,)) * size
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" +
                  chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(row * size, 9)) + chunk(b"IEND", b""))


def main():
    root, count = sys.argv[1], int(sys.argv[2])
    share = os.path.join(root, "usr/share")
    apps = os.path.join(share, "applications")
    theme = os.path.join(share, "icons/Bench")
    hicolor = os.path.join(share, "icons/hicolor")
    for folder in (apps, theme + "/48x48/apps", theme + "/scalable/apps", hicolor + "/128x128/apps",
                   os.path.join(root, "home/.local/share/applications"),
                   os.path.join(root, "home/.config/gtk-3.0")):
        os.makedirs(folder, exist_ok=True)
    with open(os.path.join(root, "home/.config/gtk-3.0/settings.ini"), "w") as out:
        out.write("[Settings]\ngtk-icon-theme-name=Bench\n")
    with open(theme + "/index.theme", "w") as out:
        out.write("[Icon Theme]\nName=Bench\nInherits=hicolor\nDirectories=48x48/apps,scalable/apps\n"
                  "[48x48/apps]\nSize=48\nType=Fixed\n"
                  "[scalable/apps]\nSize=48\nMinSize=8\nMaxSize=512\nType=Scalable\n")
    with open(hicolor + "/index.theme", "w") as out:
        out.write("[Icon Theme]\nName=Hicolor\nDirectories=128x128/apps\n[128x128/apps]\nSize=128\n")
    for i in range(count):
        icon = "bench-%d" % i
        colour = (40 + i * 7 % 200, 60 + i * 13 % 180, 90 + i * 29 % 160)
        if i % 3 == 0:
            png(os.path.join(theme, "48x48/apps", icon + ".png"), 48, colour)
        elif i % 3 == 1:
            with open(os.path.join(theme, "scalable/apps", icon + ".svg"), "w") as out:
                out.write('<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48">'
                          '<circle cx="24" cy="24" r="22" fill="#%02x%02x%02x"/>'
                          '<rect x="14" y="14" width="20" height="20" fill="#ffffff"/></svg>' % colour)
        else:
            png(os.path.join(hicolor, "128x128/apps", icon + ".png"), 128, colour)
        categories = "" if i % 10 == 9 else "Categories=%s\n" % CATEGORIES[i % len(CATEGORIES)]
        with open(os.path.join(apps, "org.bench.App%d.desktop" % i), "w") as out:
            out.write("[Desktop Entry]\nType=Application\nName=App %d\nExec=true\nIcon=%s\n%s"
                      % (i, icon, categories))


if __name__ == "__main__":
    main()
