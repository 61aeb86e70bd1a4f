/*
 * Tests the path of a custom analytics event from Track to its sinks. Track reads the automatic
 * parameters, adds the event's own values under their names and passes the prepared event on; the
 * handler then writes a debug line, a Firebase event and a JSON text for the publisher. The first
 * two tests check the conversions on hand-built parameters, and the fixture tests run whole events
 * against a booted game. An exception while the parameters are gathered ends as a logged error,
 * with no event sent.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/state/custom_event_catalogue.h"
#include "game/state/custom_events.h"
#include "game/state/game_data.h"
#include "game/state/state_fixture.h"

namespace {

using game::AnalyticsParameters;
using game::AnalyticsValue;
using game::ZarnCustomAnalyticsEventHandler;
using game::ZarnCustomAnalyticsEventPrepared;
using game::ZarnCustomAnalyticsEvents;

// The numbers all differ, so a parameter wired to the wrong getter shows up in the expected JSON.
// 0.25 is exact in binary, so it prints and compares without rounding.
class FakeLevel final : public engine::Object, public game::ILevelSession {
  public:
    [[nodiscard]] int TilesPlaced() const override { return 17; }
    [[nodiscard]] int WinStreakLevel() const override { return 2; }
    [[nodiscard]] bool LavaEventActive() const override { return true; }
    [[nodiscard]] int EvalBoardFreeCells() const override { return 23; }
    [[nodiscard]] float EvalLevelCompletionRate() const override { return 0.25f; }
};

// Acts as a parameter whose source cannot be read: its name is available, but asking for the value
// throws.
class FailingParameter final : public game::AnalyticsEventParameter {
  public:
    [[nodiscard]] std::string ParameterName() const override { return "broken"; }
    [[nodiscard]] AnalyticsValue GetValue() const override { throw std::runtime_error("no value today"); }
};

// Takes the list by value so that names and values can be moved out of it. The order given is
// kept, and a repeated name would throw from Add.
AnalyticsParameters Params(std::vector<std::pair<std::string, AnalyticsValue>> entries) {
    AnalyticsParameters parameters;
    for (auto& [name, value] : entries) {
        parameters.Add(std::move(name), std::move(value));
    }
    return parameters;
}

class CustomEventsTest : public test::StateTest {
  protected:
    // The pointers refer to events held by the recorder, so they stay valid after the returned
    // vector is gone.
    [[nodiscard]] std::vector<const ZarnCustomAnalyticsEventPrepared*> Sent() const {
        return analytics_->Of<ZarnCustomAnalyticsEventPrepared>();
    }
    [[nodiscard]] static std::vector<std::string> Names(const ZarnCustomAnalyticsEventPrepared& e) {
        std::vector<std::string> names;
        for (const auto& entry : e.Parameters.Entries()) {
            names.push_back(entry.first);
        }
        return names;
    }
};

TEST(CustomEventTextTest, TheTextFormIsCompactJsonInParameterOrder) {
    struct Case {
        AnalyticsParameters parameters;
        std::string json;
    };
    // A string goes out bare when its whole text is a JSON number: "12" and "-0.5e3" do, while
    // "12-3", " 12", "007" and "+5" stay quoted because JSON has no such numbers. Booleans and
    // null become the strings "True", "False" and "null", and NaN and infinity are quoted since
    // JSON has no literal for them. 0.1f must print as 0.1, not as the longer decimal it becomes
    // when widened to double.
    const std::vector<Case> cases = {
        {Params({{"level", 12}, {"reason", std::string("restart_fail")}}),
         R"({"level":12,"reason":"restart_fail"})"},
        {Params({}), "{}"},
        {Params({{"forced", true}, {"off", false}}), R"({"forced":"True","off":"False"})"},
        {Params({{"a", std::string("12")}, {"b", std::string("12-3")}, {"c", std::string("-0.5e3")}}),
         R"({"a":12,"b":"12-3","c":-0.5e3})"},
        {Params({{"none", std::monostate{}}, {"big", std::int64_t{1} << 40}}),
         R"({"none":"null","big":1099511627776})"},
        {Params({{"rate", 0.1f}, {"tiny", 1e-7f}, {"d", 2.5}}), R"({"rate":0.1,"tiny":1E-07,"d":2.5})"},
        {Params({{"nan", std::numeric_limits<float>::quiet_NaN()},
                 {"inf", std::numeric_limits<double>::infinity()}}),
         R"({"nan":"NaN","inf":"Infinity"})"},
        {Params({{"source", std::string("say \"hi\"\\\n")}, {"odd key\"", 1}}),
         R"({"source":"say \"hi\"\\\n","odd key\"":1})"},
        {Params({{"lead", std::string(" 12")}, {"zero", std::string("007")}, {"plus", std::string("+5")}}),
         R"({"lead":" 12","zero":"007","plus":"+5"})"},
    };
    for (const Case& c : cases) {
        const std::string json = ZarnCustomAnalyticsEventHandler::DictionaryToJson(c.parameters);
        EXPECT_EQ(json, c.json);
        // The third argument turns exceptions off, so invalid text comes back as a discarded value
        // and fails this check instead of throwing out of the test.
        EXPECT_FALSE(engine::Json::parse(json, nullptr, false).is_discarded()) << json;
    }
}

TEST(CustomEventTextTest, FirebaseParametersAndTheDebugLine) {
    const auto parameters = Params({{"none", std::monostate{}},
                                    {"level", 3},
                                    {"rate", 0.5f},
                                    {"payer", true},
                                    {"name", std::string("x")}});
    std::vector<platform::FirebaseParameter> converted;
    for (const auto& entry : parameters.Entries()) {
        converted.push_back(ZarnCustomAnalyticsEventHandler::ToFirebaseParameter(entry));
    }
    // Stops here on a wrong count, since the lines below index up to 4.
    ASSERT_EQ(converted.size(), 5u);
    // Integers widen to 64 bits and floats to double, while booleans and null go as text. std::get
    // throws if the variant holds another type, so these lines check the type as well as the
    // value.
    EXPECT_EQ(std::get<std::string>(converted[0].value), "null");
    EXPECT_EQ(std::get<std::int64_t>(converted[1].value), 3);
    EXPECT_EQ(std::get<double>(converted[2].value), 0.5);
    EXPECT_EQ(std::get<std::string>(converted[3].value), "True");
    EXPECT_EQ(std::get<std::string>(converted[4].value), "x");

    EXPECT_EQ(ZarnCustomAnalyticsEventHandler::DebugLine(ZarnCustomAnalyticsEventPrepared("e", parameters)),
              "Analytics: e (none = null, level = 3, rate = 0.5, payer = True, name = x)");
    EXPECT_EQ(ZarnCustomAnalyticsEventHandler::DebugLine(ZarnCustomAnalyticsEventPrepared("empty", {})),
              "Analytics: empty ()");
    // A second Add under the same name throws rather than overwriting, which is what makes an
    // event with clashing names fail as a whole.
    AnalyticsParameters twice;
    twice.Add("a", 1);
    EXPECT_THROW(twice.Add("a", 2), std::invalid_argument);
}

TEST_F(CustomEventsTest, InALevelBoosterUsedCarriesTheSessionsSnapshotsThenItsValues) {
    // A threshold of 0 has lives on from the first level, so the lives parameter appears in the
    // event.
    BootWith(R"({"enableLivesFromLevelIndex": 0})");
    FakeLevel level;
    // The session is read during TrackBoosterUsed, so the fake has to stay in scope until then.
    game::Neighbours::SetLevelSession(engine::Handle<game::ILevelSession>(&level));
    // Also reports to the publisher, which is why two publisher calls are counted below while
    // Sent() holds one event: the coin report is of another type.
    game::GameData::Inst().ChangeCoins(120, "x");
    auto& shuffle = game::GameData::Inst().GetBoostersData().GetBoosterData(game::BoosterType::Shuffle);
    shuffle.SetAmount(2);

    game::AnalyticsUtil::TrackBoosterUsed(shuffle);
    ASSERT_EQ(Sent().size(), 1u);
    const ZarnCustomAnalyticsEventPrepared& e = *Sent()[0];
    EXPECT_EQ(e.EventName, "booster_used");
    // Seven automatic parameters come first, then booster_type, empty_cells and booster_amount.
    // The order matters because all three sinks keep it.
    EXPECT_EQ(Names(e), (std::vector<std::string>{"level", "coins", "moves_made", "win_streak_level",
                                                  "lava_event_active", "lives", "level_completion_rate",
                                                  "booster_type", "empty_cells", "booster_amount"}));
    const std::string json =
        R"({"level":1,"coins":120,"moves_made":17,"win_streak_level":2,"lava_event_active":)"
        R"("True","lives":5,"level_completion_rate":0.25,"booster_type":"Shuffle",)"
        R"("empty_cells":23,"booster_amount":2})";
    EXPECT_EQ(ZarnCustomAnalyticsEventHandler::DictionaryToJson(e.Parameters), json);

    // The handler's three sinks: debug line, Firebase in order, publisher text.
    EXPECT_TRUE(
        Logged(engine::LogType::Log, "Analytics: booster_used (level = 1, coins = 120, moves_made = 17"));
    const auto firebase = FirebaseEvents();
    ASSERT_EQ(firebase.size(), 1u);
    EXPECT_EQ(firebase[0]["event"], "booster_used");
    // A Firebase parameter is recorded as a [name, value] pair, and index 6 is the seventh name in
    // the list above.
    EXPECT_EQ(firebase[0]["parameters"][6], engine::Json::array({"level_completion_rate", 0.25}));
    const auto publisher = PublisherCalls();
    ASSERT_EQ(publisher.size(), 2u) << "the coins' soft_income, then the event";
    EXPECT_EQ(publisher[1]["name"], "booster_used");
    EXPECT_EQ(publisher[1]["json"], json);
}

TEST_F(CustomEventsTest, OutsideALevelTheAutomaticParametersReadTheStoredState) {
    BootWith(R"({"winstreakEnabled": false})");
    engine().prefs().SetInt("SkillLevel", 4);
    // The stored index counts from zero, so 30 is reported as level 31.
    game::GameData::Inst().SetCurrentLevelIndex(30);

    // The lives threshold is left at its default of 9999999, far above index 30, so lives is
    // missing from the text. Without a level session moves_made falls back to 0.
    ZarnCustomAnalyticsEvents::Get().LevelFailed.Track(ZarnCustomAnalyticsEvents::EventContextRestartHud);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(ZarnCustomAnalyticsEventHandler::DictionaryToJson(Sent()[0]->Parameters),
              R"({"level":31,"coins":0,"moves_made":0,"skill_streak_level":4,"lava_event_active":"False",)"
              R"("reason":"restart_hud"})")
        << "lives are off, the streak is the skill count, nothing runs in a level";
}

TEST_F(CustomEventsTest, TheCatalogueEntriesCarryTheirOwnAutomaticSets) {
    BootWith("{}");
    // One purchase makes the player a payer, so is_payer reads "True" in the entries that carry
    // it.
    game::GameData::Inst().OnInAppPurchased("CoinsTier2");
    const auto& events = ZarnCustomAnalyticsEvents::Get();
    events.LavaStarted.Track("5-2");
    events.ChainClaimed.Track(1, 0);
    events.WheelOfFortuneSpin.Track(4, "free");
    events.ReviveUsed.Track();
    // Here the event name is an argument and no automatic parameters are added, so the text starts
    // with the race values.
    ZarnCustomAnalyticsEvents::RaceStateChanged("race_win_round", 2, 5, 9, 1, 12.5f);

    const std::vector<std::string> expected = {
        R"({"level":1,"coins":0,"chain":"5-2"})",
        R"({"level":1,"is_payer":"True","variant":1,"block":0})",
        R"({"level":1,"is_payer":"True","coins":0,"spin_num":4,"type":"free"})",
        R"({"level":1,"coins":0,"moves_made":0,"win_streak_level":0,"lava_event_active":"False"})",
        R"({"race_round_index":2,"race_wins":5,"race_total_wins":9,"race_total_loses":1,"race_minutes":12.5})",
    };
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(ZarnCustomAnalyticsEventHandler::DictionaryToJson(sent[i]->Parameters), expected[i])
            << sent[i]->EventName;
    }
    EXPECT_EQ(sent[4]->EventName, "race_win_round");
    EXPECT_EQ(events.BPassClaimedPaid.EventName(), "pass_claimed_paid");
    // Compares the pointers, not the values: both lists begin with a level parameter, yet the
    // objects must be distinct.
    EXPECT_NE(events.LevelFailed.GetAutoParameters()[0], events.BoosterUsed.GetAutoParameters()[0])
        << "every event owns its parameter objects";
}

TEST_F(CustomEventsTest, AFailingReadOrARepeatedNameDropsTheEventAndTheGameGoesOn) {
    BootWith("{}");
    // The level is read without trouble before the broken parameter throws, so this also shows
    // that a partly filled event is not sent.
    const game::ZarnCustomAnalyticsEvent<int> failing(
        "failing", {"value"},
        {std::make_shared<game::LevelNumberParameter>(), std::make_shared<FailingParameter>()});
    EXPECT_NO_THROW(failing.Track(1));
    EXPECT_TRUE(Logged(engine::LogType::Error, "Custom event failing dropped: no value today"));

    // The event's first own name repeats the automatic "level", so adding it throws inside Track,
    // which logs the error and returns.
    const game::ZarnCustomAnalyticsEvent<int, int, int, int, float> clash(
        "clash", {"level", "b", "c", "d", "e"}, {std::make_shared<game::LevelNumberParameter>()});
    EXPECT_NO_THROW(clash.Track(1, 2, 3, 4, 5.0f));
    EXPECT_TRUE(Logged(engine::LogType::Error, "Custom event clash dropped"));
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
