/*
 * Runs HttplibClient against loopback servers and checks what reaches the callback, along with the
 * form encoding it sends. PostForm does not hand back the answer itself: the result comes through
 * the MainThreadQueue, so a test has to pump or drain the queue to see it. A failed transfer also
 * arrives as a result, with ok false, while destroying the client gives up its outstanding posts.
 * FakeHttpClient is held to the same delivery through the queue, with a responder in place of a
 * network.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <future>
#include <optional>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "services/http/FakeHttpClient.h"
#include "services/http/HttplibClient.h"
#include "tests/support/CannedHttpServer.h"

namespace {

using services::HttplibClient;
using services::HttpResult;
using testsupport::CannedHttpServer;

class HttplibClientTest : public ::testing::Test {
 protected:
  std::optional<HttpResult> Post(const std::string& url, const services::FormFields& fields = {},
                                 int timeoutSeconds = 1) {
    // The settings are the time-out in seconds, an extra authority file and extra headers. The
    // client lives only for this call, so the pumping below has to finish before it goes.
    HttplibClient client(queue_, {timeoutSeconds, {}, {}});
    std::optional<HttpResult> got;
    client.PostForm(url, fields, [&](const HttpResult& r) { got = r; });
    EXPECT_TRUE(testsupport::PumpUntil(queue_, [&] { return got.has_value(); }));
    // Still empty if the pump gave up, which is why callers assert on it before looking inside.
    return got;
  }

  // Belongs to the fixture, so it outlives the clients that the tests create and destroy.
  engine::MainThreadQueue queue_;
};

TEST(PercentEncodeTest, KeepsOnlyUnreservedBytes) {
  EXPECT_EQ(services::PercentEncode("aZ09-._~"), "aZ09-._~");
  // A space becomes %20 and a plus %2B, so the two cannot be confused.
  EXPECT_EQ(services::PercentEncode("a&b=c+d%e f/?"), "a%26b%3Dc%2Bd%25e%20f%2F%3F");
  // One accented letter in UTF-8 is two bytes, and each is encoded on its own.
  EXPECT_EQ(services::PercentEncode("\xC3\xA9"), "%C3%A9");
  // Left as it is, the & in the text would end the field and bring in a second user_no.
  EXPECT_EQ(services::EncodeForm({{"text", "x&user_no=9"}, {"user_no", "1"}}),
            "text=x%26user_no%3D9&user_no=1");
}

TEST_F(HttplibClientTest, PostsTheEncodedFormAndCompletesOnTheMainThread) {
  CannedHttpServer server(CannedHttpServer::Reply(200, R"({"a":1})"));
  const auto mainThread = std::this_thread::get_id();
  // A default id stands for no thread, so the comparison fails if the callback never ran.
  std::thread::id ranOn;
  HttplibClient client(queue_, {1, {}, {{"X-Test", "yes"}}});
  std::optional<HttpResult> got;
  client.PostForm(server.Url("source/x"), {{"text", "a&b=c"}}, [&](const HttpResult& r) {
    ranOn = std::this_thread::get_id();
    got = r;
  });
  ASSERT_TRUE(testsupport::PumpUntil(queue_, [&] { return got.has_value(); }));
  EXPECT_EQ(ranOn, mainThread);
  EXPECT_TRUE(got->ok);
  EXPECT_EQ(got->body, R"({"a":1})");
  const std::string request = server.LastRequest();
  EXPECT_TRUE(request.starts_with("POST /source/x HTTP/1.1"));
  EXPECT_NE(request.find("application/x-www-form-urlencoded"), std::string::npos);
  EXPECT_NE(request.find("X-Test: yes\r\n"), std::string::npos);
  EXPECT_EQ(request.find("Expect:"), std::string::npos);  // no 100-continue wait
  // The body has to end the request, right after the blank line that closes the headers.
  EXPECT_TRUE(request.ends_with("\r\n\r\ntext=a%26b%3Dc"));
}

// Every way a transfer can go wrong is a failure with no body.
TEST_F(HttplibClientTest, TransferFailures) {
  struct Case {
    const char* name;
    std::string answer;
  };
  // One byte over the limit; ExactlyOneMiBIsAccepted covers the other side of it.
  const std::string huge(services::HttpClient::kMaxReplyBytes + 1, ' ');
  // The cut body promises 100 bytes and sends 4, so a status of 200 alone must not count as
  // success.
  const Case cases[] = {
      {"server error", CannedHttpServer::Reply(500, "{}")},
      {"redirect", CannedHttpServer::Reply(302, "{}", "Location: http://127.0.0.1:1/\r\n")},
      {"cut body", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n{\"a\""},
      {"over 1 MiB", CannedHttpServer::Reply(200, huge)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CannedHttpServer server(c.answer);
    const auto got = Post(server.Url("p"));
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_TRUE(got->body.empty());
    EXPECT_FALSE(got->error.empty());
  }
}

TEST_F(HttplibClientTest, ExactlyOneMiBIsAccepted) {
  const std::string body(services::HttpClient::kMaxReplyBytes, ' ');
  CannedHttpServer server(CannedHttpServer::Reply(200, body));
  const auto got = Post(server.Url());
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok);
  EXPECT_EQ(got->body.size(), body.size());
}

TEST_F(HttplibClientTest, RefusedConnectionAndBadAddressFail) {
  const auto refused = Post("http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/");
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->ok);
  // Status 0 means that no HTTP reply came at all, unlike the 500 and 302 above.
  EXPECT_EQ(refused->status, 0);
  // An unusable scheme is reported through the callback like other failures, not thrown.
  const auto bad = Post("ftp://example/");
  ASSERT_TRUE(bad);
  EXPECT_FALSE(bad->ok);
}

TEST_F(HttplibClientTest, SilentServerTimesOut) {
  CannedHttpServer silent("");
  const auto got = Post(silent.Url(), {}, 1);
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->ok);
  EXPECT_EQ(got->status, 0);
}

TEST_F(HttplibClientTest, DestroyingTheClientDropsQueuedPosts) {
  CannedHttpServer silent("");
  int calls = 0;
  {
    HttplibClient client(queue_, {1, {}, {}});
    for (int i = 0; i < 3; ++i)
      client.PostForm(silent.Url(), {}, [&](const HttpResult&) { ++calls; });
  }
  // Runs whatever the client had put on the queue before it was destroyed, so late callbacks would
  // be counted.
  queue_.Drain();
  // One post may already have been under way and finished; the ones waiting behind it must not
  // call back.
  EXPECT_LE(calls, 1);
}

// https against a loopback server whose certificate only the test's own authority vouches for.
TEST_F(HttplibClientTest, HttpsTrustsTheExtraAuthorityOnly) {
  const std::string tls = std::string(CATTOWN_FIXTURES) + "/tls/";
  httplib::SSLServer server((tls + "server.pem").c_str(), (tls + "server.key").c_str());
  ASSERT_TRUE(server.is_valid());
  server.Post("/p", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("{}", "application/json");
  });
  // Binding comes before the thread starts, because the address needs the port the system picked.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/p";

  auto post = [&](const std::string& extraCa) {
    HttplibClient client(queue_, {1, extraCa, {}});
    std::optional<HttpResult> got;
    client.PostForm(url, {}, [&](const HttpResult& r) { got = r; });
    EXPECT_TRUE(testsupport::PumpUntil(queue_, [&] { return got.has_value(); }));
    // An empty result counts as a failure without leaving the test early: returning before the
    // join would destroy a running thread object, which ends the program.
    return got.value_or(HttpResult{});
  };
  const HttpResult trusted = post(tls + "ca.pem");
  const HttpResult untrusted = post("");
  // Makes listen_after_bind return, without which the join would wait forever. Both posts need the
  // server, so this comes after them.
  server.stop();
  serving.join();
  EXPECT_TRUE(trusted.ok) << trusted.error;
  EXPECT_EQ(trusted.body, "{}");
  EXPECT_FALSE(untrusted.ok);
}

// Quitting while a server sits on a request neither waits for its time-out nor calls back.
TEST_F(HttplibClientTest, DestroyingTheClientCutsATransferShort) {
  CannedHttpServer hanging(CannedHttpServer::kHang);
  int calls = 0;
  const auto start = std::chrono::steady_clock::now();
  {
    // The 30 s time-out is longer than the 20 s allowed below, so a destructor that waited for it
    // would fail the test.
    HttplibClient client(queue_, {30, {}, {}});
    client.PostForm(hanging.Url(), {}, [&](const HttpResult&) { ++calls; });
    // Makes sure the request has reached the server; otherwise the post might be dropped before
    // any transfer had begun.
    ASSERT_TRUE(hanging.WaitForRequest(std::chrono::seconds(20)));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  queue_.Drain();
  EXPECT_EQ(calls, 0);
}

TEST(FakeHttpClientTest, AnswersThroughTheQueueOrHolds) {
  engine::MainThreadQueue queue;
  services::FakeHttpClient fake(queue);
  fake.SetResponder([](const services::FakeHttpClient::Request& r) -> std::optional<HttpResult> {
    // Returning nothing keeps the request open until CompleteHeld answers it.
    if (r.Field("hold") == "1") return std::nullopt;
    return services::FakeHttpClient::Ok("body");
  });
  std::vector<std::string> got;
  fake.PostForm("u", {{"hold", "1"}},
                [&](const HttpResult& r) { got.push_back("held:" + r.body); });
  fake.PostForm("u", {}, [&](const HttpResult& r) { got.push_back(r.body); });
  // Even the answer that is ready at once must wait for the queue.
  EXPECT_TRUE(got.empty());
  queue.Drain();
  EXPECT_EQ(got, std::vector<std::string>{"body"});
  fake.CompleteHeld(services::FakeHttpClient::Ok("late"));
  queue.Drain();
  EXPECT_EQ(got.back(), "held:late");
  // Held requests are recorded as well as answered ones.
  EXPECT_EQ(fake.Requests().size(), 2u);
}

}  // namespace
