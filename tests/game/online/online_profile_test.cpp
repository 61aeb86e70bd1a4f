#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <httplib.h>

#include "game/online/country_lookup.h"
#include "game/online/online_names.h"
#include "game/online/online_services_data.h"
#include "game/state/game_data.h"
#include "support/loopback_http.h"
#include "tests/game/online/online_fixture.h"

namespace {

using game::GameData;
using game::OnlineNames;
using game::OnlineServicesData;

TEST(OnlineNamesTest, ThePlayersNameFollowsTheNameRules) {
    struct Case {
        const char* typed;
        bool ok;
        const char* name;
    };
    const std::string longName(40, 'n');
    // Outer spaces go, an inner one becomes an underscore, and angle brackets, '#', control bytes
    // and malformed UTF-8 are dropped before the length is judged. So "  ab  " is refused with two
    // characters left, while "Zo\xc3\xab" passes with three characters in four bytes. Two literals
    // are split because a hex escape swallows all hex digits that follow: \xfe written directly
    // before bc would be read as one oversized escape.
    for (const Case& c :
         {Case{"  ab  ", false, ""}, Case{"abc", true, "abc"}, Case{" john doe ", true, "john_doe"},
          Case{"<b>Ann</b>", true, "bAnn/b"}, Case{"A#nn", true, "Ann"}, Case{"Ann\x01\x7f", true, "Ann"},
          Case{"a\xff\xfe"
               "bc",
               true, "abc"},
          Case{"Zo\xc3\xab", true, "Zo\xc3\xab"},
          Case{"\xc0\xaf"
               "ab",
               false, ""},
          Case{"<>\n", false, ""}}) {
        const auto check = OnlineNames::CheckPlayerName(c.typed);
        EXPECT_EQ(check.ok, c.ok) << c.typed;
        EXPECT_EQ(check.name, c.name) << c.typed;
        EXPECT_EQ(check.message, c.ok ? "" : OnlineNames::NameTooShortMessage) << c.typed;
    }
    // A name that is too long is cut to the limit, not refused.
    EXPECT_EQ(OnlineNames::CheckPlayerName(longName).name.size(), OnlineNames::MaxNameBytes);
    // A cut never splits a character.
    std::string accents;
    for (int i = 0; i < 20; ++i) {
        accents += "\xc3\xa9";
    }
    // The leading one-byte x puts each two-byte letter at an odd offset, so the byte limit falls
    // inside a letter. With the limit at 32, x and fifteen letters take 31 bytes; the sixteenth
    // letter would end at byte 33 and is dropped whole, which leaves 16 characters.
    accents = "x" + accents;
    const auto cut = OnlineNames::CheckPlayerName(accents).name;
    EXPECT_EQ(cut.size(), OnlineNames::MaxNameBytes - 1);
    EXPECT_EQ(OnlineNames::CharacterCount(cut), 16u);
}

TEST(OnlineNamesTest, DisplayNamesFromTheServiceAreSplitAndChecked) {
    struct Case {
        const char* display;
        const char* name;
        const char* country;
        bool pass;
    };
    // A '+' after the country means a battle pass, a '-' none. A prefix that is not two letters is
    // dropped while its separator still counts, so "<>+Eve#1" has no country but has the pass. The
    // tag starts at the last '#', so "Odd#Name#1234" keeps its inner one. The minimum length for
    // typed names does not apply here: "Jo" stays.
    for (const Case& c :
         {Case{"FR+Anna#4711", "Anna", "FR", true}, Case{"DE-Player4821#0042", "Player4821", "DE", false},
          Case{"de-lower#1", "lower", "DE", false}, Case{"<>+Eve#1", "Eve", "", true},
          Case{"12-Bob", "Bob", "", false}, Case{"FR+<color=red>X#9", "color=redX", "FR", true},
          Case{"Jo", "Jo", "", false}, Case{"Odd#Name#1234", "Odd#Name", "", false}}) {
        const auto parts = OnlineNames::ParseDisplayName(c.display);
        EXPECT_EQ(parts.name, c.name) << c.display;
        EXPECT_EQ(parts.countryCode, c.country) << c.display;
        EXPECT_EQ(parts.hasBattlePass, c.pass) << c.display;
    }
    // The way back writes the same prefix but no tag.
    EXPECT_EQ(OnlineNames::DisplayName("DE", true, "Player4821"), "DE+Player4821");
    EXPECT_EQ(OnlineNames::DisplayName("FR", false, "Anna"), "FR-Anna");
}

TEST(CountryLookupTest, OnlyATwoLetterAnswerIsACountry) {
    struct Case {
        std::string body;
        const char* code;
    };
    // Line ends are trimmed and lower case is raised. The last case would trim to FR, but its
    // MaxAnswerBytes + 2 bytes are over the limit, so the length is judged before the trimming.
    for (const Case& c : {Case{"FR", "FR"}, Case{"de\n", "DE"}, Case{"US\r\n", "US"}, Case{"DEU", ""},
                          Case{"<html>", ""}, Case{"F", ""}, Case{"", ""}, Case{"1A", ""},
                          Case{"FR" + std::string(game::CountryLookup::MaxAnswerBytes, ' '), ""}}) {
        EXPECT_EQ(game::CountryLookup::ParseAnswer(c.body), c.code) << c.body;
    }
    // The base address may end in a slash or not; the path is joined with exactly one.
    EXPECT_EQ(game::CountryLookup::Url("http://h:1"), "http://h:1/country_code");
    EXPECT_EQ(game::CountryLookup::Url("http://h:1/geo/"), "http://h:1/geo/country_code");
    EXPECT_EQ(game::CountryLookup::StatusName(404), "NotFound");
    // A status without a known name is given as its number.
    EXPECT_EQ(game::CountryLookup::StatusName(418), "418");
}

// The IP-to-country service on a loopback port: answers as told, or holds the answer until the
// server stops.
class CountryServer {
  public:
    CountryServer() {
        http_.server().Get("/country_code", [this](const httplib::Request&, httplib::Response& res) {
            // The handler runs on a server thread while the test thread may be changing the
            // answer, so both take mutex_. The wait below gives the lock up while it blocks, so
            // Answer can still be called with a request held.
            std::unique_lock lock(mutex_);
            if (hold_) {
                // Only stopping_ ends the wait: a later Answer with hold set to false does not
                // free a request that is already held.
                release_.wait(lock, [this] { return stopping_; });
            }
            res.status = status_;
            res.set_content(body_, "text/plain");
        });
        // With one request per connection, no idle connection keeps a server thread busy between
        // lookups.
        http_.server().set_keep_alive_max_count(1);
        http_.Start();
    }
    // stopping_ is set and announced before Stop, since a held handler cannot return until then.
    // Stopping in the body also matters for lifetime: http_ is declared first and so destroyed
    // last, after the mutex, condition variable and body its handler uses.
    ~CountryServer() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        release_.notify_all();
        http_.Stop();
    }
    void Answer(int status, std::string body, bool hold) {
        const std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
        hold_ = hold;
    }
    [[nodiscard]] std::string Url() const { return http_.Url("/"); }

  private:
    test::LoopbackHttp http_;
    std::mutex mutex_;
    std::condition_variable release_;
    bool stopping_ = false;
    bool hold_ = false;
    int status_ = 200;
    std::string body_;
};

class OnlineProfileTest : public online_test::OnlineTest {
  protected:
    // The boards open at level 10, which is level index 9.
    OnlineProfileTest() { BootWith(R"({"leaderboardFromLevel": 10})"); }

    // Builds the game state afresh and waits for the profile's start-up and the boards' refresh
    // to end.
    OnlineServicesData& StartProfile() {
        // The reset makes Inst build a new state whose start-up runs again. Prefs and the cloud's
        // scores survive it, which lets one test play several runs in a row.
        GameData::ResetForTests();
        auto& online = GameData::Inst().OnlineData();
        const auto refreshing = [](const game::LeaderboardData& board) {
            return board.State() == game::LeaderboardState::InitializingOrRefreshing;
        };
        // The end of the start-up alone is not enough, because a board may still be refreshing
        // then. This is an EXPECT because ASSERT macros need a function that returns void.
        EXPECT_TRUE(StepUntil([&] {
            return online.StartupState() != OnlineServicesData::Startup::Running &&
                   !refreshing(online.GlobalLeaderboard) && !refreshing(online.WeeklyLeaderboard);
        }));
        return online;
    }

    // The display name the service holds for this device's player, without its tag.
    std::string PushedName() {
        // Looks through the first 25 places of the global board, so the player must have an entry
        // there to be found.
        const auto page = Await<std::vector<platform::CloudEntry>>(
            [&](auto done) { Cloud().GetScores("global", 0, 25, std::move(done)); });
        for (const auto& entry : page.value) {
            if (entry.playerId == Cloud().PlayerId()) {
                // The tag is cut at the last '#'. Without one, rfind gives npos and substr keeps
                // the whole name.
                return entry.displayName.substr(0, entry.displayName.rfind('#'));
            }
        }
        return "(none)";
    }

    // Counts the calls for both boards together, so callers compare the count before and after a
    // step. Scores are compared exactly, which holds for the small whole numbers used here.
    int AddScoreCalls(double score) {
        int count = 0;
        for (const auto& call : Cloud().Calls()) {
            count += call.value("call", "") == "AddScore" && call.value("score", -1.0) == score ? 1 : 0;
        }
        return count;
    }
};

TEST_F(OnlineProfileTest, TheCountryLookupsAnswersNeverTurnTheOnlineFeaturesOff) {
    CountryServer server;
    struct Case {
        const char* what;
        int status;
        std::string body;
        bool hold;
        const char* country;
        const char* warning;
    };
    // The order matters: the first case stores FR, and the failing ones after it must keep that
    // code. The held answer is ES, so a lookup that waited past its 0.3 seconds would show up as
    // the wrong country.
    const std::vector<Case> cases{
        {"a code", 200, "FR\n", false, "FR", nullptr},
        {"not found", 404, "", false, "FR", "Cant get country code: NotFound"},
        {"garbage", 200, "<html><body>hi</body></html>", false, "FR",
         "Cant get country code: the answer is not"},
        {"no answer in time", 200, "ES", true, "FR", "Cant get country code: "},
    };
    WriteOnlineSettings(R"({"countryLookupUrl": ")" + server.Url() +
                        R"(", "countryLookupTimeoutSeconds": 0.3})");
    // A different code is stored first, so FR in the first case can only come from the lookup's
    // answer.
    engine().prefs().SetString(OnlineServicesData::KeyCountryCode, "AT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, or a warning from the case before could satisfy the check below.
        log_.clear();
        server.Answer(c.status, c.body, c.hold);
        auto& online = StartProfile();
        EXPECT_EQ(online.StartupState(), OnlineServicesData::Startup::Done);
        EXPECT_EQ(online.CountryCode(), c.country);
        // The pushed name carries the kept country too, and its dash marks a player without the
        // battle pass.
        EXPECT_EQ(PushedName(), std::string(c.country) + "-" + online.PlayerName());
        if (c.warning != nullptr) {
            EXPECT_TRUE(Logged(engine::LogType::Warning, c.warning));
        }
        EXPECT_FALSE(Logged(engine::LogType::Warning, "OnlineServices will be disabled"));
        EXPECT_EQ(online.GlobalLeaderboard.State(), game::LeaderboardState::Ready);
    }

    test::RefusingPort refusing;
    WriteOnlineSettings(R"({"countryLookupUrl": ")" + refusing.Url() + R"("})");
    log_.clear();
    auto& offline = StartProfile();
    EXPECT_EQ(offline.StartupState(), OnlineServicesData::Startup::Done)
        << "a failed transport keeps them on";
    EXPECT_EQ(offline.CountryCode(), "FR");
    EXPECT_TRUE(Logged(engine::LogType::Warning, "Cant get country code: "));

    WriteOnlineSettings(R"({"countryLookupUrl": ""})");
    log_.clear();
    auto& unasked = StartProfile();
    EXPECT_EQ(unasked.StartupState(), OnlineServicesData::Startup::Done) << "without a lookup address";
    EXPECT_EQ(unasked.CountryCode(), "FR");
    EXPECT_FALSE(Logged(engine::LogType::Warning, "Cant get country code"))
        << "nothing was asked, so nothing failed";
}

TEST_F(OnlineProfileTest, AFailedStartUpLeavesTheBoardsFailedForTheRun) {
    // Scripted before the start-up, because that is when the sign-in happens.
    Cloud().Script(platform::CloudCall::SignIn,
                   {platform::CloudError{platform::CloudErrorKind::Transport, "no network"}});
    auto& online = StartProfile();
    EXPECT_EQ(online.StartupState(), OnlineServicesData::Startup::Disabled);
    EXPECT_TRUE(Logged(engine::LogType::Warning,
                       "OnlineServices will be disabled, init error: Transport: no network"));
    // The extra frames give a late refresh the chance to change the boards; they must still be
    // failed afterwards.
    runner().StepFrames(5);
    EXPECT_EQ(online.GlobalLeaderboard.State(), game::LeaderboardState::FailedToRefresh);
    EXPECT_EQ(online.WeeklyLeaderboard.State(), game::LeaderboardState::FailedToRefresh);
    EXPECT_FALSE(online.WeeklyLeaderboard.PendingReward.has_value());
}

TEST_F(OnlineProfileTest, ANameChangeFollowsTheRulesAndIsPushed) {
    engine().prefs().SetString(OnlineServicesData::KeyCountryCode, "DE");
    auto& online = StartProfile();
    int changes = 0;
    // Added after the start-up, so changes made during it are not counted.
    online.OnProfileChange.Add([&] { ++changes; });
    const std::string before = online.PlayerName();

    // Trimmed to "Al", the name has two characters. A refusal leaves the name alone and raises no
    // event.
    const auto refused = online.ChangeName(" Al ");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, OnlineNames::NameTooShortMessage);
    EXPECT_EQ(online.PlayerName(), before);
    EXPECT_EQ(changes, 0);

    // The space becomes an underscore and '<' is dropped, which gives "Zed_3". The name and the
    // pref change at once, but the push to the cloud needs the frames stepped below.
    const auto taken = online.ChangeName("Zed <3");
    EXPECT_TRUE(taken.ok);
    EXPECT_EQ(online.PlayerName(), "Zed_3");
    EXPECT_EQ(engine().prefs().GetString(OnlineServicesData::KeyPlayerName), "Zed_3");
    EXPECT_EQ(changes, 1);
    runner().StepFrames(3);
    EXPECT_EQ(PushedName(), "DE-Zed_3");

    online.ChangeIcon(4);
    EXPECT_EQ(online.PlayerIcon(), 4);
    EXPECT_EQ(changes, 2);
}

TEST_F(OnlineProfileTest, AWonLevelCountsOnBothBoardsOnceTheyAreUnlocked) {
    auto& online = StartProfile();
    struct Case {
        int advancedIndex;
        int points;
    };
    // Index 8 is level 9, still locked, and sends nothing. Index 9 is level 10 and sends one point
    // to each board, so two calls are counted.
    for (const Case& c : {Case{8, 0}, Case{9, 1}}) {
        const int before = AddScoreCalls(1);
        GameData::Inst().SetCurrentLevelIndex(c.advancedIndex);
        EXPECT_EQ(online.IsLeaderboardsUnlocked(), c.points > 0);
        online.OnLevelCompleted();
        runner().StepFrames(4);
        EXPECT_EQ(AddScoreCalls(1) - before, 2 * c.points) << c.advancedIndex;
    }
    const auto own =
        Await<platform::CloudEntry>([&](auto done) { Cloud().GetPlayerScore("weekly", std::move(done)); });
    EXPECT_EQ(own.value.score, 1);

    // The submit goes to the global board first and to the weekly one after that has succeeded.
    // The failed call is counted as well, so one call here means the second was not made.
    Cloud().Script(platform::CloudCall::AddScore,
                   {platform::CloudError{platform::CloudErrorKind::Service, "busy"}});
    const int before = AddScoreCalls(1);
    online.OnLevelCompleted();
    runner().StepFrames(4);
    EXPECT_TRUE(Logged(engine::LogType::Error, "Leaderboard submit error: Service: busy"));
    EXPECT_EQ(AddScoreCalls(1) - before, 1) << "a failure on the global board skips the weekly one";
}

TEST_F(OnlineProfileTest, TheGlobalBoardCountsTheLevelsWonBeforeItOpenedOnce) {
    GameData::ResetForTests();
    // StartProfile resets the state once more, so the index gets to the new run through what was
    // saved, not through this object.
    GameData::Inst().SetCurrentLevelIndex(25);  // on level 26: 25 won, none told yet
    StartProfile();
    const auto score = [&](const char* board) {
        return Await<platform::CloudEntry>([&](auto done) { Cloud().GetPlayerScore(board, std::move(done)); })
            .value.score;
    };
    EXPECT_EQ(score("global"), 25);
    EXPECT_EQ(score("weekly"), 0) << "the week counts what is won in it";

    auto& online = GameData::Inst().OnlineData();
    // A level won while the game runs adds one point to both boards: 25 becomes 26 globally, and
    // the week goes from 0 to 1.
    GameData::Inst().SetCurrentLevelIndex(26);
    online.OnLevelCompleted();
    runner().StepFrames(4);
    EXPECT_EQ(score("global"), 26);
    EXPECT_EQ(score("weekly"), 1);

    // A new run tells the board nothing twice; one level won while it was not listening goes in.
    GameData::Inst().SetCurrentLevelIndex(27);
    // The start-up sends the difference to what was already told, 27 - 26 = 1, and to the global
    // board alone, so the week stays at 1. From here on the reference named online is out of date;
    // score asks the cloud and is not affected.
    StartProfile();
    EXPECT_EQ(score("global"), 27);
    EXPECT_EQ(score("weekly"), 1);
}

}  // namespace
