#!/usr/bin/env python3
# What replacing a file costs on this file system: rename() over it against the exchange the
# result writer makes (renameat2 RENAME_EXCHANGE, the old file held by an O_PATH descriptor and
# unlinked; its blocks are freed when the descriptor closes, off the timed path).
#   bench/rename_cost.py FOLDER MEGABYTES
import ctypes, os, time, statistics, sys
libc = ctypes.CDLL(None, use_errno=True)
AT_FDCWD=-100; RENAME_EXCHANGE=2
d=sys.argv[1]; size=int(sys.argv[2])<<20
data=os.urandom(1<<20)
def write(p):
    with open(p,'wb') as f:
        for _ in range(size>>20): f.write(data)
t=os.path.join(d,'t.bin'); r=os.path.join(d,'r.bin')
write(r)
plain=[];exch=[]
for i in range(5):
    write(t); os.sync()
    a=time.perf_counter(); os.rename(t,r); plain.append((time.perf_counter()-a)*1e3)
    write(t); os.sync()
    a=time.perf_counter()
    assert libc.renameat2(AT_FDCWD,t.encode(),AT_FDCWD,r.encode(),RENAME_EXCHANGE)==0
    fd=os.open(t,os.O_PATH); os.unlink(t)
    exch.append((time.perf_counter()-a)*1e3)
    os.close(fd)
print(f"{size>>20} MB: plain rename {statistics.median(plain):.2f} ms, exchange+unlink {statistics.median(exch):.2f} ms")
os.unlink(r)
