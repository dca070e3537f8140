#pragma once

#include <string>

#include "engine/render/renderer.h"

namespace Engine {

class ImageTexture;

/// Centred, unlit text in the world. It reads properly from its object's -z side.
class TextMesh : public Renderer {
public:
    std::string text;
    /// The height of an em, in the object's units.
    float fontSize = 0.5f;
    bool facesCamera = false;

protected:
    void Submit(DrawList& list) override;

private:
    std::string paintedText_;
    Ptr<ImageTexture> picture_;
};

}  // namespace Engine
