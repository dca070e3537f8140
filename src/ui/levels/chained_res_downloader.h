#pragma once

#include <map>
#include <string>

#include "engine/base/color.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

namespace Torvex {
class ResDownLoader;
}

namespace Game::UI {

class BattleLevel_MainStory;

/// The download of one main-story chapter after the first, chained to those before it: a chapter may be played only
/// once it and every chapter down to the second are on the device.
class ChainedResDownloader final : public Object {
public:
    explicit ChainedResDownloader(int chapter);

    /// The chapter's downloader, for the whole process.
    static Ptr<ChainedResDownloader> Allocate(int chapterID);
    /// "Chapter3" for chapter 3.
    static std::string Label(int chapter);
    /// The label with the app's version and bundle version: a new version fetches every chapter again.
    static std::string CacheKey(int chapter);
    /// "IsDownload3": the chain up to that chapter has completed.
    static std::string CompleteKey(int chapter);
    /// Lets go of every chapter's downloader and listener, as a new process has none; between two sessions in one
    /// process.
    static void ForgetAll();
    /// A chapter whose files the cache has lost is to be fetched again, and no chain through it counts as complete:
    /// each time the cache may have lost files.
    static void ForgetLostChapters();

    /// Checks every chapter from the second up to this one, the lowest first, and downloads what each lacks.
    void StartDownload();
    /// True when some chapter from the second up to this one still has bytes to fetch. Changes nothing.
    void StartCheck(Callback<void(bool)> callback);

    bool isComptele() const;
    bool isWaitPreDownloading() const { return preDownloader_ && !preDownloader_->isComptele(); }

    /// Told the chapter number whenever a chain is found complete, on the map or not.
    static inline Signal<int> onComplete;
    /// Told the chapter number whenever the download of its own label ends without success.
    static inline Signal<int> onFail;

    const int selfChapter;
    Ptr<ResDownLoader> selfDownloader;
    float size = 0;
    float progress = 0;
    double downloadSpeed = 0;
    bool isDownloaded = false;
    bool isDownloadFail = false;
    bool isDownloading = false;

private:
    Routine CheckRoutine(int chapter, Callback<void(bool)> callback);
    void OnChecked(bool isNeeded);
    void OnEnd(bool ok);
    void MarkPresent();
    /// The chapters above this one whose chains this completion may have completed.
    static void MarkCompleteChains();

    Ptr<ChainedResDownloader> preDownloader_;
};

/// The bar that the chapter map shows while a chapter is fetched or waits for an earlier one.
class DownLoadItem final : public Component {
public:
    Ref<Text> progressText;
    Ref<Text> downLoadSizeText;
    Ref<Text> speedText;
    Ref<Slider> progressSlider;
    Color hit{1, 0, 0, 1};
    Color normal{1, 1, 1, 1};
    Ref<SceneObject> downLoadIngObj;
    Ref<SceneObject> weatDownLoad;

    void Init(Ptr<ChainedResDownloader> downloader, Ref<BattleLevel_MainStory> battleLevel_Main, int downloadChapter);
    void RefreshProgress(Ptr<ChainedResDownloader> chainedResDownloader);
    void SetObj(bool isDownloading);

private:
    void OnFrame() override;
    void WriteSizeAndProgress();

    Ptr<ChainedResDownloader> downloader_;
    Ref<BattleLevel_MainStory> battleLevel_MainStory_;
    float downLoadSize_ = 0;
    int downloadChapter_ = 0;
};

}  // namespace Game::UI
