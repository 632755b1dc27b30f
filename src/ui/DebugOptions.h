#pragma once

#include <string>
#include <vector>

#include "core/AtomicEvent.h"
#include "sdk/DebugOptionsRegistry.h"

/// The debug options container: the actions and the one number the in-game debug options panel offers
/// (add coins, load a level, the mediation debugger, a forced A/B group). One lives for the whole run.
class DebugOptions {
 public:
  /// Metadata of an option; each passes its value on to the panel's option.
  struct DisplayNameAttribute {
    std::string displayName;
    void ApplyTo(sdk::DebugOption& option) const { option.displayName = displayName; }
  };
  struct IncrementAttribute {
    double increment;
    void ApplyTo(sdk::DebugOption& option) const { option.increment = increment; }
  };
  struct NumberRangeAttribute {
    double min;
    double max;
    void ApplyTo(sdk::DebugOption& option) const {
      option.minimum = min;
      option.maximum = max;
    }
  };
  struct SortAttribute {
    int priority;
    void ApplyTo(sdk::DebugOption& option) const { option.sortPriority = priority; }
  };
  /// The category an option is listed under.
  struct CategoryAttribute {
    std::string category;
    void ApplyTo(sdk::DebugOption& option) const { option.category = category; }
  };
  /// What the standard property-changed handlers receive besides the sender.
  struct PropertyChangedEventArgs {
    std::string PropertyName;
  };

  /// The categories of the options.
  static constexpr const char* kDebugMenu = "Debug Menu";
  static constexpr const char* kABGroup = "AB Group";
  /// The declared range of LevelToUnlocked.
  static constexpr int kLevelMin = 1;
  static constexpr int kLevelMax = 63;

  /// The instance, or nullptr before Create.
  static DebugOptions* Current();
  /// Creates the container, stores it as Current and registers its options with the panel.
  static void Create();
  /// Drops the container and its options from the panel; for tests and shutdown.
  static void Destroy();

  /// The level number "Load Level" loads, kept within 1 and the number of levels of the list it loads from.
  int LevelToUnlocked() const { return levelToUnlocked_; }
  void SetLevelToUnlocked(int value);

  /// Opens the ad service's mediation debugger.
  void ShowMediationDebugger();
  /// Adds 1000 coins through the game-flow controller and shows the new balance on the coin counter.
  void AddCoins();
  /// Loads level LevelToUnlocked through the game-flow controller.
  void LoadLevelPlayed();
  void TestA_Control();
  void TestA_1();
  void TestA_2();
  void TestA_3();
  void TestA_4();

  /// Wipes the preference store, stores the forced group `name` and delay `value`, and quits.
  static void setValueAndGameRestart(const std::string& name, int value);

  /// Calls the PropertyChanged handlers, then the standard ones, with `propertyName`.
  void OnPropertyChanged(const std::string& propertyName);

  /// The options with their metadata, as registered with the panel.
  std::vector<sdk::DebugOption> Options();

  /// Change notifications; handlers may be added and removed from any thread.
  AtomicEvent<const DebugOptions*, const std::string&> PropertyChanged;
  AtomicEvent<const DebugOptions*, const PropertyChangedEventArgs&> StandardPropertyChanged;

 private:
  /// The number of levels "Load Level" can reach: the Test4_A list's, at most the declared maximum.
  static int LevelCount();
  int levelToUnlocked_ = kLevelMin;
};
