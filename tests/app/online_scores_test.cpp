// What the game's own panels read of a score server, through the client's thread: a board as the server
// ranks it with the player's place and name, a record that is refused when this game cannot play it,
// and whether the server answers at all.
#include <gtest/gtest.h>

#include "../game_fixture.h"
#include "app/player_identity.h"
#include "app/score_services.h"
#include "base/settings.h"

namespace vk {
namespace {

using testing::GameWorld;

// Polls the world's frames until `done`, a few seconds at most (the client reads on its own thread).
template <class F>
bool within_seconds(GameWorld& game, F done) {
  for (int i = 0; i < 400 && !done(); ++i) {
    game.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

TEST(OnlineScores, AServersBoardWithThePlayersPlaceAndTheirNames) {
  const std::string root = testing::fresh_dir("online_board");
  testing::ServerProcess server("sqlite:" + root + "/scores.db", root);
  ASSERT_FALSE(server.url().empty()) << server.errors();
  // Bob reports his lifetime bombs himself.
  const std::string bob = random_hex(16), bob_secret = random_hex(32);
  ASSERT_EQ(testing::http("PUT", server.url() + "/api/players/" + bob,
                          "{\"secret\": \"" + bob_secret + "\", \"name\": \"Bob\"}").status, 200);
  ASSERT_EQ(testing::http("POST", server.url() + "/api/runs",
                          "{\"player\": \"" + bob + "\", \"secret\": \"" + bob_secret +
                              "\", \"board\": \"lifetime_bombs\", \"score\": 300}").status, 200);

  GameWorld game(testing::played_before(), OsKind::desktop, 700, 1280, 3, ServiceMode::own);
  std::string error;
  ASSERT_TRUE(use_score_server(game.world(), server.url(), "Ann", make_curl_transport(), error)) << error;
  OwnServices& own = *own_services(game.world());
  ASSERT_NE(own.online(), nullptr);
  own.post_score(settings::kLifetimeBombsBoard, 200);
  auto& client = static_cast<ThreadedScoreClient&>(static_cast<ScoreServerServices*>(own.server())->client());
  ASSERT_TRUE(client.drain(10));

  OnlineScores& online = *own.online();
  online.load_board("lifetime_bombs");
  ASSERT_TRUE(within_seconds(game, [&] { return online.board("lifetime_bombs").state != OnlineBoard::State::loading; }));
  const OnlineBoard b = online.board("lifetime_bombs");
  ASSERT_EQ(b.state, OnlineBoard::State::ready) << b.error;
  ASSERT_EQ(b.top.size(), 2u);
  EXPECT_EQ(b.top[0].name, "Bob");
  EXPECT_EQ(b.top[0].score, 300);
  EXPECT_EQ(b.top[1].name, "Ann");
  EXPECT_EQ(b.top[1].player, online.player_id());
  EXPECT_TRUE(b.has_player);
  EXPECT_EQ(b.player.rank, 2);
  EXPECT_FALSE(b.player.date.empty());
  EXPECT_TRUE(online.reachable());

  // A record that is not there is told with the server's reason.
  online.load_record("classic", bob);
  ASSERT_TRUE(within_seconds(game, [&] { return online.record().state != FetchedRecord::State::loading; }));
  EXPECT_EQ(online.record().state, FetchedRecord::State::failed);
  EXPECT_EQ(online.record().error, "that player has no run on the classic board");

  // A server that has gone is no longer reachable, and its board says it failed.
  server.kill9();
  online.load_board("classic");
  ASSERT_TRUE(within_seconds(game, [&] { return online.board("classic").state != OnlineBoard::State::loading; }));
  EXPECT_EQ(online.board("classic").state, OnlineBoard::State::failed);
  EXPECT_FALSE(online.reachable());
  EXPECT_FALSE(game.world().services().network->connected());
}

TEST(OnlineScores, ABoardOrARecordThisGameCannotReadIsRefused) {
  OnlineBoard b;
  EXPECT_TRUE(read_online_board("{\"board\": \"classic\", \"entries\": [], \"player\": null}", b));
  EXPECT_FALSE(b.has_player);
  for (const char* bad : {"", "[]", "{\"entries\": 3}", "{\"entries\": [{\"rank\": 0, \"name\": \"a\", \"score\": 1, "
                                                       "\"player\": \"p\"}]}",
                          "{\"entries\": [], \"player\": {\"rank\": 1}}"})
    EXPECT_FALSE(read_online_board(bad, b)) << bad;
}

}  // namespace
}  // namespace vk
