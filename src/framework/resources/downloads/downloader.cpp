/*
 * Downloads a file over HTTP into a temporary file beside its target and renames it once it is
 * complete. A small record next to it tells how much has safely arrived and from which version, so
 * that a later download can ask for the rest. `Downloader` sends the request and polls it once a
 * frame, while the request's callbacks pass the reply and then the body to `DownloadFileHandler`,
 * which writes under `fileMutex_`. `OnComplete` then checks the length and moves the file.
 * Success, failure and a call from outside all end in `Stop`, which tells the listeners and lets
 * go of the request.
 */
#include "framework/resources/downloads/downloader.h"

#include <fmt/core.h>

#include <string_view>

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

/// `part` of `total` as a fraction; 0 while the total is not known.
float FractionOf(std::int64_t part, std::int64_t total) {
    return total == 0 ? 0.0f : static_cast<float>(static_cast<double>(part) / static_cast<double>(total));
}

}  // namespace

// Picks up what an earlier download left on the disk, or throws it away if the record does not
// vouch for it. An expected length of 0 or less means that the caller does not know the size.
DownloadFileHandler::DownloadFileHandler(std::string savePath, std::string url, std::int64_t expectedLength,
                                         std::int64_t largestLength)
    : savePath(std::move(savePath)),
      url(std::move(url)),
      pathName(this->savePath + tempFilePostifix),
      recordPath(this->savePath + resumeFilePostfix),
      expectedLength_(std::max<std::int64_t>(expectedLength, 0)),
      largestLength_(largestLength),
      nowLength_(Files::Exists(pathName) ? Files::Size(pathName) : 0),
      record_(ResumeRecord::Load(recordPath).value_or(ResumeRecord{})),
      stopwatch_{.start = Clock::RealTime()} {
    if (nowLength_ > 0) ResumeFromRecord();
}

double DownloadFileHandler::Stopwatch::Seconds() const {
    // A negative `stop` means that the watch still runs.
    return (stop < 0 ? Clock::RealTime() : stop) - start;
}

void DownloadFileHandler::Stopwatch::Stop() {
    if (stop < 0) stop = Clock::RealTime();
}

float DownloadFileHandler::DownloadProgress() const {
    return FractionOf(nowLength_, totalLength_);
}

std::string DownloadFileHandler::DownloadSpeed() const {
    // The lower bound keeps the division below from dividing by zero in the first moment. Only
    // bytes received by this handler count, not those resumed from the disk: 2048 bytes in 2
    // seconds give "1.00 kb/s".
    const double seconds = std::max(stopwatch_.Seconds(), 1e-3);
    return Format("{0} kb/s", FormatNumber(static_cast<double>(bytesReceived_) / 1024.0 / seconds, "0.00"));
}

HttpHeaders DownloadFileHandler::RequestHeaders() const {
    HttpHeaders headers;
    // A fresh download asks for "bytes=0-", so even the first reply may be a 206 and not a 200;
    // `OnReply` takes both.
    headers["Range"] = Format("bytes={0}-", nowLength_.load());
    // A server whose file has changed since then sends the new one whole instead of the part asked for.
    if (nowLength_ > 0 && record_.HasValidator()) headers["If-Range"] = record_.validator;
    return headers;
}

std::int64_t DownloadFileHandler::FileLength() const {
    // The length that the caller expects goes before the one that the server told.
    return expectedLength_ > 0 ? expectedLength_ : record_.total;
}

bool DownloadFileHandler::CanResume() const {
    // A size tells nothing of the bytes: only a strong validator tells the rest of this file from a part of another.
    if (!record_.HasValidator() || record_.url != url) return false;
    // Two known lengths that differ mean another file. If either is unknown, there is nothing to
    // compare.
    if (expectedLength_ > 0 && record_.total > 0 && record_.total != expectedLength_) return false;
    // A file shorter than what was on the disk has lost some of it.
    if (record_.received > nowLength_) return false;
    // A file that is whole already leaves no range to ask for.
    return FileLength() == 0 || record_.received < FileLength();
}

void DownloadFileHandler::ResumeFromRecord() {
    if (!CanResume()) return Discard();
    // Bytes past the recorded length may not have reached the disk whole, so they are cut off and
    // fetched again. With 5000 bytes in the file and 4096 in the record, the file shrinks to 4096
    // and the request asks for "bytes=4096-".
    if (nowLength_ > record_.received) Files::Truncate(pathName, record_.received);
    nowLength_ = record_.received;
    recorded_ = true;
}

void DownloadFileHandler::RecordWhatArrived() {
    if (!recorded_ || !record_.HasValidator() || nowLength_ == record_.received) return;
    // The data must be on the disk before the record counts it, or after a crash the record could
    // vouch for bytes that were lost. Without a validator nothing can be resumed, so nothing is
    // recorded.
    Files::Sync(pathName);
    record_.received = nowLength_;
    record_.Save(recordPath);
}

void DownloadFileHandler::Refuse() {
    // The lock waits for a write in progress. After it, `OnData` throws and the file no longer
    // grows, so the length recorded here is the last one.
    const std::lock_guard lock(fileMutex_);
    isDown_ = false;
    try {
        RecordWhatArrived();
    } catch (const IoError& error) {
        // The record made before stands, and a resume takes only what it vouches for.
        GameLog::LogWarning(std::string("the download cannot record what it received: ") + error.what());
    }
}

void DownloadFileHandler::OnReply(int status, const HttpHeaders& headers) {
    const std::lock_guard lock(fileMutex_);
    replied_ = true;
    const std::int64_t contentLength = ToLong(HeaderOf(headers, "content-length"));
    // Worked through for a resume at 4096 with the range "bytes 4096-9999/10000" and a content
    // length of 5904: `answerEnd_` becomes 9999 + 1 = 10000, and `totalLength_` 4096 + 5904 =
    // 10000.
    if (status == 206) {
        const ContentRange range = CheckRange(HeaderOf(headers, "content-range"), contentLength);
        CheckUnknownLength(range.last + 1);
        if (nowLength_ == 0) {
            Begin(ResumeRecord::Of(url, range.total, headers));
        } else {
            CheckSameFile(range.last + 1, headers);
            LearnFileLength(range.total);
        }
        answerEnd_ = range.last + 1;
    } else if (status == 200) {
        // A content length of 0 counts as not told, so it is not held against the expected one.
        if (contentLength > 0) CheckFileLength(contentLength);
        CheckUnknownLength(contentLength);
        // The whole file again: what the temporary file holds would be doubled.
        Discard();
        isWholeFile_ = true;
        Begin(ResumeRecord::Of(url, contentLength, headers));
        // `OnData` takes nothing past this point. While the length is not known, the largest
        // allowed length is the bound.
        answerEnd_ = FileLength() > 0 ? FileLength() : largestLength_;
    } else {
        throw IoError(fmt::format("the server answered with status {}", status));
    }
    // At 0 the total is unknown and the progress stays at 0 until `MoveFile` sets the final
    // length.
    totalLength_ = contentLength > 0 ? nowLength_ + contentLength : 0;
}

ContentRange DownloadFileHandler::CheckRange(const std::string& contentRange, std::int64_t contentLength) const {
    const ContentRange range = ContentRange::Parse(contentRange);
    // The body is appended to the temporary file, so it has to start exactly where that file ends.
    if (range.first != nowLength_) {
        throw IoError(
            fmt::format("the server sent bytes from {} where the file has {}", range.first, nowLength_.load()));
    }
    if (range.last < range.first) throw IoError(fmt::format("the server sent the range \"{}\"", contentRange));
    // Both ends of a range are included: 100-199 is 199 - 100 + 1 = 100 bytes.
    if (contentLength > 0 && contentLength != range.last - range.first + 1) {
        throw IoError(fmt::format("the server sent {} bytes for the range \"{}\"", contentLength, contentRange));
    }
    // The request asked for everything up to the end of the file, so a part that stops early is
    // refused: "bytes 100-199/500" fails because 500 is not 200. A negative total was not told and
    // is not compared.
    if (range.total >= 0 && range.total != range.last + 1) {
        throw IoError(fmt::format("the server sent the range \"{}\", which does not end the file", contentRange));
    }
    CheckFileLength(range.last + 1);
    if (range.total >= 0) CheckFileLength(range.total);
    return range;
}

void DownloadFileHandler::CheckFileLength(std::int64_t length) const {
    if (expectedLength_ > 0 && length != expectedLength_) {
        throw IoError(fmt::format("the server sent a file of {} bytes where {} are expected", length, expectedLength_));
    }
}

void DownloadFileHandler::CheckUnknownLength(std::int64_t length) {
    // The limit counts only while the length is unknown, and a file of exactly that size still
    // passes.
    if (FileLength() > 0 || length <= largestLength_) return;
    Discard();
    throw IoError(fmt::format("the server sent a file of {} bytes, past the {} that a download may take", length,
                              largestLength_));
}

void DownloadFileHandler::CheckSameFile(std::int64_t fileLength, const HttpHeaders& headers) {
    const bool otherVersion = record_.HasValidator() && HeaderOf(headers, record_.validatorName) != record_.validator;
    const bool otherLength = record_.total > 0 && fileLength != record_.total;
    if (!otherVersion && !otherLength) return;
    const std::string reason =
        otherVersion ? "the server sent a part of another version of the file"
                     : fmt::format("the server sent a part of a file of {} bytes, not {}", fileLength, record_.total);
    Discard();
    // Tells `DownloadCoroutine` to send the request again. The new handler finds an empty
    // temporary file and so asks from 0, where `OnReply` makes no comparison with an older
    // version; the restart does not repeat itself.
    startsOver_ = true;
    throw IoError(reason);
}

void DownloadFileHandler::Begin(ResumeRecord record) {
    record_ = std::move(record);
    // Both callers get here with `nowLength_` at 0, so a new record vouches for nothing yet.
    record_.received = nowLength_;
    record_.Save(recordPath);
    recorded_ = true;
}

void DownloadFileHandler::LearnFileLength(std::int64_t total) {
    // Fills in a total that was unknown when the record was made; one that is known stays as it
    // is.
    if (record_.total > 0 || total <= 0) return;
    record_.total = total;
    record_.Save(recordPath);
}

void DownloadFileHandler::Discard() {
    // The temporary file is emptied, not removed, so its size agrees with `nowLength_` again.
    Files::Write(pathName, "");
    Files::Remove(recordPath);
    nowLength_ = 0;
    record_ = {};
    recorded_ = false;
}

void DownloadFileHandler::ForgetWholeFile() {
    // The body of a 200 reply that fails its checks is dropped. What a 206 reply added stays, so
    // that a later download can resume it.
    if (isWholeFile_) Discard();
}

void DownloadFileHandler::OnData(std::string_view data) {
    const std::lock_guard lock(fileMutex_);
    if (!isDown_) throw IoError("the download has been stopped");
    const std::int64_t dataLength = std::ssize(data);
    // Checked before the write, so that no byte past the end reaches the file: with 9990 of 10000
    // bytes there, a block of 20 is refused whole.
    if (nowLength_ + dataLength > answerEnd_) {
        ForgetWholeFile();
        if (FileLength() == 0) {
            throw IoError(fmt::format("the file grew past the {} bytes that a download may take", largestLength_));
        }
        throw IoError(fmt::format("the server sent more than the {} bytes of the file", answerEnd_.load()));
    }
    Files::Append(pathName, data);
    nowLength_ += dataLength;
    bytesReceived_ += dataLength;
    // Each record costs a sync to the disk, so it is made only once this many new bytes have come
    // in. A crash loses at most what came after the last one.
    if (nowLength_ - record_.received >= kRecordEveryBytes) RecordWhatArrived();
}

void DownloadFileHandler::CheckWrittenAlone() const {
    // Another download of the same file, in this process or another, would have added its bytes too.
    if (Files::Size(pathName) != nowLength_) {
        throw IoError(fmt::format("the temporary file holds {} bytes where {} were received", Files::Size(pathName),
                                  nowLength_.load()));
    }
}

void DownloadFileHandler::CheckComplete() const {
    // A whole file whose size was never told ends where its body does.
    if (FileLength() == 0 && isWholeFile_) return CheckWrittenAlone();
    if (FileLength() == 0) throw IoError("the server never told the size of the file");
    if (nowLength_ != FileLength()) {
        throw IoError(fmt::format("the file has {} of its {} bytes", nowLength_.load(), FileLength()));
    }
    CheckWrittenAlone();
}

// Returns the error text, or an empty string once the file is at its final path.
// `DownloadCoroutine` tells success from failure by that alone.
std::string DownloadFileHandler::OnComplete(int status, const HttpHeaders& headers) {
    try {
        // An answer without a body never reached `OnReply`.
        if (!replied_) OnReply(status, headers);
        if (!Files::Exists(pathName)) Files::Write(pathName, "");
        CheckComplete();
    } catch (const IoError& error) {
        ForgetWholeFile();
        return error.what();
    }
    return MoveFile();
}

// The handler is taken by value, so the coroutine's own share keeps it alive over the frame that
// it waits.
Routine DownloadFileHandler::MoveFileCoroutine(std::shared_ptr<DownloadFileHandler> handler) {
    co_await NextFrame();
    handler->MoveFile();
}

std::string DownloadFileHandler::MoveFile() {
    try {
        // Checked again because `MoveFileCoroutine` gets here without passing through
        // `OnComplete`.
        CheckComplete();
    } catch (const IoError& error) {
        return error.what();
    }
    try {
        // The handler writes nothing at `savePath` before this rename, so a partial download never
        // shows up there.
        Files::Rename(pathName, savePath);
    } catch (const std::exception& error) {
        GameLog::LogError(std::string("move file exception: ") + error.what());
        return error.what();
    }
    Files::Remove(recordPath);
    // `Refuse` still runs when the downloader is disposed of, and must not write a record for a
    // file that has moved.
    recorded_ = false;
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
    // Kept apart from `TotalLength`, which is overwritten with the handler's figure while the
    // download runs; a restart still needs the caller's.
    expectedLength_ = TotalLength;
    GameLog::LogFormat("{0}：保存路径：{1}", AssetName, SavePath);
    const Files::Path folder = Files::Path(SavePath).parent_path();
    // A bare file name has no parent folder, so there is nothing to create.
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
    // The listeners are told before `Dispose` clears them. Stop listeners also hear of a download
    // that has completed or failed, since both end here.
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
    // Refusing comes before cancelling, so that data still on its way is rejected, and what has
    // arrived is recorded for a later resume.
    if (handler_) handler_->Refuse();
    if (request_) request_->Cancel();
    request_ = nullptr;
}

void Downloader::Fail(const std::string& error) {
    const DownloaderError downloaderError{.error = error};
    // Has to come before `Stop`, which clears the error listeners.
    TellListeners(onDownloadError_, *this, downloaderError);
    GameLog::LogErrorFormat("{0} 下载错误：{1}", AssetName, error);
    Stop();
}

Ptr<WebRequest> Downloader::Send() {
    // The handler is made first because its constructor settles how much of the file is kept, and
    // `RequestHeaders` asks for what follows. The callbacks hold their own share of it, so those
    // of an earlier request keep the old handler after a restart has replaced `handler_`.
    handler_ = std::make_shared<DownloadFileHandler>(SavePath, Url, expectedLength_, largestLength);
    HttpRequest request{.url = Url,
                        .headers = handler_->RequestHeaders(),
                        .timeoutSeconds = 0,
                        .bounds = {.silentSeconds = stallSeconds,
                                   .leastBytesPerSecond = lowSpeedBytesPerSecond,
                                   .windowSeconds = lowSpeedSeconds}};
    request.onReply = [handler = handler_](int status, const HttpHeaders& headers) {
        handler->OnReply(status, headers);
    };
    request.onData = [handler = handler_](int, std::string_view bytes) { handler->OnData(bytes); };
    request_ = WebRequest::Send(std::move(request), WebRequest::Pacing::Unawaited);
    return request_;
}

std::string Downloader::Finish(const HttpResponse& response) {
    // A request that failed does not reach `OnComplete`, so no completeness check runs on what has
    // arrived so far.
    if (!response.Succeeded()) return response.error.empty() ? "the download failed" : response.error;
    return handler_->OnComplete(response.status, response.headers);
}

Routine Downloader::DownloadCoroutine() {
    // A listener may let go of the last outside reference, so the coroutine holds one of its own
    // until it ends.
    const Ptr<Downloader> keepAlive(this);
    GameLog::Log("下载：" + Url);
    Ptr<WebRequest> running = Send();

    for (;;) {
        co_await NextFrame();
        if (running->IsDone()) {
            const std::string error = Finish(running->Result());
            if (!error.empty()) {
                // Only a part of another version leads to a second request; any other error ends
                // the download.
                if (!handler_->StartsOver()) co_return Fail(error);
                GameLog::LogFormat("{0}: {1}, so the file is downloaded again from its start", AssetName, error);
                running = Send();
                continue;
            }
        }
        if (Progress < 1) {
            // The body arrives on another thread: the progress is that of the length copied, never of a later one.
            NowLength = handler_->NowLength();
            TotalLength = handler_->TotalLength();
            // 2500 of 10000 bytes give 0.25. Completion gives 1 whatever the lengths, so an empty
            // file or one of unknown size gets there too.
            Progress = handler_->IsComplete() ? 1.0f : FractionOf(NowLength, TotalLength);
            downloadSpeed = handler_->DownloadSpeed();
            TellListeners(onDownloading_, *this);
        }
        // Stands outside the check of the progress, which can reach 1 with the last byte, before
        // the file has been moved.
        if (handler_->IsComplete()) {
            TellListeners(onDownloadComplete_, *this);
            IsComplete = true;
            co_return Stop();
        }
    }
}

}  // namespace Torvex::NetKit
