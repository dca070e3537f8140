#pragma once

#include <functional>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "game/data/enums/skin_enums.h"
#include "game/namespace.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

namespace Torvex {
class MultipleResDownloader;
class ResDownLoader;
class TimeTask;
}  // namespace Torvex

namespace Game {

/// Runs a queue of label downloads one after another and reports the running one's progress.
class StaticResDownLoader final {
public:
    using Queue = std::queue<Ptr<ResDownLoader>>;

    /// Calls back once: true when every downloader of the queue has succeeded, false at the first that fails or that
    /// cannot start. An empty queue succeeds at once. The queue is emptied as the run takes its downloaders.
    static void DownLoadRes(Queue& res, Callback<void(bool)> callBack);

    /// The fraction and the speed, in kilobytes a second, of the downloader that is running.
    using Listener = Signal<float, double>::Listener;
    static inline Signal<float, double> onDownLoading;

    /// Lets go of the listeners, and of the widgets' end listener, as a new process has none; between two sessions
    /// in one process.
    static void ForgetListeners();
};

/// The widget that stands in for a model that must be downloaded: a button, then size, progress and speed. The screens
/// drive its parts themselves; handed a downloader, it runs that download on its own and tells `downLoad` the end.
class UI3DDownLoad final : public Component {
public:
    /// Told (whether it succeeded, the widget's index) when a widget that runs its own download ends it.
    static inline Callback<void(bool, int)> downLoad;

    /// Takes the downloader's start, progress and end reports, and shows itself as downloading.
    void Init(Ptr<ResDownLoader> resDownLoader, int slot);
    /// Takes the downloader's reports; it neither shows itself nor counts as downloading until they come.
    void Init(Ptr<MultipleResDownloader> multipleDownloader, int slot);
    /// Starts the downloader it was handed, the single one first.
    void OnDownBtn();
    void DownLoadStartListener(float size, float startProgress);
    void DownLoadingListener(float count, double speed);
    void DownLoadEndListener(bool isOk);
    /// The tip that a download failed; `onClose` runs when the player closes it.
    static void ShowFailureTip(Action onClose = nullptr);

    Ptr<ResDownLoader> downloader;
    Ptr<MultipleResDownloader> multipleResDownloader;
    int index = 0;
    float downLoadSize = 0;
    float progress = 0;
    bool isDownLoading = false;

    Ref<SceneObject> downLoadObj;
    Ref<SceneObject> downLoadingObj;
    Ref<Slider> progressSlider;
    Ref<Text> downLoadSizeText;
    Ref<Text> progressText;
    Ref<Text> speedText;
    Color hit{1, 0, 0, 1};
    Color normal{1, 1, 1, 1};

    void ShowButton();
    void ShowDownloading();
    void HideSelf();
    /// The total in megabytes and the fraction done.
    void WriteSize(float size, float progress);
    void WriteProgress(float size, float progress, double speed);

    /// "12.3" for 12.349 MB: two decimals rounded half to even, then one kept.
    static std::string DownloadedText(float size, float progress);
    /// "0.00" kilobytes a second, in `hit` while the speed is below 0.
    static void WriteSpeed(const Ref<Text>& text, double speed, Color hit, Color normal);
};

/// The download of a screen's missing 3D assets, all of them in one run, with one widget: the flow of the screens that
/// show the player's whole look. Each screen gives its keys, its widget and what shows its models.
class PreviewDownload final : public Object {
public:
    using KeysOf = std::function<std::vector<std::string>()>;

    /// `checkLogs` are the log lines of each key's check, with the key, the result and the size, then optionally the
    /// two lines of an offline check that finds the label, or every key, on the device (the home screen's by default).
    /// `onDownloaded`, when given, runs at the end of a successful download in place of `loadMode`, and the widget is
    /// hidden: a screen whose models the next check loads shows only its stage there.
    PreviewDownload(Ref<UI3DDownLoad> widget, KeysOf keys, Action loadMode, std::vector<std::string> checkLogs = {},
                    Action onDownloaded = nullptr);

    /// The key of a skin of that kind, or "" when it ships with the app; logged.
    static std::string SetKey(SkinType skinType, int id);
    /// A key that names a skin's model rather than a clip.
    static bool IsSkinKey(const std::string& key);
    /// An asset that has a key and is not known to be present.
    static bool IsMissing(const std::string& key);
    /// Every asset of the label is known to be on the device: not while the cache is checked. A key that names no
    /// label has nothing to fetch.
    static bool IsFetched(const std::string& label);
    /// Tells `IsFetched` at once when the cache's check is over, else once it is, so that no frame waits for it.
    static void WhenKnownIfFetched(const std::string& label, Callback<void(bool)> answer);

    /// Shows the models when everything is present, else the widget's button.
    void CheckNeedDownLoad();
    void OnDownBtn();
    /// Checks again when the network comes back, while the screen is up.
    void OnNetChanged(bool connected, bool isScreenOpen);

    bool isNeedDownLoad = false;
    float downLoadSize = 0;
    float progress = 0;

private:
    static std::string SkinKey(SkinType skinType, int id);

    /// Where the two offline lines sit in `checkLogs_`.
    static constexpr std::size_t kLabelPresentLog = 3;
    static constexpr std::size_t kKeysPresentLog = 4;

    void ResDownLoad(Callback<void(bool)> onChecked);
    std::string OfflineLog(std::size_t index, std::string_view fallback) const;
    void OnChecked(bool isNeeded);
    void ShowModels();
    void HideWidget();
    void ShowPrompt();
    void StartQueue();
    void MultipeDownLoadStartListener(float size, float progress);
    void MultipeDownLoadingListener(float count, double speed);
    void OnDownloadEnd(bool ok);

    Ref<UI3DDownLoad> widget_;
    KeysOf keys_;
    Action loadMode_;
    std::vector<std::string> checkLogs_;
    Action onDownloaded_;
    StaticResDownLoader::Queue res;
    /// Every check of the last run, so that the decision waits for all of them.
    int pendingChecks_ = 0;
    int checkRun_ = 0;
    bool isDownloading_ = false;
    bool startsAfterCheck_ = false;
};

/// The download of one asset that a screen shows, with a short simulated start before the real download: the flow of
/// the skin, purchase-detail and skill-preview screens. Each screen gives its widget and what shows its asset.
class PreviewSingleDownload final : public Object {
public:
    /// `onDownloaded`, when given, runs at the end of a successful download in place of hiding the widget and showing
    /// the asset, so that a screen can leave the finished progress in view.
    PreviewSingleDownload(Ref<UI3DDownLoad> widget, Action loadMode, Action onDownloaded = nullptr);

    /// The check of the shown asset, at each opening and each change of the shown asset.
    void SetLoadItem(const std::string& key);
    /// An asset that could not be checked when it was shown, for want of a network, is checked now, and downloaded
    /// when the check finds it missing.
    void OnDownLoadBtn();
    /// Cancels the stage's pending role and hides every role, so that the widget stands alone.
    static void HidePlayerObj();

    /// Runs after each answer of a check made online, with whether the asset must be downloaded, once the widget and
    /// the asset have followed it.
    Callback<void(bool)> onCheckAnswer;
    bool isNeedDownLoad = false;
    float downLoadSize = 0;
    float progress = 0;

private:
    void CheckItem(const std::string& key);
    void OnChecked(const std::string& key, bool isAgain, bool isNeeded);
    /// A skin's check names its key, and whether it was the first; a clip's gives the answer alone.
    static void LogCheck(const std::string& key, bool isAgain, bool isNeeded);
    void SimulateDownLoad(Ptr<ResDownLoader> resDown);
    void StartReal(Ptr<ResDownLoader> resDown);
    void ListenTo(ResDownLoader& downloader);
    void DownLoadStartListener(float size, float startProgress);
    void DownLoadingListener(float count, double speed);
    void DownLoadEndListener(bool isOk);
    float BarValue() const;

    Ref<UI3DDownLoad> widget_;
    Action loadMode_;
    Action onDownloaded_;
    std::string key_;
    bool downloadsAfterCheck_ = false;
    std::map<std::string, Ptr<ResDownLoader>> resDic;
    Ptr<ResDownLoader> skinDownLoader;
    Ptr<TimeTask> simulateTask_;
};

}  // namespace Game
