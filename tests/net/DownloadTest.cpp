// Picture and text downloads: decoded textures, error statuses and undecodable bytes.
#include <gtest/gtest.h>

#include <optional>

#include "net/LoopbackServer.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/Download.h"
#include "platform/render/Image.h"

using namespace Engine;
using namespace Engine::Net;

namespace {

// Runs picture and text downloads over the curl transport against a web server on the loopback
// interface. SetUp installs the transport, encodes a 3 by 2 picture, registers the routes and then
// starts the server. Each test starts a download, steps the harness world until the callback has
// filled an optional, and checks what was handed over.
class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Http::Use(std::make_unique<CurlTransport>());
        Image picture(3, 2, Color{1, 0, 0, 1});
        auto png = picture.EncodePNG();
        ASSERT_TRUE(png);
        // Kept in the fixture because the route handler reads the bytes later, whenever a request
        // comes in.
        pngBytes.assign(png->begin(), png->end());
        server.server().Get("/icon.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(pngBytes, "image/png");
        });
        server.server().Get("/garbage.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("not a picture", "image/png");
        });
        server.server().Get("/ip", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("203.0.113.7\r\n", "text/plain");
        });
        server.Start();
    }
    void TearDown() override {
        // The transport goes before the server, which closes its kept-alive connections first.
        Http::Use(nullptr);
        server.Stop();
    }
    TestSupport::Harness h;
    NetTest::LoopbackServer server;
    std::string pngBytes;
};

TEST_F(DownloadTest, PicturesBecomeTexturesOrFailWithTheirReason) {
    struct Case {
        const char* path;
        bool success;
        const char* errorStart;
    };
    // No route is registered for /nothing.png, so the server's own 404 supplies the status line
    // expected as the error.
    const Case cases[] = {
        {"/icon.png", true, ""},
        {"/nothing.png", false, "HTTP/1.1 404 Not Found"},
        {"/garbage.png", false, "the picture cannot be decoded"},
    };
    for (const Case& c : cases) {
        std::optional<TextureDownload> got;
        Download::Texture(server.Url(c.path), [&](const TextureDownload& d) { got = d; });
        ASSERT_TRUE(NetTest::RunUntil(h, [&] { return got.has_value(); })) << c.path;
        EXPECT_EQ(got->success, c.success) << c.path << ": " << got->error;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The empty prefix of the success row matches whatever the error holds.
        EXPECT_EQ(got->error.rfind(c.errorStart, 0), 0u) << c.path << ": " << got->error;
        if (c.success) {
            ASSERT_TRUE(got->texture) << c.path;
            EXPECT_EQ(got->texture->width(), 3);
            EXPECT_EQ(got->texture->height(), 2);
        } else {
            EXPECT_FALSE(got->texture) << c.path;
        }
    }
}

TEST_F(DownloadTest, TextDownloadsGiveTheBodyAsItCame) {
    std::optional<TextDownload> got;
    Download::Text(server.Url("/ip"), [&](const TextDownload& d) { got = d; });
    ASSERT_TRUE(NetTest::RunUntil(h, [&] { return got.has_value(); }));
    EXPECT_TRUE(got->success) << got->error;
    EXPECT_EQ(got->text, "203.0.113.7\r\n");
}

}  // namespace
