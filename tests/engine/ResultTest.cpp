// Result: reading the side a result does not hold fails with a message that says so, and in game
// code the engine logs it and the frame goes on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/Result.h"
#include "support/Harness.h"

using namespace Engine;

namespace {

TEST(ResultTest, ReadingTheSideAResultDoesNotHoldFailsWithAClearMessage) {
    // Err carries only the message, so the same call can fill a result of any value type, void
    // included.
    Result<std::string> failed = Err("settings.json cannot be read");
    Result<std::string> good = std::string("value");
    Result<void> done = Ok();
    Result<void> broken = Err("disk full");
    EXPECT_EQ(good.value(), "value");
    EXPECT_EQ(*good, "value");
    EXPECT_EQ(failed.error(), "settings.json cannot be read");
    EXPECT_EQ(broken.error(), "disk full");
    EXPECT_EQ(failed.value_or("fallback"), "fallback");

    // One wrong read and the pieces of text its exception must contain. Fragments leave the rest
    // of the wording free.
    struct Case {
        const char* name;
        std::function<void()> read;
        std::vector<std::string> message;  // fragments
    };
    // The reads capture the results above by reference and run in order. The one that moves from
    // the failed result comes after its other reads, and it expects only the general text because
    // the message may have been moved away.
    const Case cases[] = {
        {"value() of an error", [&] { (void)failed.value(); }, {"value of a failed result", "settings.json cannot be read"}},
        {"* of an error", [&] { (void)*failed; }, {"value of a failed result"}},
        {"-> of an error", [&] { (void)failed->size(); }, {"value of a failed result"}},
        {"value() of a moved error", [&] { (void)std::move(failed).value(); }, {"value of a failed result"}},
        {"error() of a success", [&] { (void)good.error(); }, {"error of a successful result"}},
        {"error() of a void success", [&] { (void)done.error(); }, {"error of a successful result"}},
    };
    for (const Case& c : cases) {
        try {
            c.read();
            // Reached only when the read did not throw. The catch below takes BadResultAccess
            // alone, so an exception of another type fails the test as well.
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const BadResultAccess& e) {
            for (const std::string& fragment : c.message)
                EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(ResultTest, AWrongReadInGameCodeIsLoggedAndTheFrameGoesOn) {
    class Reader : public Component {
    public:
        int updates = 0;
        void Update() override {
            // Counted before the read that throws, so a count of 2 after two frames shows that
            // Update is called again after its first failure.
            ++updates;
            Result<int> missing = Err("no such level");
            (void)missing.value();
        }
    };
    TestSupport::Harness h;
    Reader* reader = Object::Create("Reader")->AddComponent<Reader>();
    h.Step(2);
    EXPECT_EQ(reader->updates, 2);
    // The logged line carries the result's own error text, so the cause can be found without a
    // debugger.
    EXPECT_TRUE(h.Logged("value of a failed result was read (the error: no such level)"));
    EXPECT_TRUE(h.Logged("'Reader'")) << "the line names the object";
}

}  // namespace
