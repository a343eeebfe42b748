#!/usr/bin/python3
"""Writes N camera-like 12-MP JPEGs (4000 × 3000, quality 92) into a folder.

Usage: make_photos.py FOLDER [N=120]
Smooth noise over several scales with grain, each file from its own seed.
"""
import os
import sys

import cv2
import numpy as np


def photo(seed):
    rng = np.random.default_rng(seed)
    image = np.zeros((3000, 4000, 3), np.float32)
    for scale in (8, 32, 128, 512):
        small = rng.random((3000 // scale + 2, 4000 // scale + 2, 3), dtype=np.float32)
        image += cv2.resize(small, (4000, 3000), interpolation=cv2.INTER_CUBIC)[:3000, :4000] * scale
    image = image / image.max() * 235 + rng.normal(0, 4, image.shape).astype(np.float32)
    return np.clip(image, 0, 255).astype(np.uint8)


def main():
    folder, count = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 120
    os.makedirs(folder, exist_ok=True)
    first = photo(0)
    for i in range(count):
        # A shift per file keeps the encoder from meeting one picture 120 times, cheaply.
        picture = np.roll(first, (i * 37, i * 53), axis=(0, 1))
        cv2.imwrite(os.path.join(folder, f"photo{i:03d}.jpg"), picture,
                    [cv2.IMWRITE_JPEG_QUALITY, 92])


if __name__ == "__main__":
    main()
