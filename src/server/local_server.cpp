#include "server/local_server.h"

#include <fmt/core.h>
#include <httplib.h>

#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/io/file_lock.h"
#include "engine/io/files.h"
#include "engine/io/sql.h"
#include "server/accounts.h"
#include "server/archives.h"
#include "server/byte_budget.h"
#include "server/descriptor_limit.h"
#include "server/pvp_candidates.h"
#include "server/request_gatherer.h"
#include "server/served_files.h"
#include "server/unsent_reply.h"
#include "server/worker_queue.h"

namespace Server {
namespace {

using namespace Engine;

constexpr char kHost[] = "127.0.0.1";
constexpr char kJsonType[] = "application/json";
/// They serve requests that have come whole and leave what their client does not take at once to the gatherer, so
/// that a slow client holds none of them.
constexpr WorkerQueue::Limits kShortRequests{.workers = 64, .requests = 1024, .bytes = std::size_t{64} * 1024 * 1024};
/// A profile for the boards, the largest of the short requests, has at most 96 KiB.
constexpr std::size_t kMostShortRequestBytes = std::size_t{128} * 1024;
/// Uploads write one at a time: one worker waits for the turn while another reads the next upload's body. The queue
/// holds as many as fifty players uploading at once.
constexpr WorkerQueue::Limits kUploads{.workers = 2, .requests = 64, .bytes = std::size_t{224} * 1024 * 1024};
/// A request for a file waits while its bytes are hashed, once for all who ask; a crowd of them waits in a lane apart.
constexpr WorkerQueue::Limits kFileRequests{.workers = 16, .requests = 1024, .bytes = std::size_t{64} * 1024 * 1024};
/// How many times a request for a file waits for its bytes to be hashed without a worker, each time sent again once
/// they are, before it waits for them on its worker: the file changed again at each.
constexpr int kMostWaitsForHashes = 3;
/// Where the paths of the files served begin.
constexpr std::array<std::string_view, 2> kFilePaths{"/assets/", "/Wz/"};
constexpr size_t kMaxBodyBytes = size_t{5} * 1024 * 1024;
/// All that the server holds for its clients together: the requests being read, those waiting for a worker and the
/// replies not yet taken.
constexpr size_t kHeldBytes = size_t{256} * 1024 * 1024;
constexpr std::chrono::milliseconds kSlowDelay{250};
constexpr std::chrono::milliseconds kDripDelay{100};
constexpr std::size_t kDripBytes = 4;
constexpr std::string_view kBusy = "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
constexpr int kOk = 200;
constexpr int kServerError = 500;

/// The server's data is encrypted with the same setting as the game's.
std::string DatabasePassword(const Settings& settings) {
    return Json::Load(settings.packageFolder / "GameConfig.json")["dbPassword"].StringOr("");
}

/// A second server on the folder would remove the uploads under way of the first, and their writes would mix. Taken
/// on the folder itself, before anything in it is opened, so that no file deleted or replaced in it lets a second in.
std::unique_ptr<FileLock> HoldDataFolder(const Settings& settings) {
    std::unique_ptr<FileLock> lock = FileLock::TryTakeFolder(settings.dataFolder);
    if (!lock) {
        throw IoError(fmt::format("another server is running on the data folder {}", settings.dataFolder.string()));
    }
    return lock;
}

std::filesystem::path DatabaseFile(const Settings& settings) {
    Files::CreateFolder(settings.dataFolder);
    return settings.dataFolder / "Server.db";
}

/// The folder's lock leaves another path to the same database open, such as a hard link in another folder, and two
/// servers on one database corrupt it.
std::unique_ptr<FileLock> HoldDatabase(const Settings& settings) {
    std::unique_ptr<FileLock> lock = FileLock::TryTakeDatabase(DatabaseFile(settings));
    if (!lock) {
        throw IoError(fmt::format("another server is running on the database {}", DatabaseFile(settings).string()));
    }
    return lock;
}

/// A refusal of the request itself has an error status too. One of what it asks for is an ordinary reply, since the
/// client reads the message only of those.
void Refuse(httplib::Response& response, int code, const std::string& message) {
    response.status = code == Refusal::kNotFound || code == Refusal::kConflict ? kOk : code;
    response.set_content(Json::Object({{"code", code}, {"msg", message}}).Dump(), kJsonType);
}

/// Holds the database's write lock from the start, waiting for it while another connection has it.
class WriteTransaction {
public:
    explicit WriteTransaction(SqlConnection& db) : db_(db) { Begin(); }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    ~WriteTransaction() {
        if (committed_) return;
        try {
            db_.Execute("ROLLBACK");
        } catch (const SqlError&) {  // NOLINT(bugprone-empty-catch)
            // Some failures have rolled it back already.
        }
    }
    /// Again, after a commit.
    void Begin() {
        db_.Execute("BEGIN IMMEDIATE");
        committed_ = false;
    }
    void Commit() {
        db_.Execute("COMMIT");
        committed_ = true;
    }

private:
    SqlConnection& db_;
    bool committed_ = true;
};

/// A lock that is handed on in the order in which it was asked for, so that a route that passes its turn between
/// pieces comes again only after every route that waited meanwhile.
class TurnLock {
public:
    void lock() {
        std::unique_lock lock(mutex_);
        const std::uint64_t ticket = nextTicket_++;
        turnChanged_.wait(lock, [this, ticket] { return serving_ == ticket; });
    }
    void unlock() {
        {
            const std::lock_guard lock(mutex_);
            ++serving_;
        }
        turnChanged_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable turnChanged_;
    std::uint64_t nextTicket_ = 0;
    std::uint64_t serving_ = 0;
};

/// Copies what the write-ahead log holds into the database, on a thread of its own after each write, so that no route
/// waits for the disk. It neither waits for the routes nor holds them up.
class Checkpointer {
public:
    Checkpointer(const Files::Path& file, const std::string& password)
        : db_(file, password), thread_([this] { Work(); }) {}
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;
    ~Checkpointer() {
        {
            const std::lock_guard lock(mutex_);
            isStopping_ = true;
        }
        due_.notify_one();
        thread_.join();
    }

    void Written() {
        {
            const std::lock_guard lock(mutex_);
            isDue_ = true;
        }
        due_.notify_one();
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        while (true) {
            due_.wait(lock, [this] { return isDue_ || isStopping_; });
            if (isStopping_) return;
            isDue_ = false;
            lock.unlock();
            try {
                db_.Execute("PRAGMA wal_checkpoint(PASSIVE)");
            } catch (const SqlError& error) {
                Log::Warning(fmt::format("server: the checkpoint failed: {}", error.what()));
            }
            lock.lock();
        }
    }

    SqlConnection db_;
    std::mutex mutex_;
    std::condition_variable due_;
    bool isDue_ = false;
    bool isStopping_ = false;
    std::thread thread_;
};

/// Reads from the database as the last commit left it, neither waiting for the writer nor holding it up.
class ReadTransaction {
public:
    explicit ReadTransaction(SqlConnection& db) : db_(db) { db_.Execute("BEGIN"); }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;
    ~ReadTransaction() {
        try {
            db_.Execute("ROLLBACK");
        } catch (const SqlError&) {  // NOLINT(bugprone-empty-catch)
            // A failed read has ended it already.
        }
    }

private:
    SqlConnection& db_;
};

/// Connections that may only read, each lent to one request at a time. One is opened when all are lent.
class ReadConnections {
public:
    class Lease {
    public:
        Lease(ReadConnections& owner, std::unique_ptr<SqlConnection> connection)
            : owner_(owner), connection_(std::move(connection)) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { owner_.GiveBack(std::move(connection_)); }

        SqlConnection& operator*() const { return *connection_; }

    private:
        ReadConnections& owner_;
        std::unique_ptr<SqlConnection> connection_;
    };

    ReadConnections(Files::Path file, std::string password) : file_(std::move(file)), password_(std::move(password)) {}

    Lease Take() {
        std::unique_ptr<SqlConnection> connection = TakeIdle();
        if (!connection) connection = std::make_unique<SqlConnection>(file_, password_, SqlOpenFlags::ReadOnly);
        return {*this, std::move(connection)};
    }

private:
    std::unique_ptr<SqlConnection> TakeIdle() {
        const std::lock_guard lock(mutex_);
        if (idle_.empty()) return nullptr;
        std::unique_ptr<SqlConnection> connection = std::move(idle_.back());
        idle_.pop_back();
        return connection;
    }

    void GiveBack(std::unique_ptr<SqlConnection> connection) {
        const std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }

    const Files::Path file_;
    const std::string password_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
};

/// What a request's body holds, read before the route's turn.
struct RequestBody {
    Json json;
    /// What the route's reader made of it.
    Json read;
    /// What reading it failed with.
    std::exception_ptr unread;
};

/// Runs what it is given at once, on the listener's thread: handing a connection to the gatherer takes no time.
class InlineTasks final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
};

/// One request, read whole and written plainly by the gatherer, and its connection to answer on. The reply is sent as
/// far as the socket takes it without waiting, and the rest is kept. `waits` are those that the request has had for the
/// bytes of its file.
class RequestStream final : public httplib::Stream {
public:
    RequestStream(socket_t socket, std::string request, int waits)
        : socket_(socket), request_(std::move(request)), waits_(waits) {}

    bool is_readable() const override { return read_ < request_.size(); }
    bool is_writable() const override { return !isBroken_ && !isCut_ && !awaited_; }

    /// 0 past the request's end.
    ssize_t read(char* ptr, size_t size) override {
        const size_t count = std::min(size, request_.size() - read_);
        std::copy_n(request_.data() + read_, count, ptr);
        read_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        // Behind what is kept, so that the bytes go in order.
        std::size_t sent = 0;
        if (unsent_.empty()) isBroken_ = !SendWithoutWaiting(socket_, {ptr, size}, sent);
        unsent_.append(ptr + sent, size - sent);
        return isBroken_ ? -1 : static_cast<ssize_t>(size);
    }

    /// The rest of the reply cannot be sent as it began: the connection is to be cut off, and nothing more written.
    void CutOff() { isCut_ = true; }
    bool IsCut() const { return isCut_; }

    /// True when the rest of the body, this piece of a file, is kept for the gatherer to send: once the socket has
    /// stopped taking the reply at once, and while the file's bytes are hashed again, which the gatherer waits for
    /// with no worker.
    bool LeaveRest(const FilePiece& rest, bool isHashing) {
        if (!isHashing && unsent_.empty() && !isBroken_) return false;
        rest_ = rest;
        return true;
    }

    /// True when the request is to be served again once the bytes of `file` are hashed, rather than wait for them
    /// here: then nothing is written.
    bool WaitFor(const std::shared_ptr<const OpenFile>& file) {
        if (waits_ >= kMostWaitsForHashes) return false;
        awaited_ = file;
        return true;
    }
    /// The file whose bytes the request waits for, if it does.
    const std::shared_ptr<const OpenFile>& Awaited() const { return awaited_; }
    /// The request, to be served again.
    std::string TakeRequest() { return std::move(request_); }

    /// What the socket has not taken of the reply, held against `charge`.
    UnsentReply TakeUnsent(ByteBudget::Charge charge) {
        return UnsentReply(std::move(unsent_), std::move(rest_), std::move(charge));
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = kHost;
        port = 0;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = kHost;
        port = 0;
    }
    socket_t socket() const override { return socket_; }

private:
    socket_t socket_;
    std::string request_;
    size_t read_ = 0;
    /// Once the socket has not taken a write whole, the rest of the reply is kept for the gatherer.
    std::string unsent_;
    std::optional<FilePiece> rest_;
    const int waits_;
    std::shared_ptr<const OpenFile> awaited_;
    bool isBroken_ = false;
    bool isCut_ = false;
};

/// The requests for files that wait for the bytes of their files to be hashed with no worker meanwhile, each in a
/// place kept for it in its lane, so that a crowd of them holds up no request for a file whose version is known. Each
/// is handed to `resume` once its file is hashed. Those that still wait when the server stops are handed back.
class HashWaits {
public:
    struct Waiting {
        socket_t socket = INVALID_SOCKET;
        RequestGatherer::Request request;
        /// The place that it keeps in its lane.
        std::size_t bytes = 0;
        int waits = 0;
        /// Held until it is served again, so that it is not opened and hashed again meanwhile.
        std::shared_ptr<const OpenFile> file;
    };
    using Resume = std::function<void(Waiting)>;

    explicit HashWaits(Resume resume) : shared_(std::make_shared<Shared>(std::move(resume))) {}

    /// Not once stopped.
    void Add(Waiting waiting) {
        const std::shared_ptr<const OpenFile> file = waiting.file;
        std::uint64_t id = 0;
        {
            const std::lock_guard lock(shared_->mutex);
            id = shared_->next++;
            shared_->waiting.emplace(id, std::move(waiting));
        }
        // Not held by the file, which the wait holds.
        file->WhenHashed([weak = std::weak_ptr(shared_), id] {
            if (const std::shared_ptr<Shared> shared = weak.lock()) shared->Wake(id);
        });
    }

    /// Those that still wait; none is resumed from now on.
    std::vector<Waiting> Stop() { return shared_->Stop(); }

private:
    struct Shared {
        explicit Shared(Resume resumeWith) : resume(std::move(resumeWith)) {}

        /// Under the lock, so that no resume is under way once stopped.
        void Wake(std::uint64_t id) {
            const std::lock_guard lock(mutex);
            const auto found = waiting.find(id);
            if (isStopped || found == waiting.end()) return;
            Waiting resumed = std::move(found->second);
            waiting.erase(found);
            resume(std::move(resumed));
        }

        std::vector<Waiting> Stop() {
            const std::lock_guard lock(mutex);
            isStopped = true;
            std::vector<Waiting> left;
            left.reserve(waiting.size());
            for (auto& [id, request] : waiting)
                left.push_back(std::move(request));
            waiting.clear();
            return left;
        }

        std::mutex mutex;
        const Resume resume;
        bool isStopped = false;
        std::uint64_t next = 0;
        std::map<std::uint64_t, Waiting> waiting;
    };

    std::shared_ptr<Shared> shared_;
};

/// The stream of the reply that this thread is writing.
thread_local RequestStream* streamUnderWay = nullptr;

/// The lane of a request, by its size and its request line. A request past the size of any short one goes with the
/// uploads, and so does a POST unless it names a route that writes little: one whose name the router would read
/// otherwise waits there too. A request for a file goes in a lane of its own.
WorkerQueue::Lane LaneOf(std::string_view request) {
    if (request.size() > kMostShortRequestBytes) return WorkerQueue::Lane::Upload;
    const std::string_view line = request.substr(0, request.find('\n'));
    const std::size_t methodEnd = line.find(' ');
    if (methodEnd == std::string_view::npos) return WorkerQueue::Lane::Short;
    const std::string_view method = line.substr(0, methodEnd);
    std::string_view path = line.substr(methodEnd + 1);
    path = path.substr(0, path.find_first_of(" ?"));
    const bool isForAFile =
        std::ranges::any_of(kFilePaths, [path](std::string_view start) { return path.starts_with(start); });
    if ((method == "GET" || method == "HEAD") && isForAFile) return WorkerQueue::Lane::Files;
    if (method != "POST") return WorkerQueue::Lane::Short;
    const bool isShort = std::ranges::any_of(Route::All(), [path](const Route* route) {
        return route->method == "POST" && route->path == path && route->storage != Storage::LargeWrites;
    });
    return isShort ? WorkerQueue::Lane::Short : WorkerQueue::Lane::Upload;
}

/// Serves each connection's one request on a worker once the gatherer has read it whole, and hands the connection back
/// to the gatherer with what is left of the reply. A request whose lane is full is answered 503.
class HttpServer final : public httplib::Server {
public:
    HttpServer()
        : gatherer_({.maxBodyBytes = kMaxBodyBytes, .maxConnections = ConnectionsWithinDescriptorLimit()}, budget_,
                    [this](socket_t socket, RequestGatherer::Request request) { Queue(socket, std::move(request)); }) {}
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;
    ~HttpServer() override { StopServing(); }

    /// Once the listener has stopped: drops the requests still being read and serves those that have come, as far as
    /// their sockets take the replies at once, but for those that wait for the bytes of their files.
    void StopServing() {
        gatherer_.Stop();
        workers_.Stop();
        for (const HashWaits::Waiting& waiting : hashWaits_.Stop())
            gatherer_.Abandon(waiting.socket);
    }

    /// For a reply's body: true when its client has stopped taking it at once, and the rest has been left to the
    /// gatherer.
    static bool LeaveRest(const FilePiece& rest, bool isHashing) {
        return streamUnderWay && streamUnderWay->LeaveRest(rest, isHashing);
    }
    /// For a reply's body that cannot go on as it began.
    static void CutOff() {
        if (streamUnderWay) streamUnderWay->CutOff();
    }
    /// For a reply that cannot be made until the bytes of `file` are hashed: true when the request is to be served
    /// again once they are, with no worker meanwhile.
    static bool WaitElsewhere(const std::shared_ptr<const OpenFile>& file) {
        return streamUnderWay && streamUnderWay->WaitFor(file);
    }

private:
    bool process_and_close_socket(socket_t socket) override {
        gatherer_.Add(socket);
        return true;
    }

    void Queue(socket_t socket, RequestGatherer::Request request) {
        const WorkerQueue::Lane lane = LaneOf(request.bytes);
        // What the request holds in memory, which its growth as it came may have left past its size.
        const std::size_t bytes = request.bytes.capacity();
        // A task is copied, and the charge can only be moved.
        auto held = std::make_shared<RequestGatherer::Request>(std::move(request));
        auto serve = [this, socket, held] { Serve(socket, std::move(*held)); };
        if (!workers_.TryAdd(lane, bytes, std::move(serve))) gatherer_.Finish(socket, UnsentReply(std::string(kBusy)));
    }

    /// The request's charge goes on with what its client has not taken of the reply.
    void Serve(socket_t socket, RequestGatherer::Request request, int waits = 0) {
        RequestStream stream(socket, std::move(request.bytes), waits);
        streamUnderWay = &stream;
        bool isClosed = true;
        process_request(stream, true, isClosed, nullptr);
        streamUnderWay = nullptr;
        if (stream.IsCut()) return gatherer_.Abandon(socket);
        if (stream.Awaited()) {
            request.bytes = stream.TakeRequest();
            return WaitForHash(socket, std::move(request), waits + 1, stream.Awaited());
        }
        gatherer_.Finish(socket, stream.TakeUnsent(std::move(request.charge)));
    }

    /// Keeps the request's place in the file lane while it waits, as it held one while it was queued there.
    void WaitForHash(socket_t socket, RequestGatherer::Request request, int waits,
                     const std::shared_ptr<const OpenFile>& file) {
        const std::size_t bytes = request.bytes.capacity();
        if (!workers_.TryKeepPlace(WorkerQueue::Lane::Files, bytes)) {
            return gatherer_.Finish(socket, UnsentReply(std::string(kBusy)));
        }
        hashWaits_.Add({.socket = socket, .request = std::move(request), .bytes = bytes, .waits = waits, .file = file});
    }

    void ServeOnceHashed(HashWaits::Waiting waiting) {
        const socket_t socket = waiting.socket;
        const std::size_t bytes = waiting.bytes;
        // A task is copied, and the charge can only be moved.
        auto held = std::make_shared<HashWaits::Waiting>(std::move(waiting));
        auto serve = [this, held] { Serve(held->socket, std::move(held->request), held->waits); };
        if (!workers_.AddInPlace(WorkerQueue::Lane::Files, bytes, std::move(serve))) gatherer_.Abandon(socket);
    }

    ByteBudget budget_{kHeldBytes};
    WorkerQueue workers_{kShortRequests, kUploads, kFileRequests};
    RequestGatherer gatherer_;
    HashWaits hashWaits_{[this](HashWaits::Waiting waiting) { ServeOnceHashed(std::move(waiting)); }};
};

}  // namespace

class LocalServer::State {
public:
    explicit State(Settings settings)
        : settings_(std::move(settings)),
          folderLock_(HoldDataFolder(settings_)),
          databaseLock_(HoldDatabase(settings_)),
          db_(DatabaseFile(settings_), DatabasePassword(settings_)),
          readers_(DatabaseFile(settings_), DatabasePassword(settings_)),
          checkpointer_(DatabaseFile(settings_), DatabasePassword(settings_)) {
        db_.UseWriteAheadLog();
        db_.Execute("PRAGMA foreign_keys = ON");
        // The checkpointer does it.
        db_.Execute("PRAGMA wal_autocheckpoint = 0");
        for (const char* script : Schema::All()) {
            db_.Execute(script);
        }
        ReadFightingContent(settings_.packageFolder);
        ReadArchivesOnce();
        AddApiRoutes();
        AddFileRoutes();
        Listen();
    }

    ~State() {
        SetFault(Fault::None, "/");
        http_.stop();
        listener_.join();
        http_.StopServing();
    }

    int Port() const { return port_; }

    void Publish(const std::string& name, std::string_view bytes) const {
        const bool isDatabase = name.ends_with(".db") && name.size() > 3 &&
                                std::ranges::all_of(name.substr(0, name.size() - 3),
                                                    [](unsigned char c) { return std::isalnum(c) || c == '_'; });
        if (name != "GameVersion.json" && !isDatabase) throw IoError(fmt::format("'{}' is not published", name));
        Files::Write(settings_.dataFolder / "publish" / name, bytes);
    }

    void SetFault(Fault fault, std::string pathPrefix) {
        const std::lock_guard lock(faultMutex_);
        fault_ = fault;
        faultyPaths_ = std::move(pathPrefix);
        faultChanged_.notify_all();
    }

private:
    using Handler = httplib::Server::Handler;

    void Listen() {
        // The library asks for its task queue once it is running, so that is when a stop can no longer be lost.
        http_.new_task_queue = [this] {
            {
                const std::lock_guard lock(listeningMutex_);
                isListening_ = true;
            }
            listening_.notify_all();
            return new InlineTasks;
        };
        http_.set_payload_max_length(kMaxBodyBytes);
        http_.set_keep_alive_max_count(1);
        // The library's default would let a second server share the port. Only the listening socket comes here.
        http_.set_socket_options([this](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            listeningSocket_ = socket;
        });

        port_ = settings_.port;
        const bool isBound =
            port_ == 0 ? (port_ = http_.bind_to_any_port(kHost)) > 0 : http_.bind_to_port(kHost, port_);
        if (!isBound) throw IoError(fmt::format("the server cannot listen on port {}", settings_.port));
        // The library queues five connections that wait to be taken. When more come at once, as when many players
        // upload, the kernel drops the next ones, and their clients try again only a second later.
        ::listen(listeningSocket_, SOMAXCONN);

        // A stop that came before the listener ran would be lost.
        listener_ = std::thread([this] { http_.listen_after_bind(); });
        std::unique_lock lock(listeningMutex_);
        listening_.wait(lock, [this] { return isListening_; });
    }

    void ReadArchivesOnce() {
        WriteTransaction transaction(db_);
        OpenArchives(db_);
        ReadMissingCandidates(db_);
        transaction.Commit();
    }

    void AddApiRoutes() {
        for (const Route* route : Route::All()) {
            const Handler handler = [this, route](const httplib::Request& request, httplib::Response& response) {
                if (Misbehave(request, response)) return;
                Answer(*route, request, response);
                Reshape(request, response);
            };
            if (route->method == "GET") {
                http_.Get(route->path, handler);
            } else {
                http_.Post(route->path, handler);
            }
        }
    }

    void AddFileRoutes() {
        http_.Get("/assets/(.+)", [this](const httplib::Request& request, httplib::Response& response) {
            if (Misbehave(request, response)) return;
            files_.Send(request, response,
                        {Files::Inside(settings_.packageFolder / "downloads", request.matches[1].str())},
                        RestOfBody(request));
            Reshape(request, response);
        });

        // Of the version and update addresses only the file's name matters.
        http_.Get(R"(/Wz/.+/(GameVersion\.json|\w+\.db))",
                  [this](const httplib::Request& request, httplib::Response& response) {
                      if (Misbehave(request, response)) return;

                      const std::string name = request.matches[1].str();
                      const char* packaged = name.ends_with(".db") ? "GameDB" : ".";
                      files_.Send(request, response,
                                  {settings_.dataFolder / "publish" / name, settings_.packageFolder / packaged / name},
                                  RestOfBody(request));
                      Reshape(request, response);
                  });
    }

    /// Where a file's reply goes on from once its client stops taking it at once, and what cuts it off; a reply that a
    /// fault reshapes is made whole.
    std::optional<ServedFiles::Stream> RestOfBody(const httplib::Request& request) {
        const Fault fault = FaultAt(request.path);
        if (fault == Fault::Short || fault == Fault::Drip) return std::nullopt;
        return ServedFiles::Stream{.leaveRest = HttpServer::LeaveRest,
                                   .cutOff = HttpServer::CutOff,
                                   .waitElsewhere = HttpServer::WaitElsewhere};
    }

    void Answer(const Route& route, const httplib::Request& request, httplib::Response& response) {
        try {
            response.set_content(Run(route, request).Dump(), kJsonType);
        } catch (const Refusal& refusal) {
            Refuse(response, refusal.code, refusal.what());
        } catch (const JsonError& error) {
            Refuse(response, Refusal::kBadRequest, error.what());
        } catch (const std::exception& error) {
            Log::Warning(fmt::format("server: {}: {}", route.path, error.what()));
            Refuse(response, kServerError, "the server failed");
        }
    }

    Json Run(const Route& route, const httplib::Request& request) {
        RequestBody body = ReadBody(route, request);
        if (route.storage == Storage::Reads) {
            try {
                const ReadConnections::Lease reader = readers_.Take();
                const ReadTransaction transaction(*reader);
                return Serve(route, request, body, *reader, nullptr);
            } catch (const WriteRequired&) {  // NOLINT(bugprone-empty-catch)
                // It runs again below, in its turn.
            }
        }

        std::unique_lock<std::mutex> largeWrite;
        if (route.storage == Storage::LargeWrites) largeWrite = std::unique_lock(largeWriteMutex_);
        std::unique_lock turn(writeTurns_);
        // Taking the write lock first lets another process that shares the file be waited for; a read that turned
        // into a write would fail at once instead.
        WriteTransaction transaction(db_);
        const auto passTurn = [this, &turn, &transaction] {
            transaction.Commit();
            checkpointer_.Written();
            turn.unlock();
            turn.lock();
            transaction.Begin();
        };
        Json reply = Serve(route, request, std::move(body), db_, passTurn);
        transaction.Commit();
        checkpointer_.Written();
        return reply;
    }

    /// A body is read before the route's turn, and what it fails with waits until the login has been checked.
    static RequestBody ReadBody(const Route& route, const httplib::Request& request) {
        RequestBody body;
        try {
            if (!request.body.empty()) body.json = Json::Parse(request.body, "body");
            if (route.reader) body.read = route.reader(body.json);
        } catch (const std::exception&) {
            body.unread = std::current_exception();
        }
        return body;
    }

    /// `passTurn` is empty for a route that only reads.
    Json Serve(const Route& route, const httplib::Request& request, RequestBody body, SqlConnection& db,
               std::function<void()> passTurn) const {
        Call call{.db = db,
                  .now = settings_.utcNow(),
                  .query = {request.params.begin(), request.params.end()},
                  .packageFolder = settings_.packageFolder,
                  .passTurn = std::move(passTurn)};
        const std::string authorization = request.get_header_value("Authorization");
        if (route.access == Access::LoggedIn) {
            call.userId = Authenticate(call, authorization);
        } else if (!authorization.empty()) {
            call.userId = AuthenticateIfValid(call, authorization);
        }
        if (body.unread) std::rethrow_exception(body.unread);
        call.body = std::move(body.json);
        call.read = std::move(body.read);
        return route.handler(call);
    }

    /// True when the fault has answered in the route's place.
    bool Misbehave(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(faultMutex_);
        const auto isOver = [this, fault = fault_] { return fault_ != fault; };
        switch (request.path.starts_with(faultyPaths_) ? fault_ : Fault::None) {
            case Fault::None:
                return false;
            case Fault::Slow:
                faultChanged_.wait_for(lock, kSlowDelay, isOver);
                return false;
            case Fault::Short:
            case Fault::Drip:
                return false;
            case Fault::Garbled:
                response.set_content("<html>Down for maintenance</html>", "text/html");
                return true;
            case Fault::Silent:
                faultChanged_.wait(lock, isOver);
                [[fallthrough]];
            case Fault::Failing:
                Refuse(response, kServerError, "the server failed");
                return true;
        }
        return false;
    }

    /// Sends a finished reply as a short or dripping fault wants it.
    void Reshape(const httplib::Request& request, httplib::Response& response) {
        const Fault fault = FaultAt(request.path);
        if (fault != Fault::Short && fault != Fault::Drip) return;

        const std::string type = response.get_header_value("Content-Type");
        auto body = std::make_shared<std::string>(std::move(response.body));
        response.body.clear();
        const std::size_t sent = fault == Fault::Short ? body->size() / 2 : body->size();
        response.set_content_provider(
            body->size(), type.empty() ? "application/octet-stream" : type,
            [this, body, sent, fault](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                if (offset >= sent) return false;
                const std::size_t count = std::min({length, sent - offset, fault == Fault::Drip ? kDripBytes : length});
                if (fault == Fault::Drip && !WaitWhileFaulty(fault, kDripDelay)) return false;
                return sink.write(body->data() + offset, count);
            });
    }

    Fault FaultAt(const std::string& path) {
        const std::lock_guard lock(faultMutex_);
        return path.starts_with(faultyPaths_) ? fault_ : Fault::None;
    }

    /// False when the fault has been lifted meanwhile, or the server stops.
    bool WaitWhileFaulty(Fault fault, std::chrono::milliseconds delay) {
        std::unique_lock lock(faultMutex_);
        return !faultChanged_.wait_for(lock, delay, [this, fault] { return fault_ != fault; });
    }

    const Settings settings_;
    const std::unique_ptr<FileLock> folderLock_;
    const std::unique_ptr<FileLock> databaseLock_;
    std::mutex largeWriteMutex_;
    TurnLock writeTurns_;
    SqlConnection db_;
    ReadConnections readers_;
    Checkpointer checkpointer_;

    ServedFiles files_;

    std::mutex faultMutex_;
    std::condition_variable faultChanged_;
    Fault fault_ = Fault::None;
    std::string faultyPaths_;

    HttpServer http_;
    std::mutex listeningMutex_;
    std::condition_variable listening_;
    bool isListening_ = false;
    std::thread listener_;
    socket_t listeningSocket_ = INVALID_SOCKET;
    int port_ = 0;
};

LocalServer::LocalServer(Settings settings) : state_(std::make_unique<State>(std::move(settings))) {}

LocalServer::~LocalServer() = default;

std::string LocalServer::Url() const {
    return fmt::format("http://{}:{}", kHost, state_->Port());
}

void LocalServer::SetFault(Fault fault, std::string pathPrefix) {
    state_->SetFault(fault, std::move(pathPrefix));
}

void LocalServer::Publish(const std::string& name, std::string_view bytes) {
    state_->Publish(name, bytes);
}

}  // namespace Server
