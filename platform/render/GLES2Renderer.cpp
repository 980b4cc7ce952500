/*
 * Draws textured quads with OpenGL ES 2 into an offscreen screen picture, which present_to_window
 * then fits into the window. Drawing calls queue quads in batch_, and flush_batch sends them using
 * the material, target and clip in force at that moment, so code that changes one of these flushes
 * first. GL objects hang on textures, shaders and targets as handles tied to the garbage_ token; a
 * handle with another token counts as missing and is made again. begin_frame sets the blending
 * that later draws rely on.
 */
#include "platform/render/GLES2Renderer.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "platform/core/Log.hpp"
#include "platform/render/GlHandles.hpp"
#include "platform/render/Letterbox.hpp"

namespace platform {
namespace {

using gl_handles::GlFramebuffer;
using gl_handles::GlTexture;
using gl_handles::owned;

constexpr int BATCH_QUADS = 4096;  // 16-bit indices allow up to 16384

const char* const PLAIN_VERTEX = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

// highp where there is one: atlas coordinates need more than mediump's 10 bits.
const char* const PLAIN_FRAGMENT = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_uv;
varying vec4 v_color;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

void projection(int w, int h, bool bottom_row_first, float out[16]) {
    std::fill(out, out + 16, 0.0f);
    out[0] = 2.0f / float(w);
    out[5] = (bottom_row_first ? -2.0f : 2.0f) / float(h);
    out[10] = 1.0f;
    out[12] = -1.0f;
    out[13] = bottom_row_first ? 1.0f : -1.0f;
    out[15] = 1.0f;
}

}  // namespace

// The batch's callback captures this, so the renderer must stay at one address for as long as it
// lives.
GLES2Renderer::GLES2Renderer(Vector2 screen_size)
    : screen_size_(screen_size),
      garbage_(std::make_shared<Garbage>()),
      batch_(BATCH_QUADS, [this](const QuadBatch::Key& k, std::span<const Vertex> v, int n) {
          flush_batch(k, v, n);
      }) {
    white_ = Texture::from_pixels(1, 1, Texture::Format::RGBA8, {255, 255, 255, 255}, "white");
    // One texel gives the same white however it is sampled; nearest sampling is the cheaper
    // one for a software GL filling a whole screen with rectangles. Kept, for a new context.
    white_->set_linear_filter(false);
    white_->set_keep_pixels(true);
    build_context_objects();
}

GLES2Renderer::~GLES2Renderer() {
    // The GL context must still be current here. The renderer's own handles are dropped before
    // collect_garbage, so that their names are deleted in the same pass; after a lost context no
    // GL call is made.
    if (!lost_) {
        if (vbo_) glDeleteBuffers(1, &vbo_);
        if (ibo_) glDeleteBuffers(1, &ibo_);
        plain_.reset();
        screen_.reset();
        first_draws_.reset();
        white_.reset();
        collect_garbage();
    }
    // Handles still held by textures and shaders elsewhere see the token expire and
    // leave their GL objects to the context, which goes with the window.
    garbage_.reset();
}

// Makes whatever belongs to one GL context, both at the start and after a loss. ok_ ends up true
// only when the plain program and the screen target exist; while it is false, the drawing calls
// return early.
void GLES2Renderer::build_context_objects() {
    GLint max_size = 2048;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    max_texture_size_ = int(max_size);
    std::string error;
    plain_ = Program::build(PLAIN_VERTEX, PLAIN_FRAGMENT, garbage_, error);
    if (!plain_) {
        log::error("renderer: built-in program does not build: " + error);
        ok_ = false;
        return;
    }
    std::vector<GLushort> indices(std::size_t(BATCH_QUADS) * 6);
    for (int q = 0; q < BATCH_QUADS; ++q) {
        // Quad 1 gets 4, 5, 6, 4, 6, 7: two triangles sharing a diagonal. The last quad starts at
        // 4095 * 4 = 16380, well within a GLushort. The pattern never changes, so one buffer
        // serves every flush.
        const GLushort b = GLushort(q * 4);
        const GLushort quad[6] = {b, GLushort(b + 1), GLushort(b + 2), b, GLushort(b + 2),
                                  GLushort(b + 3)};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vbo_);

    // On a restored context screen_ is still there with a stale handle, and the loop below gives
    // it new objects like the other targets. The object itself stays the same, so pointers to it
    // remain good.
    if (!screen_) screen_ = create_render_target(int(screen_size_.x), int(screen_size_.y));
    // Targets of a lost context come back black, as their pictures were before their first drawing.
    for (const auto& weak : targets_) {
        auto target = weak.lock();
        if (!target || owned<GlFramebuffer>(target->gpu_handle(), garbage_)) continue;
        make_target_objects(*target);
        // make_target_objects leaves the new framebuffer bound, so this clear goes to the target
        // just made.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ok_ = owned<GlFramebuffer>(screen_->gpu_handle(), garbage_) != nullptr;
    current_ = screen_.get();
    if (ok_) apply_target();
}

void GLES2Renderer::context_lost() {
    if (lost_) return;
    // Empties the queue, whose quads carry texture names that mean nothing in the next context.
    batch_.flush();
    // The objects went with the context, so none is deleted: a new token makes every handle
    // given out so far stale (drawing makes it again), and their old names are forgotten.
    garbage_ = std::make_shared<Garbage>();
    plain_.reset();
    vbo_ = ibo_ = 0;
    material_.reset();
    // A new context has drawn nothing yet, so draw_kind_once has to run again for each kind.
    kinds_drawn_.clear();
    lost_ = true;
    ok_ = false;
    log::warning("renderer: the GL context was lost; drawing waits for a new one");
}

bool GLES2Renderer::context_restored() {
    if (!lost_) return ok_;
    // Cleared before the rebuild, because create_render_target makes no GL objects while lost_ is
    // set.
    lost_ = false;
    build_context_objects();
    if (ok_) log::info("renderer: a new GL context; the pictures are made again as they are drawn");
    return ok_;
}

// Deletes the GL names that were given up since the last call. Both frame calls flush before this,
// since queued quads refer to textures by bare name and GL may hand a deleted name out again.
void GLES2Renderer::collect_garbage() {
    Garbage& g = *garbage_;
    if (!g.textures.empty()) glDeleteTextures(GLsizei(g.textures.size()), g.textures.data());
    if (!g.framebuffers.empty())
        glDeleteFramebuffers(GLsizei(g.framebuffers.size()), g.framebuffers.data());
    for (GLuint p : g.programs) glDeleteProgram(p);
    g = Garbage();
}

// Gives the GL name of the texture's present picture, uploading it first when the handle is
// missing, stale or of an older version. If there are no pixels to send, an older upload is still
// used; without one the result is 0 and the caller draws nothing.
unsigned GLES2Renderer::texture_id(const Texture& tex) {
    auto* h = owned<GlTexture>(tex.gpu_handle(), garbage_);
    if (h && h->version == tex.version()) return h->id;
    if (!h && !tex.remake_pixels()) return 0;
    if (tex.pixels().empty()) return h ? h->id : 0;
    // Quads queued with the old picture must be drawn before it is replaced.
    if (h && !flushing_ && batch_.queued() > 0 && batch_.key().texture == h->id) batch_.flush();
    // Asking for the full height also finishes a picture that prepare has sent in part: only the
    // rows still lacking go up.
    upload_rows(tex, tex.height());
    return owned<GlTexture>(tex.gpu_handle(), garbage_)->id;
}

// Sends up to `rows` more rows and returns true once the picture is complete. At height 100 with
// rows = 40, three calls send 40, 40 and 20 rows and return false, false and true. h->version is
// set only at the end, so a half-sent picture is never taken for current.
bool GLES2Renderer::upload_rows(const Texture& tex, int rows) {
    auto* h = owned<GlTexture>(tex.gpu_handle(), garbage_);
    if (!h) {
        auto fresh = std::make_unique<GlTexture>();
        fresh->owner = garbage_;
        glGenTextures(1, &fresh->id);
        h = fresh.get();
        tex.set_gpu_handle(std::move(fresh));
    }
    glBindTexture(GL_TEXTURE_2D, h->id);
    const GLenum format = tex.format() == Texture::Format::RGBA8 ? GL_RGBA
                          : tex.format() == Texture::Format::LA8 ? GL_LUMINANCE_ALPHA
                                                                 : GL_LUMINANCE;
    // Rows are packed without padding. A one-channel row 5 pixels wide is 5 bytes, where GL's
    // default alignment of 4 would step 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::uint8_t* pixels = tex.pixels().data();
    // All of it at once, or its room first and then its rows a band at a time.
    const bool at_once = rows >= tex.height() && h->partial_version != tex.version();
    // A version other than the one under way starts afresh, because the rows sent so far belong to
    // an older picture. A null pointer in glTexImage2D only reserves the room.
    if (h->partial_version != tex.version()) {
        const GLint filter = tex.linear_filter() ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), tex.width(), tex.height(), 0, format, GL_UNSIGNED_BYTE,
                     at_once ? pixels : nullptr);
        h->partial_version = tex.version();
        h->partial_rows = at_once ? tex.height() : 0;
    }
    if (!at_once) {
        const int first = h->partial_rows, count = std::min(rows, tex.height() - first);
        const std::size_t row_bytes = std::size_t(tex.width()) * Texture::channels(tex.format());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, tex.width(), count, format, GL_UNSIGNED_BYTE,
                        pixels + row_bytes * std::size_t(first));
        h->partial_rows += count;
        if (h->partial_rows < tex.height()) return false;
    }
    // No upload is under way any more, and the matching version lets texture_id return the name
    // straight away.
    h->partial_version = 0;
    h->version = tex.version();
    // Told only after the last row, since every band is read from tex.pixels().
    tex.uploaded();
    ++frame_stats_.texture_uploads;
    return true;
}

// Gets a texture ready ahead of its first use, a band of rows per call. False means call again;
// true means that nothing is left to do, which includes a renderer that is not ok and a texture
// without pixels.
bool GLES2Renderer::prepare(const Texture& texture, int rows) {
    if (!ok_) return true;
    auto* h = owned<GlTexture>(texture.gpu_handle(), garbage_);
    if (!(h && h->version == texture.version())) {
        if (!h && !texture.remake_pixels()) return true;
        if (texture.pixels().empty()) return true;
        if (!upload_rows(texture, rows)) return false;
    }
    draw_kind_once(texture);
    return true;
}

// Draws one pixel for each new pair of format and filter into a 1x1 target, so that work a driver
// puts off until a first draw is done here and not in the middle of a visible frame.
void GLES2Renderer::draw_kind_once(const Texture& texture) {
    const std::pair kind(texture.format(), texture.linear_filter());
    if (std::find(kinds_drawn_.begin(), kinds_drawn_.end(), kind) != kinds_drawn_.end()) return;
    kinds_drawn_.push_back(kind);
    batch_.flush();
    RenderTarget* was = current_;
    // Without a material the draw uses the plain program. The material goes back only after the
    // flush, because flush_batch reads material_ at that time.
    auto material = std::move(material_);
    material_.reset();
    if (!first_draws_) first_draws_ = create_render_target(1, 1);
    current_ = first_draws_.get();
    apply_target();
    draw_texture(Transform2D(), texture, Rect2({0, 0}, {1, 1}), Rect2(), Color(1, 1, 1, 1));
    // The first kind brings the solid rectangles' unblended drawing along.
    if (kinds_drawn_.size() == 1) draw_rect(Transform2D(), Rect2({0, 0}, {1, 1}), Color(1, 1, 1, 1));
    batch_.flush();
    material_ = std::move(material);
    current_ = was;
    apply_target();
}

// Compares GL names, which lets flush_batch recognise plain rectangles: draw_rect draws them with
// white_.
bool GLES2Renderer::is_white(std::uintptr_t texture) const {
    const auto* h = owned<GlTexture>(white_->gpu_handle(), garbage_);
    return h && h->id == texture;
}

// Falls back to the plain program when there is no material, no valid shader, or a shader that
// fails to build, so the quads are drawn either way.
GLES2Renderer::Program* GLES2Renderer::program_for(const Material* material) {
    if (!material || !material->shader() || !material->shader()->valid()) return plain_.get();
    Program* p = program_of(*material->shader());
    return p ? p : plain_.get();
}

GLES2Renderer::Program* GLES2Renderer::program_of(const Shader& shader) {
    // The program is kept on the shader itself, so materials that share a shader share one build
    // per context.
    if (auto* p = owned<Program>(shader.gpu_handle(), garbage_)) return p;
    std::string error;
    // A shader with only a fragment part is paired with the plain vertex stage and receives v_uv
    // and v_color from it.
    auto built = Program::build(shader.vertex_source().empty() ? PLAIN_VERTEX : shader.vertex_source(),
                                shader.fragment_source(), garbage_, error);
    if (!built) {
        log::error("shader " + shader.name() + ": " + error);
        shader.mark_broken();
        return nullptr;
    }
    Program* p = built.get();
    shader.set_gpu_handle(std::move(built));
    return p;
}

// Builds the program early, so that the first flush using the shader does not have to compile it.
void GLES2Renderer::prepare(const Shader& shader) {
    if (ok_ && shader.valid()) program_of(shader);
}

void GLES2Renderer::flush_batch(const QuadBatch::Key& key, std::span<const Vertex> vertices,
                                int quads) {
    // While this is set, texture_id does not flush, which would enter this function again from
    // within.
    flushing_ = true;
    // set_material flushes before it changes, so the queued quads belong to material_.
    Program* prog = program_for(material_.get());
    glUseProgram(prog->id);
    float m[16];
    projection(proj_w_, proj_h_, proj_window_, m);
    glUniformMatrix4fv(prog->projection, 1, GL_FALSE, m);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, GLuint(key.texture));
    glUniform1i(prog->texture, 0);
    // GL gives location -1 for a uniform that the shader does not use.
    if (prog->texture_size >= 0)
        glUniform2f(prog->texture_size, float(key.texture_size.x), float(key.texture_size.y));
    // program_for returns another program only for a material with a shader, so material_ is not
    // null in here.
    if (prog != plain_.get()) {
        int unit = 1;
        for (const auto& [name, value] : material_->uniforms()) {
            const GLint loc = prog->location(name);
            // A material may carry values that its shader does not declare, or that the GLSL
            // compiler dropped as unused.
            if (loc < 0) continue;
            if (auto* f = std::get_if<double>(&value)) {
                glUniform1f(loc, float(*f));
            } else if (auto* v = std::get_if<Vector2>(&value)) {
                glUniform2f(loc, float(v->x), float(v->y));
            } else if (auto* c = std::get_if<Color>(&value)) {
                glUniform4f(loc, float(c->r), float(c->g), float(c->b), float(c->a));
            } else if (auto* t = std::get_if<std::shared_ptr<Texture>>(&value)) {
                const GLuint id = *t ? texture_id(**t) : 0;
                glActiveTexture(GLenum(GL_TEXTURE0 + unit));
                glBindTexture(GL_TEXTURE_2D, id ? id : texture_id(*white_));
                glUniform1i(loc, unit++);
                glActiveTexture(GL_TEXTURE0);
            }
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Fresh storage for each flush lets the driver leave the old contents to draws still in
    // progress, without waiting for them.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // Position, texture coordinates and colour start at bytes 0, 8 and 16 with 4-byte floats; the
    // fields of Vertex and attributes 0 to 2 of each program have to keep to this layout.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    // Solid rectangles of full alpha give the very pixels blending would (alpha 1 keeps only
    // the source): drawn unblended, a software GL writes them without reading what is under.
    const bool solid = prog == plain_.get() && is_white(key.texture) &&
                       std::all_of(vertices.begin(), vertices.end(),
                                   [](const Vertex& v) { return v.a >= 1.0f; });
    if (solid) glDisable(GL_BLEND);
    // Uses the first quads * 6 entries of the shared index buffer, so quads must not exceed
    // BATCH_QUADS.
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    if (solid) glEnable(GL_BLEND);
    ++frame_stats_.draw_calls;
    frame_stats_.quads += quads;
    flushing_ = false;
}

// Points GL at current_ and takes framebuffer, viewport, projection size and scissor from it.
// Quads queued for the former target must be flushed before this, as flush_batch draws into
// whatever is bound. With target_lost_ set, draw_texture and clear do nothing.
void GLES2Renderer::apply_target() {
    auto* fb = owned<GlFramebuffer>(current_->gpu_handle(), garbage_);
    // A target that could not be made swallows its drawing (never the window's own picture).
    target_lost_ = fb == nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, fb ? fb->id : 0);
    proj_w_ = std::max(1, current_->width());
    proj_h_ = std::max(1, current_->height());
    proj_window_ = false;
    glViewport(0, 0, proj_w_, proj_h_);
    apply_scissor();
}

void GLES2Renderer::apply_scissor() {
    if (current_->clip_stack.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect2& r = current_->clip_stack.back();
    // Offscreen pictures keep their top row first, so y needs no flip here.
    const int x0 = int(std::floor(r.position.x)), y0 = int(std::floor(r.position.y));
    const int x1 = int(std::ceil(r.end().x)), y1 = int(std::ceil(r.end().y));
    glEnable(GL_SCISSOR_TEST);
    // The box is rounded outwards and then cut at zero. From x = -5.5 to 10.2 the edges are -6 and
    // 11, which gives a start of 0 and a width of 11. A box wholly to the left or above gets size
    // 0.
    glScissor(std::max(0, x0), std::max(0, y0), std::max(0, x1 - std::max(0, x0)),
              std::max(0, y1 - std::max(0, y0)));
}

void GLES2Renderer::begin_frame(const Color& clear_color) {
    if (!ok_) return;
    batch_.flush();
    collect_garbage();
    frame_stats_ = {};
    material_.reset();
    // Clips left over from the last frame would otherwise cut this one.
    screen_->clip_stack.clear();
    current_ = screen_.get();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Straight alpha for colour; alpha accumulates as coverage so offscreen pictures stay opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    apply_target();
    clear(clear_color);
}

void GLES2Renderer::end_frame() {
    if (!ok_) return;
    // Flushed before the counters are copied, so last_stats_ covers every quad queued up to here;
    // what is drawn afterwards is not in it.
    batch_.flush();
    collect_garbage();
    last_stats_ = frame_stats_;
}

void GLES2Renderer::draw_rect(const Transform2D& xf, const Rect2& rect, const Color& color) {
    if (ok_) draw_texture(xf, *white_, rect, Rect2(), color);
}

void GLES2Renderer::draw_texture(const Transform2D& xf, const Texture& tex, const Rect2& dst,
                                 const Rect2& src, const Color& modulate, bool flip_h,
                                 bool flip_v) {
    if (!ok_ || target_lost_ || tex.empty()) return;
    const unsigned id = texture_id(tex);
    if (!id) return;
    // The material pointer and the texture size belong to the key along with the GL name, because
    // flush_batch passes one material and one size for the whole batch.
    QuadBatch::Key key{id, material_.get(), tex.size()};
    batch_.add(key, QuadBatch::make_quad(xf, dst, QuadBatch::normalized_uv(src, tex.size()),
                                         modulate, flip_h, flip_v));
}

std::shared_ptr<RenderTarget> GLES2Renderer::create_render_target(int w, int h) {
    // Sizes are forced into the range GL accepts, so a request for 0 gives 1 and the target may be
    // smaller than asked for; read its width and height back.
    w = std::clamp(w, 1, max_texture_size_);
    h = std::clamp(h, 1, max_texture_size_);
    auto target = std::make_shared<RenderTarget>(Texture::gpu_only(w, h, "render target"));
    // Known (weakly) so that a new context gives it its objects again; made while the context
    // is lost, it gets them when it comes back.
    std::erase_if(targets_, [](const std::weak_ptr<RenderTarget>& t) { return t.expired(); });
    targets_.push_back(target);
    if (lost_) return target;
    make_target_objects(*target);
    // Making the objects has bound the new framebuffer, so drawing is pointed back at the current
    // target. On the very first call there is none yet.
    if (current_) apply_target();
    return target;
}

void GLES2Renderer::make_target_objects(RenderTarget& target) {
    const int w = target.width(), h = target.height();
    const auto& picture = target.texture();
    auto tex = std::make_unique<GlTexture>();
    tex->owner = garbage_;
    // A target has no pixels in memory; with the version already matching, texture_id returns the
    // name without trying to upload.
    tex->version = picture->version();
    glGenTextures(1, &tex->id);
    glBindTexture(GL_TEXTURE_2D, tex->id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const GLuint tex_id = tex->id;
    picture->set_gpu_handle(std::move(tex));

    auto fb = std::make_unique<GlFramebuffer>();
    fb->owner = garbage_;
    glGenFramebuffers(1, &fb->id);
    glBindFramebuffer(GL_FRAMEBUFFER, fb->id);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex_id, 0);
#ifdef __EMSCRIPTEN__
    // WebGL promises that a texture of RGBA bytes makes a complete target, and asking would
    // make the page wait for the GPU process to catch up: milliseconds of a frame a target.
    const bool complete = true;
#else
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
#endif
    if (complete) {
        target.set_gpu_handle(std::move(fb));
    } else {
        // A null handle is how apply_target learns that this target cannot be drawn into.
        target.set_gpu_handle(nullptr);
        log::error("renderer: render target of " + std::to_string(w) + "x" + std::to_string(h) +
                   " cannot be made; drawing into it goes nowhere");
    }
}

void GLES2Renderer::set_render_target(RenderTarget* target) {
    if (!ok_) return;
    // The queued quads belong to the old target and must reach it before current_ changes.
    batch_.flush();
    current_ = target ? target : screen_.get();
    apply_target();
}

void GLES2Renderer::clear(const Color& color) {
    if (!ok_ || target_lost_) return;
    batch_.flush();
    // glClear obeys the scissor, so it is switched off to cover the whole target and then set
    // again from the clip stack.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(float(color.r), float(color.g), float(color.b), float(color.a));
    glClear(GL_COLOR_BUFFER_BIT);
    apply_scissor();
}

void GLES2Renderer::set_material(std::shared_ptr<Material> material) {
    // Materials are compared by pointer. Uniforms are read at the flush, so values changed in
    // place also reach quads that are still queued.
    if (material == material_) return;
    batch_.flush();
    material_ = std::move(material);
}

void GLES2Renderer::push_clip(const Transform2D& xf, const Rect2& rect) {
    if (!ok_) return;
    batch_.flush();
    const Vector2 p0 = rect.position, p1 = rect.end();
    // GL clips only to upright boxes, so the four transformed corners are enclosed in one. A
    // 100x100 rectangle turned by 45 degrees clips to a box about 141 wide.
    const Vector2 c[4] = {xf.xform(p0), xf.xform({p1.x, p0.y}), xf.xform(p1), xf.xform({p0.x, p1.y})};
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Rect2 box(lo, hi - lo);
    // Cut with the enclosing clip, so a nested clip can only narrow it. The stack belongs to the
    // target, and a change of target brings its own clips back.
    if (!current_->clip_stack.empty()) box = box.intersection(current_->clip_stack.back());
    current_->clip_stack.push_back(box);
    apply_scissor();
}

void GLES2Renderer::pop_clip() {
    if (!ok_ || current_->clip_stack.empty()) return;
    batch_.flush();
    current_->clip_stack.pop_back();
    apply_scissor();
}

Image GLES2Renderer::read_frame() {
    if (!ok_) return {};
    batch_.flush();
    RenderTarget* was = current_;
    current_ = screen_.get();
    // Reading takes its pixels from the bound framebuffer, so the screen is bound for it and the
    // former target afterwards.
    apply_target();
    Image img = read_current_target();
    current_ = was;
    apply_target();
    return img;
}

// Gives the picture as a window of w by h would show it, bars included, by repeating the
// letterboxing of present_to_window in a temporary target. The window itself is not touched.
Image GLES2Renderer::read_window_frame(int w, int h) {
    if (!ok_ || w <= 0 || h <= 0) return {};
    batch_.flush();
    RenderTarget* was = current_;
    auto material = std::move(material_);
    material_.reset();
    const auto window = create_render_target(w, h);
    current_ = window.get();
    apply_target();
    clear(Color(0, 0, 0, 1));
    const Letterbox lb = Letterbox::fit(screen_size_, window->size());
    draw_texture(Transform2D(), *screen_->texture(), lb.picture, Rect2(), Color());
    batch_.flush();
    Image img = read_current_target();
    material_ = std::move(material);
    // Put back before the function ends, because the temporary target dies with `window` and
    // current_ must not point at it.
    current_ = was;
    apply_target();
    return img;
}

// The offscreen projection puts y = 0 in row 0, so the rows arrive top first and need no flipping.
Image GLES2Renderer::read_current_target() {
    Image img(current_->width(), current_->height());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    return img;
}

void GLES2Renderer::present_to_window(int w, int h) {
    if (!ok_ || w <= 0 || h <= 0) return;
    batch_.flush();
    auto material = std::move(material_);
    material_.reset();
    // Framebuffer 0 is the window. It has no RenderTarget, so the viewport and projection that
    // apply_target would set are set by hand.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    proj_w_ = w;
    proj_h_ = h;
    proj_window_ = true;
    // current_ may be a target that could not be made; with the flag left on, draw_texture would
    // skip the screen picture.
    target_lost_ = false;
    const Letterbox lb = Letterbox::fit(screen_size_, Vector2(w, h));
    draw_texture(Transform2D(), *screen_->texture(), lb.picture, Rect2(), Color());
    batch_.flush();
    material_ = std::move(material);
    // Also turns proj_window_ off again, which is why the quad has to be flushed first.
    apply_target();
}

}  // namespace platform
