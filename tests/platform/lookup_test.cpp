// Look-ups by kind and family and the contact phase: every answer in creation order, whatever the mix
// of creations, destructions and room changes, and whenever a kind is first asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game_fixture.h"
#include "platform/world.h"

namespace vk {
namespace {

std::vector<std::string> g_seen;

class Family : public Instance {
 public:
  std::string tag;
};
class KindA : public Family {
  VK_OBJECT(KindA)
};
class KindB : public Family {
  VK_OBJECT(KindB)
};
class Loner : public Instance {
  VK_OBJECT(Loner)
};

// Two contacts with the family: the first destroys or lays what the test asks, the second only looks.
class Watcher : public Instance {
  VK_OBJECT(Watcher)

 public:
  int lay = 0;
  InstanceId kill = 0;
  void on_create() override {
    set_box(0, 0, 100, 100);
    on_contact<Family>([this](Family& f) {
      g_seen.push_back("1:" + f.tag);
      if (kill != 0)
        if (Instance* v = world().find<Instance>(kill)) v->destroy();
      if (lay-- > 0) {
        KindB& laid = world().create<KindB>(10, 10);
        laid.tag = "laid";
        laid.set_box(0, 0, 100, 100);
      }
    });
    on_contact<Family>([](Family& f) { g_seen.push_back("2:" + f.tag); });
  }
};

struct LookUps : ::testing::Test, testing::EngineWorld {
  void SetUp() override {
    g_seen.clear();
    kinds.add<KindA>();
    kinds.add<KindB>();
    kinds.add<Loner>();
    kinds.add<Watcher>();
    build();
    world->define_room({"One", 700, 1280, kBlack, {{"KindB", 0, 0}, {"Loner", 0, 0}, {"KindA", 0, 0}}});
    world->define_room({"Two", 700, 1280, kBlack, {{"KindA", 0, 0}, {"KindB", 0, 0}}});
  }
  template <class T>
  T& make(const std::string& tag, double x = 0, double y = 0) {
    T& t = world->create<T>(x, y);
    t.tag = tag;
    t.set_box(0, 0, 100, 100);
    return t;
  }
  std::vector<std::string> family_tags() const {
    std::vector<std::string> out;
    for (Family* f : world->all<Family>()) out.push_back(f->tag);
    return out;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (Family* f : world->all<Family>()) out.push_back(f->object_name());
    return out;
  }
};

using Tags = std::vector<std::string>;

TEST_F(LookUps, AFamilyIsFoundInCreationOrderThroughCreationsAndDestructions) {
  world->define_room({"Empty", 700, 1280, kBlack, {}});
  world->start("Empty");
  // Asked for before anything exists, and asked for the first time once things exist: same answers.
  EXPECT_EQ(world->first<Family>(), nullptr);
  KindA& a1 = make<KindA>("a1");
  world->create<Loner>(0, 0);
  KindB& b1 = make<KindB>("b1");
  make<KindA>("a2");
  EXPECT_EQ(family_tags(), (Tags{"a1", "b1", "a2"}));
  EXPECT_EQ(world->count<KindA>(), 2);
  EXPECT_EQ(world->first<KindB>(), &b1);
  EXPECT_EQ(world->count<Instance>(), 4);

  b1.destroy();  // gone at once, before the frame frees it
  EXPECT_EQ(family_tags(), (Tags{"a1", "a2"}));
  EXPECT_EQ(world->first<KindB>(), nullptr);
  EXPECT_EQ(world->find<Instance>(b1.id()), nullptr);
  world->frame(&canvas);
  make<KindB>("b2");
  a1.destroy();
  make<KindA>("a3");
  EXPECT_EQ(family_tags(), (Tags{"a2", "b2", "a3"}));
  world->frame(&canvas);
  EXPECT_EQ(family_tags(), (Tags{"a2", "b2", "a3"}));
  EXPECT_EQ(world->first<Family>()->tag, "a2");
  // Ids: found by any kind they belong to, never by another.
  const InstanceId a3 = world->all<KindA>().back()->id();
  EXPECT_NE(world->find<Family>(a3), nullptr);
  EXPECT_EQ(world->find<KindB>(a3), nullptr);
  EXPECT_EQ(world->find<Loner>(a3), nullptr);
}

TEST_F(LookUps, PointAndBoxLookUpsGiveTheEarliestCreatedMatch) {
  world->define_room({"Empty", 700, 1280, kBlack, {}});
  world->start("Empty");
  make<KindB>("far", 400, 400);
  make<KindB>("b", 50, 50);
  make<KindA>("a", 0, 0);
  EXPECT_EQ(world->at_point<Family>(60, 60)->tag, "b");
  EXPECT_EQ(world->at_point<KindA>(60, 60)->tag, "a");
  EXPECT_EQ(world->in_box<Family>({0, 0, 10, 10})->tag, "a");
  EXPECT_EQ(world->meeting<Family>(*world->first<KindA>(), 0, 0)->tag, "b");
  EXPECT_EQ(world->at_point<Loner>(60, 60), nullptr);
}

TEST_F(LookUps, ARoomChangeEmptiesEveryListAndTheNewLayoutKeepsItsOrder) {
  world->start("One");
  EXPECT_EQ(names(), (Tags{"KindB", "KindA"}));
  world->goto_room("Two");
  world->frame(&canvas);
  EXPECT_EQ(names(), (Tags{"KindA", "KindB"}));
  EXPECT_EQ(world->count<Loner>(), 0);
  world->restart_room();
  world->frame(&canvas);
  EXPECT_EQ(names(), (Tags{"KindA", "KindB"}));
  EXPECT_EQ(world->count<Instance>(), 2);
}

TEST_F(LookUps, ContactsRunInCreationOrderAndSeeWhatTheEarlierContactsDid) {
  world->define_room({"Empty", 700, 1280, kBlack, {}});
  world->start("Empty");
  make<KindA>("a");
  make<KindB>("away", 500, 500);
  KindB& b = make<KindB>("b");
  Watcher& w = world->create<Watcher>(0, 0);
  w.lay = 1;
  world->frame(&canvas);
  // The piece laid by the first contact is met only by the second; every contact's instances are those
  // there when its test began.
  EXPECT_EQ(g_seen, (Tags{"1:a", "1:b", "2:a", "2:b", "2:laid"}));

  g_seen.clear();
  w.kill = b.id();
  world->frame(&canvas);
  EXPECT_EQ(g_seen, (Tags{"1:a", "1:laid", "2:a", "2:laid"}));
}

}  // namespace
}  // namespace vk
