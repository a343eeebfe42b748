/* A clipboard owner that misbehaves, for the window tests. It takes the CLIPBOARD, prints
 * "ready", and offers image/png in one of these ways:
 *   silent              answers no request at all
 *   dies FILE           sends the first piece of an incremental transfer, quits once FILE
 *                       exists
 *   slow                sends a piece every 3 s, never ending
 *   flood TOTAL HINT    sends TOTAL bytes (a PNG signature, then zeros) as fast as they are
 *                       taken, announcing HINT bytes
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Serves the CLIPBOARD selection from one X event loop. A request for the PNG is answered only
   with an INCR property and a notification; the data follows in the PropertyNotify branch, one
   piece each time the requestor deletes the property. The requestor, property and counters kept
   outside the loop carry the transfer from event to event, and the mode strings decide where it
   stalls, stops or ends. */
enum { PIECE = 1 << 20 };

static unsigned char piece[PIECE];

/* Tells the requestor its request is finished. The property must already hold the answer by then;
   None means the target is refused. */
static void Notify(Display* d, const XSelectionRequestEvent* request, Atom property)
{
    XEvent reply;
    memset(&reply, 0, sizeof reply);
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request->requestor;
    reply.xselection.selection = request->selection;
    reply.xselection.target = request->target;
    reply.xselection.property = property;
    reply.xselection.time = request->time;
    XSendEvent(d, request->requestor, False, 0, &reply);
    XFlush(d);
}

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "";
    /* The dies mode reads argv[2] as a path later on, so it cannot run without it. */
    if (strcmp(mode, "dies") == 0 && argc < 3)
        return 2;
    const unsigned long long total = argc > 2 ? strtoull(argv[2], NULL, 10) : 0;
    const long hint = argc > 3 ? strtol(argv[3], NULL, 10) : 0;
    Display* d = XOpenDisplay(NULL);
    if (!d)
        return 2;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const Atom targets = XInternAtom(d, "TARGETS", False);
    const Atom png = XInternAtom(d, "image/png", False);
    const Atom incr = XInternAtom(d, "INCR", False);
    XSetSelectionOwner(d, clipboard, w, CurrentTime);
    if (XGetSelectionOwner(d, clipboard) != w)
        return 3;
    memcpy(piece, "\x89PNG\r\n\x1a\n", 8);
    printf("ready\n");
    /* Stdout to a pipe is fully buffered, and the loop below never returns, so without the flush a
       waiting script would not see the line. */
    fflush(stdout);

    Window requestor = None;
    Atom property = None;
    unsigned long long sent = 0;
    int pieces = 0;
    for (;;) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.type == SelectionRequest) {
            const XSelectionRequestEvent* request = &event.xselectionrequest;
            if (strcmp(mode, "silent") == 0)
                continue;
            if (request->target == targets) {
                const Atom offered[] = {targets, png};
                XChangeProperty(d, request->requestor, request->property, XA_ATOM, 32,
                                PropModeReplace, (const unsigned char*)offered, 2);
                Notify(d, request, request->property);
            } else if (request->target == png) {
                requestor = request->requestor;
                property = request->property;
                /* Selected before the INCR property is announced, so that the deletion that starts
                   the transfer cannot be missed. */
                XSelectInput(d, requestor, PropertyChangeMask);
                /* Format 32 data is passed to Xlib as an array of long, hence the type of hint. */
                XChangeProperty(d, requestor, property, incr, 32, PropModeReplace,
                                (const unsigned char*)&hint, 1);
                Notify(d, request, property);
            } else {
                Notify(d, request, None);
            }
        } else if (event.type == PropertyNotify && event.xproperty.window == requestor &&
                   event.xproperty.atom == property &&
                   event.xproperty.state == PropertyDelete) {
            int length = PIECE;
            /* One piece sent and its property deleted: the requestor has taken it and now waits
               for the next. */
            if (strcmp(mode, "dies") == 0 && pieces == 1) {
                while (access(argv[2], F_OK) != 0)
                    usleep(20000);
                _exit(0);
            }
            if (strcmp(mode, "slow") == 0 && pieces > 0)
                sleep(3);
            if (strcmp(mode, "flood") == 0)
                length = total - sent < PIECE ? (int)(total - sent) : PIECE;
            XChangeProperty(d, requestor, property, png, 8, PropModeReplace, piece, length);
            XFlush(d);
            sent += (unsigned long long)length;
            /* Only the first piece carries the signature. */
            if (pieces++ == 0)
                memset(piece, 0, 8);
        }
    }
}
