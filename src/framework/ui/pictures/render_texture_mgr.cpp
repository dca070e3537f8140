/*
 * Keeps one `RenderTextureInfo` per key and ties it to the cameras that draw into its texture and
 * the images that show it. Allocating creates or reuses the texture and attaches both; resizing
 * swaps the texture under them; unloading detaches them and switches off the cameras left without
 * a target. The list of switched-off cameras is shared by all keys, so a camera put to rest under
 * one key can be woken by an allocation under another.
 */
#include "framework/ui/pictures/render_texture_mgr.h"

#include <algorithm>

#include "engine/base/ordered_map.h"
#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"

namespace Torvex {
namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, const Ref<T>& item) {
    // Dead references are dropped in the same pass, so the list does not grow with destroyed
    // objects. An item already present moves to the end.
    std::erase_if(list, [&](const Ref<T>& other) { return !other || other == item; });
    list.push_back(item);
}

/// The cameras that were drawing into a texture when it was unloaded. Without a texture a camera would draw on the
/// screen, so each rests switched off until a texture is allocated for it again.
std::vector<Ref<Camera>>& RestingCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

void Rest(const Ref<Camera>& camera) {
    // A camera that somebody else switched off is not recorded, so `Wake` will not switch it on
    // later.
    if (!camera->IsEnabled()) return;
    camera->SetEnabled(false);
    AddOnce(RestingCameras(), camera);
}

void Wake(const Ref<Camera>& camera) {
    std::vector<Ref<Camera>>& resting = RestingCameras();
    const auto found = std::ranges::find(resting, camera);
    // Not put to rest by an unload, so its enabled state is left to whoever set it.
    if (found == resting.end()) return;
    resting.erase(found);
    camera->SetEnabled(true);
}

}  // namespace

void RenderTextureInfo::UpdateRawImages(Ref<Camera> camera, int width, int height, int depth,
                                        const std::vector<Ref<RawImage>>& rawImages) {
    // With an unchanged size the texture is kept and the new camera and images join the earlier
    // ones. Depth counts too: going from 512 x 512 x 0 to 512 x 512 x 24 detaches the old users
    // and makes a new texture.
    if (!HasSize(width, height, depth)) {
        Unload();
        Create(width, height, depth);
    }
    Add2List(camera, rawImages);
}

void RenderTextureInfo::ChangeSize(int width, int height, int depth) {
    if (HasSize(width, height, depth)) return;

    // Replaces `renderTexture`, so everything attached has to be pointed at the new one below. The
    // lists stay as they are, and cameras are neither rested nor woken.
    Create(width, height, depth);
    for (const Ref<Camera>& camera : cameraList_) {
        if (camera) camera->targetTexture = renderTexture;
    }
    for (const Ref<RawImage>& image : rawImageList_) {
        if (image) image->texture = renderTexture;
    }
}

void RenderTextureInfo::Unload() {
    // Screens share cameras, so one may be drawing for another key by now.
    for (const Ref<Camera>& camera : std::exchange(cameraList_, {})) {
        if (!camera || camera->targetTexture != renderTexture) continue;
        camera->targetTexture = nullptr;
        Rest(camera);
    }
    for (const Ref<RawImage>& image : std::exchange(rawImageList_, {})) {
        // An image that shows another texture by now keeps it.
        if (image && image->texture == renderTexture) image->texture = nullptr;
    }
    // Cleared last, because both loops compare against it. `HasSize` is false from here on, so the
    // next request creates a texture even for the same size.
    renderTexture = nullptr;
}

bool RenderTextureInfo::HasSize(int width, int height, int depth) const {
    return renderTexture && w == width && h == height && d == depth;
}

void RenderTextureInfo::Create(int width, int height, int depth) {
    w = width;
    h = height;
    d = depth;
    renderTexture = New<RenderTexture>(w, h);
}

void RenderTextureInfo::Add2List(Ref<Camera> camera, const std::vector<Ref<RawImage>>& rawImages) {
    camera->targetTexture = renderTexture;
    // Only after the target is set, so that the camera never runs without one and draws on the
    // screen.
    Wake(camera);
    AddOnce(cameraList_, camera);
    for (const Ref<RawImage>& image : rawImages) {
        image->texture = renderTexture;
        AddOnce(rawImageList_, image);
    }
}

namespace RenderTextureMgr {
namespace {

OrderedMap<std::string, Ptr<RenderTextureInfo>> dic;

}  // namespace

Ptr<RenderTextureInfo> AllocateRenderTexture(const std::string& key, Ref<Camera> camera, int w, int h, int d,
                                             const std::vector<Ref<RawImage>>& rawImages) {
    // `dic[key]` inserts an empty entry for a new key, which the next line fills. The reference
    // writes straight into the map.
    Ptr<RenderTextureInfo>& info = dic[key];
    if (!info) info = New<RenderTextureInfo>(key);
    info->UpdateRawImages(camera, w, h, d, rawImages);
    return info;
}

void ChangeRenderTextureSize(const std::string& key, int w, int h, int d) {
    if (dic.contains(key)) dic.at(key)->ChangeSize(w, h, d);
}

void ChangeAllRenderTextureSize(int w, int h, int d) {
    for (const auto& [key, info] : dic) {
        info->ChangeSize(w, h, d);
    }
}

void UnloadRenderTexture(const std::string& key) {
    if (dic.contains(key)) dic.at(key)->Unload();
    // The entry goes as well, so a later size change for this key does nothing until it is
    // allocated again.
    Remove(key);
}

void UnloadAllRenderTexture() {
    for (const auto& [key, info] : dic) {
        info->Unload();
    }
    dic.clear();
}

void Remove(const std::string& key) {
    dic.erase(key);
}

}  // namespace RenderTextureMgr
}  // namespace Torvex
