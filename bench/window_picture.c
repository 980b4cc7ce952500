/*
 * Copies the window's pixels through the caller's GL functions into memory, then writes them out
 * as a binary PPM.
 */
#include "window_picture.h"

#include <stdio.h>
#include <stdlib.h>

int write_window_picture(const char* path, int width, int height, const struct gl_readers* gl) {
    unsigned char* rgba = malloc((size_t)width * (size_t)height * 4);
    // Both failures end here before any GL state is touched; free accepts the null buffer.
    FILE* f = rgba ? fopen(path, "wb") : NULL;
    if (!f) {
        fprintf(stderr, "window picture %s cannot be written\n", path);
        free(rgba);
        return 0;
    }
    GLint framebuffer = 0, packing = 4;
    gl->get_integerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    gl->get_integerv(GL_PACK_ALIGNMENT, &packing);
    gl->bind_framebuffer(GL_FRAMEBUFFER, 0);
    // Rows must be packed tightly to fit the buffer: at alignment 8, a width of 3 would pad each
    // 12-byte row to 16.
    gl->pixel_storei(GL_PACK_ALIGNMENT, 1);
    gl->read_pixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    gl->pixel_storei(GL_PACK_ALIGNMENT, packing);
    gl->bind_framebuffer(GL_FRAMEBUFFER, (GLuint)framebuffer);
    // GL keeps the bottom row first; a picture file starts at the top.
    fprintf(f, "P6\n%d %d\n255\n", width, height);
    // Three of each pixel's four bytes are written, dropping alpha.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) fwrite(rgba + ((size_t)y * width + x) * 4, 1, 3, f);
    free(rgba);
    if (fclose(f) != 0) {
        fprintf(stderr, "window picture %s cannot be written\n", path);
        return 0;
    }
    return 1;
}
