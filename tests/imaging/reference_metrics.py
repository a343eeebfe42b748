#!/usr/bin/env python3
"""The judge of the reference metrics: MSE, PSNR and SSIM of pairs of grey pictures in numpy
alone (the Gaussian window built and applied here, the borders reflected as np.pad's "reflect",
which leaves the edge pixel out, as OpenCV's BORDER_REFLECT_101 does).

Usage: reference_metrics.py ROWS COLS A.raw B.raw [ROWS COLS A.raw B.raw ...]
Each .raw holds ROWS*COLS bytes, row by row. Prints "mse psnr ssim" per pair ("inf" for an
infinite PSNR). Exits 2 when numpy or cv2 cannot be imported (cv2: the machine the metrics'
OpenCV form is meant to match).
"""
import sys

try:
    import numpy as np
    import cv2  # noqa: F401  (present where the program's OpenCV form is the reference)
except ImportError as error:
    print(f"missing: {error.name}", file=sys.stderr)
    sys.exit(2)

SIGMA = 1.5
RADIUS = 5
C1 = (0.01 * 255) ** 2
C2 = (0.03 * 255) ** 2


def gaussian_kernel():
    x = np.arange(-RADIUS, RADIUS + 1, dtype=np.float64)
    k = np.exp(-(x * x) / (2 * SIGMA * SIGMA))
    return k / k.sum()


def blur(a):
    k = gaussian_kernel()
    p = np.pad(a, RADIUS, mode="reflect")
    rows = sum(k[i] * p[i:i + a.shape[0], :] for i in range(2 * RADIUS + 1))
    return sum(k[i] * rows[:, i:i + a.shape[1]] for i in range(2 * RADIUS + 1))


def ssim(a, b):
    mu_a, mu_b = blur(a), blur(b)
    var_a = blur(a * a) - mu_a * mu_a
    var_b = blur(b * b) - mu_b * mu_b
    cov = blur(a * b) - mu_a * mu_b
    num = (2 * mu_a * mu_b + C1) * (2 * cov + C2)
    den = (mu_a * mu_a + mu_b * mu_b + C1) * (var_a + var_b + C2)
    return float(np.mean(num / den))


def main(args):
    for i in range(0, len(args), 4):
        rows, cols = int(args[i]), int(args[i + 1])
        a = np.fromfile(args[i + 2], dtype=np.uint8).reshape(rows, cols).astype(np.float64)
        b = np.fromfile(args[i + 3], dtype=np.uint8).reshape(rows, cols).astype(np.float64)
        mse = float(np.mean((a - b) ** 2))
        psnr = float("inf") if mse == 0 else 10 * np.log10(255.0 ** 2 / mse)
        print(f"{mse!r} {psnr!r} {ssim(a, b)!r}")


if __name__ == "__main__":
    main(sys.argv[1:])
