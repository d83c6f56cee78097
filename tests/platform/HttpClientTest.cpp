/*
 * Runs HttpClient against a LocalHttpServer whose replies are set by path before each request,
 * while the address check runs with no server at all. Each call returns a result whose ok flag
 * decides success; status, body and error tell the rest. A failure can therefore still carry a
 * status and a body, as with a 500, or a status of 0 when no reply came.
 */
#include "platform/HttpClient.h"

#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

using qvt::platform::HttpClient;
using qvt::test::LocalHttpServer;

TEST(HttpClientTest, CheckUrlJudgesAddressesBeforeAnyRequest)
{
    struct Case { const char* url; HttpClient::UrlCheck expected; };
    // The upper-case scheme passes because schemes are compared without regard to case. An address
    // with a scheme but nothing after it gets its own code, apart from text that is no address.
    const Case cases[] = {
        {"http://127.0.0.1:8080/a?b=c", HttpClient::kUrlOk},
        {"HTTPS://example.org/", HttpClient::kUrlOk},
        {"not an address", HttpClient::kUrlSyntaxError},
        {"", HttpClient::kUrlSyntaxError},
        {"file:///etc/passwd", HttpClient::kUrlUnsupportedProtocol},
        {"ftp://example.org/x", HttpClient::kUrlUnsupportedProtocol},
        {"http://", HttpClient::kUrlNoHost},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpClient::CheckUrl(c.url), c.expected) << c.url;
    // The second argument names the protocols to accept, so the same ftp address that the table
    // refuses passes here.
    EXPECT_EQ(HttpClient::CheckUrl("ftp://example.org/x", "ftp"), HttpClient::kUrlOk);
}

TEST(HttpClientTest, GetAndPostCarryBytesBothWays)
{
    LocalHttpServer server;
    // The length is given because a string built from the pointer alone would end at the zero byte
    // and hold only "a". The zero, the 0xFF and the line end would each show up a transfer that
    // treats the body as text.
    const std::string binary("a\0b\xFF\r\n", 6);
    server.Set("/data", binary);
    server.Set("/submit", "accepted");

    const auto got = HttpClient::Get(server.Url("/data"));
    EXPECT_TRUE(got.ok) << got.error;
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, binary);

    const auto posted = HttpClient::Post(server.Url("/submit"), R"({"version":"2.2"})", "application/json");
    EXPECT_TRUE(posted.ok) << posted.error;
    EXPECT_EQ(posted.body, "accepted");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].body, R"({"version":"2.2"})");
    // The server's header map is keyed in lower case, and at() throws when the header was not
    // sent, which fails the test.
    EXPECT_EQ(requests[1].headers.at("content-type"), "application/json");
}

TEST(HttpClientTest, FailuresAreReportedNotSwallowed)
{
    LocalHttpServer server;
    LocalHttpServer::Response error;
    error.status = 500;
    error.reason = "Internal Server Error";
    error.body = "broken";
    server.Set("/error", error);
    LocalHttpServer::Response silent;
    // This path never gets a reply, so only the client's own timeout, 300 ms below, can end the
    // request.
    silent.kind = LocalHttpServer::Response::Kind::Silent;
    server.Set("/silent", silent);
    server.Set("/big", std::string(2000, 'x'));

    const auto failed = HttpClient::Get(server.Url("/error"));
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.status, 500);
    // The body of an error reply is kept, so a caller can still read what the server said.
    EXPECT_EQ(failed.body, "broken");
    EXPECT_FALSE(failed.error.empty());

    HttpClient::Options quick;
    quick.timeoutMs = 300;
    const auto timedOut = HttpClient::Get(server.Url("/silent"), quick);
    EXPECT_FALSE(timedOut.ok);
    EXPECT_EQ(timedOut.status, 0);
    EXPECT_FALSE(timedOut.error.empty());

    HttpClient::Options small;
    small.maxBodyBytes = 1000;
    const auto tooLong = HttpClient::Get(server.Url("/big"), small);
    EXPECT_FALSE(tooLong.ok);
    // Allows for part of the body having been kept, but no more than the limit: at most 1000 of
    // the 2000 bytes.
    EXPECT_LE(tooLong.body.size(), 1000u);
}

TEST(HttpClientTest, RedirectsStayOnWebProtocols)
{
    LocalHttpServer server;
    server.Set("/target", "arrived");
    LocalHttpServer::Response moved;
    moved.status = 302;
    moved.reason = "Found";
    // A location without scheme or host, which the client has to resolve against the address it
    // asked for.
    moved.headers = {{"Location", "/target"}};
    server.Set("/moved", moved);
    // Copied from the working redirect, so the target's protocol is the only difference between
    // the two.
    LocalHttpServer::Response toFile = moved;
    toFile.headers = {{"Location", "file:///etc/hostname"}};
    server.Set("/to-file", toFile);

    const auto followed = HttpClient::Get(server.Url("/moved"));
    EXPECT_TRUE(followed.ok) << followed.error;
    EXPECT_EQ(followed.body, "arrived");

    // The address asked for is itself valid http; the file target appears only in the reply, so
    // the protocol has to be judged again at the redirect.
    const auto refused = HttpClient::Get(server.Url("/to-file"));
    EXPECT_FALSE(refused.ok);
}
