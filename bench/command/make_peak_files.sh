#!/usr/bin/env bash
# Makes the large files bench_peak_memory opens: each kind at 196 MP (near the pixel limit)
# and at 100 MP, into FOLDER/196 and FOLDER/100 (by default /tmp/lumivex-peak).
# Usage: bench/command/make_peak_files.sh BUILD [FOLDER]
set -euo pipefail
build=${1:?usage: make_peak_files.sh BUILD [FOLDER]}
folder=${2:-/tmp/lumivex-peak}
mkdir -p "$folder/196" "$folder/100"
"$build/bench/command/bench_make_peak_files" 16000 12250 "$folder/196"
"$build/bench/command/bench_make_peak_files" 12000 8334 "$folder/100"
ls -l "$folder/196" "$folder/100"
