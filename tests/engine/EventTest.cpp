/*
 * Pins down the ordering rules of Event: handlers run in subscription order, removal takes the
 * latest equal entry, and a raise works through the list as it stood when it began. Listeners
 * write numbers to a shared journal, which the tests compare with the exact expected sequence.
 * Method entries are matched by receiver and method together, callbacks by their owner.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Event.h"

namespace engine {
namespace {

struct Listener {
  std::vector<int>* journal;
  int id;
  // Stays null in listeners that only record; RemoveVictim and RaiseNested use it unchecked.
  Event<int>* event = nullptr;
  Listener* victim = nullptr;
  // Packs who and what into one number: listener 2 receiving 5 writes 205. This is unambiguous
  // while values stay below 100.
  void OnValue(int v) { journal->push_back(id * 100 + v); }
  void RemoveVictim(int) { event->Remove(victim, &Listener::OnValue); }
  void RaiseNested(int v) {
    // Only 1 raises again, so the nested raise with 2 ends the recursion.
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
  // Removing the first entry for a instead would leave 206 before 106.
  event.Remove(&a, &Listener::OnValue);
  event.Invoke(6);
  EXPECT_EQ(journal, (std::vector<int>{106, 206})) << "only the last equal entry goes";
  // b is subscribed, but with OnValue; a different method on the same receiver does not match.
  event.Remove(&b, &Listener::RaiseNested);  // not subscribed: nothing changes
  EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, RaiseRunsOverTheListItBeganWith) {
  std::vector<int> journal;
  Event<int> event;
  Listener remover{&journal, 1, &event};
  Listener victim{&journal, 2};
  remover.victim = &victim;
  // Added ahead of the victim, so the removal happens before the victim's turn in the same raise.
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
  // 202 comes first because the nested raise runs to its end inside nester's handler, before tail
  // is given the outer 1.
  EXPECT_EQ(journal, (std::vector<int>{202, 201}));
}

TEST(EventTest, RemovingInSubscriptionOrderKeepsTheRestInOrder) {
  // A scene unloading removes its listeners oldest first; the list is swept as removals pile up, and later
  // removals and raises must still find the right entries.
  std::vector<int> journal;
  Event<int> event;
  std::vector<Listener> listeners;
  // The vector is filled before any address is taken, since push_back may move the elements.
  for (int id = 0; id < 10; ++id) listeners.push_back(Listener{&journal, id});
  for (Listener& l : listeners) event.Add(&l, &Listener::OnValue);
  event.Add(&listeners[7], &Listener::OnValue);  // a second entry for 7, last in the list
  for (int id = 0; id < 7; ++id) event.Remove(&listeners[static_cast<std::size_t>(id)], &Listener::OnValue);
  event.Remove(&listeners[7], &Listener::OnValue);  // the later of 7's two entries
  // Eleven entries less eight removals leave 7, 8 and 9, with 7 still in its original place.
  EXPECT_EQ(event.Count(), 3u);
  event.Invoke(1);
  EXPECT_EQ(journal, (std::vector<int>{701, 801, 901}));
  journal.clear();
  event.Add(&listeners[0], &Listener::OnValue);
  event.Remove(&listeners[8], &Listener::OnValue);
  event.Invoke(2);
  // Listener 0 writes 0 * 100 + 2 = 2, and comes last because adding it again puts it at the end.
  EXPECT_EQ(journal, (std::vector<int>{702, 902, 2}));
}

struct Speaker {
  explicit Speaker(std::vector<int>* to) : journal(to) {}
  virtual ~Speaker() = default;
  std::vector<int>* journal;
  virtual void OnValue(int v) { journal->push_back(v); }
};
struct LoudSpeaker : Speaker {
  using Speaker::Speaker;
  void OnValue(int v) override { journal->push_back(-v); }
};

TEST(EventTest, CallsOverridesAndFreeCallbacksInOrderAndEachCopyKeepsItsOwnCallbacks) {
  std::vector<int> journal;
  Event<int> event;
  LoudSpeaker loud{&journal};
  Speaker& speaker = loud;
  int owner = 0;
  int calls = 0;
  event.Add(&speaker, &Speaker::OnValue);
  // The callback counts in its own copy of calls, so the first raise writes 1000 * 1 + 3 = 1003.
  event.Add(&owner, [&journal, calls](int v) mutable { journal.push_back(1000 * ++calls + v); });
  event.Invoke(3);
  Event<int> copy = event;  // shares the list until one of them changes
  copy.Add(&owner, [&journal](int v) { journal.push_back(v * 10); });
  event.Invoke(4);
  // The copy's counter goes from 1 to 2 on its own, giving 2005; a counter shared with event would
  // give 3005.
  copy.Invoke(5);
  EXPECT_EQ(journal, (std::vector<int>{-3, 1003, -4, 2004, -5, 2005, 50}))
      << "the override runs through the base's method; the copy took the callback as it was then";
  journal.clear();
  event.Remove(&owner);
  event.Invoke(6);
  EXPECT_EQ(journal, (std::vector<int>{-6}));
}

}  // namespace
}  // namespace engine
