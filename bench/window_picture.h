/* The window's picture as the next present would show it, written as a PPM:
 * the game's frame as the recorder saw it and the replay's, to be compared. */
#ifndef WATCHPOST_BENCH_WINDOW_PICTURE_H
#define WATCHPOST_BENCH_WINDOW_PICTURE_H

#include <GLES2/gl2.h>

/* The GL entry points to read with: inside the game the recorder passes the
 * driver's own, so that reading the picture is not itself recorded. */
struct gl_readers {
    PFNGLGETINTEGERVPROC get_integerv;
    PFNGLBINDFRAMEBUFFERPROC bind_framebuffer;
    PFNGLPIXELSTOREIPROC pixel_storei;
    PFNGLREADPIXELSPROC read_pixels;
};

/* Reads the window's back buffer of width x height, leaves the bound target and
 * packing as they were; 0 and a message on stderr when it cannot be written. */
int write_window_picture(const char* path, int width, int height, const struct gl_readers* gl);

#endif
