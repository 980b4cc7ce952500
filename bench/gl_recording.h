/* The file bench/gl_recorder.c writes and bench/frame_replay.c plays: every
 * GL ES 2 call the game made from its start to the end of one frame, in order.
 *
 *   header: "WPGLREC1", then int32 width, height of the window's drawable
 *   records: uint16 op, uint16 argument count, uint32 data length
 *            (GLREC_NO_DATA for a null pointer), int32 arguments, the data
 *
 * Floats travel as their bits in an int32; buffer offsets as int32. The record
 * GLREC_FRAME marks where the recorded frame begins (everything before it sets
 * up its textures, shaders and targets), GLREC_END where it was presented.
 * Names returned by glGen* and glCreate* and the uniform locations asked for
 * are recorded too: a replay in a fresh context gets the same ones and checks. */
#ifndef WATCHPOST_BENCH_GL_RECORDING_H
#define WATCHPOST_BENCH_GL_RECORDING_H

#include <stdint.h>

#define GLREC_MAGIC "WPGLREC1"
#define GLREC_NO_DATA 0xFFFFFFFFu
#define GLREC_MAX_ARGS 16

enum glrec_op {
    GLREC_FRAME = 1,
    GLREC_END,
    GLREC_ACTIVE_TEXTURE,
    GLREC_ATTACH_SHADER,
    GLREC_BIND_ATTRIB_LOCATION,
    GLREC_BIND_BUFFER,
    GLREC_BIND_FRAMEBUFFER,
    GLREC_BIND_TEXTURE,
    GLREC_BLEND_FUNC_SEPARATE,
    GLREC_BUFFER_DATA,
    GLREC_CHECK_FRAMEBUFFER_STATUS,
    GLREC_CLEAR,
    GLREC_CLEAR_COLOR,
    GLREC_COMPILE_SHADER,
    GLREC_CREATE_PROGRAM,
    GLREC_CREATE_SHADER,
    GLREC_DELETE_BUFFERS,
    GLREC_DELETE_FRAMEBUFFERS,
    GLREC_DELETE_PROGRAM,
    GLREC_DELETE_SHADER,
    GLREC_DELETE_TEXTURES,
    GLREC_DISABLE,
    GLREC_DRAW_ELEMENTS,
    GLREC_ENABLE,
    GLREC_ENABLE_VERTEX_ATTRIB_ARRAY,
    GLREC_FRAMEBUFFER_TEXTURE_2D,
    GLREC_GEN_BUFFERS,
    GLREC_GEN_FRAMEBUFFERS,
    GLREC_GEN_TEXTURES,
    GLREC_GET_INTEGERV,
    GLREC_GET_PROGRAM_INFO_LOG,
    GLREC_GET_PROGRAMIV,
    GLREC_GET_SHADER_INFO_LOG,
    GLREC_GET_SHADERIV,
    GLREC_GET_UNIFORM_LOCATION,
    GLREC_LINK_PROGRAM,
    GLREC_PIXEL_STOREI,
    GLREC_READ_PIXELS,
    GLREC_SCISSOR,
    GLREC_SHADER_SOURCE,
    GLREC_TEX_IMAGE_2D,
    GLREC_TEX_PARAMETERI,
    GLREC_TEX_SUB_IMAGE_2D,
    GLREC_UNIFORM_1F,
    GLREC_UNIFORM_1I,
    GLREC_UNIFORM_2F,
    GLREC_UNIFORM_4F,
    GLREC_UNIFORM_MATRIX_4FV,
    GLREC_USE_PROGRAM,
    GLREC_VERTEX_ATTRIB_POINTER,
    GLREC_VIEWPORT,
};

struct glrec_head {
    uint16_t op, argc;
    uint32_t data_len;
};

#endif
