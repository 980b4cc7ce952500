/* libpng behind a plain C interface (png_io.h). Every libpng error, a broken
   or short file and a failed allocation alike, jumps back to the setjmp of the
   function at work, which returns -1 with libpng's message (and frees what
   libpng holds, unless a reader is left for its owner to close). Rows are read
   and written one at a time straight into the caller's buffer, so nothing of
   ours is allocated between setjmp and longjmp. */
#include "platform/resources/png_io.h"

#include <png.h>
#include <stdlib.h>
#include <string.h>

struct wp_reader {
    const unsigned char* data;
    size_t size;
    size_t pos;
};

struct wp_writer {
    unsigned char* data;
    size_t size;
    size_t capacity;
};

static void wp_set_error(char* err, const char* message) {
    strncpy(err, message, WP_PNG_ERROR_SIZE - 1);
    err[WP_PNG_ERROR_SIZE - 1] = '\0';
}

static void wp_on_error(png_structp png, png_const_charp message) {
    wp_set_error((char*)png_get_error_ptr(png), message);
    png_longjmp(png, 1);
}

/* Warnings (an unknown ancillary chunk, a bad text chunk) change nothing we show. */
static void wp_on_warning(png_structp png, png_const_charp message) {
    (void)png;
    (void)message;
}

static void wp_read_bytes(png_structp png, png_bytep out, size_t length) {
    struct wp_reader* r = (struct wp_reader*)png_get_io_ptr(png);
    if (length > r->size - r->pos) png_error(png, "the file ends early");
    memcpy(out, r->data + r->pos, length);
    r->pos += length;
}

static void wp_write(png_structp png, png_bytep in, size_t length) {
    struct wp_writer* w = (struct wp_writer*)png_get_io_ptr(png);
    if (length > w->capacity - w->size) {
        size_t capacity = w->capacity ? w->capacity : 65536;
        while (capacity - w->size < length) {
            if (capacity > ((size_t)-1) / 2) png_error(png, "the picture is too large to write");
            capacity *= 2;
        }
        unsigned char* grown = (unsigned char*)realloc(w->data, capacity);
        if (!grown) png_error(png, "out of memory");
        w->data = grown;
        w->capacity = capacity;
    }
    memcpy(w->data + w->size, in, length);
    w->size += length;
}

static void wp_flush(png_structp png) { (void)png; }

/* A decode under way: on the heap, since the callbacks and the rows read change it between a
   setjmp and a longjmp, which a local variable would not survive. */
struct wp_png_rows {
    struct wp_reader r;
    png_structp png;
    png_infop info;
    uint32_t width, height;
    uint32_t rows_total, rows_done; /* of every pass together */
};

static void wp_rows_free(struct wp_png_rows* d) {
    if (!d) return;
    png_destroy_read_struct(&d->png, &d->info, NULL);
    free(d);
}

/* Reads the header; with rows, the picture must then declare *width x *height and the
   reader is set up to give its rows as 8-bit RGBA. */
static int wp_open(const unsigned char* data, size_t size, uint32_t* width, uint32_t* height,
                   struct wp_png_rows** rows, char* err) {
    struct wp_png_rows* d = (struct wp_png_rows*)calloc(1, sizeof(struct wp_png_rows));
    if (d) {
        d->r.data = data;
        d->r.size = size;
        d->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, err, wp_on_error, wp_on_warning);
        d->info = d->png ? png_create_info_struct(d->png) : NULL;
    }
    if (!d || !d->info) {
        wp_rows_free(d);
        wp_set_error(err, "out of memory");
        return -1;
    }
    png_structp png = d->png;
    png_infop info = d->info;
    if (setjmp(png_jmpbuf(png))) {
        wp_rows_free(d);
        return -1;
    }
    /* The caller judges a size read alone; libpng's own default limit would only blur its
       message. Pixels are read only for the size the caller allocated. */
    if (rows)
        png_set_user_limits(png, *width, *height);
    else
        png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    /* Only the chunks that make the pixels are read (IHDR, PLTE, tRNS, IDAT, IEND); every
       other one (text, colour profiles, ...) is passed over a piece at a time. libpng would
       otherwise allocate what such a chunk declares, up to 2 GiB, before finding that the
       file ends long before: its own limit on chunk sizes only warns. */
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, NULL, -1);
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) png_error(png, "not a PNG file");
    png_set_read_fn(png, &d->r, wp_read_bytes);
    png_read_info(png, info);
    if (!rows) {
        *width = png_get_image_width(png, info);
        *height = png_get_image_height(png, info);
        wp_rows_free(d);
        return 0;
    }
    if (png_get_image_width(png, info) != *width || png_get_image_height(png, info) != *height)
        png_error(png, "the header changed between reads");
    /* Every layout becomes 8-bit RGBA: palettes and grey expanded, a transparent colour
       made alpha, 16-bit samples cut to their high byte, opaque pictures given alpha 255. */
    const int type = png_get_color_type(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) < 8 ||
        png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_expand(png);
    png_set_strip_16(png);
    if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != (size_t)*width * 4) png_error(png, "an unexpected pixel layout");
    d->width = *width;
    d->height = *height;
    d->rows_total = (uint32_t)passes * *height;
    *rows = d;
    return 0;
}

int wp_png_read_size(const unsigned char* data, size_t size, uint32_t* width, uint32_t* height,
                     char err[WP_PNG_ERROR_SIZE]) {
    return wp_open(data, size, width, height, NULL, err);
}

int wp_png_rows_open(const unsigned char* data, size_t size, uint32_t width, uint32_t height,
                     struct wp_png_rows** rows, char err[WP_PNG_ERROR_SIZE]) {
    *rows = NULL;
    return wp_open(data, size, &width, &height, rows, err);
}

/* Outside the function holding the setjmp, so that nothing it changes is clobbered by a longjmp. */
static void wp_read_rows(struct wp_png_rows* rows, unsigned char* rgba, uint32_t count) {
    for (; count > 0 && rows->rows_done < rows->rows_total; --count) {
        /* Each pass of an interlaced picture goes over every row again, filling in more. */
        const uint32_t y = rows->rows_done % rows->height;
        png_read_row(rows->png, rgba + (size_t)y * rows->width * 4, NULL);
        ++rows->rows_done;
    }
}

int wp_png_rows_read(struct wp_png_rows* rows, unsigned char* rgba, uint32_t count, int* finished,
                     char err[WP_PNG_ERROR_SIZE]) {
    png_structp png = rows->png;
    /* Errors now jump here; the reader is left for wp_png_rows_close. */
    png_set_error_fn(png, err, wp_on_error, wp_on_warning);
    if (setjmp(png_jmpbuf(png))) {
        rows->rows_done = rows->rows_total;
        *finished = 1;
        return -1;
    }
    wp_read_rows(rows, rgba, count);
    *finished = rows->rows_done == rows->rows_total;
    return 0;
}

void wp_png_rows_close(struct wp_png_rows* rows) { wp_rows_free(rows); }

int wp_png_encode(const unsigned char* pixels, uint32_t width, uint32_t height, int channels,
                  int level, unsigned char** out, size_t* out_size, char err[WP_PNG_ERROR_SIZE]) {
    *out = NULL;
    *out_size = 0;
    if (channels != 3 && channels != 4) {
        wp_set_error(err, "only RGB and RGBA pictures are written");
        return -1;
    }
    /* On the heap: the callbacks change it between setjmp and a longjmp, which a local
       variable would not survive. */
    struct wp_writer* w = (struct wp_writer*)calloc(1, sizeof(struct wp_writer));
    png_structp png = w ? png_create_write_struct(PNG_LIBPNG_VER_STRING, err, wp_on_error, wp_on_warning) : NULL;
    png_infop info = png ? png_create_info_struct(png) : NULL;
    if (!info) {
        png_destroy_write_struct(&png, NULL);
        free(w);
        wp_set_error(err, "out of memory");
        return -1;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        free(w->data);
        free(w);
        return -1;
    }
    png_set_write_fn(png, w, wp_write, wp_flush);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, width, height, 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (uint32_t y = 0; y < height; ++y)
        png_write_row(png, pixels + (size_t)y * width * (size_t)channels);
    png_write_end(png, NULL);
    png_destroy_write_struct(&png, &info);
    *out = w->data;
    *out_size = w->size;
    free(w);
    return 0;
}
