/*
 * Runs WebRequest over the curl transport against a one-shot server and checks how each outcome is
 * classified. Fetch drives the usual path: start the request, wait for the transfer, step the
 * engine once, and only then expect the callback. The engine is reset around each test, and the
 * transport is installed after the first reset.
 */
#include "engine/net/WebRequest.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/net/CurlTransfer.h"
#include "tests/support/OneShotServer.h"

namespace engine {
namespace {

using support::OneShotServer;

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        WebRequest::SetTransport(CurlTransfer);
    }
    void TearDown() override { Engine::Reset(); }

    // Sends the GET and hands back its answer once the frame loop has delivered it.
    std::optional<WebResponse> Fetch(const std::string& url, double timeout = 5.0) {
        std::optional<WebResponse> answer;
        int64_t calls = 0;
        // The callback writes to locals by reference, so it has to run before Fetch returns.
        WebRequest::Get(url, timeout, [&](const WebResponse& r) {
            answer = r;
            ++calls;
        });
        EXPECT_FALSE(answer) << "answered inside Get";
        // Waiting comes before the step: a step taken while the transfer still ran would find no
        // answer to deliver.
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
    // rfind from position 0 can match only at the start, so this is a prefix test on the request
    // line.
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
    // No status line ever arrived, so the status stays 0.
    EXPECT_EQ(r->status, 0);
}

TEST_F(WebRequestTest, ClosedPortIsAConnectionError) {
    // Declared outside the block so that the address outlives its server.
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
    // Covers foreign schemes, http without a host, a missing scheme and an empty string. Refusals
    // also arrive through the callback on the next step, as Fetch demands.
    for (const char* url :
         {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://x", "http://", "127.0.0.1/probe", ""}) {
        const auto r = Fetch(url);
        ASSERT_TRUE(r) << url;
        EXPECT_EQ(r->result, WebResponse::Result::Refused) << url;
    }
}

TEST_F(WebRequestTest, WithoutATransportTheFetchFailsSayingSo) {
    // Takes out the transport that SetUp installed. The URL is well formed, so the missing
    // transport is what decides the result.
    WebRequest::SetTransport({});
    const auto r = Fetch("http://127.0.0.1:9/probe");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->result, WebResponse::Result::ConnectionError);
    EXPECT_EQ(r->error, "no web transport installed");
}

TEST_F(WebRequestTest, ResetWhileATransferRunsDropsItsAnswer) {
    OneShotServer server("");
    bool called = false;
    // The timeout is far longer than the test should take, so a Reset that waited for it would
    // show as a stall.
    WebRequest::Get(server.url(), 30.0, [&](const WebResponse&) { called = true; });
    Engine::Reset();  // joins the worker, which gives up at once
    // Gives a late answer the chance to be delivered, which would set the flag.
    Engine::Step(0.02);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine
