// Loaded into the game (LD_PRELOAD) to record one frame's GL work for
// bench/frame_replay.c, leaving the game itself untouched: every GL ES 2 call
// the renderer makes goes on to the driver and, until the frame asked for has
// been presented, into a recording (bench/gl_recording.h) with its data — the
// pictures uploaded since the start, the shaders' sources, the vertices.
//
//   BENCH_GL_RECORD=FILE  BENCH_GL_RECORD_AFTER=S   record the frame after the first
//                         present S seconds or more after the first present (0: the
//                         second frame, everything before it played ahead of it)
//   BENCH_GL_PICTURE=FILE.ppm                       and write that frame's picture
//   BENCH_GL_STATS=FILE   one line per present: "DRAW_CALLS QUADS TEXTURE_UPLOADS"
//
// By time, not by the count of presents: the game's ticks keep to real time
// however many frames a loaded machine manages to show.
//
// Only the calls the renderer makes are known here; bench/whole_program.py
// checks that the game asks the driver for no other one.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "gl_recording.h"
#include "window_picture.h"

// Only pointers to the window are passed on, so an incomplete type does and no SDL header is
// needed.
typedef struct SDL_Window SDL_Window;
typedef void (*swap_fn)(SDL_Window*);

// Null before the first call, when nothing is to be recorded, and again once the frame is
// finished; the wrappers go by this.
static FILE* recording;
// Stays set once fail has run: rec then writes nothing more and no frame is marked.
static int recording_failed;
static double record_after = -1;  // seconds after the first present
static double first_present = -1;
static int in_frame;  // the recorded frame is being drawn
// Follows the game's glPixelStorei; 4 is GL's initial value.
static int unpack_alignment = 4;
static int width, height;
static FILE* stats;
static long draw_calls, quads, uploads;

static void* next_symbol(const char* name) {
    // RTLD_NEXT looks past this library, so it finds the driver's function and not the wrapper of
    // the same name, which would call itself without end. With no function to pass the game's call
    // to, the only way on is to stop.
    void* fn = dlsym(RTLD_NEXT, name);
    if (!fn) {
        fprintf(stderr, "gl_recorder: %s is nowhere to be found\n", name);
        abort();
    }
    return fn;
}

// Gives a wrapper its own static pointer to the driver's function, looked up at the first call and
// kept.
#define REAL(type, name)              \
    static type real_##name;          \
    if (!real_##name) real_##name = (type)next_symbol(#name)

static void drawable_size(int* w, int* h) {
    // SDL is looked up in the running game rather than linked. Without SDL's functions or a
    // current window the size stays 0 x 0.
    SDL_Window* (*current)(void) = (SDL_Window * (*)(void)) dlsym(RTLD_DEFAULT, "SDL_GL_GetCurrentWindow");
    void (*size)(SDL_Window*, int*, int*) = (void (*)(SDL_Window*, int*, int*))dlsym(RTLD_DEFAULT, "SDL_GL_GetDrawableSize");
    *w = *h = 0;
    if (current && size && current()) size(current(), w, h);
}

// One record is the head, argc integers, then the data, in the order read_command of
// bench/frame_replay.c reads them. Null data is marked GLREC_NO_DATA whatever len says, so it
// differs from an empty block. The recording must be open.
static void put(uint16_t op, int argc, const int32_t* args, const void* data, uint32_t len) {
    struct glrec_head head = {op, (uint16_t)argc, data ? len : GLREC_NO_DATA};
    fwrite(&head, sizeof head, 1, recording);
    if (argc) fwrite(args, sizeof *args, (size_t)argc, recording);
    if (data) fwrite(data, 1, len, recording);
}

// The recording, opened at the first call the game makes with its context current.
static FILE* open_recording(void) {
    // Set before anything can fail, so the environment is read and the file opened at most once;
    // later calls just return recording, which may be null.
    static int opened;
    if (opened) return recording;
    opened = 1;
    const char* path = getenv("BENCH_GL_RECORD");
    const char* after = getenv("BENCH_GL_RECORD_AFTER");
    const char* stats_path = getenv("BENCH_GL_STATS");
    // Comes first so that the counts also work without a recording.
    if (stats_path) stats = fopen(stats_path, "w");
    if (!path || !after || atof(after) < 0) return NULL;
    record_after = atof(after);
    recording = fopen(path, "wb");
    if (!recording) {
        fprintf(stderr, "gl_recorder: %s cannot be written\n", path);
        return NULL;
    }
    // The replay opens its window at this size, so it is written right after the magic.
    drawable_size(&width, &height);
    const int32_t size[2] = {width, height};
    fwrite(GLREC_MAGIC, 1, 8, recording);
    fwrite(size, sizeof size, 1, recording);
    return recording;
}

// The game goes on: its calls still reach the driver, only the recording stops.
static void fail(const char* why) {
    fprintf(stderr, "gl_recorder: %s; the recording is not written\n", why);
    recording_failed = 1;
}

// The wrappers' way into the recording, and the place where the first of them usually opens it.
static void rec(uint16_t op, int argc, const int32_t* args, const void* data, uint32_t len) {
    if (open_recording() && !recording_failed) put(op, argc, args, data, len);
}

// The argument array is counted by its initialiser, so a call needs at least one argument.
// Arguments are worked out before rec looks at recording_failed: when offset or upload_bytes calls
// fail, that same call is already left out.
#define REC(op, data, len, ...)                                   \
    do {                                                          \
        const int32_t args_[] = {__VA_ARGS__};                    \
        rec(op, (int)(sizeof args_ / sizeof *args_), args_, data, len); \
    } while (0)

// Keeps the float's bytes in an integer argument, for flt in the replay: 0.5 becomes 0x3F000000,
// where a cast would give 0.
static int32_t bits(float f) {
    int32_t i;
    memcpy(&i, &f, sizeof i);
    return i;
}

// A buffer offset; the renderer never draws from client memory, which a recording could not hold.
static int32_t offset(const void* pointer) {
    // With a buffer bound the pointer is a small offset, such as 16; a client address in a 64-bit
    // process normally lies above INT32_MAX, and that is how the two are told apart.
    if ((uintptr_t)pointer > INT32_MAX) fail("a draw reads client memory");
    return (int32_t)(uintptr_t)pointer;
}

// The packed types hold a whole pixel in two bytes whatever the format. 0 stands for an unknown
// pair, which upload_bytes reports as a failure.
static uint32_t pixel_bytes(GLenum format, GLenum type) {
    if (type == GL_UNSIGNED_SHORT_5_6_5 || type == GL_UNSIGNED_SHORT_4_4_4_4 || type == GL_UNSIGNED_SHORT_5_5_5_1)
        return 2;
    if (type != GL_UNSIGNED_BYTE) return 0;
    switch (format) {
        case GL_RGBA: return 4;
        case GL_RGB: return 3;
        case GL_LUMINANCE_ALPHA: return 2;
        case GL_LUMINANCE:
        case GL_ALPHA: return 1;
        default: return 0;
    }
}

// The calls that take one or two numbers and give nothing back.
#define CALL1(fn, type, op, t0)                \
    void GL_APIENTRY fn(t0 a0) {               \
        REAL(type, fn);                        \
        real_##fn(a0);                         \
        REC(op, NULL, 0, (int32_t)a0);         \
    }
// GLenum and GLuint values are kept as int32 bit patterns and go back to unsigned parameters in
// the replay, so the cast loses nothing.
#define CALL2(fn, type, op, t0, t1)                    \
    void GL_APIENTRY fn(t0 a0, t1 a1) {                \
        REAL(type, fn);                                \
        real_##fn(a0, a1);                             \
        REC(op, NULL, 0, (int32_t)a0, (int32_t)a1);    \
    }

// Each line defines a function under GL's own name; as the library is preloaded, the dynamic
// linker binds the game's calls to these first.
CALL1(glActiveTexture, PFNGLACTIVETEXTUREPROC, GLREC_ACTIVE_TEXTURE, GLenum)
CALL1(glClear, PFNGLCLEARPROC, GLREC_CLEAR, GLbitfield)
CALL1(glCompileShader, PFNGLCOMPILESHADERPROC, GLREC_COMPILE_SHADER, GLuint)
CALL1(glDeleteProgram, PFNGLDELETEPROGRAMPROC, GLREC_DELETE_PROGRAM, GLuint)
CALL1(glDeleteShader, PFNGLDELETESHADERPROC, GLREC_DELETE_SHADER, GLuint)
CALL1(glDisable, PFNGLDISABLEPROC, GLREC_DISABLE, GLenum)
CALL1(glEnable, PFNGLENABLEPROC, GLREC_ENABLE, GLenum)
CALL1(glEnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC, GLREC_ENABLE_VERTEX_ATTRIB_ARRAY, GLuint)
CALL1(glLinkProgram, PFNGLLINKPROGRAMPROC, GLREC_LINK_PROGRAM, GLuint)
CALL1(glUseProgram, PFNGLUSEPROGRAMPROC, GLREC_USE_PROGRAM, GLuint)
CALL2(glAttachShader, PFNGLATTACHSHADERPROC, GLREC_ATTACH_SHADER, GLuint, GLuint)
CALL2(glBindBuffer, PFNGLBINDBUFFERPROC, GLREC_BIND_BUFFER, GLenum, GLuint)
CALL2(glBindFramebuffer, PFNGLBINDFRAMEBUFFERPROC, GLREC_BIND_FRAMEBUFFER, GLenum, GLuint)
CALL2(glBindTexture, PFNGLBINDTEXTUREPROC, GLREC_BIND_TEXTURE, GLenum, GLuint)

// The calls that hand out or take back n names of one kind.
#define NAMES_CALL(fn, type, op, qualifier)                    \
    void GL_APIENTRY fn(GLsizei n, qualifier GLuint* names) {  \
        REAL(type, fn);                                        \
        real_##fn(n, names);                                   \
        REC(op, names, (uint32_t)n * 4, (int32_t)n);           \
    }

NAMES_CALL(glDeleteBuffers, PFNGLDELETEBUFFERSPROC, GLREC_DELETE_BUFFERS, const)
NAMES_CALL(glDeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC, GLREC_DELETE_FRAMEBUFFERS, const)
NAMES_CALL(glDeleteTextures, PFNGLDELETETEXTURESPROC, GLREC_DELETE_TEXTURES, const)
NAMES_CALL(glGenBuffers, PFNGLGENBUFFERSPROC, GLREC_GEN_BUFFERS, )
NAMES_CALL(glGenFramebuffers, PFNGLGENFRAMEBUFFERSPROC, GLREC_GEN_FRAMEBUFFERS, )
NAMES_CALL(glGenTextures, PFNGLGENTEXTURESPROC, GLREC_GEN_TEXTURES, )

void GL_APIENTRY glBindAttribLocation(GLuint program, GLuint index, const GLchar* name) {
    // The terminating zero is recorded too, since the replay passes the bytes on as a C string:
    // "uv" takes 3.
    REAL(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation);
    real_glBindAttribLocation(program, index, name);
    REC(GLREC_BIND_ATTRIB_LOCATION, name, (uint32_t)strlen(name) + 1, (int32_t)program, (int32_t)index);
}

void GL_APIENTRY glBlendFuncSeparate(GLenum src_rgb, GLenum dst_rgb, GLenum src_alpha, GLenum dst_alpha) {
    REAL(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate);
    real_glBlendFuncSeparate(src_rgb, dst_rgb, src_alpha, dst_alpha);
    REC(GLREC_BLEND_FUNC_SEPARATE, NULL, 0, (int32_t)src_rgb, (int32_t)dst_rgb, (int32_t)src_alpha,
        (int32_t)dst_alpha);
}

void GL_APIENTRY glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    REAL(PFNGLBUFFERDATAPROC, glBufferData);
    real_glBufferData(target, size, data, usage);
    // data may be null, which only reserves the bytes; size is therefore kept as an argument of
    // its own.
    REC(GLREC_BUFFER_DATA, data, (uint32_t)size, (int32_t)target, (int32_t)size, (int32_t)usage);
}

GLenum GL_APIENTRY glCheckFramebufferStatus(GLenum target) {
    REAL(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus);
    const GLenum status = real_glCheckFramebufferStatus(target);
    REC(GLREC_CHECK_FRAMEBUFFER_STATUS, NULL, 0, (int32_t)target);
    return status;
}

void GL_APIENTRY glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    REAL(PFNGLCLEARCOLORPROC, glClearColor);
    real_glClearColor(r, g, b, a);
    REC(GLREC_CLEAR_COLOR, NULL, 0, bits(r), bits(g), bits(b), bits(a));
}

GLuint GL_APIENTRY glCreateProgram(void) {
    REAL(PFNGLCREATEPROGRAMPROC, glCreateProgram);
    // The driver's number is recorded as an argument, so that the replay can check it gets the
    // same one.
    const GLuint program = real_glCreateProgram();
    REC(GLREC_CREATE_PROGRAM, NULL, 0, (int32_t)program);
    return program;
}

GLuint GL_APIENTRY glCreateShader(GLenum type) {
    REAL(PFNGLCREATESHADERPROC, glCreateShader);
    const GLuint shader = real_glCreateShader(type);
    REC(GLREC_CREATE_SHADER, NULL, 0, (int32_t)type, (int32_t)shader);
    return shader;
}

void GL_APIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    REAL(PFNGLDRAWELEMENTSPROC, glDrawElements);
    real_glDrawElements(mode, count, type, indices);
    ++draw_calls;
    quads += count / 6;  // the renderer draws each quad as two triangles of six indices
    REC(GLREC_DRAW_ELEMENTS, NULL, 0, (int32_t)mode, (int32_t)count, (int32_t)type, offset(indices));
}

void GL_APIENTRY glFramebufferTexture2D(GLenum target, GLenum attachment, GLenum textarget, GLuint texture,
                                        GLint level) {
    REAL(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D);
    real_glFramebufferTexture2D(target, attachment, textarget, texture, level);
    REC(GLREC_FRAMEBUFFER_TEXTURE_2D, NULL, 0, (int32_t)target, (int32_t)attachment, (int32_t)textarget,
        (int32_t)texture, level);
}

void GL_APIENTRY glGetIntegerv(GLenum pname, GLint* data) {
    REAL(PFNGLGETINTEGERVPROC, glGetIntegerv);
    real_glGetIntegerv(pname, data);
    REC(GLREC_GET_INTEGERV, NULL, 0, (int32_t)pname);
}

void GL_APIENTRY glGetProgramInfoLog(GLuint program, GLsizei size, GLsizei* length, GLchar* log) {
    REAL(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog);
    real_glGetProgramInfoLog(program, size, length, log);
    REC(GLREC_GET_PROGRAM_INFO_LOG, NULL, 0, (int32_t)program, size);
}

void GL_APIENTRY glGetProgramiv(GLuint program, GLenum pname, GLint* params) {
    REAL(PFNGLGETPROGRAMIVPROC, glGetProgramiv);
    real_glGetProgramiv(program, pname, params);
    REC(GLREC_GET_PROGRAMIV, NULL, 0, (int32_t)program, (int32_t)pname);
}

void GL_APIENTRY glGetShaderInfoLog(GLuint shader, GLsizei size, GLsizei* length, GLchar* log) {
    REAL(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog);
    real_glGetShaderInfoLog(shader, size, length, log);
    REC(GLREC_GET_SHADER_INFO_LOG, NULL, 0, (int32_t)shader, size);
}

void GL_APIENTRY glGetShaderiv(GLuint shader, GLenum pname, GLint* params) {
    REAL(PFNGLGETSHADERIVPROC, glGetShaderiv);
    real_glGetShaderiv(shader, pname, params);
    REC(GLREC_GET_SHADERIV, NULL, 0, (int32_t)shader, (int32_t)pname);
}

GLint GL_APIENTRY glGetUniformLocation(GLuint program, const GLchar* name) {
    REAL(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation);
    const GLint location = real_glGetUniformLocation(program, name);
    REC(GLREC_GET_UNIFORM_LOCATION, name, (uint32_t)strlen(name) + 1, (int32_t)program, location);
    return location;
}

void GL_APIENTRY glPixelStorei(GLenum pname, GLint param) {
    REAL(PFNGLPIXELSTOREIPROC, glPixelStorei);
    real_glPixelStorei(pname, param);
    if (pname == GL_UNPACK_ALIGNMENT) unpack_alignment = param;
    REC(GLREC_PIXEL_STOREI, NULL, 0, (int32_t)pname, param);
}

void GL_APIENTRY glReadPixels(GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, void* pixels) {
    REAL(PFNGLREADPIXELSPROC, glReadPixels);
    real_glReadPixels(x, y, w, h, format, type, pixels);
    // The pixels read are not recorded; the replay reads into a buffer of its own.
    REC(GLREC_READ_PIXELS, NULL, 0, x, y, w, h, (int32_t)format, (int32_t)type);
}

void GL_APIENTRY glScissor(GLint x, GLint y, GLsizei w, GLsizei h) {
    REAL(PFNGLSCISSORPROC, glScissor);
    real_glScissor(x, y, w, h);
    REC(GLREC_SCISSOR, NULL, 0, x, y, w, h);
}

void GL_APIENTRY glShaderSource(GLuint shader, GLsizei count, const GLchar* const* strings, const GLint* lengths) {
    REAL(PFNGLSHADERSOURCEPROC, glShaderSource);
    real_glShaderSource(shader, count, strings, lengths);
    // Joining the pieces is wasted work without a recording. The call also opens it if this is the
    // first.
    if (!open_recording()) return;
    size_t total = 0;
    // GL reads a piece up to its zero when lengths is null or its entry is negative: "ab" and "cd"
    // with lengths 1 and -1 make 3 bytes, "acd".
    for (GLsizei i = 0; i < count; ++i) total += lengths && lengths[i] >= 0 ? (size_t)lengths[i] : strlen(strings[i]);
    // malloc(0) may return null, which would pass for a lack of memory.
    char* text = malloc(total ? total : 1);
    if (!text) {
        fail("no memory for a shader's source");
        return;
    }
    size_t at = 0;
    for (GLsizei i = 0; i < count; ++i) {
        const size_t n = lengths && lengths[i] >= 0 ? (size_t)lengths[i] : strlen(strings[i]);
        memcpy(text + at, strings[i], n);
        at += n;
    }
    // One joined string gives the compiler the same text as the pieces. It has no terminating
    // zero; the replay takes its length from the head.
    REC(GLREC_SHADER_SOURCE, text, (uint32_t)total, (int32_t)shader);
    free(text);
}

// The bytes a picture of w x h read from `pixels` takes under the current unpack alignment.
static uint32_t upload_bytes(const void* pixels, GLsizei w, GLsizei h, GLenum format, GLenum type) {
    if (!pixels || w <= 0 || h <= 0) return 0;
    // Rows start at multiples of the alignment. RGB bytes 5 pixels wide and 3 rows high at
    // alignment 4: a row is 15 bytes, the stride 16, the picture 16 * 2 + 15 = 47. Counting a
    // padded last row could read past the end of the game's memory.
    const uint32_t row = (uint32_t)w * pixel_bytes(format, type);
    const uint32_t stride = (row + (uint32_t)unpack_alignment - 1) / (uint32_t)unpack_alignment * (uint32_t)unpack_alignment;
    // w is above 0 here, so an empty row means that pixel_bytes knows no size.
    if (!row) fail("a picture of a pixel format the recorder does not know");
    return stride * (uint32_t)(h - 1) + row;  // the last row needs no padding
}

void GL_APIENTRY glTexImage2D(GLenum target, GLint level, GLint internal_format, GLsizei w, GLsizei h, GLint border,
                              GLenum format, GLenum type, const void* pixels) {
    REAL(PFNGLTEXIMAGE2DPROC, glTexImage2D);
    real_glTexImage2D(target, level, internal_format, w, h, border, format, type, pixels);
    // Null pixels only reserve storage and are not counted as an upload.
    if (pixels) ++uploads;
    REC(GLREC_TEX_IMAGE_2D, pixels, upload_bytes(pixels, w, h, format, type), (int32_t)target, level,
        internal_format, w, h, border, (int32_t)format, (int32_t)type);
}

void GL_APIENTRY glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format,
                                 GLenum type, const void* pixels) {
    REAL(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D);
    real_glTexSubImage2D(target, level, x, y, w, h, format, type, pixels);
    if (pixels) ++uploads;  // a band of a picture put up a few rows at a time
    REC(GLREC_TEX_SUB_IMAGE_2D, pixels, upload_bytes(pixels, w, h, format, type), (int32_t)target, level, x, y, w,
        h, (int32_t)format, (int32_t)type);
}

void GL_APIENTRY glTexParameteri(GLenum target, GLenum pname, GLint param) {
    REAL(PFNGLTEXPARAMETERIPROC, glTexParameteri);
    real_glTexParameteri(target, pname, param);
    REC(GLREC_TEX_PARAMETERI, NULL, 0, (int32_t)target, (int32_t)pname, param);
}

void GL_APIENTRY glUniform1f(GLint location, GLfloat v0) {
    REAL(PFNGLUNIFORM1FPROC, glUniform1f);
    real_glUniform1f(location, v0);
    REC(GLREC_UNIFORM_1F, NULL, 0, location, bits(v0));
}

void GL_APIENTRY glUniform1i(GLint location, GLint v0) {
    REAL(PFNGLUNIFORM1IPROC, glUniform1i);
    real_glUniform1i(location, v0);
    REC(GLREC_UNIFORM_1I, NULL, 0, location, v0);
}

void GL_APIENTRY glUniform2f(GLint location, GLfloat v0, GLfloat v1) {
    REAL(PFNGLUNIFORM2FPROC, glUniform2f);
    real_glUniform2f(location, v0, v1);
    REC(GLREC_UNIFORM_2F, NULL, 0, location, bits(v0), bits(v1));
}

void GL_APIENTRY glUniform4f(GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3) {
    REAL(PFNGLUNIFORM4FPROC, glUniform4f);
    real_glUniform4f(location, v0, v1, v2, v3);
    REC(GLREC_UNIFORM_4F, NULL, 0, location, bits(v0), bits(v1), bits(v2), bits(v3));
}

void GL_APIENTRY glUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value) {
    REAL(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv);
    real_glUniformMatrix4fv(location, count, transpose, value);
    // A matrix is 16 floats, 64 bytes; count matrices follow each other.
    REC(GLREC_UNIFORM_MATRIX_4FV, value, (uint32_t)count * 16 * sizeof(GLfloat), location, count, transpose);
}

void GL_APIENTRY glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                       const void* pointer) {
    REAL(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer);
    real_glVertexAttribPointer(index, size, type, normalized, stride, pointer);
    REC(GLREC_VERTEX_ATTRIB_POINTER, NULL, 0, (int32_t)index, size, (int32_t)type, normalized, stride,
        offset(pointer));
}

void GL_APIENTRY glViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
    REAL(PFNGLVIEWPORTPROC, glViewport);
    real_glViewport(x, y, w, h);
    REC(GLREC_VIEWPORT, NULL, 0, x, y, w, h);
}

// The frame asked for has been drawn: its picture, then the end of the recording.
static void finish_recording(void) {
    const char* picture = getenv("BENCH_GL_PICTURE");
    // The size is asked for again, as the window may have changed since the header was written;
    // the replay compares its own window with this one.
    int w = 0, h = 0;
    drawable_size(&w, &h);
    if (picture) {
        // Through the wrappers these reads would end up in the recorded frame, so the picture code
        // gets the driver's functions directly.
        const struct gl_readers readers = {
            (PFNGLGETINTEGERVPROC)next_symbol("glGetIntegerv"), (PFNGLBINDFRAMEBUFFERPROC)next_symbol("glBindFramebuffer"),
            (PFNGLPIXELSTOREIPROC)next_symbol("glPixelStorei"), (PFNGLREADPIXELSPROC)next_symbol("glReadPixels")};
        write_window_picture(picture, w, h, &readers);
    }
    const int32_t size[2] = {w, h};
    put(GLREC_END, 2, size, NULL, 0);
    // fclose comes first in the test, since || would skip it after a failure. It also reports
    // buffered bytes that could not be written.
    const int failed = fclose(recording) != 0 || recording_failed;
    // From here on the wrappers record nothing more, as open_recording does not open a second
    // file.
    recording = NULL;
    // A partial recording would replay a different frame: none is better.
    if (failed) remove(getenv("BENCH_GL_RECORD"));
}

static double seconds(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

// A present ends one frame and begins the next, so the recording is closed and the frame marked
// here. With record_after 2 and presents at 0, 1.99 and 2.01 seconds, the mark follows the third
// present and the fourth one finishes the recording.
void SDL_GL_SwapWindow(SDL_Window* window) {
    REAL(swap_fn, SDL_GL_SwapWindow);
    open_recording();
    // Before the real swap: the picture is read from the back buffer, whose contents are not
    // guaranteed afterwards.
    if (recording && in_frame) finish_recording();
    real_SDL_GL_SwapWindow(window);
    const double now = seconds();
    if (first_present < 0) first_present = now;
    // The mark is written once: at the next present finish_recording has already set recording to
    // null by the time this is reached.
    if (recording && !recording_failed && now - first_present >= record_after) {
        put(GLREC_FRAME, 0, NULL, NULL, 0);
        in_frame = 1;
    }
    if (stats) {
        fprintf(stats, "%ld %ld %ld\n", draw_calls, quads, uploads);
        // Flushed at each present, so the lines so far are in the file even if the game is killed.
        fflush(stats);
    }
    draw_calls = quads = uploads = 0;
}
