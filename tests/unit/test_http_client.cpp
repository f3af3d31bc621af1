/*
 * Tests the HTTP client against a real server on the loopback interface, so no outside network is
 * needed. A request goes out through the client, its completion is posted to a main queue, and it
 * runs when the test drains that queue. The fixture's fetch() wraps this round trip into one
 * blocking call, and the tests check the reply it returns: status, body, error text, timeout and
 * size cap. The last test does without the fixture, because it must destroy the client while the
 * queue and server live on.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/MainQueue.h"
#include "net/HttpClient.h"

namespace lumora {
namespace {

// A server on a free loopback port: /hello answers, /big answers 1 MiB (/big-chunked the same
// without announcing its length), /slow holds the request until the test releases it.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            // A status other than the usual 200 shows that the client passes on what the server
            // sent.
            response.status = 201;
            response.set_content("hello, lumora", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(1 << 20, 'x'), "application/octet-stream");
        });
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("application/octet-stream",
                                                  [](size_t offset, httplib::DataSink& sink) {
                                                      const std::string chunk(16 * 1024, 'x');
                                                      // The offset counts the bytes already sent, so the
                                                      // body ends after 64 chunks of 16 KiB, exactly 1
                                                      // MiB, the same size as /big.
                                                      if (offset >= (1u << 20)) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      return sink.write(chunk.data(), chunk.size());
                                                  });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock<std::mutex> lock(mutex_);
            // Bounded, so that a client that never hangs up cannot keep the server from stopping.
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
            response.set_content("late", "text/plain");
        });
        // The socket listens once bound; connections wait in its backlog until the loop runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The accept loop blocks until the server is stopped, so it needs a thread of its own.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only ends a loop that has started.
        while (port_ > 0 && !server_.is_running()) std::this_thread::yield();
    }
    // The order matters: a handler still waiting in /slow is let go first, then the loop is
    // stopped, and then the thread is joined. Destroying a thread that is still joinable would end
    // the process.
    ~LoopbackServer() {
        releaseSlowRequests();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The flag stays set, so a /slow request that arrives after the release is answered without
    // waiting. It is written under the mutex because the handlers read it on server threads.
    void releaseSlowRequests() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// A loopback port that is bound but not listening: connections to it are refused.
class RefusingPort {
public:
    // The port in the address stays 0, which lets the system pick a free one; getsockname then
    // reads back which one it was.
    RefusingPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    // The socket stays open as long as the object lives, which keeps the port reserved so that no
    // other program starts listening on it.
    ~RefusingPort() { ::close(socket_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int socket_;
    int port_ = 0;
};

// Members are destroyed in reverse order, so the client goes first, while the queue it posts to
// and the server it talks to still exist.
class HttpClientTest : public testing::Test {
protected:
    // Every request carries a total timeout, so a completion always arrives.
    HttpReply fetch(HttpRequest request) {
        std::optional<HttpReply> reply;
        std::thread::id ranOn;
        // The callback writes to locals by reference. That holds because the loop below does not
        // leave this function before the callback has run.
        client_.get(std::move(request), [&](const HttpReply& received) {
            reply = received;
            ranOn = std::this_thread::get_id();
        });
        while (!reply) {
            // Draining with 0 runs what is ready without moving the queue's time forward. The
            // short sleep keeps the loop from spinning while the transfer is under way.
            queue_.drain(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(ranOn, std::this_thread::get_id()) << "completions run on the draining thread";
        return *reply;
    }

    LoopbackServer server_;
    MainQueue queue_;
    HttpClient client_{queue_};
};

TEST_F(HttpClientTest, DeliversStatusAndBody) {
    HttpReply reply = fetch({.url = server_.url("/hello")});
    EXPECT_TRUE(reply.ok()) << reply.error;
    EXPECT_EQ(reply.status, 201);
    EXPECT_EQ(reply.body, "hello, lumora");
}

TEST_F(HttpClientTest, ANotFoundReplyIsAReplyNotAFailure) {
    HttpReply reply = fetch({.url = server_.url("/nothing-here")});
    EXPECT_TRUE(reply.ok()) << reply.error;
    EXPECT_EQ(reply.status, 404);
}

TEST_F(HttpClientTest, GivesUpWhenTheTotalTimeoutPasses) {
    // The server holds /slow for up to ten seconds, so the 200 ms limit runs out first. With no
    // reply received, the status stays 0.
    HttpReply reply = fetch({.url = server_.url("/slow"), .totalTimeoutMs = 200});
    EXPECT_FALSE(reply.ok());
    EXPECT_EQ(reply.status, 0);
    EXPECT_NE(reply.error.find("timed out"), std::string::npos) << reply.error;
}

// With a length the transfer stops before the body; without one, once the body passes the cap.
TEST_F(HttpClientTest, AbortsAReplyLargerThanTheCap) {
    for (const char* path : {"/big", "/big-chunked"}) {
        // The cap is 65537 bytes, the number the error text must repeat, and the 1 MiB bodies
        // exceed it on both paths. The odd value shows that the limit is reported in exact bytes,
        // not rounded to KiB.
        HttpReply reply = fetch({.url = server_.url(path), .maxReplyBytes = 64 * 1024 + 1});
        EXPECT_FALSE(reply.ok()) << path;
        EXPECT_EQ(reply.error, "reply larger than 65537 bytes") << path;
        EXPECT_TRUE(reply.body.empty()) << path;
    }
}

TEST_F(HttpClientTest, AReplyExactlyAtTheCapIsAccepted) {
    for (const char* path : {"/big", "/big-chunked"}) {
        // The cap is inclusive: a body of 1048576 bytes passes a limit of 1048576, with or without
        // an announced length.
        HttpReply reply = fetch({.url = server_.url(path), .maxReplyBytes = 1 << 20});
        EXPECT_TRUE(reply.ok()) << path << ": " << reply.error;
        EXPECT_EQ(reply.body.size(), 1u << 20) << path;
    }
}

TEST_F(HttpClientTest, ReportsARefusedConnection) {
    RefusingPort refusing;
    HttpReply reply = fetch({.url = refusing.url()});
    EXPECT_FALSE(reply.ok());
    EXPECT_EQ(reply.status, 0);
    // The missing first letter lets the check match both "Connect" and "connect".
    EXPECT_NE(reply.error.find("onnect"), std::string::npos) << reply.error;
}

TEST_F(HttpClientTest, RefusesSchemesOtherThanHttp) {
    // The last entry has no scheme at all and must be refused with the same message as a wrong
    // one.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "no scheme at all"}) {
        HttpReply reply = fetch({.url = url});
        EXPECT_FALSE(reply.ok()) << url;
        EXPECT_NE(reply.error.find("only http and https"), std::string::npos) << reply.error;
    }
}

TEST(HttpClient, NothingRunsAfterTheClientIsDestroyed) {
    LoopbackServer server;
    MainQueue queue;
    int completions = 0;
    {
        HttpClient client(queue);
        // One finished request whose completion is still in the queue, one held by the server
        // while the client goes away, one never started.
        client.get({.url = "gopher://example.org/"}, [&](const HttpReply&) { ++completions; });
        client.get({.url = server.url("/slow")}, [&](const HttpReply&) { ++completions; });
        client.get({.url = server.url("/hello")}, [&](const HttpReply&) { ++completions; });
        // The refused scheme is answered within get() itself, so its completion is already queued
        // here although nothing has been drained.
        EXPECT_EQ(queue.pendingCount(), 1u);
    }
    // The release comes after the client's scope has closed, so the server is still holding /slow
    // while the client is being destroyed.
    server.releaseSlowRequests();
    // Gives any completion left in the queue its chance to run; the counter must still read 0.
    queue.drain(0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(queue.pendingCount(), 0u);
}

}  // namespace
}  // namespace lumora
