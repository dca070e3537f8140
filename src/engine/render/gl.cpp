/*
 * Wraps the OpenGL ES objects and calls that the renderer uses: it makes and deletes objects,
 * builds shader programs, sizes render targets, describes vertex data, uploads buffers and counts
 * what is drawn. Most functions act on GL's current state, so order matters: a program must be in
 * use before its values are set, and the right buffer must be bound before attributes are pointed
 * at it. Shaders that fail to compile or link throw with the driver's log.
 */
#include <fmt/core.h>

#include <algorithm>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/host/window.h"
#include "engine/render/gl_internal.h"
#include "engine/render/graphics.h"

namespace Engine::Gl {
namespace {

constexpr GLsizei kLogSize = 2048;
/// The most bytes that one call hands the driver to copy. A driver with a thread of its own copies that much into the
/// commands it queues, and makes the game wait for all it has queued before it takes in more at once.
constexpr size_t kUploadPiece = 4096;

void AttachShader(GLuint program, GLenum stage, std::string_view defines, std::string_view body) {
    // GLSL wants the version line before everything else, so the defines can only come after it.
    const std::string source = fmt::format("#version 300 es\nprecision highp float;\n{}\n{}", defines, body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);  // It goes when the program does.

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    // The status and the log can still be read after the deletion above, since an attached shader
    // is only marked for it.
    if (compiled) return;
    char log[kLogSize] = {};
    glGetShaderInfoLog(shader, kLogSize, nullptr, log);
    throw std::runtime_error(fmt::format("A shader does not compile: {}", log));
}

const void* BufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): GL takes offsets as pointers
}

void CountDraw(int vertices) {
    ++Graphics::Stats().drawCalls;
    Graphics::Stats().triangles += vertices / 3;
}

}  // namespace

// The kind is kept because names of different kinds are plain numbers that may coincide; the
// destructor needs it to pick the matching call.
Handle::Handle(Kind kind) : kind_(kind) {
    switch (kind) {
        case Kind::Buffer:
            glGenBuffers(1, &name_);
            break;
        case Kind::VertexArray:
            glGenVertexArrays(1, &name_);
            break;
        case Kind::Texture:
            glGenTextures(1, &name_);
            break;
        case Kind::Renderbuffer:
            glGenRenderbuffers(1, &name_);
            break;
        case Kind::Framebuffer:
            glGenFramebuffers(1, &name_);
            break;
        case Kind::Program:
            name_ = glCreateProgram();
            break;
    }
}

Handle::~Handle() {
    // A handle may outlive the context. Its object went with the context then, and no GL call may
    // be made without one.
    if (!HasGlContext()) return;
    switch (kind_) {
        case Kind::Buffer:
            glDeleteBuffers(1, &name_);
            break;
        case Kind::VertexArray:
            glDeleteVertexArrays(1, &name_);
            break;
        case Kind::Texture:
            glDeleteTextures(1, &name_);
            break;
        case Kind::Renderbuffer:
            glDeleteRenderbuffers(1, &name_);
            break;
        case Kind::Framebuffer:
            glDeleteFramebuffers(1, &name_);
            break;
        case Kind::Program:
            glDeleteProgram(name_);
            break;
    }
}

Program::Program(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines) {
    AttachShader(program_, GL_VERTEX_SHADER, defines, vertexSource);
    AttachShader(program_, GL_FRAGMENT_SHADER, defines, fragmentSource);
    // Both stages must be attached by now, as linking takes in what is attached at that moment.
    glLinkProgram(program_);

    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked) return;
    char log[kLogSize] = {};
    glGetProgramInfoLog(program_, kLogSize, nullptr, log);
    throw std::runtime_error(fmt::format("A shader program does not link: {}", log));
}

void Program::Use() const {
    glUseProgram(program_);
}

// Asks the driver once for each name and remembers the answer. A name the program does not use
// gives -1, which is remembered too, and GL ignores a value set at -1.
GLint Program::Location(const char* name) const {
    for (const auto& [known, location] : locations_) {
        if (known == name) return location;
    }
    return locations_.emplace_back(name, glGetUniformLocation(program_, name)).second;
}

// Like the other Set functions, this writes to the program in use, which is this one only after
// Use.
void Program::Set(const char* name, int value) const {
    glUniform1i(Location(name), value);
}

void Program::Set(const char* name, float value) const {
    glUniform1f(Location(name), value);
}

void Program::Set(const char* name, Vector2 value) const {
    glUniform2f(Location(name), value.x, value.y);
}

void Program::Set(const char* name, Vector3 value) const {
    glUniform3f(Location(name), value.x, value.y, value.z);
}

void Program::Set(const char* name, Vector4 value) const {
    glUniform4f(Location(name), value.x, value.y, value.z, value.w);
}

void Program::Set(const char* name, const Matrix4& value) const {
    // GLM stores a matrix column by column, as GL expects, so it is not transposed and the address
    // of its first number is enough.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, &value[0].x);
}

void Target::Resize(int width, int height) {
    // A framebuffer with an attachment of no width or height is incomplete, so a size of 0 becomes
    // 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The same size keeps the storage and its picture. Any other size allocates anew, and what was
    // drawn is lost.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;

    // The calls below work on whatever texture is bound, so this one must be bound first. After a
    // change of size, the target's framebuffer stays bound too, but the viewport is left as it was
    // until Bind.
    BindTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetDefaultSampling();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (!hasDepth_) return;

    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

void Target::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport is not part of a framebuffer in GL, so it has to be set along with it.
    glViewport(0, 0, width_, height_);
}

void Target::BindTexture(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, color_);
}

void FloatAttribute(GLuint location, int count, size_t stride, size_t offset, bool perInstance) {
    glEnableVertexAttribArray(location);
    PointFloatAttribute(location, count, stride, offset);
    // The divisor is set in both cases, because the vertex array remembers an earlier one. With 1
    // the attribute moves on once an instance, with 0 once a vertex.
    glVertexAttribDivisor(location, perInstance ? 1 : 0);
}

// Moves only the pointer, to the buffer bound to GL_ARRAY_BUFFER; the attribute must already be
// enabled and keeps its divisor.
void PointFloatAttribute(GLuint location, int count, size_t stride, size_t offset) {
    glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), BufferOffset(offset));
}

void ColorAttribute(GLuint location, size_t stride, size_t offset) {
    glEnableVertexAttribArray(location);
    // GL_TRUE scales the bytes from 0 to 255 down to 0 to 1, so 128 reaches the shader as about
    // 0.5.
    glVertexAttribPointer(location, 4, GL_UNSIGNED_BYTE, GL_TRUE, static_cast<GLsizei>(stride), BufferOffset(offset));
}

void SetDefaultSampling() {
    // GL's own default for shrinking reads mipmaps. A texture that has only its first level would
    // be incomplete with it and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void BlendPremultiplied() {
    glEnable(GL_BLEND);
    // The source colour is already multiplied by its alpha, so it is added whole. A source of 0.2
    // with alpha 0.5 over 0.6 gives 0.2 + 0.3 = 0.5; with alpha 0 it gives 0.8, which is how
    // additive quads share this blending.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void UploadBytes(GLenum target, GLuint buffer, const void* bytes, size_t size, GLenum usage) {
    glBindBuffer(target, buffer);
    if (size <= kUploadPiece) {
        glBufferData(target, static_cast<GLsizeiptr>(size), bytes, usage);
        return;
    }
    // Allocates the full size without data, since glBufferSubData can only fill storage that
    // exists. 10000 bytes then go in pieces of 4096, 4096 and 1808.
    glBufferData(target, static_cast<GLsizeiptr>(size), nullptr, usage);
    const std::span<const std::byte> all(static_cast<const std::byte*>(bytes), size);
    for (size_t offset = 0; offset < size; offset += kUploadPiece) {
        const std::span<const std::byte> piece = all.subspan(offset, std::min(kUploadPiece, size - offset));
        glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(piece.size()), piece.data());
    }
}

void AwaitDriverThread() {
    // What is still queued goes to the driver's thread first: otherwise the question below, like any other, would
    // have this thread do that work itself. Then any question waits for the driver's thread, and this one costs the
    // driver nothing.
    glFlush();
    glGetError();
}

void DrawArrays(int firstVertex, int vertexCount) {
    glDrawArrays(GL_TRIANGLES, firstVertex, vertexCount);
    CountDraw(vertexCount);
}

void DrawElements(int firstIndex, int indexCount, int instanceCount) {
    // GL wants the start in bytes: index 6 lies at byte 24. The indices come from the element
    // buffer of the bound vertex array.
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, BufferOffset(firstIndex * sizeof(GLuint)),
                            instanceCount);
    // All instances count as one draw call, but each adds its triangles: 36 indices drawn 10 times
    // make 120.
    CountDraw(indexCount * instanceCount);
}

}  // namespace Engine::Gl
