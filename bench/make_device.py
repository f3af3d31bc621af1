#!/usr/bin/env python3
"""Writes a device image with N generated store apps across the store's genres.

Usage: make_device.py DEMO_IMAGE OUT_DIR N
The built-in and other apps of the demo image are kept; every generated app reuses one icon.
"""
import os
import plistlib
import shutil
import sys
import uuid

GENRES = [(6000, "Business"), (6001, "Weather"), (6002, "Utilities"), (6003, "Travel"),
          (6004, "Sports"), (6005, "Social Networking"), (6006, "Reference"),
          (6007, "Productivity"), (6008, "Photo & Video"), (6009, "News"), (6010, "Navigation"),
          (6011, "Music"), (6012, "Lifestyle"), (6013, "Health & Fitness"), (6014, "Games"),
          (6015, "Finance"), (6016, "Entertainment"), (6017, "Education"), (6018, "Books"),
          (6020, "Medical"), (6023, "Food & Drink")]


def main(demo, out, count):
    shutil.rmtree(out, ignore_errors=True)
    shutil.copytree(demo, out)
    store = os.path.join(out, "var/mobile/Applications")
    icon = next(os.path.join(root, name) for root, _, names in os.walk(store)
                for name in names if name.endswith(".png"))
    for n in range(count):
        container = os.path.join(store, str(uuid.UUID(int=n + 1)).upper())
        bundle = os.path.join(container, f"App{n:04d}.app")
        os.makedirs(bundle, exist_ok=True)
        genre_id, genre = GENRES[n % len(GENRES)]
        with open(os.path.join(bundle, "Info.plist"), "wb") as f:
            plistlib.dump({"CFBundleIdentifier": f"com.example.generated{n:04d}",
                           "CFBundleDisplayName": f"App {n:04d}",
                           "CFBundleIconFile": "Icon.png"}, f)
        with open(os.path.join(container, "iTunesMetadata.plist"), "wb") as f:
            plistlib.dump({"genreId": genre_id, "genre": genre}, f)
        shutil.copyfile(icon, os.path.join(bundle, "Icon.png"))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]))
