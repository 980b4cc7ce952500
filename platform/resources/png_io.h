/* The libpng calls, kept in C: libpng reports errors by longjmp, which must
   never cross a C++ frame (it would skip destructors). Every function here
   returns 0 on success or writes a short reason into err and returns -1; none
   but the row reader keeps a pointer to what it was given. Used only by
   Image.cpp. */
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

/* PNG bytes in, RGBA8 rows (top first) out, a few rows at a time. open checks the header
   against the size wp_png_read_size gave (any other is an error) and gives the reader in *rows
   (NULL on failure); data must outlive it. read decodes up to count more rows into rgba, which
   holds width * height * 4 bytes (the same buffer every time), and sets *finished once the
   picture is whole or broken (-1). close frees the reader, also one that failed or is not
   finished, and takes NULL. */
struct wp_png_rows;
int wp_png_rows_open(const unsigned char* data, size_t size, uint32_t width, uint32_t height,
                     struct wp_png_rows** rows, char err[WP_PNG_ERROR_SIZE]);
int wp_png_rows_read(struct wp_png_rows* rows, unsigned char* rgba, uint32_t count, int* finished,
                     char err[WP_PNG_ERROR_SIZE]);
void wp_png_rows_close(struct wp_png_rows* rows);

/* Pixels in (channels 3 = RGB or 4 = RGBA, 8 bits, top row first), PNG bytes out in *out, a
   malloc'd block of *out_size bytes for the caller to free(); level is zlib's 0..9. */
int wp_png_encode(const unsigned char* pixels, uint32_t width, uint32_t height, int channels,
                  int level, unsigned char** out, size_t* out_size, char err[WP_PNG_ERROR_SIZE]);

#ifdef __cplusplus
}
#endif

#endif
