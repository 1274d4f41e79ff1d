#include "engine/net/WebRequest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// A socket on 127.0.0.1 that answers at most one request with a canned reply, or, with an empty
// reply, holds the connection open without a word until it is destroyed.
class OneShotServer {
public:
    explicit OneShotServer(std::string reply) : reply_(std::move(reply)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        EXPECT_EQ(::listen(fd_, 1), 0);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        if (!reply_.empty()) thread_ = std::thread([this] { Serve(); });
    }
    ~OneShotServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    std::string url(const std::string& path = "/probe") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    const std::string& request() const { return request_; }

private:
    void Serve() {
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) return;
        char buffer[4096];
        while (request_.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request_.append(buffer, static_cast<size_t>(n));
        }
        ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        ::close(client);
    }

    std::string reply_;
    int fd_ = -1;
    uint16_t port_ = 0;
    std::thread thread_;
    std::string request_;
};

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    // Sends the GET and hands back its answer once the frame loop has delivered it.
    std::optional<WebResponse> Fetch(const std::string& url, double timeout = 5.0) {
        std::optional<WebResponse> answer;
        int64_t calls = 0;
        WebRequest::Get(url, timeout, [&](const WebResponse& r) {
            answer = r;
            ++calls;
        });
        EXPECT_FALSE(answer) << "answered inside Get";
        WebRequest::WaitForTransfers();
        Engine::Step(0.02);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(WebRequest::pending(), 0u);
        return answer;
    }
};

TEST_F(WebRequestTest, SuccessHandsOverTheBody) {
    OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
    const auto r = Fetch(server.url("/generate_204"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->result, WebResponse::Result::Success) << r->error;
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "hello");
    EXPECT_EQ(server.request().rfind("GET /generate_204 HTTP/1.1\r\n", 0), 0u) << server.request();
}

TEST_F(WebRequestTest, ErrorStatusIsAnHttpError) {
    OneShotServer server(
        "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 4\r\nConnection: close\r\n\r\nbusy");
    const auto r = Fetch(server.url());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->result, WebResponse::Result::HttpError);
    EXPECT_EQ(r->status, 503);
    EXPECT_EQ(r->body, "busy");
}

TEST_F(WebRequestTest, SilentServerTimesOut) {
    OneShotServer server("");  // the connection is taken into the backlog, never answered
    const auto r = Fetch(server.url(), 0.3);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->result, WebResponse::Result::Timeout) << r->error;
    EXPECT_EQ(r->status, 0);
}

TEST_F(WebRequestTest, ClosedPortIsAConnectionError) {
    std::string url;
    {
        OneShotServer server("");
        url = server.url();
    }  // nobody listens there any more
    const auto r = Fetch(url, 1.0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->result, WebResponse::Result::ConnectionError) << r->error;
    EXPECT_FALSE(r->error.empty());
}

TEST_F(WebRequestTest, OtherSchemesAreRefusedWithoutATransfer) {
    for (const char* url :
         {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://x", "http://", "127.0.0.1/probe", ""}) {
        const auto r = Fetch(url);
        ASSERT_TRUE(r) << url;
        EXPECT_EQ(r->result, WebResponse::Result::Refused) << url;
    }
}

TEST_F(WebRequestTest, ResetWhileATransferRunsDropsItsAnswer) {
    OneShotServer server("");
    bool called = false;
    WebRequest::Get(server.url(), 30.0, [&](const WebResponse&) { called = true; });
    Engine::Reset();  // joins the worker, which gives up at once
    Engine::Step(0.02);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine
