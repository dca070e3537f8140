#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/namespace.h"

namespace Engine {
class Camera;
class RawImage;
class RenderTexture;
}  // namespace Engine

namespace Torvex {

/// A render target, with the cameras that draw into it and the images that show it.
class RenderTextureInfo final : public Object {
public:
    explicit RenderTextureInfo(std::string key) : key(std::move(key)) {}

    /// Another size lets go of the cameras and images that it had.
    void UpdateRawImages(Ref<Camera> camera, int width, int height, int depth,
                         const std::vector<Ref<RawImage>>& rawImages);
    /// Keeps the cameras and images.
    void ChangeSize(int width, int height, int depth);
    void Unload();

    const std::string key;
    int w = 0;
    int h = 0;
    /// Bits of depth asked for. Every target has a depth buffer whatever this says.
    int d = 0;
    Ptr<RenderTexture> renderTexture;

private:
    bool HasSize(int width, int height, int depth) const;
    void Create(int width, int height, int depth);
    void Add2List(Ref<Camera> camera, const std::vector<Ref<RawImage>>& rawImages);

    std::vector<Ref<Camera>> cameraList_;
    std::vector<Ref<RawImage>> rawImageList_;
};

/// The named render targets through which menus show 3D cameras. A key that was never allocated is ignored.
namespace RenderTextureMgr {

Ptr<RenderTextureInfo> AllocateRenderTexture(const std::string& key, Ref<Camera> camera, int w, int h, int d,
                                             const std::vector<Ref<RawImage>>& rawImages);
void ChangeRenderTextureSize(const std::string& key, int w, int h, int d);
void ChangeAllRenderTextureSize(int w, int h, int d);
void UnloadRenderTexture(const std::string& key);
void UnloadAllRenderTexture();
/// Forgets the key, and leaves its cameras and images as they are.
void Remove(const std::string& key);

}  // namespace RenderTextureMgr
}  // namespace Torvex
