/* The libpng calls, kept in C: libpng reports errors by longjmp, which must
   never cross a C++ frame (it would skip destructors). Every function here
   returns 0 on success or writes a short reason into err and returns -1; none
   keeps a pointer to what it was given. Used only by Image.cpp. */
#ifndef WATCHPOST_PNG_IO_H
#define WATCHPOST_PNG_IO_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { WP_PNG_ERROR_SIZE = 160 };

/* PNG bytes in, the size its header declares out; nothing past the chunks before the pixels is read. */
int wp_png_read_size(const unsigned char* data, size_t size, uint32_t* width, uint32_t* height,
                     char err[WP_PNG_ERROR_SIZE]);

/* PNG bytes in, RGBA8 rows (top first) out into rgba, which holds width * height * 4 bytes for
   the size wp_png_read_size gave; any other size in the header is an error. */
int wp_png_decode_rgba(const unsigned char* data, size_t size, uint32_t width, uint32_t height,
                       unsigned char* rgba, char err[WP_PNG_ERROR_SIZE]);

/* Pixels in (channels 3 = RGB or 4 = RGBA, 8 bits, top row first), PNG bytes out in *out, a
   malloc'd block of *out_size bytes for the caller to free(); level is zlib's 0..9. */
int wp_png_encode(const unsigned char* pixels, uint32_t width, uint32_t height, int channels,
                  int level, unsigned char** out, size_t* out_size, char err[WP_PNG_ERROR_SIZE]);

#ifdef __cplusplus
}
#endif

#endif
