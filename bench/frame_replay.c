// The floor of a game frame's CPU: the GL work of one recorded frame
// (bench/gl_recorder.c) played again and again by a program that does nothing
// else. It opens a window like the game's, plays what came before the frame once
// (the same pictures uploaded, shaders built, targets made), then every frame
// plays the frame's calls, presents, and holds to 60 frames per second as the
// game does.
//
//   bench_frame_replay RECORDING [--frames N] [--picture FILE.ppm]
//
// --picture writes the first replayed frame's picture, to compare with the one
// the recorder wrote of the game's.

#include <SDL2/SDL.h>
#include <GLES2/gl2.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "gl_recording.h"
#include "window_picture.h"

// One recorded call. The first head.argc entries of args are filled, with floats as their raw
// bits. While a recording is being read, data points into a buffer the next read_command
// overwrites; the commands kept in a struct frame own their data.
struct command {
    struct glrec_head head;
    int32_t args[GLREC_MAX_ARGS];
    unsigned char* data;  // NULL when the call passed a null pointer
};

// What the queries answer and glReadPixels fills; nobody looks at it.
static void* scratch(size_t bytes) {
    // One buffer serves each caller, so its contents last only until the next call. It grows and
    // never shrinks; the old bytes are thrown away rather than copied, which is why this is free
    // and malloc, not realloc.
    static void* buffer;
    static size_t capacity;
    if (bytes > capacity) {
        free(buffer);
        capacity = bytes;
        buffer = malloc(capacity);
        if (!buffer) {
            fprintf(stderr, "bench_frame_replay: out of memory\n");
            exit(1);
        }
    }
    return buffer;
}

// Reads the next call; its data goes into *data, grown as needed. 0 at a bad record.
static int read_command(FILE* f, struct command* c, unsigned char** data, size_t* capacity) {
    // argc comes from the file and sizes the next fread, so it is held to the room in args first.
    if (fread(&c->head, sizeof c->head, 1, f) != 1 || c->head.argc > GLREC_MAX_ARGS) return 0;
    if (fread(c->args, sizeof *c->args, c->head.argc, f) != c->head.argc) return 0;
    c->data = NULL;
    // A null pointer is kept apart from data of length 0: glTexImage2D with null reserves storage
    // without uploading.
    if (c->head.data_len == GLREC_NO_DATA) return 1;
    // The extra byte gives even data of length 0 a buffer, so that c->data is not null.
    if (c->head.data_len + 1 > *capacity) {
        unsigned char* grown = realloc(*data, c->head.data_len + 1);
        if (!grown) return 0;
        *data = grown;
        *capacity = c->head.data_len + 1;
    }
    c->data = *data;
    return fread(c->data, 1, c->head.data_len, f) == c->head.data_len;
}

// Undoes bits() of bench/gl_recorder.c. Copying the bytes keeps the value: 1.0 is recorded as
// 0x3F800000, which a cast would turn into 1065353216.0.
static float flt(int32_t bits) {
    float f;
    memcpy(&f, &bits, sizeof f);
    return f;
}

static const void* at(int32_t offset) { return (const void*)(uintptr_t)offset; }

// Until the frame has been played once; from then on the frame's own new names may differ.
static int checking_names = 1;

// play passes the game's object numbers to this driver unchanged, so the replay holds only if the
// driver hands out the same ones. A uniform that is not there compares equal too: -1 on both
// sides, as GLuint.
static int same_name(const char* what, GLuint ours, int32_t recorded) {
    if (ours == (GLuint)recorded || !checking_names) return 1;
    fprintf(stderr, "bench_frame_replay: %s %u where the game got %d; this driver does not replay the recording\n",
            what, ours, recorded);
    return 0;
}

// args[0] is the number of names and data holds them as 4-byte integers: the third is at bytes 8
// to 11.
static int same_names(const char* what, const GLuint* ours, const struct command* c) {
    for (int32_t i = 0; i < c->args[0]; ++i) {
        int32_t recorded;
        memcpy(&recorded, c->data + 4 * i, 4);
        if (!same_name(what, ours[i], recorded)) return 0;
    }
    return 1;
}

// Makes the call; where it hands out a name or a location, checks it is the game's. 0 when not.
static int play(const struct command* c) {
    const int32_t* a = c->args;
    GLuint* names;
    // The places in a must match the argument order of the REC lines in bench/gl_recorder.c, and a
    // call added there needs its case here, or default stops the replay.
    switch ((enum glrec_op)c->head.op) {
        case GLREC_ACTIVE_TEXTURE: glActiveTexture(a[0]); break;
        case GLREC_ATTACH_SHADER: glAttachShader(a[0], a[1]); break;
        case GLREC_BIND_ATTRIB_LOCATION: glBindAttribLocation(a[0], a[1], (const char*)c->data); break;
        case GLREC_BIND_BUFFER: glBindBuffer(a[0], a[1]); break;
        case GLREC_BIND_FRAMEBUFFER: glBindFramebuffer(a[0], a[1]); break;
        case GLREC_BIND_TEXTURE: glBindTexture(a[0], a[1]); break;
        case GLREC_BLEND_FUNC_SEPARATE: glBlendFuncSeparate(a[0], a[1], a[2], a[3]); break;
        case GLREC_BUFFER_DATA: glBufferData(a[0], a[1], c->data, a[2]); break;
        case GLREC_CHECK_FRAMEBUFFER_STATUS: glCheckFramebufferStatus(a[0]); break;
        case GLREC_CLEAR: glClear(a[0]); break;
        case GLREC_CLEAR_COLOR: glClearColor(flt(a[0]), flt(a[1]), flt(a[2]), flt(a[3])); break;
        case GLREC_COMPILE_SHADER: glCompileShader(a[0]); break;
        // The recorder puts a returned name after the call's own arguments: a[0] here, a[1] for
        // glCreateShader, whose type comes first.
        case GLREC_CREATE_PROGRAM: return same_name("program", glCreateProgram(), a[0]);
        case GLREC_CREATE_SHADER: return same_name("shader", glCreateShader(a[0]), a[1]);
        case GLREC_DELETE_BUFFERS: glDeleteBuffers(a[0], (const GLuint*)c->data); break;
        case GLREC_DELETE_FRAMEBUFFERS: glDeleteFramebuffers(a[0], (const GLuint*)c->data); break;
        case GLREC_DELETE_PROGRAM: glDeleteProgram(a[0]); break;
        case GLREC_DELETE_SHADER: glDeleteShader(a[0]); break;
        case GLREC_DELETE_TEXTURES: glDeleteTextures(a[0], (const GLuint*)c->data); break;
        case GLREC_DISABLE: glDisable(a[0]); break;
        case GLREC_DRAW_ELEMENTS: glDrawElements(a[0], a[1], a[2], at(a[3])); break;
        case GLREC_ENABLE: glEnable(a[0]); break;
        case GLREC_ENABLE_VERTEX_ATTRIB_ARRAY: glEnableVertexAttribArray(a[0]); break;
        case GLREC_FRAMEBUFFER_TEXTURE_2D: glFramebufferTexture2D(a[0], a[1], a[2], a[3], a[4]); break;
        case GLREC_GEN_BUFFERS:
            names = scratch(4 * (size_t)a[0]);
            glGenBuffers(a[0], names);
            return same_names("buffer", names, c);
        case GLREC_GEN_FRAMEBUFFERS:
            names = scratch(4 * (size_t)a[0]);
            glGenFramebuffers(a[0], names);
            return same_names("framebuffer", names, c);
        case GLREC_GEN_TEXTURES:
            names = scratch(4 * (size_t)a[0]);
            glGenTextures(a[0], names);
            return same_names("texture", names, c);
        // The caller's buffer size is not in the recording; sixteen integers hold answers of
        // several values, such as the four of GL_VIEWPORT.
        case GLREC_GET_INTEGERV: glGetIntegerv(a[0], scratch(16 * sizeof(GLint))); break;
        case GLREC_GET_PROGRAM_INFO_LOG: glGetProgramInfoLog(a[0], a[1], NULL, scratch((size_t)a[1] + 1)); break;
        case GLREC_GET_PROGRAMIV: glGetProgramiv(a[0], a[1], scratch(sizeof(GLint))); break;
        case GLREC_GET_SHADER_INFO_LOG: glGetShaderInfoLog(a[0], a[1], NULL, scratch((size_t)a[1] + 1)); break;
        case GLREC_GET_SHADERIV: glGetShaderiv(a[0], a[1], scratch(sizeof(GLint))); break;
        case GLREC_GET_UNIFORM_LOCATION:
            return same_name("uniform location", (GLuint)glGetUniformLocation(a[0], (const char*)c->data), a[1]);
        case GLREC_LINK_PROGRAM: glLinkProgram(a[0]); break;
        case GLREC_PIXEL_STOREI: glPixelStorei(a[0], a[1]); break;
        // Four bytes a pixel, and 8 more a row for the padding of a pack alignment of up to 8:
        // 1280 x 720 asks for 3,686,400 + 5,760 bytes.
        case GLREC_READ_PIXELS: glReadPixels(a[0], a[1], a[2], a[3], a[4], a[5], scratch((size_t)a[2] * a[3] * 4 + 8 * (size_t)a[3])); break;
        case GLREC_SCISSOR: glScissor(a[0], a[1], a[2], a[3]); break;
        case GLREC_SHADER_SOURCE: {
            const GLchar* text = (const GLchar*)c->data;
            // The recorded source has no terminating zero, so GL must be given its length.
            const GLint length = (GLint)c->head.data_len;
            glShaderSource(a[0], 1, &text, &length);
            break;
        }
        case GLREC_TEX_IMAGE_2D: glTexImage2D(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], c->data); break;
        case GLREC_TEX_SUB_IMAGE_2D: glTexSubImage2D(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], c->data); break;
        case GLREC_TEX_PARAMETERI: glTexParameteri(a[0], a[1], a[2]); break;
        case GLREC_UNIFORM_1F: glUniform1f(a[0], flt(a[1])); break;
        case GLREC_UNIFORM_1I: glUniform1i(a[0], a[1]); break;
        case GLREC_UNIFORM_2F: glUniform2f(a[0], flt(a[1]), flt(a[2])); break;
        case GLREC_UNIFORM_4F: glUniform4f(a[0], flt(a[1]), flt(a[2]), flt(a[3]), flt(a[4])); break;
        case GLREC_UNIFORM_MATRIX_4FV: glUniformMatrix4fv(a[0], a[1], (GLboolean)a[2], (const GLfloat*)c->data); break;
        case GLREC_USE_PROGRAM: glUseProgram(a[0]); break;
        case GLREC_VERTEX_ATTRIB_POINTER: glVertexAttribPointer(a[0], a[1], a[2], (GLboolean)a[3], a[4], at(a[5])); break;
        case GLREC_VIEWPORT: glViewport(a[0], a[1], a[2], a[3]); break;
        case GLREC_FRAME:
        case GLREC_END: break;
        default:
            fprintf(stderr, "bench_frame_replay: unknown call %u in the recording\n", c->head.op);
            return 0;
    }
    return 1;
}

// The recorded frame's calls, each with its own copy of its data.
struct frame {
    struct command* commands;
    size_t count;
    int width, height;  // of the window it was presented in
};

// Plays everything up to the frame once, then keeps the frame. 0 at a bad recording.
static int load(FILE* f, struct frame* frame) {
    // The calls before GLREC_FRAME are played at once, so that the objects the frame uses exist;
    // those after it are only stored and first played by main. Success needs both the frame marker
    // and the end record: a file that just stops leaves ok at 0.
    unsigned char* data = NULL;
    size_t capacity = 0, allocated = 0;
    struct command c;
    int in_frame = 0, ok = 0;
    while (read_command(f, &c, &data, &capacity)) {
        if (c.head.op == GLREC_END) {
            frame->width = c.head.argc == 2 ? c.args[0] : 0;
            frame->height = c.head.argc == 2 ? c.args[1] : 0;
            ok = in_frame;
            break;
        }
        if (c.head.op == GLREC_FRAME) {
            in_frame = 1;
            continue;
        }
        if (!in_frame) {
            if (!play(&c)) break;
            continue;
        }
        if (frame->count == allocated) {
            // Room doubles from 256: 600 commands take three allocations and end with 1,024
            // places.
            allocated = allocated ? 2 * allocated : 256;
            struct command* grown = realloc(frame->commands, allocated * sizeof *grown);
            if (!grown) break;
            frame->commands = grown;
        }
        // The next read reuses the buffer behind c.data. The extra byte keeps data of length 0
        // from asking for malloc(0), which may return null and look like a failure.
        if (c.data) {
            unsigned char* own = malloc(c.head.data_len + 1);
            if (!own) break;
            memcpy(own, c.data, c.head.data_len);
            c.data = own;
        }
        frame->commands[frame->count++] = c;
    }
    free(data);
    return ok;
}

static SDL_Window* open_window(int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return NULL;
    // The game's context: GL ES 2, double-buffered, no depth or stencil.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow("frame replay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window || !SDL_GL_CreateContext(window)) return NULL;
    // Needs the context made current by SDL_GL_CreateContext. The result is not checked, as
    // hold_frame_rate keeps the pace without vsync.
    SDL_GL_SetSwapInterval(1);
    return window;
}

// The game's pace where vsync is not to be had.
static void hold_frame_rate(Uint64 frame_start) {
    // Seconds left of a sixtieth; after a vsync wait little or nothing is left and there is no
    // sleep. A frame that took 10 ms has 6.67 ms left and sleeps 5: one millisecond is held back
    // in case SDL_Delay wakes late, and the 2 ms limit keeps the delay positive.
    const double left = 1.0 / 60.0 - (double)(SDL_GetPerformanceCounter() - frame_start) / SDL_GetPerformanceFrequency();
    if (left > 0.002) SDL_Delay((Uint32)((left - 0.001) * 1000.0));
}

int main(int argc, char** argv) {
    long frames = 600;
    const char* picture = NULL;
    // Options come in pairs after the recording's name; an unknown option is skipped with its
    // value, and a last one without a value is ignored.
    for (int i = 2; i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--frames") == 0) frames = atol(argv[i + 1]);
        else if (strcmp(argv[i], "--picture") == 0) picture = argv[i + 1];
    }
    FILE* f = argc > 1 ? fopen(argv[1], "rb") : NULL;
    char magic[8];
    int32_t size[2];
    if (!f || fread(magic, 1, 8, f) != 8 || memcmp(magic, GLREC_MAGIC, 8) != 0 || fread(size, sizeof size, 1, f) != 1) {
        fprintf(stderr, "usage: bench_frame_replay RECORDING [--frames N] [--picture FILE.ppm]\n"
                        "(the recording is missing or not one of bench/gl_recorder.c's)\n");
        return 2;
    }
    // Must come before load, whose first calls already go to GL.
    SDL_Window* window = open_window(size[0], size[1]);
    if (!window) {
        fprintf(stderr, "bench_frame_replay: no window: %s\n", SDL_GetError());
        return 1;
    }
    struct frame frame = {0};
    if (!load(f, &frame)) {
        fprintf(stderr, "bench_frame_replay: %s is cut short or does not replay here\n", argv[1]);
        return 1;
    }
    fclose(f);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    // The recorded viewports and scissors are in pixels, so at another size the same calls would
    // not do the game's work.
    if (w != frame.width || h != frame.height) {
        fprintf(stderr, "bench_frame_replay: the window is %dx%d, the frame was drawn in %dx%d\n", w, h,
                frame.width, frame.height);
        return 1;
    }
    // The picture code takes its GL functions as pointers because bench/gl_recorder.c, which uses
    // it too, must hand over the driver's own.
    const struct gl_readers readers = {glGetIntegerv, glBindFramebuffer, glPixelStorei, glReadPixels};
    int quit = 0;
    for (long n = 0; n < frames && !quit; ++n) {
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e)) quit |= e.type == SDL_QUIT;
        for (size_t i = 0; i < frame.count; ++i)
            if (!play(&frame.commands[i])) return 1;
        checking_names = 0;
        // Before the swap, since the back buffer's contents are not guaranteed after it.
        if (n == 0 && picture && !write_window_picture(picture, w, h, &readers)) return 1;
        SDL_GL_SwapWindow(window);
        hold_frame_rate(start);
    }
    return 0;
}
