// The page's address parameters are read by the command line's parser: the page takes what the command
// line takes and leaves out what it refuses.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/options.h"

namespace vk {
namespace {

struct Read {
  Options options;
  std::vector<std::string> refused;
};

// A parameter missing from the map is answered with an empty string, the lookup's only way to say
// that it is not there.
Read read(const std::map<std::string, std::string>& address) {
  Read r;
  read_page_parameters(
      [&](const std::string& name) {
        auto it = address.find(name);
        return it == address.end() ? std::string() : it->second;
      },
      r.options, r.refused);
  return r;
}

TEST(PageParameters, TheAddressTakesWhatTheCommandLineTakes) {
  const Read r = read({{"seed", "999999999999999999"}, {"platform", "ios"}, {"services", "fake"}, {"scene", "chain"}});
  EXPECT_TRUE(r.refused.empty());
  EXPECT_TRUE(r.options.seeded);
  EXPECT_EQ(r.options.seed, 999999999999999999u);  // 18 digits, the longest the command line takes
  EXPECT_EQ(r.options.platform, OsKind::ios);
  EXPECT_EQ(r.options.services, ServiceMode::fake);
  EXPECT_EQ(r.options.scene, "chain");

  const Read none = read({{"seed", ""}, {"manual", "1"}});
  EXPECT_TRUE(none.refused.empty());
  EXPECT_FALSE(none.options.seeded);
}

// Each bad value goes through both parsers. The page must refuse exactly that one, in the command
// line's own words, and still read the platform given beside it.
TEST(PageParameters, WhatTheCommandLineRefusesIsLeftOutAndSaid) {
  struct Case {
    const char* name;
    const char* value;
  };
  for (const Case& c : std::vector<Case>{{"seed", "1234567890123456789"},  // 19 digits
                                         {"seed", "-5"},
                                         {"seed", "12a"},
                                         {"platform", "nokia"},
                                         {"services", "bogus"},
                                         {"scene", "nothing"}}) {
    std::string error;
    Options command_line;
    EXPECT_FALSE(parse_options({std::string("--") + c.name, c.value}, command_line, error)) << c.name << "=" << c.value;
    std::map<std::string, std::string> address = {{c.name, c.value}};
    // Compared as std::string, since two char pointers would compare addresses. In the platform
    // case "android" must not be added, as it would overwrite the very value under test.
    const bool platform = c.name == std::string("platform");
    if (!platform) address["platform"] = "android";  // still read beside the one left out
    const Read r = read(address);
    // An ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(r.refused.size(), 1u) << c.name << "=" << c.value;
    EXPECT_EQ(r.refused.front(), error);
    // Compared with fresh Options rather than fixed values, so the test holds when a default
    // changes.
    const Options defaults;
    EXPECT_FALSE(r.options.seeded) << c.name << "=" << c.value;
    EXPECT_EQ(r.options.services, defaults.services);
    EXPECT_EQ(r.options.scene, defaults.scene);
    // "nokia" leaves the default platform; in the other cases android shows that reading went on
    // despite the refusal.
    EXPECT_EQ(r.options.platform, platform ? defaults.platform : OsKind::android);
  }
}

}  // namespace
}  // namespace vk
