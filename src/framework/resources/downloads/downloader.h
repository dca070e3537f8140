#pragma once

// File downloads over HTTP that resume: the body goes into a temporary file beside the target, a new attempt asks only
// for the bytes that are missing, and the finished file is moved onto the target. Beside the temporary file lies what
// the answer that began it said of the file, so that a resume takes only the rest of that same file. Only a strong
// validator of that answer vouches for it: without one, the download starts again from its first byte.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/io/http.h"
#include "engine/io/web_request.h"
#include "framework/core/tasks/coroutine_model.h"
#include "framework/resources/downloads/resume_record.h"

namespace Torvex::NetKit {

struct DownloadInfo {
    std::string resName;
    std::string url;
    /// The expected total size in bytes, as decimal text.
    std::string length;
    std::string savePath;
};

struct DownloaderError {
    std::string error;
    std::int64_t errorCode = 0;
};

/// Receives the body on the request's thread and keeps the temporary file; the main thread reads its figures.
class DownloadFileHandler {
public:
    static constexpr char tempFilePostifix[] = ".temp";
    static constexpr char resumeFilePostfix[] = ".resume";
    /// What arrived is put on the disk and recorded as received once this much more has: a kill or a power cut loses
    /// at most this much, and a slow disk is not made to write a record for every chunk.
    static constexpr std::int64_t kRecordEveryBytes = std::int64_t{256} * 1024;

    /// `expectedLength` is the size of the finished file; 0 when it is not known, and then the file may grow to
    /// `largestLength` and no further. A temporary file that cannot be checked against what began it, that began at
    /// another address, that cannot belong to the expected file, or that is shorter than its record says was received,
    /// is started again; one that is longer is cut to what was received.
    DownloadFileHandler(std::string savePath, std::string url, std::int64_t expectedLength = 0,
                        std::int64_t largestLength = kLargestBody);

    /// The range to ask for: the bytes already in the temporary file.
    std::int64_t NowLength() const { return nowLength_; }
    /// Bytes present plus the length announced; 0 until a length is announced.
    std::int64_t TotalLength() const { return totalLength_; }
    bool IsComplete() const { return isComplete_; }
    float DownloadProgress() const;
    /// Kilobytes a second received by this handler, "0.00 kb/s".
    std::string DownloadSpeed() const;
    /// "Range" for the bytes that are missing and, when the file's version is known, "If-Range" with it.
    HttpHeaders RequestHeaders() const;
    /// The answer continued another file than the temporary one, so the temporary file has been emptied and the
    /// download is to be asked for again from its start.
    bool StartsOver() const { return startsOver_; }

    /// A 200 starts the file again; a 206 is taken only when it continues the same file where it ends and ends it.
    /// Any other status, and an answer announced at another size than the expected one, throws before anything is
    /// written; a 206 of another version of the file also empties the temporary file first, and so does an answer
    /// that would take a file of unknown size past the largest one.
    void OnReply(int status, const HttpHeaders& headers);
    /// Throws on a chunk that would take the file past the end of the answer; past the largest size, a whole file of
    /// unknown size is emptied as well.
    void OnData(std::string_view data);
    /// The body has ended: moves the finished file onto the target as `MoveFile` does. A whole file of the wrong size
    /// is no part of the expected one, and is not kept.
    std::string OnComplete(int status, const HttpHeaders& headers);
    /// Moves the finished file onto the target, once it has the size of the whole file. On failure it keeps the
    /// temporary file and returns the reason; a move that fails is also logged.
    std::string MoveFile();
    /// Waits a frame, then moves the finished file as `MoveFile` does.
    static Routine MoveFileCoroutine(std::shared_ptr<DownloadFileHandler> handler);
    /// Refuses any further chunk, and records what has arrived as received.
    void Refuse();

    const std::string savePath;
    const std::string url;
    const std::string pathName;
    const std::string recordPath;

private:
    /// Reads the range of a 206, which must continue the file and end it; throws IoError when it does not.
    ContentRange CheckRange(const std::string& contentRange, std::int64_t contentLength) const;
    /// Throws IoError when an answer would leave a file of `length` bytes where another length is expected.
    void CheckFileLength(std::int64_t length) const;
    /// Throws IoError, after emptying the temporary file, when an answer would take a file of unknown size to
    /// `length` bytes, past the largest.
    void CheckUnknownLength(std::int64_t length);
    /// Throws IoError, after emptying the temporary file, when a 206 that continues it belongs to another file.
    void CheckSameFile(std::int64_t fileLength, const HttpHeaders& headers);
    /// Throws IoError unless the temporary file has the size of the whole file, and holds only what was received.
    void CheckComplete() const;
    /// Throws IoError when the temporary file holds other bytes than those this handler received.
    void CheckWrittenAlone() const;
    /// The size of the whole file as the caller or the answer that began the file told it; 0 when neither did.
    std::int64_t FileLength() const;
    /// Whether the record vouches that the temporary file is the start of the file at `url`.
    bool CanResume() const;
    /// Resumes after the bytes that the record says were received, or starts again when it cannot vouch for them.
    void ResumeFromRecord();
    /// Puts what has arrived on the disk and then records it as received. The caller holds `fileMutex_`.
    void RecordWhatArrived();
    /// An answer that begins the file: remembers what it says of the file.
    void Begin(ResumeRecord record);
    /// A 206 that continues a file whose size its first answer did not tell: remembers the size that the range tells.
    void LearnFileLength(std::int64_t total);
    /// Empties the temporary file and forgets what began it.
    void Discard();
    /// After a whole file of the wrong size: what the temporary file holds belongs to no resume.
    void ForgetWholeFile();

    const std::int64_t expectedLength_;
    const std::int64_t largestLength_;
    std::atomic<std::int64_t> nowLength_ = 0;
    std::atomic<std::int64_t> totalLength_ = 0;
    std::atomic<std::int64_t> bytesReceived_ = 0;
    /// Where the answer being received ends the file; nothing is taken before an answer has been checked.
    std::atomic<std::int64_t> answerEnd_ = 0;
    std::atomic<bool> isDown_ = true;
    std::atomic<bool> isComplete_ = false;
    std::atomic<bool> replied_ = false;
    std::atomic<bool> isWholeFile_ = false;
    std::atomic<bool> startsOver_ = false;
    /// Whether a record of what began the temporary file lies beside it.
    bool recorded_ = false;
    /// Held while the temporary file or its record is written: the request's thread writes them as the body comes, and
    /// the main thread records what arrived when it refuses the rest.
    std::mutex fileMutex_;
    /// Written on the request's thread, and by the main thread under `fileMutex_` when it refuses the rest of the body.
    ResumeRecord record_;
    /// Runs from the handler's making to the body's end; the speed spreads the bytes over it.
    struct Stopwatch {
        double Seconds() const;
        void Stop();

        double start = 0;
        double stop = -1;
    };
    Stopwatch stopwatch_;
};

class DownloaderBase;

/// What a caller does with a file download: listen to it, start it and stop it. Listeners accumulate.
class IDownloader {
public:
    using Listener = Callback<void(DownloaderBase& downloader)>;
    using ErrorListener = Callback<void(DownloaderBase& downloader, const DownloaderError& error)>;

    virtual ~IDownloader() = default;
    virtual IDownloader& AddStartListener(Listener listener) = 0;
    virtual IDownloader& AddDownloadingListener(Listener listener) = 0;
    virtual IDownloader& AddCompleteListener(Listener listener) = 0;
    virtual IDownloader& AddStopListener(Listener listener) = 0;
    virtual IDownloader& AddErrorListener(ErrorListener listener) = 0;
    virtual void Start() = 0;
    /// Ends the download, tells the stop listeners and forgets all listeners. What has arrived stays for a resume.
    virtual void Stop() = 0;
};

/// The state, the listeners and the running task of a file download. A kind of download supplies the routine that
/// fetches; this one only waits a frame.
class DownloaderBase : public Object, public IDownloader {
public:
    IDownloader& AddStartListener(Listener listener) override;
    IDownloader& AddDownloadingListener(Listener listener) override;
    IDownloader& AddCompleteListener(Listener listener) override;
    IDownloader& AddStopListener(Listener listener) override;
    IDownloader& AddErrorListener(ErrorListener listener) override;
    /// Tells the start listeners, then runs the routine as a task of the scheduler.
    void Start() override;
    void Stop() override;

    std::string AssetName;
    std::string Url;
    std::string SavePath;
    bool IsComplete = false;
    bool IsStop = false;
    std::int64_t NowLength = 0;
    std::int64_t TotalLength = 0;
    float Progress = 0;
    std::int64_t ErrorCode = 0;
    std::string downloadSpeed;

protected:
    virtual Routine DownloadCoroutine();
    /// Forgets every listener.
    virtual void Dispose();

    std::vector<Listener> onDownloadStart_;
    std::vector<Listener> onDownloading_;
    std::vector<Listener> onDownloadComplete_;
    std::vector<Listener> onDownloadStop_;
    std::vector<ErrorListener> onDownloadError_;

private:
    Ptr<CoroutineModel> coroutineModel_;
};

/// One file over HTTP, resumed from its temporary file.
class Downloader final : public DownloaderBase {
public:
    explicit Downloader(const DownloadInfo& info);

    // Set before `Start`. A download that receives nothing for `stallSeconds`, or less than `lowSpeedBytesPerSecond`
    // over the whole of `lowSpeedSeconds`, fails; what has arrived stays for a resume. A file whose size nobody told
    // may grow to `largestLength`: past it, the download fails and what arrived of it is thrown away.
    double stallSeconds = TransferBounds::ForDownloads().silentSeconds;
    std::int64_t lowSpeedBytesPerSecond = TransferBounds::ForDownloads().leastBytesPerSecond;
    double lowSpeedSeconds = TransferBounds::ForDownloads().windowSeconds;
    std::int64_t largestLength = kLargestBody;

private:
    Routine DownloadCoroutine() override;
    /// Asks for the bytes that the temporary file does not have yet.
    Ptr<WebRequest> Send();
    /// Takes the end of the request; the reason when it did not finish the file.
    std::string Finish(const HttpResponse& response);
    /// Also ends the request, and refuses whatever of its body still arrives.
    void Dispose() override;
    void Fail(const std::string& error);

    std::int64_t expectedLength_ = 0;
    Ptr<WebRequest> request_;
    std::shared_ptr<DownloadFileHandler> handler_;
};

}  // namespace Torvex::NetKit
