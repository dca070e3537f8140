#include "server/local_server.h"

#include <fmt/core.h>
#include <httplib.h>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/io/sql.h"
#include "server/accounts.h"
#include "server/pvp_candidates.h"

namespace Server {
namespace {

using namespace Engine;

constexpr char kHost[] = "127.0.0.1";
constexpr char kJsonType[] = "application/json";
/// Enough that a few slow clients cannot hold them all while the read deadline drops them.
constexpr std::size_t kThreadCount = 64;
/// The longest that a request may leave the connection silent, and a reply may wait to be taken.
constexpr time_t kReadDeadlineSeconds = 2;
constexpr time_t kWriteDeadlineSeconds = 5;
constexpr size_t kMaxBodyBytes = size_t{5} * 1024 * 1024;
constexpr std::chrono::milliseconds kSlowDelay{250};
constexpr std::chrono::milliseconds kDripDelay{100};
constexpr std::size_t kDripBytes = 4;
constexpr int kOk = 200;
constexpr int kServerError = 500;

/// The server's data is encrypted with the same setting as the game's.
std::string DatabasePassword(const Settings& settings) {
    return Json::Load(settings.packageFolder / "GameConfig.json")["dbPassword"].StringOr("");
}

std::filesystem::path DatabaseFile(const Settings& settings) {
    Files::CreateFolder(settings.dataFolder);
    return settings.dataFolder / "Server.db";
}

/// A refusal of the request itself has an error status too. One of what it asks for is an ordinary reply, since the
/// client reads the message only of those.
void Refuse(httplib::Response& response, int code, const std::string& message) {
    response.status = code == Refusal::kNotFound || code == Refusal::kConflict ? kOk : code;
    response.set_content(Json::Object({{"code", code}, {"msg", message}}).Dump(), kJsonType);
}

/// Sends the first of the files that exists. The library answers a Range header by itself.
void SendFile(httplib::Response& response, std::initializer_list<std::optional<Files::Path>> candidates) {
    for (const std::optional<Files::Path>& file : candidates) {
        if (file && Files::Exists(*file)) return response.set_content(Files::Read(*file), "application/octet-stream");
    }
    response.status = Refusal::kNotFound;
}

/// Up to `limit` workers, each started when a request finds all the others busy: a game that plays alone keeps one or
/// two, and the start does not wait for the rest.
class GrowingThreadPool final : public httplib::TaskQueue {
public:
    explicit GrowingThreadPool(std::size_t limit) : limit_(limit) {}
    GrowingThreadPool(const GrowingThreadPool&) = delete;
    GrowingThreadPool& operator=(const GrowingThreadPool&) = delete;
    ~GrowingThreadPool() override = default;

    void enqueue(std::function<void()> task) override {
        {
            const std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
            // A worker that is woken but has not yet taken its task still counts as idle, so the tasks are counted.
            if (tasks_.size() > idle_ && workers_.size() < limit_) workers_.emplace_back([this] { Work(); });
        }
        ready_.notify_one();
    }

    /// The library stops queueing before it calls this. What is queued is still served.
    void shutdown() override {
        {
            const std::lock_guard lock(mutex_);
            isStopping_ = true;
        }
        ready_.notify_all();
        for (std::thread& worker : workers_) {
            worker.join();
        }
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        while (true) {
            ++idle_;
            ready_.wait(lock, [this] { return isStopping_ || !tasks_.empty(); });
            --idle_;
            if (tasks_.empty()) return;
            std::function<void()> task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            lock.lock();
        }
    }

    const std::size_t limit_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> workers_;
    std::size_t idle_ = 0;
    bool isStopping_ = false;
};

/// Holds the database's write lock from the start, waiting for it while another connection has it.
class WriteTransaction {
public:
    explicit WriteTransaction(SqlConnection& db) : db_(db) { db_.Execute("BEGIN IMMEDIATE"); }
    WriteTransaction(const WriteTransaction&) = delete;
    ~WriteTransaction() {
        if (committed_) return;
        try {
            db_.Execute("ROLLBACK");
        } catch (const SqlError&) {  // NOLINT(bugprone-empty-catch)
            // Some failures have rolled it back already.
        }
    }
    void Commit() const {
        db_.Execute("COMMIT");
        committed_ = true;
    }

private:
    SqlConnection& db_;
    mutable bool committed_ = false;
};

/// One request's connection. The redeem switch's address carries its second query key after a second "?", which the
/// library would refuse, so every "?" after the first in the request line reads as "&".
class RequestStream final : public httplib::Stream {
public:
    RequestStream(socket_t socket, time_t readSeconds, time_t writeSeconds)
        : socket_(socket),
          readMs_(static_cast<int>(readSeconds * 1000)),
          writeMs_(static_cast<int>(writeSeconds * 1000)) {}

    bool is_readable() const override { return Wait(POLLIN, readMs_); }
    bool is_writable() const override { return Wait(POLLOUT, writeMs_); }

    ssize_t read(char* ptr, size_t size) override {
        if (!is_readable()) return -1;
        const ssize_t count = httplib::detail::read_socket(socket_, ptr, size, 0);
        if (count > 0) MendRequestLine(ptr, static_cast<size_t>(count));
        return count;
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        return httplib::detail::send_socket(socket_, ptr, size, MSG_NOSIGNAL);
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
    bool Wait(short events, int milliseconds) const {
        pollfd entry{.fd = socket_, .events = events, .revents = 0};
        return ::poll(&entry, 1, milliseconds) > 0;
    }

    void MendRequestLine(char* bytes, size_t count) {
        for (size_t i = 0; i < count && !isLineRead_; ++i) {
            if (bytes[i] == '\n') isLineRead_ = true;
            if (bytes[i] == ' ') ++spaces_;
            if (bytes[i] != '?' || spaces_ != 1) continue;
            if (isQueryStarted_) bytes[i] = '&';
            isQueryStarted_ = true;
        }
    }

    socket_t socket_;
    int readMs_;
    int writeMs_;
    bool isLineRead_ = false;
    bool isQueryStarted_ = false;
    int spaces_ = 0;
};

/// Serves one request a connection through `RequestStream`.
class HttpServer final : public httplib::Server {
private:
    bool process_and_close_socket(socket_t socket) override {
        RequestStream stream(socket, read_timeout_sec_, write_timeout_sec_);
        bool isClosed = true;
        const bool ok = process_request(stream, true, isClosed, nullptr);
        ::shutdown(socket, SHUT_RDWR);
        httplib::detail::close_socket(socket);
        return ok;
    }
};

}  // namespace

class LocalServer::State {
public:
    explicit State(Settings settings)
        : settings_(std::move(settings)), db_(DatabaseFile(settings_), DatabasePassword(settings_)) {
        db_.UseWriteAheadLog();
        db_.Execute("PRAGMA foreign_keys = ON");
        for (const char* script : Schema::All()) {
            db_.Execute(script);
        }
        ReadArchivesOnce();
        AddApiRoutes();
        AddFileRoutes();
        Listen();
    }

    ~State() {
        SetFault(Fault::None, "/");
        http_.stop();
        listener_.join();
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
        // The library asks for its workers once it is running, so that is when a stop can no longer be lost. The
        // workers start on the listener's thread, after the start has gone on.
        http_.new_task_queue = [this] {
            {
                const std::lock_guard lock(listeningMutex_);
                isListening_ = true;
            }
            listening_.notify_all();
            return new GrowingThreadPool(kThreadCount);
        };
        http_.set_read_timeout(kReadDeadlineSeconds, 0);
        http_.set_write_timeout(kWriteDeadlineSeconds, 0);
        http_.set_payload_max_length(kMaxBodyBytes);
        http_.set_keep_alive_max_count(1);
        // The library's default would let a second server share the port.
        http_.set_socket_options([](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });

        port_ = settings_.port;
        const bool isBound =
            port_ == 0 ? (port_ = http_.bind_to_any_port(kHost)) > 0 : http_.bind_to_port(kHost, port_);
        if (!isBound) throw IoError(fmt::format("the server cannot listen on port {}", settings_.port));

        // A stop that came before the listener ran would be lost.
        listener_ = std::thread([this] { http_.listen_after_bind(); });
        std::unique_lock lock(listeningMutex_);
        listening_.wait(lock, [this] { return isListening_; });
    }

    void ReadArchivesOnce() {
        const WriteTransaction transaction(db_);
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
            SendFile(response, {Files::Inside(settings_.packageFolder / "downloads", request.matches[1].str())});
            Reshape(request, response);
        });

        // Of the version and update addresses only the file's name matters.
        http_.Get(R"(/Wz/.+/(GameVersion\.json|\w+\.db))", [this](const httplib::Request& request,
                                                                  httplib::Response& response) {
            if (Misbehave(request, response)) return;

            const std::string name = request.matches[1].str();
            const char* packaged = name.ends_with(".db") ? "GameDB" : ".";
            SendFile(response, {settings_.dataFolder / "publish" / name, settings_.packageFolder / packaged / name});
            Reshape(request, response);
        });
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
        // A body is read before the route's turn, and what it fails with waits until the login has been checked.
        Json body;
        Json read;
        std::exception_ptr unread;
        try {
            if (!request.body.empty()) body = Json::Parse(request.body, "body");
            if (route.reader) read = route.reader(body);
        } catch (const std::exception&) {
            unread = std::current_exception();
        }

        const std::lock_guard lock(dbMutex_);
        // Taking the write lock first lets another process that shares the file be waited for; a read that turned
        // into a write would fail at once instead.
        const WriteTransaction transaction(db_);
        Call call{.db = db_,
                  .now = settings_.utcNow(),
                  .query = {request.params.begin(), request.params.end()},
                  .packageFolder = settings_.packageFolder};
        const std::string authorization = request.get_header_value("Authorization");
        if (route.access == Access::LoggedIn) {
            call.userId = Authenticate(call, authorization);
        } else if (!authorization.empty()) {
            call.userId = AuthenticateIfValid(call, authorization);
        }
        if (unread) std::rethrow_exception(unread);
        call.body = std::move(body);
        call.read = std::move(read);

        Json reply = route.handler(call);
        transaction.Commit();
        return reply;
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
    std::mutex dbMutex_;
    SqlConnection db_;

    std::mutex faultMutex_;
    std::condition_variable faultChanged_;
    Fault fault_ = Fault::None;
    std::string faultyPaths_;

    HttpServer http_;
    std::mutex listeningMutex_;
    std::condition_variable listening_;
    bool isListening_ = false;
    std::thread listener_;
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
