#include "stage/render/gles_backend.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "stage/assets/texture.h"
#include "stage/base/log.h"
#include "stage/render/draw_list.h"

// Pictures go to the GPU premultiplied by their alpha, so that linear filtering does not bleed
// the colour of clear texels into their neighbours; the blend functions are the premultiplied
// forms of the software canvas's equations, which hold the same numbers in the target.

namespace stage {
namespace {

// Design space 0..width becomes clip space -1..1 through u_scale = 2 / width: at a width of 800, x
// = 800 gives 1 and x = 400 gives 0.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texcoord;
attribute vec4 a_color;
uniform vec2 u_scale;
uniform float u_upside_down;
varying vec2 v_texcoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
    v_texcoord = vec2(a_texcoord.x, mix(a_texcoord.y, 1.0 - a_texcoord.y, u_upside_down));
    v_color = a_color;
}
)";

// A copy (no blending) stores straight colour, as the software canvas does.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
uniform float u_straight;
varying vec2 v_texcoord;
varying vec4 v_color;
void main() {
    vec4 c = texture2D(u_texture, v_texcoord) * v_color;
    if (u_straight > 0.5 && c.a > 0.0)
        c.rgb /= c.a;
    gl_FragColor = c;
}
)";

// Quads per draw call, bounded by 16-bit indices.
constexpr int kMaxQuadsPerCall = 65536 / 4;
// Textures of pictures no longer alive leave the GPU this often.
constexpr int kSweepIntervalFrames = 120;

// Counts the uploads of texture_of() only; the white pixel, the images drawn into and adopted
// textures are left out.
int g_uploads = 0;

// A picture's copy on the GPU. A `name` of 0 means not uploaded yet, and the weak `source` lets
// the picture die, which is how sweep() finds textures to delete.
struct GpuTexture {
    std::weak_ptr<const Texture> source;
    GLuint name = 0;
    GLint filter = 0;
    std::size_t bytes = 0;
    bool upside_down = false;  // a drawn image's: its first row is the bottom
};

// What every GLES2 backend of the current context shares: the program, the buffers and the
// pictures on the GPU. A lost context takes them all; they are made again on first use.
// Counts the contexts the GPU objects were made in and the losses the host reports: a new EGL
// context may come at the address of the one it replaced, so its handle alone does not tell.
std::uint64_t g_context_generation = 0;

struct SharedObjects {
    EGLContext context = EGL_NO_CONTEXT;  // the one they were made in
    GLuint program = 0;
    GLint position = -1, texcoord = -1, color = -1;
    GLint scale = -1, straight = -1, sampler = -1, upside_down = -1;
    GLuint vertices = 0, indices = 0;
    GLuint white = 0;
    std::unordered_map<std::uint64_t, GpuTexture> textures;  // by Texture::id
    int frames_since_sweep = 0;
    // What the GPU moved since the screen's last frame ended: the bytes of the images made, the
    // pictures sent and the rows read, which all take the frame's time (most of it their
    // memory's first touch, on Mesa); the screen's bound on them (0: none); whether the screen
    // left out pictures over its bound; and the pictures it sent whose pixels in memory go in
    // its next frame, not in the one that sent them.
    std::size_t moved = 0;
    std::size_t screen_bound = 0;
    bool pictures_waiting = false;
    std::vector<std::weak_ptr<const Texture>> release_next_frame;

    // True when they are made, in the context current now.
    bool ready() const { return program != 0 && context == eglGetCurrentContext(); }
    bool make();
    const GpuTexture& texture_of(const Texture& texture, GLint filter, bool release_later);
    // A GPU texture already holding the picture's pixels stands for it from now on.
    void adopt(const Texture& texture, GLuint name) {
        textures[texture.id()] = {texture.weak_from_this(), name, GL_NEAREST, texture.pixel_bytes(),
                                  true};
    }
    bool on_gpu(const Texture& texture) const {
        const auto known = textures.find(texture.id());
        return known != textures.end() && known->second.name;
    }
    void sweep();
    void forget() { *this = SharedObjects{}; }
    // A lost context took the GPU's copies: the pictures still alive decode theirs again.
    void restore_sources() const;
};

SharedObjects& shared() {
    static SharedObjects objects;
    return objects;
}

// Returns 0 on failure, which link_program() takes as a reason not to link.
GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log_once("gles:shader", "cannot compile a shader: %s", text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint link_program() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            log_once("gles:program", "cannot link the drawing program");
            glDeleteProgram(program);
            program = 0;
        }
    }
    // GL ignores the name 0, so a failed compile needs no test here. Shaders attached to a program
    // live on until the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

// Leaves the new texture bound. Null `pixels` reserve the storage without filling it. Clamping and
// a filter without mipmaps are what GLES2 demands of sizes that are not powers of two; otherwise
// the texture samples as black.
GLuint make_texture(int width, int height, const void* pixels, GLint filter) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return name;
}

bool SharedObjects::make() {
    restore_sources();
    forget();
    ++g_context_generation;
    context = eglGetCurrentContext();
    program = link_program();
    if (!program)
        return false;
    position = glGetAttribLocation(program, "a_position");
    texcoord = glGetAttribLocation(program, "a_texcoord");
    color = glGetAttribLocation(program, "a_color");
    scale = glGetUniformLocation(program, "u_scale");
    upside_down = glGetUniformLocation(program, "u_upside_down");
    straight = glGetUniformLocation(program, "u_straight");
    sampler = glGetUniformLocation(program, "u_texture");
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    std::vector<GLushort> quad_indices;
    quad_indices.reserve(kMaxQuadsPerCall * 6);
    for (int q = 0; q < kMaxQuadsPerCall; ++q) {
        const auto first = static_cast<GLushort>(q * 4);
        for (const int corner : {0, 1, 2, 2, 1, 3})
            quad_indices.push_back(static_cast<GLushort>(first + corner));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(quad_indices.size() * sizeof(GLushort)),
                 quad_indices.data(), GL_STATIC_DRAW);
    const std::uint8_t white_pixel[4] = {255, 255, 255, 255};
    white = make_texture(1, 1, white_pixel, GL_NEAREST);
    return true;
}

const GpuTexture& SharedObjects::texture_of(const Texture& texture, GLint filter,
                                            bool release_later) {
    GpuTexture& gpu = textures[texture.id()];
    if (!gpu.name) {
        gpu.source = texture.weak_from_this();
        // Pictures decoded for the GPU come premultiplied from the workers.
        const std::vector<std::uint8_t>& ready = texture.premultiplied();
        const std::vector<std::uint8_t> made =
            ready.empty() ? texture.image().premultiplied() : std::vector<std::uint8_t>();
        gpu.name = make_texture(texture.width(), texture.height(),
                                ready.empty() ? made.data() : ready.data(), filter);
        gpu.filter = filter;
        gpu.bytes = texture.pixel_bytes();
        moved += gpu.bytes;
        ++g_uploads;
        // The GPU's copy is the one drawn from: a picture of a file decodes again from it
        // when a lost context or a software drawing needs its pixels. Freeing a big one takes
        // a frame's millisecond of its own.
        if (release_later) {
            release_next_frame.push_back(texture.weak_from_this());
        } else {
            texture.release_pixels();
        }
        return gpu;
    }
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    if (gpu.filter != filter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        gpu.filter = filter;
    }
    return gpu;
}

// Needs the context that made the textures to be current, as begin() and drop_unused() make sure
// before they call it.
void SharedObjects::sweep() {
    frames_since_sweep = 0;
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

void SharedObjects::restore_sources() const {
    for (const auto& [id, gpu] : textures) {
        // The lock holds the picture alive during the call; one that has already died needs no
        // pixels.
        if (const std::shared_ptr<const Texture> source = gpu.source.lock())
            source->restore_pixels();
    }
}

// True when a quad of the run covers some of the design space (a quad scaled to nothing
// covers none).
bool run_on_screen(const QuadBatch& batch, const QuadRun& run, Size design) {
    for (int q = run.first_quad; q < run.first_quad + run.quads; ++q) {
        const QuadVertex* v = &batch.vertices[static_cast<std::size_t>(q) * 4];
        float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
        for (int k = 1; k < 4; ++k) {
            x0 = std::min(x0, v[k].x), x1 = std::max(x1, v[k].x);
            y0 = std::min(y0, v[k].y), y1 = std::max(y1, v[k].y);
        }
        if (x1 > x0 && y1 > y0 && x1 > 0 && y1 > 0 && x0 < design.width && y0 < design.height)
            return true;
    }
    return false;
}

// The drawing program must be in use, because glUniform1f writes to the current one. Each blending
// case enables GL_BLEND itself, since a run without blending may have come before.
void set_blend(BlendMode blend, GLint straight_uniform) {
    glUniform1f(straight_uniform, blend == BlendMode::none ? 1.0f : 0.0f);
    switch (blend) {
        case BlendMode::normal:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            return;
        case BlendMode::additive:
            glEnable(GL_BLEND);
            // The colour is added while the target's alpha is kept: source alpha times zero plus
            // target alpha times one.
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            return;
        case BlendMode::none:
            glDisable(GL_BLEND);
            return;
    }
}

// Rows of a GL image read back in one frame: a 1024-row photo in eight frames, none of which
// waits long for the GPU.
constexpr int kRowsPerBand = 128;

// The rows of a GL image, read back a band at a time, bottom band first, into an image of
// rows from the top. Shared by the reading and its texture, which reads the rest at once if
// it needs its pixels before they are all read.
class BandedRead {
  public:
    // The memory for the rows is taken with the first band, not in the frame of the capture.
    BandedRead(GLuint framebuffer, int width, int height)
        : context_(eglGetCurrentContext()),
          generation_(g_context_generation),
          framebuffer_(framebuffer),
          width_(width),
          height_(height) {}
    ~BandedRead() {
        if (in_its_context())
            glDeleteFramebuffers(1, &framebuffer_);
    }
    BandedRead(const BandedRead&) = delete;
    BandedRead& operator=(const BandedRead&) = delete;

    bool done() const { return failed_ || rows_read_ == height_; }
    // Reads up to `rows` more rows, a band at a time.
    void read(int rows) {
        while (rows > 0 && !done()) {
            const int band = std::min({rows, kRowsPerBand, height_ - rows_read_});
            read_band(band);
            rows -= band;
        }
    }
    void read_all() { read(height_); }
    // The pixels once done; empty when they could not be read.
    const Image& pixels() const { return pixels_; }
    Image take() { return std::move(pixels_); }

  private:
    bool in_its_context() const {
        return eglGetCurrentContext() == context_ && g_context_generation == generation_;
    }
    void read_band(int rows) {
        // The objects of a lost context are gone with it, and their rows with them.
        if (!in_its_context()) {
            log_once("gles:lost reading", "a GL image was lost before it was read");
            failed_ = true;
            pixels_ = Image();
            return;
        }
        const std::size_t stride = static_cast<std::size_t>(width_) * 4;
        if (pixels_.empty()) {
            pixels_ = Image(width_, height_);
            band_.resize(stride * kRowsPerBand);
            shared().moved += pixels_.data().size();
        }
        shared().moved += stride * rows;
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, rows_read_, width_, rows, GL_RGBA, GL_UNSIGNED_BYTE, band_.data());
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        // GL's row y, counted from the bottom, is the image's row height - 1 - y.
        for (int r = 0; r < rows; ++r) {
            std::memcpy(pixels_.data().data() + (height_ - 1 - rows_read_ - r) * stride,
                        band_.data() + r * stride, stride);
        }
        rows_read_ += rows;
    }

    EGLContext context_;
    std::uint64_t generation_;
    GLuint framebuffer_;
    int width_, height_;
    Image pixels_;
    std::vector<std::uint8_t> band_;
    int rows_read_ = 0;
    bool failed_ = false;
};

// A band a call; the texture shown meanwhile gets the pixels too once they are all read. Under
// a screen's bound a band waits while the frame has moved pictures or images already or the
// screen waits to send some, for a few frames at most.
class BandedReading : public PixelReading {
  public:
    BandedReading(std::shared_ptr<BandedRead> read, std::shared_ptr<Texture> texture)
        : read_(std::move(read)), texture_(std::move(texture)) {}

    bool read_more() override {
        const SharedObjects& objects = shared();
        const bool busy = objects.moved > 0 || objects.pictures_waiting;
        if (objects.screen_bound && busy && !read_->done() &&
            ++frames_waited_ < GlesBackend::kWholeAfterFrames)
            return false;
        frames_waited_ = 0;
        read_->read(kRowsPerBand);
        if (!read_->done())
            return false;
        if (texture_) {
            texture_->arrive(read_->pixels());
            texture_.reset();
        }
        return true;
    }
    Image take() override { return read_->take(); }

  private:
    std::shared_ptr<BandedRead> read_;
    std::shared_ptr<Texture> texture_;  // kept alive, with its GPU image, until read
    int frames_waited_ = 0;
};

}  // namespace

// glGetString returns null when no context is current.
bool gl_context_current() {
    return glGetString(GL_VERSION) != nullptr;
}

int GlesBackend::texture_uploads() {
    return g_uploads;
}

// Pictures that have died still count until a sweep deletes their textures.
std::size_t GlesBackend::gpu_texture_bytes() {
    std::size_t bytes = 0;
    for (const auto& [id, gpu] : shared().textures)
        bytes += gpu.bytes;
    return bytes;
}

// Sweeps at once instead of waiting for the frame count. Without the context that made the
// textures it does nothing, as their names would not be valid.
void GlesBackend::drop_unused() {
    SharedObjects& objects = shared();
    if (objects.ready())
        objects.sweep();
}

// Makes no GL call; the framebuffer to draw into is read at each begin().
std::unique_ptr<GlesBackend> GlesBackend::for_bound_surface(Size design, int width, int height) {
    return std::unique_ptr<GlesBackend>(new GlesBackend(design, width, height, false));
}

std::unique_ptr<GlesBackend> GlesBackend::for_image(Size design, int width, int height) {
    if (!gl_context_current())
        return nullptr;
    // Owned from here on, so if make_image() fails the destructor frees whatever it had made.
    std::unique_ptr<GlesBackend> backend(new GlesBackend(design, width, height, true));
    if (!backend->make_image())
        return nullptr;
    return backend;
}

GlesBackend::GlesBackend(Size design, int width, int height, bool own_image)
    : design_(design), width_(width), height_(height), own_image_(own_image) {}

// Only a backend with its own image owns its framebuffer; a bound surface's belongs to the caller.
// `image_texture_` is 0 once keep_as_texture() has handed it over.
GlesBackend::~GlesBackend() {
    if (own_image_ && framebuffer_ && gl_context_current()) {
        glDeleteFramebuffers(1, &framebuffer_);
        if (image_texture_)
            glDeleteTextures(1, &image_texture_);
    }
}

bool GlesBackend::make_image() {
    // The frame's target stays bound: a kept image's framebuffer outlives this backend, and the
    // next frame draws into whatever is bound when it begins.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGenFramebuffers(1, &framebuffer_);
    image_texture_ = make_texture(width_, height_, nullptr, GL_NEAREST);
    shared().moved += static_cast<std::size_t>(width_) * height_ * 4;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, image_texture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    if (!complete)
        log("cannot draw into a GL image of %d x %d", width_, height_);
    return complete;
}

KeptImage GlesBackend::keep_drawn() {
    SharedObjects& objects = shared();
    if (!own_image_ || !image_texture_ || !objects.ready() || width_ <= 0 || height_ <= 0)
        return RenderBackend::keep_drawn();
    // The framebuffer is the reading's from now on.
    auto read = std::make_shared<BandedRead>(std::exchange(framebuffer_, 0), width_, height_);
    std::shared_ptr<Texture> texture = Texture::awaiting(width_, height_, [read] {
        read->read_all();
        return read->pixels();
    });
    // Drawn premultiplied, as uploads are: the image's texture is the picture as the GPU has it.
    objects.adopt(*texture, image_texture_);
    image_texture_ = 0;
    return {texture, std::make_unique<BandedReading>(std::move(read), texture)};
}

// Takes effect at the next begin(), which sets the viewport. The design size stays, so the same
// drawing is stretched to the new size.
void GlesBackend::resize(int width, int height) {
    width_ = width;
    height_ = height;
}

void GlesBackend::context_lost() {
    ++g_context_generation;
    shared().restore_sources();
    shared().forget();
    if (own_image_) {
        framebuffer_ = image_texture_ = 0;
        make_image();
    }
}

void GlesBackend::begin(Color4B clear) {
    SharedObjects& objects = shared();
    if (!objects.ready() && !objects.make())
        return;
    if (++objects.frames_since_sweep >= kSweepIntervalFrames)
        objects.sweep();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    if (own_image_) {
        // A capture in the middle of a frame leaves the frame's target as it found it.
        outer_framebuffer_ = static_cast<GLuint>(bound);
        glGetIntegerv(GL_VIEWPORT, outer_viewport_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    } else {
        framebuffer_ = static_cast<GLuint>(bound);
    }
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    draw_calls_ = 0;
    // What an image made or rows read in this frame's update moved count against its bound.
    upload_bytes_left_ = upload_bytes_per_frame_ - std::min(upload_bytes_per_frame_, objects.moved);
    uploaded_this_frame_ = upload_bytes_per_frame_ && objects.moved > 0;
    if (upload_bytes_per_frame_) {
        objects.screen_bound = upload_bytes_per_frame_;
        for (const std::weak_ptr<const Texture>& sent :
             std::exchange(objects.release_next_frame, {})) {
            if (const std::shared_ptr<const Texture> texture = sent.lock())
                texture->release_pixels();
        }
    }
    ++frames_;
    // A picture that left the screen starts its count again when it comes back.
    for (auto it = left_out_.begin(); it != left_out_.end();)
        it = it->second.seen + 1 < frames_ ? left_out_.erase(it) : std::next(it);
}

bool GlesBackend::may_send(const Texture& texture, bool on_screen) {
    if (on_screen) {
        LeftOut& out = left_out_.emplace(texture.id(), LeftOut{frames_, frames_}).first->second;
        out.seen = frames_;
        if (frames_ - out.since + 1 >= kWholeAfterFrames)
            return true;
    }
    const bool fits = !uploaded_this_frame_ || texture.pixel_bytes() <= upload_bytes_left_;
    if (texture.decoding())
        return false;
    if (!fits) {
        shared().pictures_waiting = true;
        return false;
    }
    upload_bytes_left_ -= std::min(upload_bytes_left_, texture.pixel_bytes());
    return true;
}

// The pictures already on the GPU are drawn; of the others, those on the screen are sent
// first, then the rest, while the frame's bound lasts.
void GlesBackend::choose_runs() {
    SharedObjects& objects = shared();
    run_drawn_.assign(batch_.runs.size(), true);
    if (upload_bytes_per_frame_ == 0)
        return;
    objects.pictures_waiting = false;
    std::unordered_map<const Texture*, bool> sent;
    for (const bool on_screen : {true, false}) {
        for (std::size_t i = 0; i < batch_.runs.size(); ++i) {
            const QuadRun& run = batch_.runs[i];
            if (!run.texture || objects.on_gpu(*run.texture) ||
                run_on_screen(batch_, run, design_) != on_screen)
                continue;
            const auto known = sent.find(run.texture);
            if (known == sent.end()) {
                const bool send = may_send(*run.texture, on_screen);
                if (send) {
                    uploaded_this_frame_ = true;
                    left_out_.erase(run.texture->id());
                }
                sent.emplace(run.texture, send);
                run_drawn_[i] = send;
            } else {
                run_drawn_[i] = known->second;
            }
        }
    }
}

void GlesBackend::draw(const DrawList& list) {
    SharedObjects& objects = shared();
    if (!objects.ready() || list.commands().empty())
        return;
    batch_.build(list, design_, {static_cast<float>(width_), static_cast<float>(height_)});
    choose_runs();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glUseProgram(objects.program);
    glUniform2f(objects.scale, 2.0f / design_.width, 2.0f / design_.height);
    glUniform1i(objects.sampler, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, objects.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batch_.vertices.size() * sizeof(QuadVertex)),
                 batch_.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, objects.indices);
    const GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(static_cast<GLuint>(objects.position));
    glEnableVertexAttribArray(static_cast<GLuint>(objects.texcoord));
    glEnableVertexAttribArray(static_cast<GLuint>(objects.color));
    const GLint filter = filter_ == Filter::linear ? GL_LINEAR : GL_NEAREST;
    for (std::size_t i = 0; i < batch_.runs.size(); ++i) {
        const QuadRun& run = batch_.runs[i];
        if (run.texture) {
            // Waits for a decode still running where nothing bounds the uploads.
            if (!run_drawn_[i] || run.texture->broken())
                continue;
            const bool release_later = upload_bytes_per_frame_ > 0;
            glUniform1f(
                objects.upside_down,
                objects.texture_of(*run.texture, filter, release_later).upside_down ? 1.0f : 0.0f);
        } else {
            glBindTexture(GL_TEXTURE_2D, objects.white);
            glUniform1f(objects.upside_down, 0.0f);
        }
        set_blend(run.blend, objects.straight);
        for (int done = 0; done < run.quads; done += kMaxQuadsPerCall) {
            const int quads = std::min(kMaxQuadsPerCall, run.quads - done);
            const auto first =
                static_cast<std::size_t>(run.first_quad + done) * 4 * sizeof(QuadVertex);
            const auto at = [first](std::size_t offset) {
                return reinterpret_cast<const void*>(first + offset);
            };
            glVertexAttribPointer(static_cast<GLuint>(objects.position), 2, GL_FLOAT, GL_FALSE,
                                  stride, at(offsetof(QuadVertex, x)));
            glVertexAttribPointer(static_cast<GLuint>(objects.texcoord), 2, GL_FLOAT, GL_FALSE,
                                  stride, at(offsetof(QuadVertex, u)));
            glVertexAttribPointer(static_cast<GLuint>(objects.color), 4, GL_UNSIGNED_BYTE, GL_TRUE,
                                  stride, at(offsetof(QuadVertex, r)));
            glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
            ++draw_calls_;
        }
    }
}

void GlesBackend::end() {
    glFlush();
    restore_outer_target();
    if (upload_bytes_per_frame_)
        shared().moved = 0;
}

void GlesBackend::restore_outer_target() const {
    if (!own_image_)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, outer_framebuffer_);
    glViewport(outer_viewport_[0], outer_viewport_[1], outer_viewport_[2], outer_viewport_[3]);
}

// Returns an empty image without a context. It reads the framebuffer of the last begin() and puts
// the caller's binding back afterwards.
Image GlesBackend::read_pixels() const {
    if (!gl_context_current())
        return {};
    Image bottom_up(width_, height_);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data().data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    // GL's first row is the bottom one, while an Image starts at the top.
    return bottom_up.flipped_vertically();
}

}  // namespace stage
