/*
 * Checks how the game's static calls and the back key reach a host that has only some methods.
 * Each table row installs a fake host for its own scope, sets how often the display must be
 * paused, makes the call, and compares the result with the methods that the host recorded. The
 * launched shell around each test supplies the mock display and the scene that the back key
 * travels through.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/FakeDisplay.h"
#include "engine_base/BaseSence.h"
#include "engine_base/HostActivity.h"
#include "platform/system/Director.h"

using Ovin::HostActivity;
using ::testing::Return;

namespace {

/// A host with some methods, each answering with a fixed value; it records what the game called.
class FakeHost : public HostActivity {
public:
    explicit FakeHost(std::map<std::string, int> answers) : answers(std::move(answers)) {
        Ovin::setHostActivity(this);
    }
    // Takes the host out at the end of the scope, so the game is not left with a dangling pointer
    // and the next row can install its own.
    ~FakeHost() override { Ovin::setHostActivity(nullptr); }

    bool has(const Method& method) override { return answers.contains(method.name); }
    int call(const Method& method, std::span<const int> /*arguments*/) override {
        called.emplace_back(method.name);
        // Throws for a name without an answer, so a call that the host does not claim to have
        // cannot pass unnoticed.
        return answers.at(method.name);
    }

    std::map<std::string, int> answers;
    std::vector<std::string> called;
};

using HostCalls = LaunchedShell;

TEST_F(HostCalls, PauseTheDisplayAndCallTheHostOnlyWhenItHasTheMethod) {
    struct Case {
        const char* method;
        std::function<int()> call;
        int answer;   ///< What the host's method returns.
        int result;   ///< What the game sees when the host has it.
        int missing;  ///< What the game sees when it has not.
        bool pauses;  ///< The display is paused first.
    };
    // The comma gives void calls a result of 0. The second getGameTime row shows that an answer of
    // 0 is passed on and not mistaken for the -1 of a missing method.
    const Case cases[] = {
        {"exit_game", [] { return BaseSence::ExitGame(), 0; }, 0, 0, 0, true},
        {"getGameTime", [] { return BaseSence::getDateFromJava(); }, 20455, 20455, -1, true},
        {"getGameTime", [] { return BaseSence::getDateFromJava(); }, 0, 0, -1, true},
        {"direct_call", [] { return BaseSence::callService(), 0; }, 0, 0, 0, true},
        {"viewMoreGame", [] { return BaseSence::callMoreGame(), 0; }, 0, 0, 0, true},
        {"isOpenMusic", [] { return int{BaseSence::isMusicOpen()}; }, 1, 1, 0, false},
        {"isOpenMusic", [] { return int{BaseSence::isMusicOpen()}; }, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        {
            FakeHost host({{c.method, c.answer}});
            // Set before the call and verified at the end of the block, so pauses are counted for
            // each half of a row alone.
            EXPECT_CALL(display(), hideNotify()).Times(c.pauses ? 1 : 0);
            EXPECT_EQ(c.call(), c.result) << c.method;
            EXPECT_EQ(host.called, std::vector<std::string>{c.method});
            ::testing::Mock::VerifyAndClearExpectations(&display());
        }
        {
            // A host is present but lacks the method, so the name must decide, not the mere
            // presence of a host.
            FakeHost host({{"somethingElse", 7}});
            EXPECT_CALL(display(), hideNotify()).Times(0);
            EXPECT_EQ(c.call(), c.missing) << c.method << " missing";
            EXPECT_TRUE(host.called.empty());
            ::testing::Mock::VerifyAndClearExpectations(&display());
        }
    }
}

// No fake host is installed here, and the results match those for a missing method.
TEST_F(HostCalls, WithoutAHostNothingIsCalled) {
    EXPECT_CALL(display(), hideNotify()).Times(0);
    BaseSence::ExitGame();
    EXPECT_EQ(BaseSence::getDateFromJava(), -1);
    EXPECT_FALSE(BaseSence::isMusicOpen());
}

TEST_F(HostCalls, TheBackKeyEndsTheGameOnlyWhereTheDisplayAllowsIt) {
    struct Case {
        bool accepted;
        bool hostHasExit;
        int pauses;
        std::vector<std::string> called;
    };
    // The second row shows that the display is not paused for an exit the host lacks; the third,
    // that a refusal by the display keeps the host from being called at all.
    const Case cases[] = {
        {true, true, 1, {"exit_game"}},
        {true, false, 0, {}},
        {false, true, 0, {}},
    };
    for (const Case& c : cases) {
        FakeHost host(c.hostHasExit ? std::map<std::string, int>{{"exit_game", 0}}
                                    : std::map<std::string, int>{});
        // Only sets the answer, without demanding a call. Clearing expectations leaves it in
        // place, and the next row's answer overrides it.
        ON_CALL(display(), acceptsBackKey()).WillByDefault(Return(c.accepted));
        EXPECT_CALL(display(), hideNotify()).Times(c.pauses);
        // Goes through the layers of the running scene, as a real key press does.
        platform::director().dispatchBackKey();
        EXPECT_EQ(host.called, c.called) << c.accepted << c.hostHasExit;
        ::testing::Mock::VerifyAndClearExpectations(&display());
    }
}

}  // namespace
