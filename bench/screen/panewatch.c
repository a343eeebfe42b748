/* Times what a key press starts in a program on the screen.
 *
 *   panewatch snap X Y W H FILE
 *       saves the rectangle's pixels (the pane as it is before the command).
 *   panewatch watch X Y W H FILE SETTLE TIMEOUT [--file PATH] -- COMMAND...
 *       runs COMMAND (an xdotool key press), then reads the rectangle until it settles: it
 *       differs from FILE's pixels and has not changed for SETTLE seconds. With --file, it
 *       must also have changed after PATH was replaced (another inode or time), so that
 *       remains of a closed menu or dialog do not count. Prints the seconds from just before
 *       COMMAND was started to the last change, and the number of changes seen.
 *
 * The screen is read with XGetImage every 2 ms; exit status 2 on a time-out. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

typedef struct
{
    Display* display;
    int x, y, w, h;
    size_t size;
} Area;

/* The rectangle's pixels, packed: w * h * 4 bytes. */
static int grab(const Area* a, unsigned char* out)
{
    XImage* image = XGetImage(a->display, DefaultRootWindow(a->display), a->x, a->y,
                              (unsigned)a->w, (unsigned)a->h, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    for (int row = 0; row < a->h; ++row)
        memcpy(out + (size_t)row * a->w * 4, image->data + (size_t)row * image->bytes_per_line,
               (size_t)a->w * 4);
    XDestroyImage(image);
    return 1;
}

/* Which version of a file is there: its inode and change time, 0 when it is missing. */
static double file_version(const char* path)
{
    struct stat s;
    if (!path || stat(path, &s) != 0)
        return 0;
    return (double)s.st_ino * 1e10 + s.st_ctim.tv_sec + s.st_ctim.tv_nsec / 1e9;
}

static int snap(const Area* a, const char* file)
{
    unsigned char* pixels = malloc(a->size);
    FILE* out = fopen(file, "wb");
    int ok = pixels && out && grab(a, pixels) && fwrite(pixels, 1, a->size, out) == a->size;
    if (out)
        ok = fclose(out) == 0 && ok;
    free(pixels);
    return ok ? 0 : 1;
}

static int watch(const Area* a, const char* file, double settle, double timeout,
                 const char* replaced, char** command)
{
    unsigned char* before = malloc(a->size);
    unsigned char* last = malloc(a->size);
    unsigned char* current = malloc(a->size);
    FILE* in = fopen(file, "rb");
    if (!before || !last || !current || !in || fread(before, 1, a->size, in) != a->size ||
        !grab(a, last)) {
        fprintf(stderr, "panewatch: cannot read the rectangle or %s\n", file);
        return 1;
    }
    fclose(in);
    const double version = file_version(replaced);

    pid_t child;
    const double start = now();
    if (posix_spawnp(&child, command[0], NULL, NULL, command, environ) != 0) {
        fprintf(stderr, "panewatch: cannot start %s\n", command[0]);
        return 1;
    }
    double last_change = -1;
    int changes = 0, waiting_for_child = 1;
    for (;;) {
        nanosleep(&(struct timespec){0, 2000000}, NULL);
        if (waiting_for_child && waitpid(child, NULL, WNOHANG) == child)
            waiting_for_child = 0;
        if (!grab(a, current))
            continue;
        const double t = now();
        if (memcmp(current, last, a->size) != 0) {
            memcpy(last, current, a->size);
            if (!replaced || file_version(replaced) != version) {
                last_change = t;
                ++changes;
            }
        }
        const int settled = last_change >= 0 && t - last_change >= settle &&
                            memcmp(last, before, a->size) != 0;
        if (settled) {
            printf("%.4f %d\n", last_change - start, changes);
            break;
        }
        if (t - start > timeout) {
            fprintf(stderr, "panewatch: nothing settled within %.0f s (%d changes)\n", timeout,
                    changes);
            return 2;
        }
    }
    if (waiting_for_child)
        waitpid(child, NULL, 0);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 7) {
        fprintf(stderr, "usage: panewatch snap|watch X Y W H FILE ...\n");
        return 2;
    }
    Area a = {XOpenDisplay(NULL), atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), 0};
    if (!a.display || a.w <= 0 || a.h <= 0) {
        fprintf(stderr, "panewatch: no display or an empty rectangle\n");
        return 1;
    }
    a.size = (size_t)a.w * a.h * 4;
    if (strcmp(argv[1], "snap") == 0)
        return snap(&a, argv[6]);
    if (strcmp(argv[1], "watch") != 0 || argc < 11) {
        fprintf(stderr, "usage: panewatch watch X Y W H FILE SETTLE TIMEOUT [--file PATH] -- CMD\n");
        return 2;
    }
    const char* replaced = NULL;
    int next = 9;
    if (strcmp(argv[next], "--file") == 0 && argc > next + 1) {
        replaced = argv[next + 1];
        next += 2;
    }
    if (next >= argc || strcmp(argv[next], "--") != 0 || next + 1 >= argc) {
        fprintf(stderr, "panewatch: no command after --\n");
        return 2;
    }
    return watch(&a, argv[6], atof(argv[7]), atof(argv[8]), replaced, argv + next + 1);
}
