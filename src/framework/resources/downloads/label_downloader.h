#pragma once

// Downloads of content by label. Each keeps one listener of a kind, which the next replaces.

#include <string>
#include <vector>

#include "engine/assets/asset_groups.h"
#include "engine/core/enumeration.h"
#include "framework/core/tasks/coroutine_model.h"

namespace Torvex {

TORVEX_ENUM(ResDownLoadError, NetError = 0, TimeOut = 1);

/// The check and the download that both downloaders share.
class LabelDownloader : public Object {
public:
    /// The size in whole megabytes, and the fraction that earlier attempts reached.
    using StartListener = Callback<void(float totalSize, float progress)>;
    /// The speed is in kilobytes a second.
    using ProgressListener = Callback<void(float progress, double speed)>;

    /// Tells the check listener, in a later frame, whether something remains to be downloaded. It waits for a network.
    void Check();
    /// With no network, tells the error listener at once. Does nothing while a download runs.
    void Start();
    /// Ends the download without telling anybody. What it has fetched stays.
    void Stop();

    /// Forgets the cached content and all that the preferences hold about it.
    void ClearCache();
    /// In whole megabytes, as measured by the first check.
    float GetTotalLen() const;
    bool isDownloading() const { return isDownloading_; }

    /// Lets go of every label's downloader, as a new process has none; between two sessions in one process.
    static void ForgetAll();
    /// Forgets that a download succeeded when the cache no longer holds all that it fetched, so that it is offered
    /// again: each time the cache may have lost files.
    static void ForgetLostDownloads();

protected:
    LabelDownloader(std::string name, std::vector<std::string> labels);

    /// How this downloader's lines in the log begin.
    virtual const char* LogTag() const = 0;
    virtual bool IsComplete() const = 0;
    virtual std::string CacheEntry() const = 0;
    virtual void ReportError(ResDownLoadError error) = 0;
    virtual void RecordSuccess() = 0;
    /// "Succeeded", or "Failed" with why.
    virtual void LogOutcome(const std::string& status) const = 0;
    virtual void Unregister() = 0;

    const std::string name_;
    std::string downloadKey_;
    float timeOut_ = 0;
    Callback<void(bool isNeeded)> onCheckResult_;
    StartListener onDownloadStart_;
    ProgressListener onDownloading_;
    Callback<void(bool succeeded)> onDownloadEnd_;

private:
    Routine CheckRoutine(Ptr<LabelDownloader> keepAlive);
    Routine DownloadRoutine();
    void ReportProgress();
    void End();
    void GiveUp();
    void Dispose();

    const std::vector<std::string> labels_;
    const std::string totalSizeKey_;
    const std::string downloadProgressKey_;
    const std::string lastDownloadKey_;
    Ptr<GroupDownload> downloadHandle_;
    Ptr<CoroutineModel> downloadMode_;
    double startTime_ = 0;
    bool isDownloading_ = false;
};

/// The chaining setters, for either downloader.
template <class Self>
class LabelDownloaderOf : public LabelDownloader {
public:
    Self& AddCheckResultListener(Callback<void(bool isNeeded)> listener) { return Set(onCheckResult_, listener); }
    Self& AddDownLoadStartListener(StartListener listener) { return Set(onDownloadStart_, listener); }
    /// It hears of each growth by more than a tenth, so not necessarily of the last.
    Self& AddDownLoadingListener(ProgressListener listener) { return Set(onDownloading_, listener); }
    /// Not called after an error.
    Self& AddDownLoadEndListener(Callback<void(bool succeeded)> listener) { return Set(onDownloadEnd_, listener); }

protected:
    using LabelDownloader::LabelDownloader;

    template <class T>
    Self& Set(T& setting, T value) {
        setting = std::move(value);
        return static_cast<Self&>(*this);
    }
};

/// Downloads one label, and records its completion under a cache key of the caller's choosing.
class ResDownLoader final : public LabelDownloaderOf<ResDownLoader> {
public:
    explicit ResDownLoader(const std::string& label) : LabelDownloaderOf(label, {label}) {}

    /// The label's downloader; a fresh one once the last download has ended or timed out.
    static Ptr<ResDownLoader> AllocateResDownloader(const std::string& label);
    /// Asks only the preferences.
    static bool IsDownloaded(const std::string& downloadKey);

    /// Content that was downloaded under another key counts as stale.
    ResDownLoader& SetCacheKey(std::string downloadKey) { return Set(downloadKey_, std::move(downloadKey)); }
    /// In seconds of game time; 0 means none.
    ResDownLoader& SetTimeOut(float timeOut) { return Set(timeOut_, timeOut); }
    ResDownLoader& AddDownLoadErrorListener(Callback<void(ResDownLoadError)> listener) {
        return Set(onDownloadError_, listener);
    }
    /// Whichever listener is set.
    ResDownLoader& RemoveDownLoadingListener() { return Set(onDownloading_, {}); }

private:
    const char* LogTag() const override { return "ResDownLoader--->>"; }
    bool IsComplete() const override { return IsDownloaded(downloadKey_); }
    std::string CacheEntry() const override { return name_; }
    void ReportError(ResDownLoadError error) override { onDownloadError_(error); }
    void RecordSuccess() override;
    void LogOutcome(const std::string& status) const override;
    void Unregister() override;

    Callback<void(ResDownLoadError)> onDownloadError_;
};

/// Downloads several labels under one key, with no time-out.
class MultipleResDownloader final : public LabelDownloaderOf<MultipleResDownloader> {
public:
    MultipleResDownloader(const std::string& key, std::vector<std::string> labels);

    /// The labels of an existing downloader stay as they are.
    static Ptr<MultipleResDownloader> AllocateResDownloader(const std::string& key, std::vector<std::string> labels);
    static bool IsDownloaded(const std::string& downloadkey);

    MultipleResDownloader& AddDownLoadErrorListener(Callback<void(const std::string&)> listener) {
        return Set(onDownloadError_, listener);
    }

private:
    const char* LogTag() const override { return "MultipleResDownloader--->>>"; }
    bool IsComplete() const override;
    std::string CacheEntry() const override { return downloadKey_; }
    void ReportError(ResDownLoadError) override { onDownloadError_(""); }
    void RecordSuccess() override;
    void LogOutcome(const std::string& status) const override;
    void Unregister() override;

    Callback<void(const std::string&)> onDownloadError_;
};

}  // namespace Torvex
