// The page's score client, with no thread: nothing waits for the network, one request is on its way at
// a time, a post that cannot go waits in the save folder's outbox for the next chance (in this visit or
// the next), the address is asked whether it is the score server first, and a page served by another
// server keeps its posts and sends none.
#include <gtest/gtest.h>

#include <map>

#include "../game_fixture.h"
#include "app/page_score_client.h"
#include "app/player_identity.h"

namespace vk {
namespace {

// Requests started and left on their way until the test answers them.
class FakeFetch : public AsyncHttp {
 public:
  struct State {
    std::vector<HttpRequest> started;
    std::map<int, HttpAnswer> answers;
    // Answers the last request started.
    void answer(int status, const std::string& body = "{}") {
      answers[static_cast<int>(started.size())] = {status, body, status == 0 ? "no network" : ""};
    }
    std::string last() const {
      return started.empty() ? "" : started.back().method + " " + started.back().url;
    }
  };
  explicit FakeFetch(std::shared_ptr<State> s) : s_(std::move(s)) {}
  int start(const HttpRequest& r) override {
    s_->started.push_back(r);
    return static_cast<int>(s_->started.size());
  }
  std::optional<HttpAnswer> answer(int id) override {
    const auto it = s_->answers.find(id);
    if (it == s_->answers.end()) return std::nullopt;
    HttpAnswer a = it->second;
    s_->answers.erase(it);
    return a;
  }

 private:
  std::shared_ptr<State> s_;
};

struct Page {
  std::string dir = testing::fresh_dir("page_client");
  PlayerIdentity id;
  std::shared_ptr<FakeFetch::State> net = std::make_shared<FakeFetch::State>();
  double now = 100;
  std::unique_ptr<PageScoreClient> client;

  Page() {
    std::string error;
    EXPECT_TRUE(load_or_make_identity(dir, id, error)) << error;
    open();
  }
  // The page opened (again) on the same save folder.
  void open() {
    client.reset();
    client = std::make_unique<PageScoreClient>("http://127.0.0.1:8080", dir, id, "", std::make_unique<FakeFetch>(net),
                                               [this] { return now; });
  }
  std::string outbox() const { return testing::read_file(dir + "/outbox.jsonl"); }
};

constexpr const char* kAccepted = R"({"accepted": true, "board": "lifetime_bombs", "rank": 3})";

TEST(PageScoreClient, APostGoesInTheBackgroundAndWaitsInTheOutboxWhileTheNetworkIsAbsent) {
  Page page;
  PageScoreClient& c = *page.client;
  c.post_value("lifetime_bombs", 20);
  EXPECT_TRUE(page.net->started.empty()) << "the frame that posts sends nothing";
  EXPECT_EQ(page.outbox(), "");
  c.pump();
  EXPECT_NE(page.outbox().find("\"board\": \"lifetime_bombs\""), std::string::npos);
  EXPECT_EQ(page.outbox().find(page.id.secret), std::string::npos) << "the outbox never holds the secret";
  EXPECT_EQ(page.net->last(), "GET http://127.0.0.1:8080/healthz");
  c.pump();  // on its way: nothing more starts
  EXPECT_EQ(page.net->started.size(), 1u);

  // No network: the offline panel's signal, a read told at once, the post kept for the next chance.
  page.net->answer(0);
  c.pump();
  EXPECT_FALSE(c.reachable());
  c.fetch("board:classic", "/api/boards/classic");
  c.pump();
  const std::vector<Fetched> told = c.take_fetched();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].status, 0);
  EXPECT_EQ(page.net->started.size(), 1u);
  EXPECT_NE(page.outbox().find("lifetime_bombs"), std::string::npos);

  // The next chance: the server answers, the post goes with the player's credentials and leaves the outbox.
  page.now += 2;
  c.pump();
  EXPECT_EQ(page.net->last(), "GET http://127.0.0.1:8080/healthz");
  page.net->answer(200, R"({"ok": true})");
  c.pump();
  EXPECT_TRUE(c.reachable());
  EXPECT_TRUE(c.server_found());
  EXPECT_EQ(page.net->last(), "POST http://127.0.0.1:8080/api/runs");
  EXPECT_NE(page.net->started.back().body.find(page.id.secret), std::string::npos);
  EXPECT_FALSE(c.idle());
  page.net->answer(200, kAccepted);
  c.pump();
  const std::vector<ScoreAnswer> answers = c.take_answers();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].accepted);
  EXPECT_EQ(answers[0].rank, 3);
  EXPECT_TRUE(c.idle());
  EXPECT_EQ(page.outbox(), "");

  // A read goes once the posts are in, and comes back under its key.
  c.fetch("board:classic", "/api/boards/classic");
  c.pump();
  EXPECT_EQ(page.net->last(), "GET http://127.0.0.1:8080/api/boards/classic");
  page.net->answer(200, R"({"board": "classic", "entries": []})");
  c.pump();
  const std::vector<Fetched> read = c.take_fetched();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].key, "board:classic");
  EXPECT_EQ(read[0].status, 200);
}

TEST(PageScoreClient, APostLeftOnItsWayGoesOnTheNextVisitAfterTheName) {
  Page page;
  page.client->post_value("progress", 4);
  page.client->pump();
  page.net->answer(200, R"({"ok": true})");
  page.client->pump();
  EXPECT_EQ(page.net->last(), "POST http://127.0.0.1:8080/api/runs");
  // The page closes before the answer comes: the post is still in the outbox.
  page.open();
  page.client->set_name("Ann");
  page.client->pump();
  page.net->answer(200, R"({"ok": true})");
  page.client->pump();
  EXPECT_EQ(page.net->last(), "PUT http://127.0.0.1:8080/api/players/" + page.id.id);
  EXPECT_NE(page.net->started.back().body.find("\"name\": \"Ann\""), std::string::npos);
  page.net->answer(200, R"({"ok": true})");
  page.client->pump();
  EXPECT_EQ(page.net->last(), "POST http://127.0.0.1:8080/api/runs");
  EXPECT_NE(page.net->started.back().body.find("\"board\": \"progress\""), std::string::npos);
  page.net->answer(200, kAccepted);
  page.client->pump();
  EXPECT_TRUE(page.client->idle());
  EXPECT_EQ(page.outbox(), "");
}

TEST(PageScoreClient, APageServedByAnotherServerKeepsItsPostsAndSendsNone) {
  Page page;
  page.client->post_value("lifetime_bombs", 7);
  page.client->pump();
  page.net->answer(404, "not found");
  page.client->pump();
  EXPECT_TRUE(page.client->reachable()) << "the network is there";
  EXPECT_FALSE(page.client->server_found());
  page.client->fetch("board:classic", "/api/boards/classic");
  page.now += 1000;
  page.client->pump();
  EXPECT_EQ(page.net->started.size(), 1u);
  const std::vector<Fetched> told = page.client->take_fetched();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].status, 404);
  EXPECT_NE(page.outbox().find("lifetime_bombs"), std::string::npos);
}

TEST(PageScoreClient, ABusyServerIsAskedAgainLaterAndARefusalIsToldOnce) {
  Page page;
  PageScoreClient& c = *page.client;
  c.post_value("lifetime_bombs", 9);
  c.pump();
  page.net->answer(200, R"({"ok": true})");
  c.pump();
  page.net->answer(503, R"({"error": "busy"})");
  c.pump();
  EXPECT_EQ(page.net->started.size(), 2u) << "not again at once";
  EXPECT_TRUE(c.take_answers().empty());
  page.now += 2;
  c.pump();
  EXPECT_EQ(page.net->started.size(), 3u);
  page.net->answer(400, R"({"error": "the value is more than a run can add"})");
  c.pump();
  const std::vector<ScoreAnswer> answers = c.take_answers();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].accepted);
  EXPECT_EQ(answers[0].error, "the value is more than a run can add");
  EXPECT_TRUE(c.idle());
}

}  // namespace
}  // namespace vk
