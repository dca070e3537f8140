#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A real HTTP server on a free loopback port, whose replies the test scripts. Other paths answer 404.
class TestHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        /// The path with its query.
        std::string target;
        /// The names are in lower case.
        std::map<std::string, std::string> headers;
        std::string body;
    };

    /// A reply of status 200 obeys a Range header.
    struct Reply {
        std::string body;
        int status = 200;
        std::map<std::string, std::string> headers;
        /// Goes silent after so many bytes of the body, until the client gives up.
        std::optional<std::size_t> stallAfter;
        /// Drops the connection after so many bytes of the body, also of one sent in bursts.
        std::optional<std::size_t> dropAfter;
        /// Sends the rest of the body a byte at a time after so many bytes, each `trickleSeconds` after the last.
        std::optional<std::size_t> trickleAfter;
        double trickleSeconds = 0.25;
        /// Sends the body `burstBytes` at a time from its first byte on, each `burstSeconds` after the last: a steady
        /// rate when both are small.
        std::optional<std::size_t> burstBytes;
        double burstSeconds = 0.01;
        /// Waits so long before it answers at all.
        double silentSeconds = 0;
        /// Sends the status and the whole body whatever a Range header asks, as a server that knows no ranges.
        bool ignoresRange = false;
        /// Sends the whole body in chunks, without announcing its length.
        bool sendsNoLength = false;
        /// Sends the body again and again in chunks, without end, until the client goes.
        bool isEndless = false;
    };

    using Handler = std::function<Reply(const Request&)>;

    TestHttpServer();
    ~TestHttpServer();

    /// Answers every method on the path, in place of any earlier route. The handler runs on a thread of the server.
    void Route(const std::string& path, Handler handler);
    void Serve(const std::string& path, Reply reply);

    /// "http://127.0.0.1:<port><path>"
    std::string Url(std::string_view path = "") const;
    /// An address that refuses connections.
    static std::string UnreachableUrl() { return "http://127.0.0.1:1"; }

    /// All that have arrived, oldest first.
    std::vector<Request> Requests() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
