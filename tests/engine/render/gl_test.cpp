#include <gmock/gmock.h>

#include <cstring>
#include <vector>

#include "engine/host/window.h"
#include "engine/render/gl_internal.h"

namespace Engine::Gl {
namespace {

/// What the buffer holds, read back from the driver.
std::vector<unsigned char> Contents(GLuint buffer, size_t size) {
    std::vector<unsigned char> contents(size);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (const void* mapped = glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(size), GL_MAP_READ_BIT)) {
        std::memcpy(contents.data(), mapped, size);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    return contents;
}

TEST(Upload, FillsTheWholeBufferHoweverLarge) {
    RequireGlContext();
    const Handle buffer(Kind::Buffer);
    // Around the size handed to the driver in one call, and a large one that ends in a piece of its own.
    for (const size_t size : {1, 4095, 4096, 4097, 3 * 4096 + 17}) {
        std::vector<unsigned char> bytes(size);
        for (size_t i = 0; i < size; ++i) {
            bytes[i] = static_cast<unsigned char>(i * 7 + i / 251);
        }
        Upload<unsigned char>(GL_ARRAY_BUFFER, buffer, bytes);
        GLint held = 0;
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &held);
        EXPECT_EQ(static_cast<size_t>(held), size);
        EXPECT_EQ(Contents(buffer, size), bytes) << size;
    }
}

}  // namespace
}  // namespace Engine::Gl
