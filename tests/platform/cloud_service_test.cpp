/*
 * Exercises the cloud service as several devices would: data folders under one temporary directory
 * share a cloud folder, and each device signs in, saves, loads and posts scores through callbacks.
 * Most tests go through Await, which turns a callback into a returned answer, and then check
 * either the value or the kind of error. Time comes from a clock that the tests move, and it
 * decides when tokens expire, how ties rank and which week a score belongs to. The tests at the
 * end need no device: they check how the cloud folder is resolved and which JSON documents are
 * refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cloud_service.h"
#include "platform/outside_input.h"
#include "tests/platform/cloud_test_support.h"

namespace {

using platform::CloudAnswer;
using platform::CloudEntry;
using platform::CloudErrorKind;
using platform::CloudItems;
using platform::CloudLocks;
using platform::CloudService;
using platform::CloudWrite;
using platform::CloudWrites;
using platform::Nothing;
using platform::WriteLockCheck;

// Shortens the common case: an item written without a check of its write lock.
CloudWrite W(std::string value) {
    return CloudWrite::Unlocked(std::move(value));
}

class CloudServiceTest : public cloud_test::CloudTest {
  protected:
    // Returns the whole answer, since several tests expect a refusal. The lambda moves the writes
    // out, so it may run only once.
    CloudAnswer<CloudLocks> Save(CloudService& device, CloudWrites writes) {
        return Await<CloudLocks>([&](auto done) { device.SaveItems(std::move(writes), std::move(done)); });
    }
    // Treats a failed load as a test failure, so callers can use the items directly. An account
    // without a save gives an empty map, not an error.
    CloudItems Load(CloudService& device) {
        auto answer = Await<CloudItems>([&](auto done) { device.LoadItems(std::move(done)); });
        EXPECT_TRUE(answer.ok());
        return answer.value;
    }
    // A second apart, so that who reached a score first is plain.
    void AddScore(CloudService& device, const std::string& board, double score) {
        clock_->Advance(engine::TimeSpan::FromSeconds(1));
        EXPECT_TRUE(
            Await<Nothing>([&](auto done) { device.AddPlayerScore(board, score, std::move(done)); }).ok());
    }
    // The offset counts entries, not pages: offset 1 with limit 1 gives the second entry of the
    // board.
    std::vector<CloudEntry> Page(CloudService& device, const std::string& board, int offset, int limit) {
        auto answer = Await<std::vector<CloudEntry>>(
            [&](auto done) { device.GetScores(board, offset, limit, std::move(done)); });
        EXPECT_TRUE(answer.ok());
        return answer.value;
    }
};

TEST_F(CloudServiceTest, DataFoldersSharingACloudFolderAreDevicesOfOneGoogleAccount) {
    auto phone = SignedInWithGoogle("deviceA", "ann");
    auto tablet = SignedInWithGoogle("deviceB", "ann");
    auto stranger = SignedInWithGoogle("deviceC", "bob");
    EXPECT_EQ(phone->PlayerId(), tablet->PlayerId());
    EXPECT_NE(phone->PlayerId(), stranger->PlayerId());
    // The shared folder lies beside the data folders, not inside one of them, which is how the
    // devices come to see the same accounts.
    EXPECT_EQ(phone->Folder(), dir_ / CloudService::DefaultFolderName);

    ASSERT_TRUE(Save(*phone, {{"Coins", W("120")}}).ok());
    EXPECT_EQ(Load(*tablet).at("Coins").value, "120");
    EXPECT_TRUE(Load(*stranger).empty());
}

TEST_F(CloudServiceTest, AnAnonymousPlayerIsOneOfTheDataFolderAndLaterIdentitiesJoinIt) {
    auto first = SignedInAnonymously("deviceA");
    const std::string anonymous = first->PlayerId();
    // A second service over the same data folder stands for a restart: the player is found again
    // instead of created.
    EXPECT_EQ(SignedInAnonymously("deviceA")->PlayerId(), anonymous) << "the data folder keeps its player";
    EXPECT_NE(SignedInAnonymously("deviceB")->PlayerId(), anonymous);

    const auto token = first->IssueProviderToken("google", "ann");
    ASSERT_TRUE(Await<Nothing>([&](auto done) { first->SignInWithGoogle(token, std::move(done)); }).ok());
    EXPECT_EQ(first->PlayerId(), anonymous) << "a new Google identity joins the anonymous player";
    // Signing in anonymously while a session is running succeeds and changes nothing, so it cannot
    // detach the Google identity.
    EXPECT_TRUE(Await<Nothing>([&](auto done) { first->SignInAnonymously(std::move(done)); }).ok());
    EXPECT_EQ(first->PlayerId(), anonymous) << "an anonymous sign-in keeps the session";

    // This device has an anonymous player of its own. The identity already belongs to the first
    // player, so the sign-in switches to that one instead of joining.
    auto other = SignedInAnonymously("deviceB");
    const auto again = other->IssueProviderToken("google", "ann");
    ASSERT_TRUE(Await<Nothing>([&](auto done) { other->SignInWithGoogle(again, std::move(done)); }).ok());
    EXPECT_EQ(other->PlayerId(), anonymous) << "a known Google identity switches to its player";
}

TEST_F(CloudServiceTest, OnlyTokensTheServiceIssuedAndStillValidSignIn) {
    auto device = Device("deviceA");
    // A genuine token, used below both with the wrong provider and after its time, so each refusal
    // has one cause only.
    const auto google = device->IssueProviderToken("google", "ann");
    struct Case {
        const char* what;
        std::string token;
        bool facebook;
    };
    for (const Case& c : {Case{"made up", "not-a-token", false}, Case{"of another provider", google, true},
                          Case{"empty", "", false}}) {
        const auto answer = Await<Nothing>([&](auto done) {
            c.facebook ? device->SignInWithFacebook(c.token, std::move(done))
                       : device->SignInWithGoogle(c.token, std::move(done));
        });
        ASSERT_FALSE(answer.ok()) << c.what;
        EXPECT_EQ(answer.error->kind, CloudErrorKind::InvalidToken) << c.what;
        // A refused sign-in must leave no session behind, or the next case would start from a
        // signed-in device.
        EXPECT_FALSE(device->IsSignedIn()) << c.what;
    }
    // One second past the lifetime. The same token is refused now for its age alone, as this time
    // it goes to the right provider.
    clock_->Advance(engine::TimeSpan::FromSeconds(CloudService::TokenLifetimeSeconds + 1));
    const auto expired =
        Await<Nothing>([&](auto done) { device->SignInWithGoogle(google, std::move(done)); });
    ASSERT_FALSE(expired.ok());
    EXPECT_EQ(expired.error->kind, CloudErrorKind::InvalidToken);

    // The recorded calls include sign-ins that carried this token, so its text would turn up here
    // if arguments were stored as they came.
    for (const auto& call : device->Calls()) {
        EXPECT_EQ(call.dump().find(google), std::string::npos) << "tokens are never recorded";
    }
}

TEST_F(CloudServiceTest, WriteLocksAreCheckedInOneTransaction) {
    auto phone = SignedInWithGoogle("deviceA", "ann");
    auto tablet = SignedInWithGoogle("deviceB", "ann");

    // Both devices found no save: the first write creates the locked item, the second conflicts.
    const auto created = Save(*phone, {{"SaveDate", CloudWrite::Creating("100")}, {"Coins", W("5")}});
    ASSERT_TRUE(created.ok());
    // A successful save answers with the new lock of each item, to be presented at the next
    // checked write.
    const std::string lock = created.value.at("SaveDate");
    EXPECT_FALSE(lock.empty());
    const auto late = Save(*tablet, {{"SaveDate", CloudWrite::Creating("101")}, {"Coins", W("9")}});
    ASSERT_FALSE(late.ok());
    EXPECT_EQ(late.error->kind, CloudErrorKind::WriteLockConflict);
    EXPECT_EQ(Load(*tablet).at("Coins").value, "5") << "a refused save writes none of its items";

    struct Case {
        const char* what;
        WriteLockCheck check;
        // An empty text stands for the lock in force when the case runs, which the table cannot
        // know in advance.
        std::string lock;
        bool ok;
    };
    // Follows the lock through the cases: the stale text is refused, the current lock passes and
    // is replaced, the very first lock is by then outdated and refused, and the unchecked write
    // passes whatever the lock is.
    std::string current = lock;
    for (const Case& c : {Case{"a stale lock", WriteLockCheck::Match, "stale", false},
                          Case{"the lock last read", WriteLockCheck::Match, "", true},
                          Case{"the lock before that", WriteLockCheck::Match, lock, false},
                          Case{"no check", WriteLockCheck::None, "", true}}) {
        const auto answer =
            Save(*tablet, {{"SaveDate", CloudWrite{"200", c.check, c.lock.empty() ? current : c.lock}}});
        EXPECT_EQ(answer.ok(), c.ok) << c.what;
        if (answer.ok()) {
            EXPECT_NE(answer.value.at("SaveDate"), current) << "every write gives a new lock";
            current = answer.value.at("SaveDate");
        }
    }
    // The other device reads the lock left by the last successful write, so the refused ones did
    // not change it.
    const auto items = Load(*phone);
    EXPECT_EQ(items.at("SaveDate").writeLock, current);
}

TEST_F(CloudServiceTest, TheStoreRefusesWhatItDoesNotHold) {
    auto device = SignedInAnonymously("deviceA");
    struct Case {
        const char* what;
        CloudWrites writes;
    };
    // The long value is one byte over the limit, the smallest size that must be refused.
    const std::vector<Case> cases{
        {"no items", {}},
        {"a key with a space", {{"Save Date", W("1")}}},
        {"a value too long", {{"Coins", W(std::string(CloudService::MaxValueBytes + 1, '7'))}}},
    };
    for (const auto& c : cases) {
        const auto answer = Save(*device, c.writes);
        ASSERT_FALSE(answer.ok()) << c.what;
        EXPECT_EQ(answer.error->kind, CloudErrorKind::InvalidArgument) << c.what;
    }
    // A name may not be empty, hold white space or exceed its limit. The number sign is refused as
    // well, since the service puts one between the name and the tag it adds.
    for (const std::string& name : std::vector<std::string>{
             "", "two words", "a#b", "tab\there", std::string(CloudService::MaxNameBytes + 1, 'n')}) {
        const auto answer =
            Await<Nothing>([&](auto done) { device->UpdatePlayerName(name, std::move(done)); });
        EXPECT_FALSE(answer.ok()) << name;
    }
}

TEST_F(CloudServiceTest, CallsNeedAnInitializedServiceAndASignedInPlayer) {
    // Built directly instead of through Device, which hands out a service that is already
    // initialized.
    auto device = std::make_shared<CloudService>(dir_ / "deviceA");
    const auto early = Await<Nothing>([&](auto done) { device->SignInAnonymously(std::move(done)); });
    ASSERT_FALSE(early.ok());
    EXPECT_EQ(early.error->kind, CloudErrorKind::NotInitialized);

    // The same folder with an initialized service gets one step further: the call now fails for
    // want of a player.
    device = Device("deviceA");
    const auto anonymous = Await<CloudItems>([&](auto done) { device->LoadItems(std::move(done)); });
    ASSERT_FALSE(anonymous.ok());
    EXPECT_EQ(anonymous.error->kind, CloudErrorKind::NotSignedIn);
}

TEST_F(CloudServiceTest, BoardsAddScoresAndRankThemInTheDatabase) {
    auto ann = SignedInWithGoogle("deviceA", "ann");
    auto bob = SignedInWithGoogle("deviceB", "bob");
    auto cid = SignedInWithGoogle("deviceC", "cid");
    ASSERT_TRUE(Await<Nothing>([&](auto done) { ann->UpdatePlayerName("DE+Ann", std::move(done)); }).ok());

    const auto missing =
        Await<CloudEntry>([&](auto done) { ann->GetPlayerScore("global", std::move(done)); });
    ASSERT_FALSE(missing.ok());
    // A board without an entry for the player is reported apart from a board that does not exist,
    // which gives NotFound at the end of this test.
    EXPECT_EQ(missing.error->kind, CloudErrorKind::EntryNotFound);

    // Scores add up: bob has 1, ann has 0 + 1 = 1, and cid has 2 + 1 = 3. Ann draws level with bob
    // two seconds after him, so the order is cid, bob, ann.
    AddScore(*bob, "global", 1);  // bob reaches 1 first
    AddScore(*ann, "global", 0);
    AddScore(*ann, "global", 1);
    AddScore(*cid, "global", 2);
    AddScore(*cid, "global", 1);

    const auto page = Page(*ann, "global", 0, 25);
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(page[0].playerId, cid->PlayerId());
    EXPECT_EQ(page[0].score, 3);
    EXPECT_EQ(page[1].playerId, bob->PlayerId()) << "an equal score ranks its earlier holder first";
    EXPECT_EQ(page[2].playerId, ann->PlayerId());
    // Ranks count from zero.
    for (std::size_t i = 0; i < page.size(); ++i) {
        EXPECT_EQ(page[i].rank, static_cast<std::int64_t>(i));
    }
    EXPECT_EQ(page[2].displayName.substr(0, 7), "DE+Ann#") << "the service adds a tag to the name";
    // Six characters of name, the number sign and a tag of four make eleven.
    EXPECT_EQ(page[2].displayName.size(), 11u);

    // The rank belongs to the whole board: the only entry of this page has rank 1, not 0.
    const auto tail = Page(*ann, "global", 1, 1);
    ASSERT_EQ(tail.size(), 1u);
    EXPECT_EQ(tail[0].playerId, bob->PlayerId());
    EXPECT_EQ(tail[0].rank, 1);

    const auto own = Await<CloudEntry>([&](auto done) { ann->GetPlayerScore("global", std::move(done)); });
    ASSERT_TRUE(own.ok());
    EXPECT_EQ(own.value.rank, 2);

    // A negative offset, an empty page and a page one entry over the limit are refused, not
    // trimmed to fit.
    for (const auto& [offset, limit] :
         {std::pair{-1, 5}, std::pair{0, 0}, std::pair{0, CloudService::MaxPageSize + 1}}) {
        const auto refused = Await<std::vector<CloudEntry>>(
            [&](auto done) { ann->GetScores("global", offset, limit, std::move(done)); });
        EXPECT_FALSE(refused.ok()) << offset << " " << limit;
    }
    const auto unknown =
        Await<Nothing>([&](auto done) { ann->AddPlayerScore("monthly", 1, std::move(done)); });
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error->kind, CloudErrorKind::NotFound);
}

TEST_F(CloudServiceTest, TheWeeklyBoardStartsAVersionEveryMonday) {
    auto ann = SignedInWithGoogle("deviceA", "ann");
    auto bob = SignedInWithGoogle("deviceB", "bob");
    AddScore(*ann, "weekly", 4);  // week of Monday 2024-06-03
    AddScore(*bob, "weekly", 2);
    // One second into the next Monday, so the score that follows opens a new version while the two
    // above stay in the week of the third.
    clock_->Set(engine::DateTime(2024, 6, 10, 0, 0, 1, engine::DateTimeKind::Utc));
    AddScore(*bob, "weekly", 1);
    // A Wednesday in the week that starts on 17 June, in which nobody has scored.
    clock_->Set(engine::DateTime(2024, 6, 19, 8, 0, 0, engine::DateTimeKind::Utc));

    EXPECT_TRUE(Page(*ann, "weekly", 0, 25).empty()) << "the running week has no entries yet";
    // Lists the two finished weeks that have scores. The running week is not among them.
    const auto versions = Await<std::vector<platform::CloudVersion>>(
        [&](auto done) { ann->GetVersions("weekly", std::move(done)); });
    ASSERT_TRUE(versions.ok());
    ASSERT_EQ(versions.value.size(), 2u);
    EXPECT_EQ(versions.value[0].id, "2024-06-10") << "the latest first";
    EXPECT_EQ(versions.value[0].start, engine::DateTime(2024, 6, 10, engine::DateTimeKind::Utc));
    // A version ends at the very moment the next Monday begins, so neighbouring weeks leave no
    // gap.
    EXPECT_EQ(versions.value[0].end, engine::DateTime(2024, 6, 17, engine::DateTimeKind::Utc));
    EXPECT_EQ(versions.value[1].id, "2024-06-03");

    const auto first = Await<std::vector<CloudEntry>>(
        [&](auto done) { ann->GetVersionScores("weekly", "2024-06-03", 0, 6, std::move(done)); });
    ASSERT_TRUE(first.ok());
    ASSERT_EQ(first.value.size(), 2u);
    EXPECT_EQ(first.value[0].playerId, ann->PlayerId());
    // Only bob scored in that week: the version exists but holds no entry for ann. The week asked
    // for next never had a score, so there the version itself is not found.
    const auto absent = Await<CloudEntry>(
        [&](auto done) { ann->GetVersionPlayerScore("weekly", "2024-06-10", std::move(done)); });
    ASSERT_FALSE(absent.ok());
    EXPECT_EQ(absent.error->kind, CloudErrorKind::EntryNotFound);
    const auto never = Await<CloudEntry>(
        [&](auto done) { ann->GetVersionPlayerScore("weekly", "2023-01-02", std::move(done)); });
    ASSERT_FALSE(never.ok());
    EXPECT_EQ(never.error->kind, CloudErrorKind::NotFound);

    // A board that does not restart has no versions. Asking for them succeeds with an empty list.
    const auto global = Await<std::vector<platform::CloudVersion>>(
        [&](auto done) { ann->GetVersions("global", std::move(done)); });
    ASSERT_TRUE(global.ok());
    EXPECT_TRUE(global.value.empty());
}

TEST_F(CloudServiceTest, AnswersComeOnTheMainThreadInALaterFrameAsScripted) {
    auto device = SignedInAnonymously("deviceA");
    bool answered = false;
    // Calls the service directly, because Await would hide the frame in which the answer came.
    device->LoadItems([&](auto) { answered = true; });
    EXPECT_FALSE(answered) << "never within the call";
    runner_.Step();
    EXPECT_TRUE(answered);

    // Scripts a call that neither fails nor gets lost but answers after 2 seconds: there is
    // nothing after 1.9, and the answer is there after 2.1.
    device->Script(platform::CloudCall::LoadItems, {std::nullopt, false, 2.0});
    answered = false;
    device->LoadItems([&](auto) { answered = true; });
    runner_.Advance(1.9);
    EXPECT_FALSE(answered);
    runner_.Advance(0.2);
    EXPECT_TRUE(answered);

    // No count is given, and the script covers one save: the next save, with the same items, goes
    // through.
    device->Script(platform::CloudCall::SaveItems,
                   {platform::CloudError{CloudErrorKind::Transport, "offline"}});
    const auto failed = Save(*device, {{"Coins", W("3")}});
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error->kind, CloudErrorKind::Transport);
    EXPECT_TRUE(Load(*device).empty()) << "a failed call changes nothing";
    EXPECT_TRUE(Save(*device, {{"Coins", W("3")}}).ok()) << "a script lasts for the calls it was given";

    // The second field loses the answer. Awaiting this call would wait in vain, so the test moves
    // 30 seconds on and looks at the flag.
    device->Script(platform::CloudCall::LoadItems, {std::nullopt, true}, 1);
    answered = false;
    device->LoadItems([&](auto) { answered = true; });
    runner_.Advance(30);
    EXPECT_FALSE(answered) << "a lost call never answers";
}

TEST(CloudFolderTest, TheDefaultLiesBesideTheDataFolder) {
    struct Case {
        const char* setting;
        const char* data;
        const char* expected;
    };
    // With no setting, the folder is the data folder's name with an ending or a fixed name, always
    // beside it, and a trailing slash makes no difference. A relative setting is resolved against
    // the data folder's parent: shared with /tmp/a gives /tmp/shared. An absolute one is used as
    // it stands. Nothing at all gives an empty path.
    for (const Case& c :
         {Case{"", "/home/p/.local/share/blomp-vevor", "/home/p/.local/share/blomp-vevor-cloud"},
          Case{"", "/tmp/a/", "/tmp/blomp-vevor-cloud"}, Case{"shared", "/tmp/a", "/tmp/shared"},
          Case{"/srv/cloud", "/tmp/a", "/srv/cloud"}, Case{"", "", ""}}) {
        EXPECT_EQ(CloudService::ResolveFolder(c.setting, c.data), std::filesystem::path(c.expected))
            << c.setting << " | " << c.data;
    }
}

TEST(OutsideJsonTest, DeepOrLargeDocumentsAreRefusedBeforeParsing) {
    EXPECT_TRUE(platform::ParseOutsideJson(R"({"a": [1, {"b": "]]]]"}]})"));
    // Text that breaks off gives an empty result; an exception would fail the test.
    EXPECT_FALSE(platform::ParseOutsideJson("{\"a\": "));
    // One level too deep is refused, and exactly the limit is accepted below, so the two together
    // fix the limit to the level.
    const std::string deep =
        std::string(engine::kMaxJsonDepth + 1, '[') + std::string(engine::kMaxJsonDepth + 1, ']');
    EXPECT_FALSE(platform::ParseOutsideJson(deep));
    const std::string fits =
        std::string(engine::kMaxJsonDepth, '[') + std::string(engine::kMaxJsonDepth, ']');
    EXPECT_TRUE(platform::ParseOutsideJson(fits));
    const std::string quoted = "[\"" + std::string(100, '[') + "\"]";
    EXPECT_TRUE(platform::ParseOutsideJson(quoted)) << "brackets inside strings do not count";
    // The two quotes put this text two bytes over the size limit, though it is otherwise valid
    // JSON.
    EXPECT_FALSE(platform::ParseOutsideJson("\"" + std::string(platform::kMaxOutsideJsonBytes, 'x') + "\""));
}

}  // namespace
