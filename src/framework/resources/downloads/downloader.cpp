#include "framework/resources/downloads/downloader.h"

#include <fmt/core.h>

#include "engine/base/number_text.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/io/files.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/downloads/tell_listeners.h"

namespace Torvex::NetKit {

namespace {

/// A "bytes FIRST-LAST/TOTAL" range. Each figure is -1 where it cannot be read; the total also where it is "*".
struct ContentRange {
    std::int64_t first = -1;
    std::int64_t last = -1;
    std::int64_t total = -1;

    static ContentRange Parse(const std::string& text) {
        ContentRange range;
        if (std::sscanf(text.c_str(), "bytes %ld-%ld/%ld", &range.first, &range.last, &range.total) < 2) {
            range.last = -1;
        }
        return range;
    }
};

}  // namespace

DownloadFileHandler::DownloadFileHandler(std::string savePath, std::int64_t expectedLength)
    : savePath(std::move(savePath)),
      pathName(this->savePath + tempFilePostifix),
      expectedLength_(std::max<std::int64_t>(expectedLength, 0)),
      nowLength_(Files::Exists(pathName) ? Files::Size(pathName) : 0),
      stopwatch_{.start = Clock::RealTime()} {}

double DownloadFileHandler::Stopwatch::Seconds() const {
    return (stop < 0 ? Clock::RealTime() : stop) - start;
}

void DownloadFileHandler::Stopwatch::Stop() {
    if (stop < 0) stop = Clock::RealTime();
}

float DownloadFileHandler::DownloadProgress() const {
    const std::int64_t total = totalLength_;
    return total == 0 ? 0.0f : static_cast<float>(static_cast<double>(nowLength_) / static_cast<double>(total));
}

std::string DownloadFileHandler::DownloadSpeed() const {
    const double seconds = std::max(stopwatch_.Seconds(), 1e-3);
    return Format("{0} kb/s", FormatNumber(static_cast<double>(bytesReceived_) / 1024.0 / seconds, "0.00"));
}

void DownloadFileHandler::OnReply(int status, const HttpHeaders& headers) {
    replied_ = true;
    const auto header = [&headers](const char* name) {
        const auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    };
    const std::int64_t contentLength = ToLong(header("content-length"));
    if (status == 206) {
        CheckRange(header("content-range"), contentLength);
    } else {
        if (contentLength > 0) CheckFileLength(contentLength);
        // The whole file again: what the temporary file holds would be doubled.
        Files::Write(pathName, "");
        nowLength_ = 0;
        isWholeFile_ = true;
    }
    totalLength_ = contentLength > 0 ? nowLength_ + contentLength : 0;
}

void DownloadFileHandler::CheckRange(const std::string& contentRange, std::int64_t contentLength) const {
    const ContentRange range = ContentRange::Parse(contentRange);
    if (range.first != nowLength_) {
        throw IoError(
            fmt::format("the server sent bytes from {} where the file has {}", range.first, nowLength_.load()));
    }
    if (range.last < range.first) throw IoError(fmt::format("the server sent the range \"{}\"", contentRange));
    if (contentLength > 0 && contentLength != range.last - range.first + 1) {
        throw IoError(fmt::format("the server sent {} bytes for the range \"{}\"", contentLength, contentRange));
    }
    if (range.total >= 0 && range.total != range.last + 1) {
        throw IoError(fmt::format("the server sent the range \"{}\", which does not end the file", contentRange));
    }
    CheckFileLength(range.last + 1);
    if (range.total >= 0) CheckFileLength(range.total);
}

void DownloadFileHandler::CheckFileLength(std::int64_t length) const {
    if (expectedLength_ > 0 && length != expectedLength_) {
        throw IoError(fmt::format("the server sent a file of {} bytes where {} are expected", length, expectedLength_));
    }
}

void DownloadFileHandler::ForgetWholeFile() {
    if (!isWholeFile_) return;
    Files::Write(pathName, "");
    nowLength_ = 0;
}

void DownloadFileHandler::OnData(std::string_view data) {
    if (!isDown_) throw IoError("the download has been stopped");
    const std::int64_t dataLength = std::ssize(data);
    if (expectedLength_ > 0 && nowLength_ + dataLength > expectedLength_) {
        ForgetWholeFile();
        throw IoError(fmt::format("the server sent more than the {} bytes expected", expectedLength_));
    }
    Files::Append(pathName, data);
    nowLength_ += dataLength;
    bytesReceived_ += dataLength;
}

std::string DownloadFileHandler::OnComplete(int status) {
    // An empty whole-file body never reached `OnReply`.
    if (!replied_ && status == 200) {
        Files::Write(pathName, "");
        nowLength_ = 0;
        isWholeFile_ = true;
    }
    try {
        if (!Files::Exists(pathName)) Files::Write(pathName, "");
        CheckFileLength(nowLength_);
    } catch (const IoError& error) {
        ForgetWholeFile();
        return error.what();
    }
    try {
        Files::Rename(pathName, savePath);
    } catch (const std::exception& error) {
        GameLog::LogError(std::string("move file exception: ") + error.what());
        return error.what();
    }
    totalLength_ = nowLength_.load();
    stopwatch_.Stop();
    isComplete_ = true;
    return "";
}

Downloader::Downloader(const DownloadInfo& info) {
    AssetName = info.resName;
    Url = info.url;
    SavePath = info.savePath;
    TotalLength = ToLong(info.length);
    GameLog::LogFormat("{0}：保存路径：{1}", AssetName, SavePath);
    const Files::Path folder = Files::Path(SavePath).parent_path();
    if (!folder.empty() && !Files::FolderExists(folder)) Files::CreateFolder(folder);
}

IDownloader& DownloaderBase::AddStartListener(Listener listener) {
    onDownloadStart_.push_back(std::move(listener));
    return *this;
}

IDownloader& DownloaderBase::AddDownloadingListener(Listener listener) {
    onDownloading_.push_back(std::move(listener));
    return *this;
}

IDownloader& DownloaderBase::AddCompleteListener(Listener listener) {
    onDownloadComplete_.push_back(std::move(listener));
    return *this;
}

IDownloader& DownloaderBase::AddStopListener(Listener listener) {
    onDownloadStop_.push_back(std::move(listener));
    return *this;
}

IDownloader& DownloaderBase::AddErrorListener(ErrorListener listener) {
    onDownloadError_.push_back(std::move(listener));
    return *this;
}

void DownloaderBase::Start() {
    TellListeners(onDownloadStart_, *this);
    coroutineModel_ = CoroutineMgr::CreatCoroutine(DownloadCoroutine(), CoroutinePriority::Queue);
}

void DownloaderBase::Stop() {
    if (coroutineModel_) coroutineModel_->Break();
    IsStop = true;
    TellListeners(onDownloadStop_, *this);
    Dispose();
}

Routine DownloaderBase::DownloadCoroutine() {
    co_await NextFrame();
}

void DownloaderBase::Dispose() {
    onDownloadStart_.clear();
    onDownloading_.clear();
    onDownloadComplete_.clear();
    onDownloadStop_.clear();
    onDownloadError_.clear();
}

void Downloader::Dispose() {
    DownloaderBase::Dispose();
    if (handler_) handler_->Refuse();
    if (request_) request_->Cancel();
    request_ = nullptr;
}

void Downloader::Fail(const std::string& error) {
    const DownloaderError downloaderError{.error = error};
    TellListeners(onDownloadError_, *this, downloaderError);
    GameLog::LogErrorFormat("{0} 下载错误：{1}", AssetName, error);
    Stop();
}

Routine Downloader::DownloadCoroutine() {
    const Ptr<Downloader> keepAlive(this);
    GameLog::Log("下载：" + Url);
    handler_ = std::make_shared<DownloadFileHandler>(SavePath, TotalLength);
    HttpRequest request{.url = Url, .timeoutSeconds = 0};
    request.headers["Range"] = Format("bytes={0}-", handler_->NowLength());
    request.onReply = [handler = handler_](int status, const HttpHeaders& headers) {
        handler->OnReply(status, headers);
    };
    request.onData = [handler = handler_](int, std::string_view bytes) { handler->OnData(bytes); };
    request_ = WebRequest::Send(std::move(request), WebRequest::Pacing::Unawaited);
    const Ptr<WebRequest> running = request_;

    for (;;) {
        co_await NextFrame();
        if (running->IsDone()) {
            const HttpResponse& response = running->Result();
            if (!response.Succeeded()) co_return Fail(response.error.empty() ? "the download failed" : response.error);
            const std::string moveError = handler_->OnComplete(response.status);
            if (!moveError.empty()) co_return Fail(moveError);
        }
        if (Progress < 1) {
            NowLength = handler_->NowLength();
            TotalLength = handler_->TotalLength();
            Progress = handler_->IsComplete() ? 1.0f : handler_->DownloadProgress();
            downloadSpeed = handler_->DownloadSpeed();
            TellListeners(onDownloading_, *this);
        }
        if (handler_->IsComplete()) {
            TellListeners(onDownloadComplete_, *this);
            IsComplete = true;
            co_return Stop();
        }
    }
}

}  // namespace Torvex::NetKit
