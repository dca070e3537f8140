#include "engine/render/graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <utility>

#include "engine/core/clock.h"
#include "engine/host/screen.h"
#include "engine/host/window.h"
#include "engine/render/camera.h"
#include "engine/render/drawn_stage_internal.h"
#include "engine/render/image_filters_internal.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/world_passes_internal.h"

namespace Engine::Graphics {
namespace {

std::int64_t drawnFrameCount = 0;

constexpr float kLeastRenderScale = 0.1f;

constinit GraphicsSettings settings;
constinit FrameStats stats;
constinit Overlay* overlay = nullptr;

bool SmoothsEdges() {
    return settings.antiAliasing >= 2;
}

void Scissor(const PixelBox& box) {
    glScissor(box.x0, box.y0, std::max(box.x1 - box.x0, 0), std::max(box.y1 - box.y0, 0));
}

void Clear(GLbitfield buffers, const Color& color = kBlack) {
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glDepthMask(GL_TRUE);
    glClear(buffers);
}

/// The base cameras that draw into `target`, or on the screen when that is null, in the order they draw.
std::vector<Ref<Camera>> CamerasOf(const RenderTexture* target) {
    std::vector<Ref<Camera>> cameras = Camera::All();
    std::erase_if(cameras, [&](const Ref<Camera>& camera) {
        return camera->renderType != CameraRenderType::Base || camera->targetTexture != target;
    });
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->depth; });
    return cameras;
}

/// The cameras of a target whose pictures can be seen: a camera that clears to its colour or fills with the sky
/// writes every pixel of the whole target, so nothing drawn before it remains.
std::span<const Ref<Camera>> SeenCameras(const std::vector<Ref<Camera>>& cameras) {
    const auto last = std::ranges::find_if(cameras.rbegin(), cameras.rend(), [](const Ref<Camera>& camera) {
        return camera->clear != CameraClear::Depth;
    });
    return std::span(cameras).subspan(last == cameras.rend() ? 0 : cameras.rend() - last - 1);
}

/// Owns the GL state that lasts from frame to frame.
class Pipeline {
public:
    FrameChange Prepare() {
        Renderer::PrepareAll();
        const bool overlayChanged = overlay && overlay->Prepare();
        shownTextures_.clear();
        for (const Ref<Camera>& camera : Camera::All()) {
            if (!camera->targetTexture) continue;
            // Each camera of a texture draws into it when it is first met.
            if (const Vector2 size = camera->targetTexture->TakeShownSize(); size.x >= 1 && size.y >= 1) {
                shownTextures_.push_back(
                    {camera->targetTexture.Get(), size, camera->targetTexture->TakeShownPart(size)});
            }
        }
        preparedAt_ = Clock::FrameCount();

        hidesScreenCameras_ = overlay && overlay->CoversScreen();
        FrameChange change = FrameChange::None;
        if (!hidesScreenCameras_ && !CamerasOf(nullptr).empty()) {
            change = FrameChange::World;
        } else if (!shownTextures_.empty()) {
            change = FrameChange::Stage;
        } else if (overlayChanged || drawnWithCameras_ || !drawnSize_ || *drawnSize_ != Screen::Size() ||
                   drawnSettings_ != settings) {
            change = FrameChange::Canvas;
        }
        preparedChange_ = change;
        return change;
    }

    void DrawFrame() {
        if (preparedAt_ != Clock::FrameCount()) Prepare();
        preparedAt_.reset();
        // The frame keeps its picture from one drawing to the next, so a canvas over a clear screen need only paint
        // again where the textures that it shows changed.
        const bool keepsOverlay = overlay && hidesScreenCameras_ && holdsOnlyOverlay_ && drawnSize_ &&
                                  *drawnSize_ == Screen::Size() && drawnSettings_ == settings;
        drawnWithCameras_ = preparedChange_ == FrameChange::World || preparedChange_ == FrameChange::Stage;
        drawnSize_ = Screen::Size();
        drawnSettings_ = settings;
        holdsOnlyOverlay_ = overlay && hidesScreenCameras_;

        stats = {};
        glDisable(GL_SCISSOR_TEST);
        textureChanges_.clear();
        for (const auto& [texture, size, part] : shownTextures_) {
            DrawInto(*texture, size, part);
        }
        const std::optional<PixelBox> changed =
            keepsOverlay ? overlay->ChangedPixels(textureChanges_) : std::optional<PixelBox>();
        frame_.Resize(Screen::Width(), Screen::Height());
        const PixelBox painted = changed.value_or(PixelBox{0, 0, frame_.Width(), frame_.Height()})
                                     .Intersection({0, 0, frame_.Width(), frame_.Height()});
        if (changed) {
            frame_.Bind();
            glEnable(GL_SCISSOR_TEST);
            Scissor(painted);
        }
        DrawScreenCameras();
        if (overlay) {
            const int worldDrawCalls = stats.drawCalls;
            BindFrameForOverlay();
            overlay->Draw();
            stats.overlayDrawCalls = stats.drawCalls - worldDrawCalls;
            stats.overlayPixels = painted.Area();
        }
        glDisable(GL_SCISSOR_TEST);
        Gl::AwaitDriverThread();
    }

    void BlurFrame() {
        filters_.Blur(frame_);
        BindFrameForOverlay();
    }

    void CopyFrameToWindow() {
        frame_.Bind();
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        const int width = frame_.Width();
        const int height = frame_.Height();
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    Bitmap ReadFrame() {
        Bitmap picture(frame_.Width(), frame_.Height());
        frame_.Bind();
        glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
        for (int y = 0; y < picture.height / 2; ++y) {
            std::swap_ranges(&picture.At(0, y), &picture.At(0, y) + picture.width,
                             &picture.At(0, picture.height - 1 - y));
        }
        for (Pixel& pixel : picture.pixels) {
            pixel.a = 255;
        }
        return picture;
    }

private:
    /// Draws only the columns that can be seen, and the few beside them that edge smoothing reads; of those, when the
    /// texture was the last to be drawn, only the pixels that its cameras' pictures change.
    void DrawInto(RenderTexture& texture, Vector2 size, const Rect& part) {
        Gl::Target& target = texture.Target();
        target.Resize(static_cast<int>(size.x), static_cast<int>(size.y));
        stage_.Resize(target.Width(), target.Height());
        const int width = target.Width();
        const int height = target.Height();
        const PixelColumns columns = SeenColumns(part, width);
        const std::vector<Ref<Camera>> cameras = CamerasOf(&texture);
        const std::span<const Ref<Camera>> seen = SeenCameras(cameras);
        ListStage(seen, width, height);

        const PixelBox seenPixels{columns.first, 0, columns.first + columns.count, height};
        const bool followsLastDrawing = texture.DrawnVersion() != 0 && texture.DrawnVersion() == stageVersion_ &&
                                        columns == stageColumns_ && settings == stageSettings_;
        const std::optional<PixelBox> changed =
            followsLastDrawing ? stageDrawn_.ChangedSince(stageDrawnBefore_) : std::optional<PixelBox>();
        // Smoothing spreads a change to the pixels that read it.
        const PixelBox box =
            changed ? changed->Grown(SmoothsEdges() ? kSmoothingReach : 0).Intersection(seenPixels) : seenPixels;
        const PixelBox flipped{box.x0, height - box.y1, box.x1, height - box.y0};
        stats.stagePixels += box.Area();
        if (!box.IsEmpty()) {
            glEnable(GL_SCISSOR_TEST);
            Scissor(box);
            stage_.Bind();
            Clear(GL_COLOR_BUFFER_BIT, kClear);
            for (size_t i = 0; i < stageLists_.size(); ++i) {
                DrawFromList(stageLists_[i], stageClears_[i], stageCameras_[i]->cullingMask,
                             stageCameras_[i]->backgroundColor);
            }
            Scissor(flipped);
            filters_.Copy(stage_, target, SmoothsEdges(), true, true);
            glDisable(GL_SCISSOR_TEST);
        }
        textureChanges_.push_back({&texture, texture.DrawnVersion(), texture.Version(), target.Size(), flipped});
        texture.MarkDrawn();
        stageVersion_ = texture.Version();
        stageColumns_ = columns;
        stageSettings_ = settings;
        // Whatever is drawn over an opaque background leaves it opaque.
        texture.SetOpaque(!seen.empty() && seen.front()->clear == CameraClear::Color &&
                          seen.front()->backgroundColor.a >= 1);
    }

    /// Fills a list for each camera that draws into a texture, in the order they draw, and records them.
    void ListStage(std::span<const Ref<Camera>> seen, int width, int height) {
        stageCameras_.clear();
        stageClears_.clear();
        for (const Ref<Camera>& camera : seen) {
            stageCameras_.push_back(camera.Get());
            stageClears_.push_back(camera->clear);
            for (const Ref<Camera>& stacked : camera->stack) {
                if (!stacked || !stacked->IsActiveAndEnabled()) continue;
                stageCameras_.push_back(stacked.Get());
                stageClears_.push_back(CameraClear::Depth);
            }
        }
        stageLists_.resize(stageCameras_.size());
        // The record of the drawing before is kept for comparison; the one before that is overwritten.
        std::swap(stageDrawn_, stageDrawnBefore_);
        stageDrawn_.Begin(width, height);
        for (size_t i = 0; i < stageCameras_.size(); ++i) {
            const Camera& camera = *stageCameras_[i];
            FillList(camera, stageLists_[i]);
            stageDrawn_.AddCamera(stageLists_[i], stageClears_[i], camera.backgroundColor, Atmosphere::Current(),
                                  Sun::LightFor(camera.cullingMask));
        }
    }

    void DrawScreenCameras() {
        frame_.Resize(Screen::Width(), Screen::Height());
        if (hidesScreenCameras_) return DrawCameras({}, frame_, kBlack, nullptr);
        const std::vector<Ref<Camera>> cameras = CamerasOf(nullptr);
        const PostEffects* effects = PostEffects::Current().Get();
        const float scale = std::clamp(settings.renderScale, kLeastRenderScale, 1.0f);
        if (cameras.empty() || (scale == 1 && !SmoothsEdges())) return DrawCameras(cameras, frame_, kBlack, effects);

        const Vector2 size = glm::round(Screen::Size() * scale);
        world_.Resize(static_cast<int>(size.x), static_cast<int>(size.y));
        DrawCameras(cameras, world_, kBlack, effects);
        filters_.Copy(world_, frame_, SmoothsEdges(), false);
    }

    void DrawCameras(const std::vector<Ref<Camera>>& cameras, const Gl::Target& target, const Color& background,
                     const PostEffects* effects) {
        target.Bind();
        Clear(GL_COLOR_BUFFER_BIT, background);
        for (const Ref<Camera>& camera : SeenCameras(cameras)) {
            DrawCamera(*camera, camera->clear);
            const bool drewWorld = camera->clear != CameraClear::Depth;
            if (effects && effects->depthOfField && drewWorld) BlurDistance(*camera, target, *effects);
            for (const Ref<Camera>& stacked : camera->stack) {
                if (stacked && stacked->IsActiveAndEnabled()) DrawCamera(*stacked, CameraClear::Depth);
            }
        }
        if (effects && effects->bloom && !cameras.empty()) {
            filters_.Bloom(target, effects->bloomThreshold, effects->bloomIntensity);
        }
    }

    void DrawCamera(const Camera& camera, CameraClear clear) {
        FillList(camera, list_);
        DrawFromList(list_, clear, camera.cullingMask, camera.backgroundColor);
    }

    static void FillList(const Camera& camera, DrawList& list) {
        list.Begin(camera.View());
        Renderer::SubmitAll(list, camera.cullingMask);
        list.Sort();
    }

    void DrawFromList(const DrawList& list, CameraClear clear, LayerMask cullingMask, const Color& background) {
        ++stats.cameras;
        if (clear == CameraClear::Depth && list.IsEmpty()) return;

        const PassContext context{list.View(), Atmosphere::Current(), Sun::LightFor(cullingMask)};
        Clear(GL_DEPTH_BUFFER_BIT | (clear == CameraClear::Color ? GL_COLOR_BUFFER_BIT : 0), background);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        meshes_.Draw(list.opaque, context);

        glDepthMask(GL_FALSE);
        if (clear == CameraClear::Sky) sky_.Draw(context);
        Gl::BlendPremultiplied();
        meshes_.Draw(list.transparent, context);
        quads_.Draw(list, context);
    }

    void BlurDistance(const Camera& camera, const Gl::Target& target, const PostEffects& effects) {
        std::array<float, 3> depths;
        for (size_t i = 0; i < depths.size(); ++i) {
            const float share = static_cast<float>(i + 1) / depths.size();
            const float distance = std::max(Lerp(effects.blurStart, effects.blurEnd, share), camera.nearClip);
            const Vector4 clip = camera.Projection() * Vector4(0, 0, distance, 1);
            depths[i] = clip.z / clip.w;
        }
        filters_.BlurBeyond(target, depths);
    }

    void BindFrameForOverlay() {
        frame_.Bind();
        glDisable(GL_DEPTH_TEST);
        Gl::BlendPremultiplied();
    }

    Gl::Target frame_{true};
    /// The screen's cameras draw here when their picture is to be scaled or smoothed.
    Gl::Target world_{true};
    /// The cameras of render textures draw here.
    Gl::Target stage_{true};
    DrawList list_;
    /// The cameras that draw into the texture being drawn, their lists, and how each clears.
    std::vector<const Camera*> stageCameras_;
    std::vector<DrawList> stageLists_;
    std::vector<CameraClear> stageClears_;
    /// What the stage's picture holds: the last drawing and the one before it, with the texture's version, columns
    /// and settings.
    DrawnStage stageDrawn_;
    DrawnStage stageDrawnBefore_;
    std::uint64_t stageVersion_ = 0;
    PixelColumns stageColumns_;
    GraphicsSettings stageSettings_;
    std::vector<TextureChange> textureChanges_;
    MeshPass meshes_;
    QuadPass quads_;
    SkyPass sky_;
    ImageFilters filters_;

    struct ShownTexture {
        RenderTexture* texture;
        Vector2 size;
        /// The pixels of it that can be seen, from its top left corner.
        Rect part;
    };
    /// What the prepared frame shows: nothing outlives the frame, so plain pointers hold.
    std::vector<ShownTexture> shownTextures_;
    std::optional<std::uint64_t> preparedAt_;
    FrameChange preparedChange_ = FrameChange::None;
    /// Whether the overlay hides whatever the cameras would draw on the screen.
    bool hidesScreenCameras_ = false;
    /// What the frame drawn last was made of.
    bool drawnWithCameras_ = false;
    std::optional<Vector2> drawnSize_;
    GraphicsSettings drawnSettings_;
    /// Whether the frame holds what the overlay drew over a clear screen, and nothing from a camera.
    bool holdsOnlyOverlay_ = false;
};

Pipeline& ThePipeline() {
    RequireGlContext();
    static Pipeline pipeline;
    return pipeline;
}

}  // namespace

GraphicsSettings& Settings() {
    return settings;
}

FrameStats& Stats() {
    return stats;
}

Overlay* SetOverlay(Overlay* newOverlay) {
    return std::exchange(overlay, newOverlay);
}

void BlurFrame() {
    if (settings.blur) ThePipeline().BlurFrame();
}

std::int64_t DrawnFrameCount() {
    return drawnFrameCount;
}

FrameChange PrepareFrame() {
    return ThePipeline().Prepare();
}

PixelColumns SeenColumns(const Rect& part, int width) {
    const int first = std::max(static_cast<int>(std::floor(part.Min().x)) - kSmoothingReach, 0);
    const int end = std::min(static_cast<int>(std::ceil(part.Max().x)) + kSmoothingReach, width);
    return {first, std::max(end - first, 0)};
}

int FrameRateFor(FrameChange change) {
    const int rate = settings.targetFrameRate > 0 ? settings.targetFrameRate : Clock::kFramesPerSecond;
    return change == FrameChange::Stage ? std::min(rate, kStageFrameRate) : rate;
}

void DrawFrame() {
    ++drawnFrameCount;
    ThePipeline().DrawFrame();
}

void KeepFrame() {
    ++drawnFrameCount;
}

void CopyFrameToWindow() {
    ThePipeline().CopyFrameToWindow();
}

Bitmap Screenshot() {
    DrawFrame();
    return ThePipeline().ReadFrame();
}

}  // namespace Engine::Graphics
