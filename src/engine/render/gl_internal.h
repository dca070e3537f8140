#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/math.h"

/// Thin owners of GL objects. Each needs a context when it is made, and may outlive it.
/// Every texture and target holds premultiplied alpha.
namespace Engine::Gl {

enum class Kind { Buffer, VertexArray, Texture, Renderbuffer, Framebuffer, Program };

/// Owns the name of one GL object.
class Handle {
public:
    explicit Handle(Kind kind);
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle();

    operator GLuint() const { return name_; }

private:
    Kind kind_;
    GLuint name_ = 0;
};

class Program {
public:
    /// The sources come without their version and precision lines; `defines` is put before both.
    /// Throws std::runtime_error with the compiler's log.
    Program(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines = {});

    void Use() const;
    /// These set a uniform of the program in use.
    void Set(const char* name, int value) const;
    void Set(const char* name, float value) const;
    void Set(const char* name, Vector2 value) const;
    void Set(const char* name, Vector3 value) const;
    void Set(const char* name, Vector4 value) const;
    void Set(const char* name, const Matrix4& value) const;

private:
    /// Asking the driver would make the game wait until the driver has done all the work sent before, so each
    /// location is asked for once.
    GLint Location(const char* name) const;

    Handle program_{Kind::Program};
    mutable std::vector<std::pair<std::string, GLint>> locations_;
};

/// A colour texture to draw into, bottom row first, with a depth buffer if asked for.
class Target {
public:
    explicit Target(bool hasDepth = false) : hasDepth_(hasDepth) {}

    /// Loses the picture unless the size stays the same.
    void Resize(int width, int height);
    /// Draws go here from now on, and cover all of it.
    void Bind() const;
    void BindTexture(int unit = 0) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vector2 Size() const { return {width_, height_}; }

private:
    Handle framebuffer_{Kind::Framebuffer};
    Handle color_{Kind::Texture};
    Handle depth_{Kind::Renderbuffer};
    bool hasDepth_;
    int width_ = 0;
    int height_ = 0;
};

/// Binds the buffer and replaces its contents.
void UploadBytes(GLenum target, GLuint buffer, const void* bytes, size_t size, GLenum usage);

template <class T>
void Upload(GLenum target, GLuint buffer, std::span<const T> items, GLenum usage = GL_STREAM_DRAW) {
    UploadBytes(target, buffer, items.data(), items.size_bytes(), usage);
}

/// Reads `count` floats of the bound array buffer into an attribute, for each vertex or for each instance.
void FloatAttribute(GLuint location, int count, size_t stride, size_t offset, bool perInstance = false);
/// Points an attribute that `FloatAttribute` has set up at another place of the bound array buffer.
void PointFloatAttribute(GLuint location, int count, size_t stride, size_t offset);
/// The same for four bytes, seen by the shader as 0 to 1.
void ColorAttribute(GLuint location, size_t stride, size_t offset);

/// Linear filtering and clamped edges for the bound texture.
void SetDefaultSampling();
void BlendPremultiplied();

/// Returns once the driver's own thread, where it has one, has taken in all that was sent. The rasteriser may still
/// be at work. The process must not end while that thread is: it would compile shaders with a compiler that the end of
/// the process has torn down.
void AwaitDriverThread();

/// These draw triangles and count in `Graphics::Stats()`. Indices are 32 bits wide.
void DrawArrays(int firstVertex, int vertexCount);
void DrawElements(int firstIndex, int indexCount, int instanceCount = 1);

}  // namespace Engine::Gl
