#include <gtest/gtest.h>

#include <vector>

#include "engine/Event.h"

namespace engine {
namespace {

struct Listener {
  std::vector<int>* journal;
  int id;
  Event<int>* event = nullptr;
  Listener* victim = nullptr;
  void OnValue(int v) { journal->push_back(id * 100 + v); }
  void RemoveVictim(int) { event->Remove(victim, &Listener::OnValue); }
  void RaiseNested(int v) {
    if (v == 1) event->Invoke(2);
  }
};

TEST(EventTest, RaisesInSubscriptionOrderAndRemovesMostRecentEqualEntry) {
  std::vector<int> journal;
  Event<int> event;
  Listener a{&journal, 1};
  Listener b{&journal, 2};
  event.Add(&a, &Listener::OnValue);
  event.Add(&b, &Listener::OnValue);
  event.Add(&a, &Listener::OnValue);
  event.Invoke(5);
  EXPECT_EQ(journal, (std::vector<int>{105, 205, 105}));
  journal.clear();
  event.Remove(&a, &Listener::OnValue);
  event.Invoke(6);
  EXPECT_EQ(journal, (std::vector<int>{106, 206})) << "only the last equal entry goes";
  event.Remove(&b, &Listener::RaiseNested);  // not subscribed: nothing changes
  EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, RaiseRunsOverTheListItBeganWith) {
  std::vector<int> journal;
  Event<int> event;
  Listener remover{&journal, 1, &event};
  Listener victim{&journal, 2};
  remover.victim = &victim;
  event.Add(&remover, &Listener::RemoveVictim);
  event.Add(&victim, &Listener::OnValue);
  event.Invoke(1);
  EXPECT_EQ(journal, (std::vector<int>{201})) << "the removed handler still runs in the raise under way";
  event.Invoke(2);
  EXPECT_EQ(journal, (std::vector<int>{201}));
}

TEST(EventTest, NestedRaisesAreDispatchedAtOnce) {
  std::vector<int> journal;
  Event<int> event;
  Listener nester{&journal, 1, &event};
  Listener tail{&journal, 2};
  event.Add(&nester, &Listener::RaiseNested);
  event.Add(&tail, &Listener::OnValue);
  event.Invoke(1);
  EXPECT_EQ(journal, (std::vector<int>{202, 201}));
}

}  // namespace
}  // namespace engine
